#!/usr/bin/env bash
# A local ClickHouse for the game's analytics: a user process on 127.0.0.1, on free ports, with
# its data, logs and configuration in one folder. No system service is involved.
#
#   scripts/analytics-server.sh start DIR    starts it (schema from analytics/schema applied) and
#                                            prints the HTTP port; DIR/http_port and DIR/server.pid
#   scripts/analytics-server.sh stop DIR     stops it (by its process id) and waits until it is gone
#   scripts/analytics-server.sh endpoint DIR the address the game posts its events to
#   scripts/analytics-server.sh query DIR SQL  runs one statement over HTTP and prints the answer
#
# The data stays in DIR after a stop; remove the folder to forget it.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
schema_dir="$here/../analytics/schema"
package_config=/etc/clickhouse-server/config.xml
package_users=/etc/clickhouse-server/users.xml
server_binary="$(command -v clickhouse-server || echo /usr/sbin/clickhouse-server)"

die() { echo "analytics-server: $*" >&2; exit 1; }

[ $# -ge 2 ] || die "usage: $0 start|stop|endpoint|query DIR [SQL]"
command="$1"
dir="$2"

http_port() { cat "$dir/http_port" 2>/dev/null || die "no server was started in $dir"; }

query() {
  curl -sS --fail-with-body --max-time 60 "http://127.0.0.1:$(http_port)/" --data-binary "$1"
}

running() {
  [ -f "$dir/server.pid" ] && kill -0 "$(cat "$dir/server.pid")" 2>/dev/null
}

free_ports() {
  python3 - "$1" <<'EOF'
import socket, sys
sockets = []
for _ in range(int(sys.argv[1])):
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    sockets.append(s)
print(" ".join(str(s.getsockname()[1]) for s in sockets))
EOF
}

# The package's configuration with every path under DIR, loopback only, and our ports.
write_config() {
  local http="$1" tcp="$2" interserver="$3"
  python3 - "$package_config" "$dir" "$http" "$tcp" "$interserver" <<'EOF'
import sys
import xml.etree.ElementTree as ET
source, folder, http, tcp, interserver = sys.argv[1:]
tree = ET.parse(source)
root = tree.getroot()
def put(tag, value):
    node = root.find(tag)
    if node is None:
        node = ET.SubElement(root, tag)
    node.text = value
put("path", folder + "/data/")
put("tmp_path", folder + "/tmp/")
put("user_files_path", folder + "/user_files/")
put("format_schema_path", folder + "/format_schemas/")
put("http_port", http)
put("tcp_port", tcp)
put("interserver_http_port", interserver)
put("interserver_http_host", "127.0.0.1")
put("mark_cache_size", str(256 * 1024 * 1024))
put("uncompressed_cache_size", str(256 * 1024 * 1024))
put("users_config", folder + "/users.xml")
for tag in ("https_port", "tcp_port_secure", "listen_host", "remote_servers", "zookeeper", "macros",
            "graphite", "openSSL"):
    for node in root.findall(tag):
        root.remove(node)
ET.SubElement(root, "listen_host").text = "127.0.0.1"
logger = root.find("logger")
logger.find("log").text = folder + "/log/server.log"
logger.find("errorlog").text = folder + "/log/server.err.log"
logger.find("level").text = "warning"
for name in ("query_log", "trace_log", "part_log", "query_thread_log"):
    for node in root.findall(name):
        root.remove(node)
tree.write(folder + "/config.xml")
EOF
}

case "$command" in
  start)
    [ -x "$server_binary" ] || die "clickhouse-server is not installed: run scripts/install-deps.sh"
    mkdir -p "$dir"
    dir="$(cd "$dir" && pwd)"
    if running; then
      echo "analytics-server: already running in $dir on port $(http_port)" >&2
      http_port
      exit 0
    fi
    mkdir -p "$dir/data" "$dir/tmp" "$dir/user_files" "$dir/format_schemas" "$dir/log"
    read -r http tcp interserver < <(free_ports 3)
    cp "$package_users" "$dir/users.xml"
    write_config "$http" "$tcp" "$interserver"
    echo "$http" > "$dir/http_port"
    # Its own session, so a test's process group signals don't reach it; stopped by its pid only.
    setsid "$server_binary" --config-file="$dir/config.xml" > "$dir/log/stdout.log" 2>&1 < /dev/null &
    echo $! > "$dir/server.pid"
    for _ in $(seq 1 300); do
      if curl -s --max-time 1 "http://127.0.0.1:$http/?query=SELECT%201" 2>/dev/null | grep -q '^1$'; then
        for file in "$schema_dir"/*.sql; do
          # One statement per request: the HTTP interface takes one at a time.
          python3 - "$file" <<'EOF' | while IFS= read -r -d '' statement; do query "$statement" > /dev/null; done
import re, sys
text = re.sub(r"--[^\n]*", "", open(sys.argv[1]).read())
for statement in text.split(";"):
    if statement.strip():
        sys.stdout.write(statement.strip() + "\0")
EOF
        done
        echo "$http"
        exit 0
      fi
      running || { cat "$dir/log/stdout.log" "$dir/log/server.err.log" >&2 2>/dev/null || true; die "the server ended at start-up"; }
      sleep 0.1
    done
    "$0" stop "$dir" || true
    die "the server did not answer within 30 s"
    ;;
  stop)
    [ -f "$dir/server.pid" ] || exit 0
    pid="$(cat "$dir/server.pid")"
    if kill -0 "$pid" 2>/dev/null; then
      kill -TERM "$pid"
      for _ in $(seq 1 150); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fi
    fi
    rm -f "$dir/server.pid"
    ;;
  endpoint)
    echo "http://127.0.0.1:$(http_port)/?query=INSERT%20INTO%20missile_base.events%20FORMAT%20JSONEachRow"
    ;;
  query)
    [ $# -ge 3 ] || die "usage: $0 query DIR SQL"
    query "$3"
    ;;
  *)
    die "unknown command '$command' (start, stop, endpoint or query)"
    ;;
esac
