#!/usr/bin/env bash
# vornerod reads to its end every result file that the generator's golden cases keep, whatever
# the options of their run; only the files of runs ended by a fatal or internal message (exit
# status 7 or 9) may be cut. So the reader follows the record order the generator really writes.
#   check_generator_rods.sh <vornerod> <cases dir>
set -u
bin=$1 cases=$2
status=0 n=0
for rod in "$cases"/*/expected/*.rod; do
  case=$(basename "$(dirname "$(dirname "$rod")")")
  case $(cat "$cases/$case/expected/status" 2>/dev/null) in 7|9) continue ;; esac
  n=$((n + 1))
  err=$("$bin" "$rod" 2>&1 >/dev/null)
  rc=$?
  if [ $rc -gt 1 ] || [ -n "$err" ]; then  # 0 and 1 are files read to their end
    echo "$case: exit status $rc: $err" >&2
    status=1
  fi
done
[ $n -gt 0 ] || { echo "no result file under $cases" >&2; exit 1; }
[ $status = 0 ] && echo "ok: $n result files of the golden cases read"
exit $status
