#!/usr/bin/env bash
# Installs the Debian packages Missile Base needs to build, test and play.
# Idempotent: packages already present are skipped; apt-get update runs at most once,
# and only when something is missing.
set -euo pipefail

PACKAGES=(
  # toolchain
  cmake make g++ pkg-config
  # fuzz targets: clang with libFuzzer and the sanitizer runtimes
  clang libclang-rt-dev
  # libraries
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libsqlite3-dev libglm-dev libstb-dev
  libcurl4-openssl-dev zlib1g-dev
  # sound
  libopenal-dev
  # rendering and the window
  libglfw3-dev libegl-dev libgles-dev libepoxy-dev
  fonts-dejavu-core
  # running a window without a screen (tests, screenshots under X)
  xvfb xauth
  # the balance run's and the cohort funnel's plots
  python3-matplotlib
  # the analytics server the tests and the cohort runs post to (a user process on 127.0.0.1)
  clickhouse-server clickhouse-client
  # benchmark peers, the web build and its browser test
  nodejs emscripten chromium
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$pkg")
  fi
done

# What the web build takes from npm (SQLite's source, the browser driver); skips what is there.
fetch_web_deps() { bash "$(dirname "$0")/fetch-web-deps.sh"; }

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#PACKAGES[@]} packages are present"
  fetch_web_deps
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=300 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=300 install -y -qq --no-install-recommends "${missing[@]}"
fetch_web_deps
echo "install-deps: done"
