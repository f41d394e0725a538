#!/usr/bin/env python3
"""The results page in headless Chromium, checked from the DOM after the page's script ran:
the page of the bundled examples loads without a console message, its failing filter and its
service link (both in the URL fragment) hide the tests they should, and a result file whose
labels and values hold markup and script shows them as text and runs nothing. Screenshots
are kept in the artifact directory.

    check_page.py <vornerod> <examples dir> <artifact dir>

Exit status 77 (a skip) when Chromium is not installed and cannot be (not root)."""
import glob
import html.parser
import os
import shutil
import subprocess
import sys
import tempfile
import urllib.parse

SKIP = 77
FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--enable-logging=stderr", "--v=0"]
MARKUP = "<img src=x onerror=alert(1)>"
SCRIPT = "</script><script>document.title='owned'</script>"


def fail(message):
    sys.exit("FAIL: " + message)


class Dom(html.parser.HTMLParser):
    """What the checks look at in a dumped DOM."""

    def __init__(self, text):
        super().__init__(convert_charrefs=True)
        self.tests = []        # attributes of every details.test, with "label" and "service"
        self.elements = {}     # tag -> count
        self.texts = {}        # id -> text of the elements with an id
        self.hidden_ids = set()
        self._label = None
        self._ids = []
        self._service = None
        self._tags = []
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.elements[tag] = self.elements.get(tag, 0) + 1
        classes = (attrs.get("class") or "").split()
        if tag == "section" and "service" in classes:
            self._service = attrs.get("id")
        if tag == "details" and "test" in classes:
            attrs["service"] = self._service
            attrs["label"] = ""
            self.tests.append(attrs)
        if tag == "span" and "label" in classes and self.tests and self._tags and self._tags[-1] == "summary":
            self._label = self.tests[-1]
        if "id" in attrs:
            if "hidden" in attrs:
                self.hidden_ids.add(attrs["id"])
            self._ids.append((attrs["id"], len(self._tags)))
            self.texts[attrs["id"]] = ""
        if tag not in ("meta", "input", "br", "link", "rect"):
            self._tags.append(tag)

    def handle_endtag(self, tag):
        if tag == "span":
            self._label = None
        if self._tags and self._tags[-1] == tag:
            self._tags.pop()
        while self._ids and self._ids[-1][1] >= len(self._tags):
            self._ids.pop()

    def handle_data(self, data):
        if self._label is not None:
            self._label["label"] += data
        for element_id, _ in self._ids:
            self.texts[element_id] += data

    def shown(self):
        return [t for t in self.tests if "hidden" not in t]


class Browser:
    def __init__(self, binary, work):
        self.binary = binary
        self.work = work
        self.runs = 0

    def run(self, page, fragment, *extra):
        self.runs += 1
        profile = os.path.join(self.work, f"profile{self.runs}")  # a fresh, empty profile each time
        os.mkdir(profile)
        flags = FLAGS + [f"--user-data-dir={profile}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        url = "file://" + urllib.parse.quote(os.path.abspath(page)) + ("#" + fragment if fragment else "")
        done = subprocess.run([self.binary] + flags + list(extra) + [url], capture_output=True, text=True,
                              timeout=120)
        console = [line for line in done.stderr.splitlines() if ":CONSOLE" in line]
        if done.returncode != 0:
            fail(f"chromium exited with {done.returncode} on {url}:\n{done.stderr[-2000:]}")
        if console:
            fail(f"console messages on {url}:\n" + "\n".join(console))
        return done.stdout

    def dom(self, page, fragment=""):
        return Dom(self.run(page, fragment, "--dump-dom"))

    def screenshot(self, page, fragment, path):
        self.run(page, fragment, f"--screenshot={path}", "--window-size=1280,1800", "--hide-scrollbars")
        if not os.path.getsize(path):
            fail(f"no screenshot in {path}")


def vornerod(binary, args, status):
    done = subprocess.run([binary] + args, capture_output=True, text=True)
    if done.returncode != status:
        fail(f"vornerod {' '.join(args)}: exit status {done.returncode}\n{done.stderr}")


def hostile_rod(path):
    lines = ["VORNE Plexar ROD:1.1.2 generated result file.", "MO <b>mod</b>" + SCRIPT, "VM 1", "TG <i>t</i>", "SO s.c",
             "VS 1", "PT p", "VP 1", "VO v", "CI " + MARKUP, "DE 2026-12-01 09:30:00", "CP cc", "OP /RA /VA=EVAL /LE=GB  /PORTRAIT",
             "DI", "FI " + SCRIPT, "NI", "FA <style>", "FO NORMAL", "NS svc" + SCRIPT, "TS </style><style>*{display:none}</style>",
             "NT " + MARKUP, "RT INCORRECT", "FT <u>f</u>", "NB 1", "NV " + MARKUP, "IN " + SCRIPT, "VA <!--", "V1 ]]>&amp;",
             "RV INCORRECT", "CO <svg onload=alert(2)>", "RQ javascript:alert(3)", "DT 1 ms", "VI 1",
             "NT plain", "RT CORRECT", "DT 1 ms", "VI 0",
             "DB", "BG", "TE 2", "TV 0", "TC 1", "TI 1"]
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode())


def main():
    binary, examples, artifacts = sys.argv[1], sys.argv[2], sys.argv[3]
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        if os.geteuid() == 0:
            fail("chromium is missing; scripts/test.sh installs it when run as root")
        print("SKIP: chromium is not installed (sudo apt-get install chromium)")
        sys.exit(SKIP)
    os.makedirs(artifacts, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        browser = Browser(chromium, work)
        page = os.path.join(work, "examples.html")
        rods = sorted(glob.glob(os.path.join(examples, "*", "*.rod")))
        vornerod(binary, ["--html", page] + rods, 1)

        dom = browser.dom(page)
        if "controls" in dom.hidden_ids:
            fail("the page's script did not run: the controls are still hidden")
        total = len(dom.tests)
        failing = [t for t in dom.tests if t.get("data-f") == "1"]
        if total != 29 or len(failing) != 11 or len(dom.shown()) != total:
            fail(f"{len(dom.shown())} of {total} tests shown, {len(failing)} failing; expected 29 shown, 11 failing")
        if dom.texts.get("f-shown") != "Tests shown: 29 of 29":
            fail(f"count of shown tests: {dom.texts.get('f-shown')!r}")

        dom = browser.dom(page, "filter=failing")
        shown = dom.shown()
        if any(t.get("data-f") != "1" for t in shown) or len(shown) != 11:
            fail("the failing filter shows " + ", ".join(f"{t['label']} ({t['data-v']})" for t in shown))
        if any(t.get("data-v") in ("correct", "empty") for t in shown):
            fail("the failing filter left a correct or empty test shown")
        browser.screenshot(page, "filter=failing", os.path.join(artifacts, "examples-failing.png"))
        browser.screenshot(page, "", os.path.join(artifacts, "examples.png"))

        # A link to the failing tests of one service, and a search over test names.
        dom = browser.dom(page, "filter=failing&service=keypad.kp_scan")
        labels = sorted(t["label"] for t in dom.shown())
        if labels != ["bounce_per_column_2_2  (4/4)", "each_row_3  (3/4)"]:
            fail(f"failing tests of keypad.kp_scan: {labels}")
        dom = browser.dom(page, "q=EACH_ROW")
        if sorted(t["label"] for t in dom.shown()) != [f"each_row_{n}  ({n}/4)" for n in range(1, 5)]:
            fail(f"search for each_row: {[t['label'] for t in dom.shown()]}")

        # Markup and script in the result file are text on the page, in the DOM and in the
        # fragment's service name; nothing of it runs (a blocked script would log).
        hostile = os.path.join(work, "hostile.rod")
        hostile_rod(hostile)
        page = os.path.join(work, "hostile.html")
        vornerod(binary, ["--checks", "all", "--html", page, hostile], 1)
        for fragment in ["q=" + urllib.parse.quote("<img"), "service=" + urllib.parse.quote(MARKUP)]:
            dom = browser.dom(page, fragment)
            if dom.elements.get("img") or dom.elements.get("script") != 2 or dom.elements.get("style") != 1:
                fail(f"elements from the result file reached the DOM: {dom.elements}")
            if dom.texts.get("f-service-name") != ("" if fragment.startswith("q=") else MARKUP):
                fail(f"service name of the fragment: {dom.texts.get('f-service-name')!r}")
        dom = browser.dom(page, "q=" + urllib.parse.quote("<img"))
        if [t["label"] for t in dom.shown()] != [MARKUP]:
            fail(f"the test labelled with markup: {[t['label'] for t in dom.tests]}")
        browser.screenshot(page, "", os.path.join(artifacts, "hostile.png"))
    print(f"ok: {browser.runs} pages in Chromium; screenshots in {artifacts}")


if __name__ == "__main__":
    main()
