#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer in its own build
# directory and runs the whole test suite (unit tests, end-to-end cases, fuzz regressions)
# under them. Any sanitizer report fails the test that caused it.
#   scripts/sanitize.sh [build dir] [ctest arguments...]
# The compiler is clang unless CC and CXX name another one: the ordinary build (scripts/setup.sh)
# uses g++, so the two runs exercise both compilers. With clang the same build also holds the
# libFuzzer targets of tests/fuzz (-DVORNE_FUZZ=ON), which tests/fuzz/smoke.sh runs.
# VORNE_JOBS sets the build and test parallelism (default: the number of cores).
# The packages are those of scripts/setup.sh, which is expected to have run once, and clang's.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-sanitize}
[ $# -gt 0 ] && shift
jobs=${VORNE_JOBS:-$(nproc 2>/dev/null || echo 2)}
export CC=${CC:-clang} CXX=${CXX:-clang++}

fuzz=OFF
case $("$CXX" --version 2>/dev/null || echo "$CXX") in
  *clang*)
    . scripts/packages.sh
    # The sanitizer and fuzzer runtimes, and the symbolizer that names the lines of a report.
    require_packages clang libclang-rt-dev llvm
    fuzz=ON ;;
esac

# A build directory configured for another compiler is configured afresh.
fresh=()
if [ -f "$build/CMakeCache.txt" ] &&
   ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$(command -v "$CXX")" "$build/CMakeCache.txt"; then
  fresh=(--fresh)
fi
cmake "${fresh[@]}" -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNE_SANITIZE=ON \
      -DVORNE_FUZZ=$fuzz >/dev/null
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
