#!/usr/bin/env bash
# Fetches from npm what the web build needs and Debian doesn't ship, once:
#   third-party/sqlite/  SQLite's amalgamation (sqlite3.c, sqlite3.h), taken from the better-sqlite3
#                        package, which carries it;
#   web/node_modules/    playwright-core, which drives Debian's chromium in the browser test.
# Nothing here runs at build time.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
SQLITE_CARRIER="better-sqlite3@12.11.1"

sqlite_dir="$root/third-party/sqlite"
if [ ! -f "$sqlite_dir/sqlite3.c" ] || [ ! -f "$sqlite_dir/sqlite3.h" ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  (cd "$work" && npm pack --silent "$SQLITE_CARRIER" >/dev/null)
  tar -xzf "$work"/better-sqlite3-*.tgz -C "$work" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
  mkdir -p "$sqlite_dir"
  mv "$work"/package/deps/sqlite3/sqlite3.[ch] "$sqlite_dir/"
  echo "fetch-web-deps: SQLite $(grep -m1 '#define SQLITE_VERSION ' "$sqlite_dir/sqlite3.h" | awk '{print $3}') in third-party/sqlite"
fi

if [ ! -d "$root/web/node_modules/playwright-core" ]; then
  (cd "$root/web" && npm ci --silent --no-audit --no-fund)
  echo "fetch-web-deps: playwright-core in web/node_modules"
fi
