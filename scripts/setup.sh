#!/usr/bin/env bash
# Installs what the build needs (Debian packages) and configures and builds the project.
#   scripts/setup.sh [build dir] [extra cmake arguments...]
# The compiler is g++ unless CC and CXX name another one (CC=clang CXX=clang++ builds with clang;
# scripts/sanitize.sh does so by default).
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift
export CC=${CC:-gcc} CXX=${CXX:-g++}

. scripts/packages.sh
require_packages cmake make g++ qt6-base-dev qt6-l10n-tools libgtest-dev

jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$jobs"
