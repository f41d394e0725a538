#!/usr/bin/env bash
# Runs one end-to-end case again with its description and traces rewritten in ways the line
# reader must not see (CR LF line ends, comment lines, other tools' record lines in the
# traces, lines split into "&" continuations, and all of these at once), and compares each
# run with the case's expected results, byte for byte, as run_case.sh does.
#
#   run_metamorphic.sh <vornepostpro> <installation dir> <case dir> <rewrite_inputs>
set -u
binary=$1 stage=$2 case=$3 rewriter=$4
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
name=$(basename "$case")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/vmeta-$name-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

rewrite_file() {  # rewrite file kind
  case "$1" in
    all) for r in split comments records crlf; do "$rewriter" "$r" "$2" $3 || return 1; done ;;
    *) "$rewriter" "$1" "$2" $3 ;;
  esac
}

status=0
for rewrite in crlf comments records split all; do
  copy=$scratch/$rewrite/$name
  mkdir -p "$copy"
  cp -R "$case/." "$copy/"
  # Inputs taken from the repository are copied in, so that they are rewritten too.
  if [ -f "$copy/inputs" ]; then
    while IFS= read -r f || [ -n "$f" ]; do [ -n "$f" ] && cp -p "$root/$f" "$copy/"; done < "$copy/inputs"
    rm "$copy/inputs"
  fi
  for f in "$copy"/*.tdc "$copy"/*.rio "$copy"/*.ri2; do
    [ -f "$f" ] || continue
    kind=; case "$f" in *.rio|*.ri2) kind=trace ;; esac
    rewrite_file "$rewrite" "$f" "$kind" || { echo "case $name: rewrite $rewrite of $f failed" >&2; status=1; }
  done
  if ! out=$(bash "$here/run_case.sh" "$binary" "$stage" "$copy" 2>&1); then
    echo "case $name, rewritten ($rewrite):" >&2
    echo "$out" >&2
    status=1
  fi
done
[ $status = 0 ] && echo "case $name: ok under every rewrite"
exit $status
