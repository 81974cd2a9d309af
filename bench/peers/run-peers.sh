#!/usr/bin/env bash
# Installs the benchmark peers (npm, into bench/peers/node_modules) when they are missing, then runs
# one peer script in a node process of its own: run-peers.sh hexasphere-build.js 64 3
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ ! -d "$here/node_modules/hexasphere.js" ] || [ ! -d "$here/node_modules/@tweenjs/tween.js" ]; then
  (cd "$here" && npm ci --no-audit --no-fund --silent >&2)
fi
script="$1"
shift
exec node "$here/$script" "$@"
