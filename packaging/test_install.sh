#!/usr/bin/env bash
# A plain install (cmake --install --prefix <dir>) lays out an installation directory: <dir>
# is a working KORVEXDIR, with the programs themselves in <dir>/bin (no launcher) and nothing
# of the Debian package.
#
#   test_install.sh <build dir> <source dir>
set -u
build=$1 src=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/vinstall-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "install failed"; }
for f in bin/vornepostpro lib/locale/postpro_fr.qm share/man/man1/vornepostpro.1.gz \
         share/doc/vornepostpro/user-guide.md share/doc/vornepostpro/examples/thermostat/thermostat.tdc; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
head -c 4 "$prefix/bin/vornepostpro" | grep -q ELF || fail "bin/vornepostpro is not the program"
for f in lib/vornepostpro share/lintian share/doc/vornepostpro/changelog.gz; do
  [ ! -e "$prefix/$f" ] || fail "$f of the Debian package is installed by a plain install"
done
for case in "$src"/tests/cases/*/; do
  grep -qs '^examples/' "$case/inputs" || continue
  bash "$src/tests/cases/run_case.sh" "$prefix/bin/vornepostpro" "$prefix" "${case%/}" >/dev/null ||
    fail "$(basename "$case") differs when run from the installation"
done
echo "install test: ok"
