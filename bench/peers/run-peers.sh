#!/usr/bin/env bash
# Installs the benchmark peers (npm, into bench/peers/node_modules) when they are missing, then
# prints the peer's build times for the division counts given: run-peers.sh 13 32 64
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ ! -d "$here/node_modules/hexasphere.js" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --silent >&2)
fi
exec node "$here/hexasphere-build.js" "$@"
