#!/usr/bin/env bash
# The designer's balance run: the bot plays from a first start for the given game time and the
# script prints the time to the first launch, to each lot and laboratory, and the money over time,
# as a table, with a plot of the money as a PNG.
#
# usage: scripts/balance-run.sh [MINUTES] [OUT_DIR]   (default: 30 minutes, build/balance)
set -euo pipefail

minutes=${1:-30}
out=${2:-build/balance}
game=${MB_GAME:-build/app/missile-base}
[ -x "$game" ] || { echo "build the game first (make build)" >&2; exit 1; }

rm -rf "$out/profile"
mkdir -p "$out/profile"
frames=$((minutes * 60 * 60))
"$game" --headless --autoplay --fixed-dt 0.0166667 --frames "$frames" --seed 1 \
  --profile "$out/profile" --autoplay-report "$out/report.jsonl" 2>/dev/null | grep '^autoplay:'
python3 "$(dirname "$0")/balance_report.py" "$out/report.jsonl" "$out/balance.png"
