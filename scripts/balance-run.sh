#!/usr/bin/env bash
# The designer's balance run: the bot plays from a first start for the given game time, as a
# player would (it reacts late and walks no straight lines), and the script prints the pacing
# goals with their measured values, the time to the first launch, to each lot, laboratory and
# product, the longest gap between purchases and the money over time, with a plot as a PNG.
#
# usage: scripts/balance-run.sh [MINUTES] [OUT_DIR] [--readme]   (default: 30 minutes, build/balance)
#   --readme  also writes the tables and the summary line into README.md and the plot into docs/balance.png
# The bot's traits: MB_BOT_REACTION (seconds) and MB_BOT_ROUTE_ERROR (metres), its defaults if unset;
# MB_SEED picks the game's seed (1 if unset), to see that a tuning holds beyond one run.
# Exits 1 when a goal is not met.
set -euo pipefail

minutes=${1:-30}
out=${2:-build/balance}
readme=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
# Debian's Python, which has the plotting package install-deps.sh brings.
python=${MB_PYTHON:-/usr/bin/python3}
root=$(dirname "$here")
game=${MB_GAME:-build/app/missile-base}
[ -x "$game" ] || { echo "build the game first (make build)" >&2; exit 1; }

traits=()
[ -n "${MB_BOT_REACTION:-}" ] && traits+=(--bot-reaction "$MB_BOT_REACTION")
[ -n "${MB_BOT_ROUTE_ERROR:-}" ] && traits+=(--bot-route-error "$MB_BOT_ROUTE_ERROR")

rm -rf "$out/profile"
mkdir -p "$out/profile"
# Scene loads and the opening wipes take frames without game time: a tenth more frames than the
# minutes need, so that the run covers them in game time.
frames=$((minutes * 60 * 66))
summary=$("$game" --headless --autoplay --fixed-dt 0.0166667 --frames "$frames" --seed "${MB_SEED:-1}" "${traits[@]}" \
  --profile "$out/profile" --autoplay-report "$out/report.jsonl" 2>/dev/null | grep '^autoplay:')
echo "$summary"
status=0
"$python" "$here/balance_report.py" "$out/report.jsonl" "$out/balance.png" --summary "$summary" \
  --assets "$root/assets" --markdown "$out/balance.md" || status=$?

if [ "$readme" = "--readme" ]; then
  cp "$out/balance.png" "$root/docs/balance.png"
  "$python" - "$root/README.md" "$out/balance.md" "$minutes" <<'PY'
import sys
readme, table, minutes = sys.argv[1], sys.argv[2], sys.argv[3]
begin = "<!-- balance-run: made by scripts/balance-run.sh --readme; do not edit by hand -->"
end = "<!-- balance-run end -->"
text = open(readme).read()
start, stop = text.index(begin), text.index(end)
block = (begin + "\n" + f"From a first start, {minutes} minutes of game time:\n\n" + open(table).read() + "\n" + end)
open(readme, "w").write(text[:start] + block + text[stop + len(end):])
PY
  echo "README.md and docs/balance.png updated"
fi
exit $status
