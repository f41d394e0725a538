#!/usr/bin/env bash
# Builds the Debian package of a configured and built tree, unpacks it into a scratch prefix
# (no root needed) and runs the examples from the unpacked files only.
#
#   test_package.sh <build dir> <source dir>
set -u
build=$1 src=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vpackage-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

( cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" ) >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/vornepostpro_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no vornepostpro_*.deb in $work/out"

fields=$(dpkg-deb -f "$deb" Package Version Depends Maintainer Description)
for want in "Package: vornepostpro" "Depends: .*libqt6core6" "Maintainer: ." "Description: ."; do
  grep -q "^$want" <<<"$fields" || fail "control field missing or wrong: $want"$'\n'"$fields"
done

root=$work/root
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
files="usr/bin/vornepostpro usr/bin/vornerod usr/lib/locale/postpro_fr.qm usr/share/doc/vornepostpro/examples/thermostat/thermostat.tdc usr/share/doc/vornepostpro/copyright"
# The manual page is installed by the doc directory, when the tree builds it.
[ -f "$build/doc/cmake_install.cmake" ] && files="$files usr/share/man/man1/vornepostpro.1 usr/share/man/man1/vornerod.1"
for f in $files; do
  [ -e "$root/$f" ] || fail "$f is not in the package"
done

# The example runs in a directory of its own, with the unpacked tree as installation directory.
run=$work/run
mkdir -p "$run"
cp "$root"/usr/share/doc/vornepostpro/examples/thermostat/thermostat.{tdc,rio} "$run/"
( cd "$run" && env -i PATH=/usr/bin:/bin HOME="$work" LC_ALL=C KORVEXDIR="$root/usr" VORNE_OPTION_RO=1 \
    "$root/usr/bin/vornepostpro" thermostat thermostat.ro ) >"$work/stdout" 2>"$work/stderr"
status=$?
[ $status = 3 ] || { cat "$work/stderr" >&2; fail "exit status $status, expected 3"; }
grep -q "^Korvex-I-STARTEXEC," "$work/stderr" || fail "no start message (catalogues not found?)"
[ -s "$run/thermostat.ro" ] || fail "thermostat.ro was not written"
[ -s "$run/thermostat.rod" ] || fail "thermostat.rod was not written"
grep -q "M O D U L A R    T E S T    R E P O R T" "$run/thermostat.ro" || fail "thermostat.ro has no report header"
grep -q "^MO thermostat" "$run/thermostat.rod" || fail "thermostat.rod has no module record"

# The translation catalogues are found under the unpacked tree: with a French locale the
# command-line diagnostic is French.
( cd "$run" && env -i PATH=/usr/bin:/bin HOME="$work" LC_ALL=fr_FR.UTF-8 KORVEXDIR="$root/usr" \
    "$root/usr/bin/vornepostpro" ) >/dev/null 2>"$work/stderr.fr"
grep -q "Argument manquant" "$work/stderr.fr" || { cat "$work/stderr.fr" >&2; fail "French catalogues not used"; }

# The viewer runs from the package on the examples' result files: summary, JUnit XML, page.
( cd "$run" && env -i PATH=/usr/bin:/bin HOME="$work" LC_ALL=C "$root/usr/bin/vornerod" --junit out.xml \
    --html out.html "$root"/usr/share/doc/vornepostpro/examples/*/*.rod ) >"$work/stdout" 2>"$work/stderr"
status=$?
[ $status = 1 ] || { cat "$work/stderr" >&2; fail "vornerod: exit status $status, expected 1"; }
grep -q "^total: [0-9]* result files, " "$work/stdout" || fail "vornerod printed no total: $(cat "$work/stdout")"
grep -q "<testsuites tests=" "$run/out.xml" || fail "vornerod wrote no JUnit XML"
grep -q "</html>" "$run/out.html" || fail "vornerod wrote no page"

# Every example of the gallery gives, with the unpacked program and catalogues, its golden report.
for case in "$src"/tests/cases/example-*/; do
  bash "$src/tests/cases/run_case.sh" "$root/usr/bin/vornepostpro" "$root/usr" "${case%/}" >/dev/null ||
    fail "$(basename "$case") differs when run from the package"
done

echo "package test: ok ($(basename "$deb"))"
