#!/usr/bin/env bash
# Installs what the build needs (Debian packages) and configures and builds the project.
#   scripts/setup.sh [build dir] [extra cmake arguments...]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift

packages="cmake make g++ qt6-base-dev qt6-l10n-tools libgtest-dev"
# Only some tests need these (the readers of vornerod's JUnit XML and page); without them
# those tests are skipped.
test_packages="python3-junitparser libxml2-utils chromium"
missing_of() {
  local p missing=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
  done
  echo "$missing"
}
# shellcheck disable=SC2086
missing=$(missing_of $packages)
# shellcheck disable=SC2086
missing_tests=$(missing_of $test_packages)
if [ -n "$missing$missing_tests" ] && [ "$(id -u)" = 0 ]; then
  echo "Installing the missing Debian packages:$missing$missing_tests" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q >/dev/null
  # shellcheck disable=SC2086
  apt-get install -y -q --no-install-recommends $missing $missing_tests >/dev/null
elif [ -n "$missing" ]; then
  echo "These Debian packages are missing; install them with:" >&2
  echo "  sudo apt-get install$missing$missing_tests" >&2
  exit 1
elif [ -n "$missing_tests" ]; then
  echo "Some tests will be skipped without these Debian packages; install them with:" >&2
  echo "  sudo apt-get install$missing_tests" >&2
fi

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$jobs"
