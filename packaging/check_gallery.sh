#!/usr/bin/env bash
# Checks that every example of the gallery is kept as a golden case: its inputs are the case's
# inputs, and the report and result file shown beside it are the case's expected files. The
# case of examples/<name> is the one directory of tests/cases whose inputs file names the
# files of examples/<name>/.
#
#   check_gallery.sh <source dir>
set -u
src=$1
ok=1
bad() { echo "gallery: $*" >&2; ok=0; }
for ex in "$src"/examples/*/; do
  name=$(basename "$ex")
  cases=()
  for inputs in "$src"/tests/cases/*/inputs; do
    grep -q "^examples/$name/" "$inputs" && cases+=("$(dirname "$inputs")")
  done
  if [ "${#cases[@]}" != 1 ]; then
    bad "examples/$name is the input of ${#cases[@]} golden cases (an inputs file naming examples/$name/...), not one"
    continue
  fi
  case=${cases[0]}
  rel=tests/cases/$(basename "$case")
  for f in "$ex"*; do
    base=$(basename "$f")
    case "$base" in
      *.ro|*.rod) cmp -s "$f" "$case/expected/$base" ||
                    bad "examples/$name/$base differs from $rel/expected/$base" ;;
      *.md) ;;
      *) grep -qxF "examples/$name/$base" "$case/inputs" ||
           bad "examples/$name/$base is not listed in $rel/inputs" ;;
    esac
  done
  while IFS= read -r f || [ -n "$f" ]; do
    [ -z "$f" ] || [ -f "$src/$f" ] || bad "$rel/inputs names $f, which does not exist"
  done < "$case/inputs"
done
[ $ok = 1 ] && echo "gallery: ok"
[ $ok = 1 ]
