#!/usr/bin/env bash
# The soak run: two hours of game time of autoplay from a first start, at a fixed frame time as
# fast as the machine goes. Every few seconds it reports the game's resident memory and its peak;
# at the end it compares the memory after warm-up with the memory at the end and looks for errors
# in the log. Fails (exit 1) when memory grew by more than 10 % after warm-up or the log has errors.
#
# usage: scripts/soak.sh [HOURS] [OUT_DIR]   (default: 2 hours, build/soak)
set -euo pipefail

hours=${1:-2}
out=${2:-build/soak}
game=${MB_GAME:-build/app/missile-base}
[ -x "$game" ] || { echo "build the game first (make build)" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out/profile"
frames=$(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 * 60 }')
"$game" --headless --autoplay --fixed-dt 0.0166667 --frames "$frames" --profile "$out/profile" \
  > "$out/stdout.txt" 2> "$out/stderr.txt" &
pid=$!

samples=()
started=$(date +%s)
while kill -0 "$pid" 2>/dev/null; do
  if [ -r "/proc/$pid/status" ]; then
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    peak=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
    if [ -n "$rss" ]; then
      samples+=("$rss")
      echo "$(( $(date +%s) - started )) s: resident ${rss} kB, peak ${peak} kB"
    fi
  fi
  sleep 2
done
wait "$pid" || { echo "the game failed; see $out/stderr.txt" >&2; exit 1; }
grep '^autoplay:' "$out/stdout.txt"

status=0
count=${#samples[@]}
if [ "$count" -ge 4 ]; then
  warm=${samples[$((count / 4))]}
  last=${samples[$((count - 1))]}
  echo "resident after warm-up ${warm} kB, at the end ${last} kB"
  if [ "$last" -gt $((warm + warm / 10)) ]; then
    echo "memory grew after warm-up" >&2
    status=1
  fi
fi
errors=$(grep -ci 'error' "$out/profile/missile-base.log" || true)
echo "errors in the log: $errors"
[ "$errors" -eq 0 ] || status=1
exit $status
