#!/usr/bin/env bash
# Every option of vornerod's usage text is described in its manual page and in the user guide.
#   check_options_documented.sh <vornerod> <doc>...
set -u
bin=$1
shift
options=$("$bin" --help | grep -o -- '--[a-z]\+' | sort -u)
[ -n "$options" ] || { echo "no option in the usage text" >&2; exit 1; }
status=0
for doc in "$@"; do
  for option in $options; do
    text=$option
    [[ $doc == *.1 ]] && text=${option//-/\\-}  # the manual page escapes its dashes
    grep -qF -- "$text" "$doc" || { echo "$doc: $option is not described" >&2; status=1; }
  done
done
exit $status
