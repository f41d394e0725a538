#!/usr/bin/env bash
# Builds the Debian package of a configured and built tree and checks it as a user gets it:
# lintian has nothing to say about it; it installs with apt-get; its commands run from a plain
# shell with no setup, keep a KORVEXDIR the caller set, and give the golden reports; nothing
# of it lies under /usr/lib/locale; it removes cleanly. The install checks need root (apt-get);
# without root they are skipped, and the commands are run from the unpacked package instead.
#
#   test_package.sh <build dir> <source dir>
set -u
build=$1 src=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vpackage-XXXXXX")
chmod 755 "$work"
installed=0
cleanup() {
  if [ $installed = 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -q --purge vornepostpro >/dev/null 2>&1
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package test: $*" >&2; exit 1; }
installation=/usr/lib/vornepostpro

( cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" ) >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/vornepostpro_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no vornepostpro_*.deb in $work/out"
chmod 644 "$deb"

fields=$(dpkg-deb -f "$deb" Package Version Depends Maintainer Description)
for want in "Package: vornepostpro" "Depends: .*libqt6core6" "Maintainer: ." "Description: ."; do
  grep -q "^$want" <<<"$fields" || fail "control field missing or wrong: $want"$'\n'"$fields"
done

# lintian prints its findings (errors, warnings) on standard output, and nothing for a clean
# package; as root it also says on standard error that it should not run as root.
if command -v lintian >/dev/null; then
  findings=$(lintian "$deb" 2>/dev/null)
  [ -z "$findings" ] || fail "lintian findings:"$'\n'"$findings"
elif [ "$(id -u)" = 0 ]; then
  fail "lintian is not installed (scripts/setup.sh installs it)"
else
  echo "package test: lintian not installed, not run" >&2
fi

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for f in /usr/bin/vornepostpro $installation/bin/vornepostpro $installation/lib/locale/postpro_fr.qm \
         /usr/share/man/man1/vornepostpro.1.gz /usr/share/doc/vornepostpro/changelog.gz \
         /usr/share/doc/vornepostpro/copyright /usr/share/doc/vornepostpro/examples/thermostat/thermostat.tdc; do
  grep -qxF "$f" <<<"$contents" || fail "$f is not in the package"
done
commands=vornepostpro
if grep -qxF /usr/bin/vornerod <<<"$contents"; then
  commands="vornepostpro vornerod"
  for f in $installation/bin/vornerod /usr/share/man/man1/vornerod.1.gz; do
    grep -qxF "$f" <<<"$contents" || fail "$f is not in the package"
  done
fi
! grep -q '^/usr/lib/locale' <<<"$contents" || fail "the package puts files under /usr/lib/locale"

# The example runs in a directory of its own, from a non-login shell whose environment has no
# KORVEXDIR, and in a login shell.
examples=/usr/share/doc/vornepostpro/examples
bin=/usr/bin
program=$installation/bin/vornepostpro
prefix=
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get install failed"; }
  installed=1
  for c in $commands; do
    [ "$(command -v $c)" = /usr/bin/$c ] || fail "$c is not found on the PATH after the install"
  done
else
  echo "package test: not root, the package is unpacked instead of installed (no launcher checks)" >&2
  prefix=$work/root
  dpkg-deb -x "$deb" "$prefix" || fail "dpkg-deb -x failed"
  examples=$prefix$examples
  program=$prefix$program
fi

run=$work/run
mkdir -p "$run"
cp "$examples"/thermostat/thermostat.{tdc,rio} "$run/"
chmod -R a+rwX "$run"
plain_env=(env -i PATH=/usr/bin:/bin HOME="$work" LC_ALL=C)
if [ -z "$prefix" ]; then
  for shell in "sh -c" "bash -l -c"; do
    rm -f "$run"/thermostat.ro "$run"/thermostat.rod
    ( cd "$run" && "${plain_env[@]}" $shell 'VORNE_OPTION_RO=1 vornepostpro thermostat thermostat.ro' ) \
      >"$work/stdout" 2>"$work/stderr"
    status=$?
    [ $status = 3 ] || { cat "$work/stderr" >&2; fail "vornepostpro ($shell) exit status $status, expected 3"; }
    cmp -s "$run/thermostat.ro" "$src/examples/thermostat/thermostat.ro" || fail "thermostat.ro ($shell) differs"
    cmp -s "$run/thermostat.rod" "$src/examples/thermostat/thermostat.rod" || fail "thermostat.rod ($shell) differs"
    if [[ " $commands " == *" vornerod "* ]]; then
      ( cd "$run" && "${plain_env[@]}" $shell 'vornerod thermostat.rod' ) >"$work/rod.out" 2>"$work/rod.err"
      status=$?
      [ $status = 1 ] || { cat "$work/rod.err" >&2; fail "vornerod ($shell) exit status $status, expected 1"; }
      grep -q thermostat "$work/rod.out" || fail "vornerod ($shell) printed no summary of the module"
    fi
  done
  # A KORVEXDIR the caller set is kept: one naming no installation warns that its catalogue
  # directory is missing (and the run goes on untranslated), an empty one is fatal.
  "${plain_env[@]}" KORVEXDIR="$work/elsewhere" sh -c vornepostpro >/dev/null 2>"$work/stderr"
  grep -qF "Warning: directory doesn't exist '$work/elsewhere/lib/locale'" "$work/stderr" ||
    { cat "$work/stderr" >&2; fail "the launcher did not keep the caller's KORVEXDIR"; }
  "${plain_env[@]}" KORVEXDIR= sh -c vornepostpro >/dev/null 2>"$work/stderr"
  status=$?
  [ $status = 7 ] && grep -q "please setup KORVEXDIR" "$work/stderr" ||
    fail "an empty KORVEXDIR of the caller was replaced (status $status)"
  # The catalogues are found through the launcher: with a French locale the diagnostic is French.
  env -i PATH=/usr/bin:/bin HOME="$work" LC_ALL=fr_FR.UTF-8 sh -c vornepostpro >/dev/null 2>"$work/stderr.fr"
  grep -q "Argument manquant" "$work/stderr.fr" || { cat "$work/stderr.fr" >&2; fail "French catalogues not used"; }
  owned=$(dpkg -L vornepostpro | grep '^/usr/lib/locale' || true)
  [ -z "$owned" ] || fail "the installed package owns $owned"
fi

# The program itself keeps its rule: run directly with no KORVEXDIR, it stops.
"${plain_env[@]}" "$program" >/dev/null 2>"$work/stderr"
status=$?
[ $status = 7 ] || fail "the installed program run without KORVEXDIR exited with $status, expected 7"
grep -q "Fatal Error: please setup KORVEXDIR environment variable." "$work/stderr" || fail "no fatal KORVEXDIR message"

# The viewer of the package reads the examples' result files: summary, JUnit XML, page.
if [[ " $commands " == *" vornerod "* ]]; then
  viewer=/usr/bin/vornerod
  [ -n "$prefix" ] && viewer=$prefix$installation/bin/vornerod
  ( cd "$run" && "${plain_env[@]}" "$viewer" --junit out.xml --html out.html "$examples"/*/*.rod ) \
    >"$work/stdout" 2>"$work/stderr"
  status=$?
  [ $status = 1 ] || { cat "$work/stderr" >&2; fail "vornerod: exit status $status, expected 1"; }
  grep -q "^total: [0-9]* result files, " "$work/stdout" || fail "vornerod printed no total: $(cat "$work/stdout")"
  grep -q "<testsuites tests=" "$run/out.xml" || fail "vornerod wrote no JUnit XML"
  grep -q "</html>" "$run/out.html" || fail "vornerod wrote no page"
fi

# Every example of the gallery (the golden cases that replay examples/) gives its golden
# report with the installed program and catalogues.
replayed=0
for case in "$src"/tests/cases/*/; do
  grep -qs '^examples/' "$case/inputs" || continue
  bash "$src/tests/cases/run_case.sh" "$program" "${program%/bin/vornepostpro}" "${case%/}" >/dev/null ||
    fail "$(basename "$case") differs when run from the package"
  replayed=$((replayed + 1))
done
[ "$replayed" -gt 0 ] || fail "no golden case of the examples found"

if [ $installed = 1 ]; then
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -q --purge vornepostpro >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fail "apt-get remove failed"; }
  installed=0
  [ ! -e /usr/bin/vornepostpro ] && [ ! -e $installation ] || fail "files are left after the removal"
fi
echo "package test: ok ($(basename "$deb"))"
