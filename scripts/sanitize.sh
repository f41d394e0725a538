#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer in its own build
# directory and runs the whole test suite (unit tests, end-to-end cases, fuzz regressions)
# under them. Any sanitizer report fails the test that caused it.
#   scripts/sanitize.sh [build dir] [ctest arguments...]
# VORNE_JOBS sets the build and test parallelism (default: the number of cores).
# The packages are those of scripts/setup.sh, which is expected to have run once.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}
[ $# -gt 0 ] && shift
jobs=${VORNE_JOBS:-$(nproc 2>/dev/null || echo 2)}

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNE_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
