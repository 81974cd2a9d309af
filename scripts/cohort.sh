#!/usr/bin/env bash
# scripts/cohort.sh N MINUTES [--readme]: N simulated players, each a headless bot with its own profile,
# installation id, seed and a player profile drawn at random, post their analytics to a local
# ClickHouse (scripts/analytics-server.sh); SQL then prints the funnel and draws it.
#
# Environment (all optional):
#   GAME         the game to run (default build/app/missile-base)
#   JOBS         players playing at once (default: every core)
#   COHORT_SEED  seed of the cohort's draws (default 1)
#   COHORT_DIR   work folder kept afterwards: the server's data and the players' profiles (default:
#                a fresh folder under /dev/shm when it exists, else under build/, removed at the end;
#                a thousand saves, queue commits and server parts don't then wait for the disk)
#   COHORT_OUT   the plot (default build/cohort-funnel.png, with --readme docs/cohort-funnel.png;
#                the table beside it as .md, or in README.md with --readme)
# --readme puts the table into README.md (between its cohort marks) and the plot into docs/.
set -euo pipefail

[ $# -ge 2 ] && [ $# -le 3 ] || { echo "usage: $0 PLAYERS MINUTES [--readme]" >&2; exit 2; }
players="$1"
minutes="$2"
readme=()
if [ $# -eq 3 ]; then
  [ "$3" = "--readme" ] || { echo "usage: $0 PLAYERS MINUTES [--readme]" >&2; exit 2; }
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${GAME:-$root/build/app/missile-base}"
jobs="${JOBS:-$(nproc)}"
out="${COHORT_OUT:-$root/build/cohort-funnel.png}"
if [ $# -eq 3 ]; then
  out="${COHORT_OUT:-$root/docs/cohort-funnel.png}"
  readme=(--readme "$root/README.md")
fi
[ -x "$game" ] || { echo "cohort: no game at $game (make build)" >&2; exit 1; }

keep=1
if [ -n "${COHORT_DIR:-}" ]; then
  work="$COHORT_DIR"
  rm -rf "$work"
  mkdir -p "$work"
else
  keep=0
  scratch=/dev/shm
  [ -d "$scratch" ] && [ -w "$scratch" ] || scratch="$root/build"
  mkdir -p "$scratch"
  work="$(mktemp -d "$scratch/missile-base-cohort.XXXXXX")"
fi
mkdir -p "$(dirname "$out")"
profiles="$work/profiles"
server="$root/scripts/analytics-server.sh"
cleanup() {
  "$server" stop "$work/server" || true
  if [ "$keep" -eq 0 ]; then rm -rf "$work"; fi
}
trap cleanup EXIT

port="$("$server" start "$work/server")"
started=$(date +%s)
# Debian's Python: the one that sees Debian's matplotlib.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" "$root/scripts/cohort.py" run "$players" "$minutes" --game "$game" \
  --server-url "http://127.0.0.1:$port" --endpoint "$("$server" endpoint "$work/server")" \
  --profiles "$profiles" --out "$out" --jobs "$jobs" --seed "${COHORT_SEED:-1}" "${readme[@]}"
echo "cohort: $(( $(date +%s) - started )) s in all"
