#!/usr/bin/env bash
# Checks that every example of the gallery is kept as a golden case: its inputs are the case's
# inputs, and the report and result file shown beside it are the case's expected files.
#
#   check_gallery.sh <source dir>
set -u
src=$1
ok=1
bad() { echo "gallery: $*" >&2; ok=0; }
for ex in "$src"/examples/*/; do
  name=$(basename "$ex")
  case=$src/tests/cases/example-$name
  [ -d "$case" ] || { bad "examples/$name has no golden case tests/cases/example-$name"; continue; }
  for f in "$ex"*; do
    base=$(basename "$f")
    case "$base" in
      *.ro|*.rod) cmp -s "$f" "$case/expected/$base" ||
                    bad "examples/$name/$base differs from tests/cases/example-$name/expected/$base" ;;
      *.md) ;;
      *) grep -qxF "examples/$name/$base" "$case/inputs" 2>/dev/null ||
           bad "examples/$name/$base is not listed in tests/cases/example-$name/inputs" ;;
    esac
  done
  while IFS= read -r f || [ -n "$f" ]; do
    [ -z "$f" ] || [ -f "$src/$f" ] || bad "tests/cases/example-$name/inputs names $f, which does not exist"
  done < "$case/inputs"
done
[ $ok = 1 ] && echo "gallery: ok"
[ $ok = 1 ]
