#!/usr/bin/env bash
# Sets up and builds, then runs the whole test suite (unit tests and end-to-end cases).
set -eu
cd "$(dirname "$0")/.."
# The tools some tests read the outputs with: lintian for the Debian package, a JUnit reader,
# xmllint and a headless browser for vornerod's XML and page.
. scripts/packages.sh
offer_packages lintian python3-junitparser libxml2-utils chromium
bash scripts/setup.sh build
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j "$jobs"
