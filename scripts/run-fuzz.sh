#!/usr/bin/env bash
# Runs every fuzz target built in FUZZ_DIR for SECONDS seconds each: first over its seeds (the
# inputs kept in fuzz/corpus/<target>/, among them every crash found so far, so a crash found once
# stays fixed), then on new inputs. New inputs go to FUZZ_DIR/corpus/, crashes to FUZZ_DIR/crashes/.
# Usage: scripts/run-fuzz.sh FUZZ_DIR [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
fuzz_dir=${1:?usage: run-fuzz.sh FUZZ_DIR [SECONDS]}
seconds=${2:-3}
bin="$fuzz_dir/fuzz"

mkdir -p "$fuzz_dir/corpus" "$fuzz_dir/crashes" "$fuzz_dir/seed-databases"
"$bin/fuzz_make_seed_databases" "$fuzz_dir/seed-databases"

failed=0
for target in "$bin"/fuzz_*; do
  name=$(basename "$target")
  [ "$name" = fuzz_make_seed_databases ] && continue
  short=${name#fuzz_}
  seeds=("fuzz/corpus/$short")
  case "$short" in
    game_config | global_game_config) seeds+=(assets/config) ;;
    preference_database) seeds+=("$fuzz_dir/seed-databases") ;;
  esac
  mkdir -p "$fuzz_dir/corpus/$short"
  log="$fuzz_dir/$short.log"
  if "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$fuzz_dir/crashes/$short-" "$fuzz_dir/corpus/$short" "${seeds[@]}" >"$log" 2>&1; then
    runs=$(grep -o 'DONE *cov: [0-9]* ft: [0-9]* corp: [0-9/]*[a-zA-Z]* *lim: [0-9]* exec/s: [0-9]*' "$log" | tail -1 || true)
    echo "fuzz $short: passed ${seconds}s (${runs:-done})"
  else
    failed=1
    echo "fuzz $short: FAILED (log: $log)"
    tail -40 "$log"
    echo "fuzz $short: keep the input from $fuzz_dir/crashes/ in fuzz/corpus/$short/ once it is fixed"
  fi
done
exit $failed
