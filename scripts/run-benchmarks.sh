#!/usr/bin/env bash
# Runs every benchmark executable of a build folder (default: build). Measure with a Release build;
# the peer comparisons install their npm packages into bench/peers on first use (MB_BENCH_NO_PEERS=1
# skips them, MB_BENCH_PEER_ROUNDS sets their rounds). Extra arguments go to every benchmark, e.g.
#   scripts/run-benchmarks.sh build-rel --benchmark_filter=Planet
set -euo pipefail
build=${1:-build}
shift || true
status=0
for exe in $(find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== $exe"
  "$exe" --benchmark_min_time=0.2 "$@" || status=1
done
exit $status
