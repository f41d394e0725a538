#!/usr/bin/env bash
# Installs what the build needs (Debian packages) and configures and builds the project.
#   scripts/setup.sh [build dir] [extra cmake arguments...]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift

# VORNE_EXTRA_PACKAGES: further packages, such as the tools of the test suite (scripts/test.sh).
packages="cmake make g++ qt6-base-dev qt6-l10n-tools libgtest-dev ${VORNE_EXTRA_PACKAGES:-}"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" = 0 ]; then
    echo "Installing the missing Debian packages:$missing" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null
    apt-get install -y -q --no-install-recommends $missing >/dev/null
  else
    echo "These Debian packages are missing; install them with:" >&2
    echo "  sudo apt-get install$missing" >&2
    exit 1
  fi
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$jobs"
