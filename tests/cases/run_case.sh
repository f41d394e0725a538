#!/usr/bin/env bash
# Runs one end-to-end case and compares its results byte for byte.
#
#   run_case.sh <vornepostpro> <installation dir for KORVEXDIR> <case dir>
#
# A case directory holds:
#   program           optional: the name of another program of the installation to run
#                     instead (vornerod), found beside <vornepostpro>
#   args              one command-line argument per line (may be empty)
#   env               optional: NAME=VALUE lines added to a clean environment, "-NAME" removes one
#                     (KORVEXDIR=<installation dir> and LC_ALL=C are set unless the file says otherwise)
#   expected/status   the exit status
#   expected/stderr   the messages, exactly
#   expected/stdout   optional: the standard output, exactly (not compared when absent)
#   expected/<file>   every file the run must leave behind, byte for byte
#   inputs            optional: paths relative to the repository root of further input files
#                     (the bundled examples), one per line
#   mask              optional: sed expressions applied to the messages before they are
#                     compared (temporary names hold the time and the process number)
#   anything else     input files, copied into a scratch directory where the run takes place
# The run must leave no other file behind (temporary files included), and every line of every
# file it writes must end with CR LF.
set -u
binary=$1 stage=$2 case=$3
name=$(basename "$case")
if [ -f "$case/program" ]; then
  binary=$(dirname "$binary")/$(tr -d '\n' < "$case/program")
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/vcase-$name-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "case $name: $*" >&2; exit 1; }

mkdir -p "$work/run"
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ -f "$case/inputs" ]; then
  while IFS= read -r f || [ -n "$f" ]; do [ -n "$f" ] && cp -p "$root/$f" "$work/run/"; done < "$case/inputs"
fi
( cd "$case" && find . -type f ! -path './expected/*' ! -name args ! -name env ! -name README ! -name inputs ! -name mask ! -name program -print0 ) |
  while IFS= read -r -d '' f; do mkdir -p "$work/run/$(dirname "$f")"; cp -p "$case/$f" "$work/run/$f"; done
( cd "$work/run" && find . -type f | sort ) > "$work/inputs"

declare -a envs=("PATH=/usr/bin:/bin" "HOME=$work" "KORVEXDIR=$stage" "LC_ALL=C" "TMPDIR=$work/run")
if [ -f "$case/env" ]; then
  while IFS= read -r line || [ -n "$line" ]; do
    [ -z "$line" ] && continue
    case "$line" in
      \#*) ;;
      -*) var=${line#-}; for i in "${!envs[@]}"; do [[ ${envs[$i]} == "$var="* ]] && unset 'envs[i]'; done ;;
      *=*) var=${line%%=*}; for i in "${!envs[@]}"; do [[ ${envs[$i]} == "$var="* ]] && unset 'envs[i]'; done
           envs+=("${line//@STAGE@/$stage}") ;;
    esac
  done < "$case/env"
fi
declare -a args=()
if [ -f "$case/args" ]; then
  while IFS= read -r line || [ -n "$line" ]; do args+=("$line"); done < "$case/args"
fi

( cd "$work/run" && env -i "${envs[@]}" "$binary" "${args[@]}" </dev/null >"$work/stdout" 2>"$work/stderr" )
status=$?
[ -f "$case/mask" ] && sed -E -i -f "$case/mask" "$work/stderr"

ok=1
expected_status=$(cat "$case/expected/status" 2>/dev/null || echo missing)
if [ "$status" != "$expected_status" ]; then echo "case $name: exit status $status, expected $expected_status" >&2; ok=0; fi
if ! cmp -s "$work/stderr" "$case/expected/stderr"; then
  echo "case $name: stderr differs:" >&2; diff "$case/expected/stderr" "$work/stderr" >&2; ok=0
fi
if [ -f "$case/expected/stdout" ] && ! cmp -s "$work/stdout" "$case/expected/stdout"; then
  echo "case $name: stdout differs:" >&2; diff "$case/expected/stdout" "$work/stdout" >&2; ok=0
fi
( cd "$case/expected" && find . -type f ! -name status ! -name stderr ! -name stdout | sort ) > "$work/outputs"
while IFS= read -r f; do
  if [ ! -f "$work/run/$f" ]; then echo "case $name: $f was not written" >&2; ok=0; continue; fi
  if ! cmp -s "$work/run/$f" "$case/expected/$f"; then
    echo "case $name: $f differs:" >&2; diff -a "$case/expected/$f" "$work/run/$f" | head -40 >&2; ok=0
  fi
done < "$work/outputs"
( cd "$work/run" && find . -type f | sort ) > "$work/after"
leftover=$(sort -u "$work/inputs" "$work/outputs" | comm -13 - "$work/after")
if [ -n "$leftover" ]; then echo "case $name: unexpected files left behind: $leftover" >&2; ok=0; fi
# Every line the program wrote ends with CR LF (inputs that it did not touch are not checked).
while IFS= read -r f; do
  [ -s "$work/run/$f" ] || continue
  bad=$(LC_ALL=C awk '!/\r$/ {print NR; exit}' "$work/run/$f")
  [ "$(tail -c 1 "$work/run/$f" | od -An -tx1 | tr -d ' ')" = 0a ] || bad=end
  [ -z "$bad" ] || { echo "case $name: $f line $bad does not end with CR LF" >&2; ok=0; }
done < "$work/outputs"
[ $ok = 1 ] || exit 1
echo "case $name: ok"
