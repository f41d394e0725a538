#!/usr/bin/env bash
# Sets up and builds, then runs the whole test suite (unit tests and end-to-end cases).
set -eu
cd "$(dirname "$0")/.."
# The package test checks the Debian package with lintian.
VORNE_EXTRA_PACKAGES="lintian" bash scripts/setup.sh build
jobs=$(nproc 2>/dev/null || echo 2)
ctest --test-dir build --output-on-failure -j "$jobs"
