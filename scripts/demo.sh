#!/usr/bin/env bash
# Sets up and builds, then runs the generator on the bundled example and shows where the
# report (RO) and the result file (ROD) went.
set -eu
cd "$(dirname "$0")/.."
bash scripts/setup.sh build >/dev/null
out=build/example
rm -rf "$out" && mkdir -p "$out"
cp examples/thermostat/thermostat.tdc examples/thermostat/thermostat.rio "$out/"
cd "$out"
set +e
KORVEXDIR="$PWD/../stage" VORNE_OPTION_RO=1 ../bin/vornepostpro thermostat thermostat.ro
status=$?
set -e
echo
echo "exit status: $status"
for f in thermostat.ro thermostat.rod; do
  [ -f "$f" ] && echo "written: $PWD/$f"
done
exit 0
