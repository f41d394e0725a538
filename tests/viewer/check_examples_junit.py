#!/usr/bin/env python3
"""The JUnit XML of the bundled examples, read back by a real consumer (Debian's
python3-junitparser) and checked by xmllint: each example alone gives the counts of tests,
failures, errors and skipped tests that its result file holds, and all of them in one call
(the README's command) give the sum, the summary and exit status 1.

    check_examples_junit.py <vornerod> <examples dir>

Exit status 77 (a skip) when a checker is missing and cannot be installed (not root)."""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77

# From the examples' result files: per module (tests, failures, errors, skipped). A test is a
# failure when its header or one of its lines is INCORRECT, skipped when it is EMPTY.
EXPECTED = {
    "crc16": (2, 1, 0, 0),        # check_string: an uncovered item after a CORRECT header
    "debounce": (2, 2, 0, 0),
    "keypad": (9, 2, 0, 0),       # one test case per repetition
    "mixer": (3, 2, 0, 0),
    "ringbuf": (3, 0, 0, 0),
    "scheduler": (3, 1, 0, 0),
    "thermostat": (4, 2, 0, 0),
    "Valve_Control": (3, 1, 0, 1),
}


def missing(what, package):
    if os.geteuid() == 0:
        sys.exit(f"FAIL: {what} is missing; scripts/test.sh installs {package} when run as root")
    print(f"SKIP: {what} is not installed (sudo apt-get install {package})")
    sys.exit(SKIP)


def counts(junitparser, path):
    """Counts by module from the test cases' results, checked against the suites' attributes."""
    xml = junitparser.JUnitXml.fromfile(path)
    by_module = {}
    pairs = set()
    totals = [0, 0, 0, 0]
    for suite in xml:
        found = [0, 0, 0, 0]
        for case in suite:
            found[0] += 1
            kinds = [type(r) for r in case.result]
            found[1] += kinds.count(junitparser.Failure)
            found[2] += kinds.count(junitparser.Error)
            found[3] += kinds.count(junitparser.Skipped)
            if len(kinds) > 1:
                sys.exit(f"FAIL: {path}: {case.name} has {len(kinds)} results")
            pair = (case.classname, case.name)
            if pair in pairs:
                sys.exit(f"FAIL: {path}: test case {pair} twice")
            pairs.add(pair)
        declared = [suite.tests, suite.failures, suite.errors, suite.skipped]
        if declared != found:
            sys.exit(f"FAIL: {path}: suite {suite.name} declares {declared}, holds {found}")
        module = suite.name.split(".")[0]
        by_module[module] = [a + b for a, b in zip(by_module.get(module, [0, 0, 0, 0]), found)]
        totals = [a + b for a, b in zip(totals, found)]
    if [xml.tests, xml.failures, xml.errors, xml.skipped] != totals:
        sys.exit(f"FAIL: {path}: <testsuites> declares {[xml.tests, xml.failures, xml.errors, xml.skipped]}, "
                 f"its suites hold {totals}")
    return {module: tuple(c) for module, c in by_module.items()}


def module_of(rod):
    with open(rod, "rb") as f:
        for line in f:
            if line.startswith(b"MO "):
                return line[3:].strip().decode()
    sys.exit(f"FAIL: {rod} has no MO record")


def run(command, status):
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != status:
        sys.exit(f"FAIL: {' '.join(command)}: exit status {done.returncode}, expected {status}\n{done.stderr}")
    if done.stderr:
        sys.exit(f"FAIL: {' '.join(command)} printed messages:\n{done.stderr}")
    return done.stdout


def main():
    vornerod, examples = sys.argv[1], sys.argv[2]
    try:
        import junitparser
    except ImportError:
        missing("python3-junitparser", "python3-junitparser")
    xmllint = shutil.which("xmllint")
    if not xmllint:
        missing("xmllint", "libxml2-utils")
    rods = sorted(glob.glob(os.path.join(examples, "*", "*.rod")))
    if len(rods) != len(EXPECTED):
        sys.exit(f"FAIL: {len(rods)} example result files, the check knows {len(EXPECTED)}")
    with tempfile.TemporaryDirectory() as work:
        for rod in rods:
            out = os.path.join(work, "one.xml")
            module = module_of(rod)
            want = {module: EXPECTED[module]}
            run([vornerod, "--junit", out, rod], 1 if want[module][1] or want[module][2] else 0)
            subprocess.run([xmllint, "--noout", out], check=True)
            found = counts(junitparser, out)
            if found != want:
                sys.exit(f"FAIL: {rod}: counts {found}, expected {want}")
            print(f"{rod}: {found}")
        out = os.path.join(work, "all.xml")
        summary = run([vornerod, "--junit", out, "--html", os.path.join(work, "all.html")] + rods, 1)
        subprocess.run([xmllint, "--noout", out], check=True)
        if counts(junitparser, out) != EXPECTED:
            sys.exit(f"FAIL: all examples at once: {counts(junitparser, out)}")
        lines = summary.splitlines()
        total = [sum(c[i] for c in EXPECTED.values()) for i in range(4)]
        if len(lines) != len(rods) + 1 or not lines[-1].startswith(f"total: {len(rods)} result files, {total[0]} tests, "):
            sys.exit(f"FAIL: summary of all examples:\n{summary}")
        print(summary, end="")
    print("ok")


if __name__ == "__main__":
    main()
