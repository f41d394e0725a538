#!/usr/bin/env bash
# Fails when an option or parameter of the program's usage text is not described in the
# OPTIONS section of the manual page and in the "Options" section of the user guide.
#
#   check_options_documented.sh <program> <KORVEXDIR> <man page> <user guide> [--without NAME]
#
# --without NAME runs the same check on copies of both documents from which every mention of
# the option -NAME was removed, and succeeds only when the check then reports -NAME as missing:
# it shows that the check can fail at all.
set -u

if [ $# -ne 4 ] && { [ $# -ne 6 ] || [ "$5" != --without ]; }; then
  echo "usage: $0 <program> <KORVEXDIR> <man page> <user guide> [--without NAME]" >&2
  exit 2
fi
program=$1 korvexdir=$2 man_page=$3 guide=$4 without=${6:-}
# The program runs in a scratch directory: relative paths must not depend on where it runs.
case $program in /*) ;; *) program=$PWD/$program ;; esac
case $korvexdir in /*) ;; *) korvexdir=$PWD/$korvexdir ;; esac

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Without arguments the program prints its usage text on stderr and ends with status 7.
# The C locale keeps the English names of the positional parameters.
(cd "$scratch" && KORVEXDIR=$korvexdir LC_ALL=C LC_MESSAGES=C LANG=C "$program" \
   </dev/null >/dev/null 2>"$scratch/stderr")
status=$?
if [ "$status" -ne 7 ] || ! grep -q '^Usage vornepostpro:' "$scratch/stderr"; then
  echo "FAIL: the program printed no usage text (exit status $status):" >&2
  cat "$scratch/stderr" >&2
  exit 1
fi

usage=$(sed -n '/^Usage vornepostpro:/,$p' "$scratch/stderr" | grep $'^\t')
options=$(printf '%s\n' "$usage" | grep -o -- '-[A-Za-z][A-Za-z0-9_]*' | sed 's/^-//' | sort -u)
parameters=$(printf '%s\n' "$usage" | sed -n $'s/^\t<\\([A-Za-z0-9_]*\\)>$/\\1/p')
if [ -z "$options" ] || [ -z "$parameters" ]; then
  echo "FAIL: no option or parameter found in the usage text:" >&2
  printf '%s\n' "$usage" >&2
  exit 1
fi

# section <file> <start pattern> <end pattern>: the lines after the start line, up to the
# next line matching the end pattern.
section() {
  awk -v start="$2" -v stop="$3" '
    on && $0 ~ stop { exit }
    on { print }
    $0 ~ start { on = 1 }' "$1"
}

# check <man page> <guide>: names every undocumented option or parameter; status 1 if any.
check() {
  local man_options guide_options missing=0 name
  man_options=$(section "$1" '^\.SH OPTIONS' '^\.SH ')
  guide_options=$(section "$2" '^## Options' '^## ')
  for name in $options; do
    # roff writes the hyphen of an option as "\-".
    if ! printf '%s\n' "$man_options" | grep -Eq -- "\\\\-$name([^A-Za-z0-9_]|\$)"; then
      echo "-$name is not described in the OPTIONS section of $1"
      missing=1
    fi
    if ! printf '%s\n' "$guide_options" | grep -Eq -- "(^|[^A-Za-z0-9_\\\\-])-$name([^A-Za-z0-9_]|\$)"; then
      echo "-$name is not described in the Options section of $2"
      missing=1
    fi
  done
  for name in $parameters; do
    for doc in "$1" "$2"; do
      if ! grep -q -- "$name" "$doc"; then
        echo "parameter $name is not mentioned in $doc"
        missing=1
      fi
    done
  done
  return $missing
}

if [ -z "$without" ]; then
  if ! report=$(check "$man_page" "$guide"); then
    printf 'FAIL: %s\n' "$report" >&2
    exit 1
  fi
  echo "documented:" $(printf -- "-%s " $options) $parameters
  exit 0
fi

if ! printf '%s\n' "$options" | grep -qx -- "$without"; then
  echo "FAIL: -$without is not an option of the usage text" >&2
  exit 1
fi
strip="s/\\\\?-$without([^A-Za-z0-9_]|\$)/\\1/g"
sed -E "$strip" "$man_page" >"$scratch/man"
sed -E "$strip" "$guide" >"$scratch/guide"
if report=$(check "$scratch/man" "$scratch/guide"); then
  echo "FAIL: documents without -$without pass the check" >&2
  exit 1
fi
if ! printf '%s\n' "$report" | grep -q -- "^-$without is not described in the OPTIONS section" ||
   ! printf '%s\n' "$report" | grep -q -- "^-$without is not described in the Options section"; then
  echo "FAIL: the check did not name -$without in both documents:" >&2
  printf '%s\n' "$report" >&2
  exit 1
fi
echo "the check names -$without when it is missing"
