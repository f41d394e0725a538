#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a short time from its seed corpus, and fails on any
# finding: a crash or sanitizer report, a leak, a hang (FUZZ_TIMEOUT), an allocation beyond
# FUZZ_MALLOC_LIMIT_MB or a process beyond 2 GB. CI runs it so that a change that breaks a
# reader fails the way it would fail a fuzzing campaign.
#
#   tests/fuzz/smoke.sh <build dir> [seconds per target, default 60]
#
# One process per target (no fork mode, which would go on after a finding), as many at once as
# there are cores (VORNE_JOBS). Each run starts from a fresh working corpus; a finding is left
# in <work>/<target>/artifacts/ with the log beside it, and its path is printed.
set -eu
build=$1 seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
jobs=${VORNE_JOBS:-$(nproc 2>/dev/null || echo 2)}
targets=(run command expression coverage constants rod)

for target in "${targets[@]}"; do
  [ -x "$build/fuzz/fuzz_$target" ] || {
    echo "no $build/fuzz/fuzz_$target: configure with CXX=clang++ -DVORNE_FUZZ=ON" >&2
    exit 1
  }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/vorne-fuzz-smoke-XXXXXX")
chmod 755 "$work"  # fuzz.sh may run the fuzzer as "nobody", which must reach its directory

# Prints the closing figures of one run, or its findings.
report() {
  local target=$1 status=$2 dir=$work/$1 figures
  figures=$(grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' \
              "$dir/fuzz.log" | sed 's/^stat:://; s/: */=/' | tr '\n' ' ')
  if [ "$status" = 0 ] && [ -z "$(ls -A "$dir/artifacts")" ]; then
    echo "fuzz $target: no finding in $seconds s (${figures% })"
    return 0
  fi
  echo "fuzz $target: FINDING (status $status); log $dir/fuzz.log, its end:" >&2
  tail -n 40 "$dir/fuzz.log" >&2
  ls -l "$dir/artifacts" >&2
  return 1
}

declare -A running=()
failed=0
collect() {
  local pid status=0
  wait -n -p pid || status=$?
  report "${running[$pid]}" "$status" || failed=1
  unset "running[$pid]"
}
for target in "${targets[@]}"; do
  [ "${#running[@]}" -lt "$jobs" ] || collect
  mkdir -p "$work/$target"
  bash "$here/fuzz.sh" "$build" "$target" "$seconds" 1 "$work" > "$work/$target/out" 2>&1 &
  running[$!]=$target
done
while [ "${#running[@]}" -gt 0 ]; do collect; done

if [ "$failed" != 0 ]; then
  echo "fuzz: findings above; the inputs are under $work" >&2
  exit 1
fi
rm -rf "$work"
