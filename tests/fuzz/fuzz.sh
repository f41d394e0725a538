#!/usr/bin/env bash
# Runs one fuzz target of a fuzz build for a given time.
#
#   tests/fuzz/fuzz.sh <build dir> <target> <seconds> [jobs] [work dir]
#
# target: run, command, expression, coverage, constants or rod. The working corpus starts from
# tests/fuzz/corpus/<target>/ and lives in <work dir>/<target>/ (default /tmp/vorne-fuzz-work),
# with the findings under artifacts/ and the log in fuzz.log. Several jobs run in fork mode,
# which goes on after a finding. FUZZ_TIMEOUT sets the seconds after which an input counts
# as a hang (default 5), FUZZ_MALLOC_LIMIT_MB the size of one allocation that counts as a
# finding (default 2048: no input of a few kilobytes has a reason to ask for more).
# The inputs name files that the run writes and deletes (constants files, table files), so
# when started as root the fuzzer runs as the user "nobody", which can write only its work
# directory (and gets a copy of the fuzz binary there when it cannot reach the build).
# The exit status is the fuzzer's: 0 when one process ran its time without a finding.
set -eu -o pipefail
build=$1 target=$2 seconds=$3 jobs=${4:-1}
work=${5:-/tmp/vorne-fuzz-work}/$target
here=$(cd "$(dirname "$0")" && pwd)
binary=$(cd "$build" && pwd)/fuzz/fuzz_$target
[ -x "$binary" ] || { echo "no $binary: configure with CXX=clang++ -DVORNE_FUZZ=ON" >&2; exit 1; }

mkdir -p "$work/corpus" "$work/artifacts" "$work/tmp"
cp -n "$here/corpus/$target/"* "$work/corpus/"
args=(-max_total_time="$seconds" -timeout=${FUZZ_TIMEOUT:-5} -rss_limit_mb=2048
      -malloc_limit_mb=${FUZZ_MALLOC_LIMIT_MB:-2048} -max_len=16384 -close_fd_mask=3
      -print_final_stats=1 -artifact_prefix="$work/artifacts/")
[ -f "$here/$target.dict" ] && { cp "$here/$target.dict" "$work/"; args+=(-dict="$work/$target.dict"); }
# Fork mode goes on after a finding (saved under artifacts/), so one run reports them all.
[ "$jobs" -gt 1 ] && args+=(-fork="$jobs" -ignore_timeouts=1 -ignore_crashes=1 -ignore_ooms=1)
as=()
if [ "$(id -u)" = 0 ]; then
  chown -R nobody:nogroup "$work"
  as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  if ! "${as[@]}" test -x "$binary"; then
    cp "$binary" "$work/fuzz_$target"
    chown nobody:nogroup "$work/fuzz_$target"
    binary=$work/fuzz_$target
  fi
fi
cd "$work"
export TMPDIR="$work/tmp"
unset KORVEXDIR
"${as[@]}" "$binary" "${args[@]}" "$work/corpus" 2>&1 | tee "$work/fuzz.log" | tail -n 20
