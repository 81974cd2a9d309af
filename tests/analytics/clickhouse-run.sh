#!/usr/bin/env bash
# A short bot run against a local ClickHouse started by scripts/analytics-server.sh; the server is
# stopped at the end, whatever happened.
#   clickhouse-run.sh GAME WORKDIR
# Checks: per event name, the deduplicated table counts what the run's local log says; a batch
# posted a second time leaves the deduplicated table as it was; the funnel view has the run's
# first start and first launch.
set -euo pipefail
game="$1"
work="$2"
root="$(cd "$(dirname "$0")/../.." && pwd)"
server="$root/scripts/analytics-server.sh"

if ! command -v clickhouse-server > /dev/null && [ ! -x /usr/sbin/clickhouse-server ]; then
  echo "clickhouse-server is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work"
trap '"$server" stop "$work/server"' EXIT
"$server" start "$work/server" > /dev/null
endpoint="$("$server" endpoint "$work/server")"
query() { "$server" query "$work/server" "$1"; }

MISSILE_BASE_ANALYTICS_ENDPOINT="$endpoint" "$game" --headless --autoplay --strikes 2 --seed 5 \
  --profile "$work/profile" > "$work/run.log" 2>&1 || { cat "$work/run.log"; exit 1; }

counts_of_log() {
  python3 - "$work/profile/analytics.jsonl" <<'PY'
import collections, json, sys
counts = collections.Counter(json.loads(line)["event"] for line in open(sys.argv[1]) if line.strip())
for name in sorted(counts):
    print(f"{name}\t{counts[name]}")
PY
}
counts_of_table() {
  query "SELECT event, count() FROM missile_base.events FINAL GROUP BY event ORDER BY event FORMAT TSV"
}

expected="$(counts_of_log)"
[ -n "$expected" ] || { echo "FAILED: the run logged no events"; exit 1; }
actual="$(counts_of_table)"
if [ "$expected" != "$actual" ]; then
  echo "FAILED: the table's counts differ from the local log"
  diff <(echo "$expected") <(echo "$actual") || true
  exit 1
fi
echo "per event name, the table matches the local log:"
echo "$expected"

# A batch whose answer was lost comes again with the same event ids: the deduplicated table keeps
# one row each.
query "SELECT event_id, installation_id, sequence, time_ms, event, params FROM missile_base.events
       ORDER BY sequence LIMIT 5 FORMAT JSONEachRow" | gzip |
  curl -sS --fail-with-body -H 'Content-Encoding: gzip' --data-binary @- "$endpoint" > /dev/null
again="$(counts_of_table)"
if [ "$expected" != "$again" ]; then
  echo "FAILED: a re-sent batch shows twice in the deduplicated table"
  diff <(echo "$expected") <(echo "$again") || true
  exit 1
fi
rows="$(query "SELECT count() FROM missile_base.events")"
distinct="$(query "SELECT uniqExact(event_id) FROM missile_base.events")"
echo "rows stored $rows, distinct events $distinct (the re-sent five collapse when parts merge)"

steps="$(query "SELECT groupArray(step) FROM (SELECT step FROM missile_base.funnel_steps GROUP BY installation_id, step ORDER BY step)")"
if [ "$steps" != "[1,2]" ]; then
  echo "FAILED: the funnel view has steps $steps, not the first start and the first launch"
  exit 1
fi
echo "funnel steps reached: $steps"
