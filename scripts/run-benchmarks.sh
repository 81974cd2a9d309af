#!/usr/bin/env bash
# Runs every benchmark executable of a build folder (default: build).
set -euo pipefail
build=${1:-build}
status=0
for exe in $(find "$build/bench" -type f -name 'bench_*' -perm -u+x | sort); do
  echo "== $exe"
  "$exe" --benchmark_min_time=0.2 || status=1
done
exit $status
