/*
 * Keeps the results page's style sheet and script as raw string literals and hands them out as
 * views without copying. The script indexes the finished page once, when it runs: services, their
 * tests and lower-cased check names go into arrays, so elements added later would not be filtered.
 * From then on the URL fragment holds the filter state: a control's change is merged into the
 * state read from it, written back, then applied by showing or hiding tests, services and modules.
 * The class names, ids and data attributes used here are a contract with the code that writes the
 * markup.
 */
#include "viewer/html_assets.h"

namespace vorne::viewer {

namespace {

// Colours: correct green, incorrect red, empty grey, no result orange; the marks "==>" and
// "***" of incorrect lines carry the same meaning without colour (and on paper).
constexpr std::string_view kStyle = R"CSS(
:root { --ok: #2e7d32; --bad: #c62828; --empty: #757575; --stop: #e65100; --line: #d0d4d9; --soft: #f4f6f8; }
* { box-sizing: border-box; }
body { margin: 0 auto; max-width: 80rem; padding: 1rem 1.5rem 3rem; font: 15px/1.45 system-ui, sans-serif; color: #1b1f23; background: #fff; }
h1 { font-size: 1.6rem; margin: 0.5rem 0; }
h2 { font-size: 1.3rem; margin: 1.5rem 0 0.5rem; border-bottom: 2px solid var(--line); padding-bottom: 0.2rem; }
h3 { font-size: 1.1rem; margin: 1.2rem 0 0.4rem; }
a { color: #0b5cad; }
a:focus, button:focus, input:focus, summary:focus { outline: 3px solid #ffbf47; outline-offset: 1px; }
.k { color: #57606a; font-weight: 600; }
.totals { font-size: 1.05rem; }
.alerts li, .alert { color: var(--stop); font-weight: 600; }
.alert { border-left: 4px solid var(--stop); padding: 0.3rem 0.6rem; background: #fff3e0; }
dl.hdr { display: grid; grid-template-columns: max-content 1fr; gap: 0.1rem 1rem; margin: 0.3rem 0 0.8rem; }
dl.hdr dt { color: #57606a; font-weight: 600; }
dl.hdr dd { margin: 0; white-space: pre-wrap; overflow-wrap: anywhere; }
.chart svg { max-width: 100%; height: auto; }
.chart text { font: 12px system-ui, sans-serif; fill: #1b1f23; }
.chart text.m { font-weight: 700; }
.b-correct { fill: var(--ok); background: var(--ok); }
.b-incorrect { fill: var(--bad); background: var(--bad); }
.b-empty { fill: var(--empty); background: var(--empty); }
.b-aborted { fill: var(--stop); background: var(--stop); }
.b-none { fill: none; stroke: var(--line); }
.legend { list-style: none; padding: 0; display: flex; gap: 1.2rem; flex-wrap: wrap; margin: 0.3rem 0; }
.legend .sw { display: inline-block; width: 0.9em; height: 0.9em; margin-right: 0.35em; vertical-align: -0.1em; }
.chart svg, .legend .sw { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
table { border-collapse: collapse; }
table.counts th, table.counts td { padding: 0.15rem 0.6rem; border-bottom: 1px solid var(--line); text-align: right; }
table.counts th:first-child { text-align: left; }
table.counts tr.srow th { padding-left: 1.6rem; font-weight: normal; }
table.counts td.bad { color: var(--bad); font-weight: 700; }
.controls { position: sticky; top: 0; z-index: 1; background: #fff; border-bottom: 1px solid var(--line); padding: 0.5rem 0;
            display: flex; gap: 0.6rem 1.2rem; flex-wrap: wrap; align-items: center; }
.controls input[type=search] { width: 18rem; font: inherit; padding: 0.15rem 0.3rem; }
.controls button { font: inherit; }
.controls output { color: #57606a; }
details.test { border: 1px solid var(--line); border-radius: 4px; margin: 0.3rem 0; background: #fff; }
details.test > summary { cursor: pointer; padding: 0.3rem 0.6rem; list-style-position: inside; }
details.test[open] > summary { background: var(--soft); border-bottom: 1px solid var(--line); }
.label { font-family: ui-monospace, monospace; white-space: pre-wrap; overflow-wrap: anywhere; }
.meta { color: #57606a; font-size: 0.9em; margin-left: 0.6rem; }
.v { display: inline-block; min-width: 7.5em; font-weight: 700; font-size: 0.85em; }
.v-correct { color: var(--ok); } .v-incorrect { color: var(--bad); } .v-empty { color: var(--empty); } .v-aborted { color: var(--stop); }
.body { padding: 0.4rem 0.8rem 0.6rem; }
.body p { margin: 0.25rem 0; }
.problem { color: var(--stop); font-weight: 600; }
ul.notes { margin: 0.3rem 0; padding-left: 1.2rem; }
ul.notes li, td.note { white-space: pre-wrap; overflow-wrap: anywhere; }
table.grid { width: 100%; margin: 0.4rem 0; font-size: 0.92em; }
table.grid th { text-align: left; background: var(--soft); border-bottom: 1px solid var(--line); padding: 0.2rem 0.4rem; }
table.grid td { border-bottom: 1px solid #eceff2; padding: 0.15rem 0.4rem; vertical-align: top;
                font-family: ui-monospace, monospace; white-space: pre-wrap; overflow-wrap: anywhere; }
table.grid td.m { width: 2.5em; color: var(--bad); font-weight: 700; white-space: nowrap; }
table.grid tr.bad td { background: #fdecea; }
table.grid tr.ctx td { font-family: inherit; font-weight: 600; color: #57606a; background: #fafbfc; }
table.grid tr.note td { font-family: inherit; font-style: italic; }
table.grid tr.hit td.n, .hit > .label { background: #fff59d; }
.omitted { color: #57606a; font-style: italic; }
.noscript { color: #57606a; }
[hidden] { display: none !important; }
@media print {
  body { max-width: none; padding: 0; font-size: 10pt; }
  .controls, .noscript { display: none !important; }
  details.test { break-inside: avoid; border-color: #999; }
  details.test > summary { list-style: none; }
  a { color: inherit; text-decoration: none; }
  table.grid tr.bad td { background: none; }
  h2 { break-after: avoid; }
}
)CSS";

// Reads the state (failing filter, search text, service) from the URL fragment and writes it
// back there, so that a link can point at the failing tests of one service. ROD texts are
// read from text nodes and from the inert JSON block only, and only written with
// textContent.
constexpr std::string_view kScript = R"JS(
(function () {
  'use strict';
  var data = JSON.parse(document.getElementById('vr-data').textContent);
  var controls = document.getElementById('controls');
  var failing = document.getElementById('f-failing');
  var search = document.getElementById('f-search');
  var shown = document.getElementById('f-shown');
  var serviceBox = document.getElementById('f-service');
  var serviceName = document.getElementById('f-service-name');
  var all = function (root, selector) { return Array.prototype.slice.call(root.querySelectorAll(selector)); };
  var total = 0;
  var services = all(document, 'section.service').map(function (section) {
    var tests = all(section, 'details.test').map(function (el) {
      var label = el.querySelector('summary .label');
      var rows = all(el, 'tr.check').map(function (tr) {
        var cell = tr.querySelector('td.n');
        return { el: tr, name: cell ? cell.textContent.toLowerCase() : '' };
      });
      return { el: el, failing: el.getAttribute('data-f') === '1', label: label ? label.textContent.toLowerCase() : '',
               rows: rows, opened: false };
    });
    total += tests.length;
    return { el: section, suite: Object.prototype.hasOwnProperty.call(data.suites, section.id) ? data.suites[section.id] : '',
             tests: tests };
  });
  var modules = all(document, 'section.module');

  function readState() {
    var params = new URLSearchParams(location.hash.replace(/^#/, ''));
    return { failing: params.get('filter') === 'failing', q: params.get('q') || '', service: params.get('service') || '' };
  }
  function writeState(state) {
    var params = new URLSearchParams();
    if (state.failing) params.set('filter', 'failing');
    if (state.q) params.set('q', state.q);
    if (state.service) params.set('service', state.service);
    var hash = params.toString();
    try {
      history.replaceState(null, '', location.pathname + location.search + (hash ? '#' + hash : ''));
    } catch (e) {
      location.replace('#' + hash);
    }
  }
  function apply(state) {
    var q = state.q.toLowerCase();
    var filtering = state.failing || q !== '' || state.service !== '';
    var count = 0;
    services.forEach(function (service) {
      var visible = 0;
      var inService = !state.service || service.suite === state.service;
      service.tests.forEach(function (test) {
        var show = inService && (!state.failing || test.failing);
        var byCheck = false;
        test.rows.forEach(function (row) {
          var hit = q !== '' && row.name.indexOf(q) >= 0;
          row.el.classList.toggle('hit', hit && show);
          byCheck = byCheck || hit;
        });
        if (show && q !== '') show = test.label.indexOf(q) >= 0 || byCheck;
        test.el.hidden = !show;
        test.el.querySelector('summary').classList.toggle('hit', show && q !== '' && test.label.indexOf(q) >= 0);
        if (show && byCheck && !test.el.open) { test.el.open = true; test.opened = true; }
        if ((!show || !byCheck) && test.opened) { test.el.open = false; test.opened = false; }
        if (show) visible++;
      });
      service.el.hidden = filtering && visible === 0;
      count += visible;
    });
    modules.forEach(function (module) {
      var sections = all(module, 'section.service');
      module.hidden = filtering && !module.querySelector('.alert') && sections.length > 0 &&
                      sections.every(function (s) { return s.hidden; });
    });
    failing.checked = state.failing;
    if (search.value !== state.q) search.value = state.q;
    serviceBox.hidden = state.service === '';
    serviceName.textContent = state.service;
    shown.textContent = data.texts.shown.replace('%1', String(count)).replace('%2', String(total));
  }
  function update(change) {
    var state = readState();
    Object.keys(change).forEach(function (key) { state[key] = change[key]; });
    writeState(state);
    apply(state);
  }
  function showService(state) {
    if (!state.service) return;
    var first = services.filter(function (s) { return s.suite === state.service && !s.el.hidden; })[0];
    if (first) first.el.scrollIntoView();
  }

  failing.addEventListener('change', function () { update({ failing: failing.checked }); });
  search.addEventListener('input', function () { update({ q: search.value }); });
  search.addEventListener('keydown', function (event) {
    if (event.key === 'Escape') { search.value = ''; update({ q: '' }); }
  });
  document.getElementById('f-service-clear').addEventListener('click', function () { update({ service: '' }); });
  document.getElementById('f-expand').addEventListener('click', function () {
    all(document, 'details.test').forEach(function (d) { if (!d.hidden) d.open = true; });
  });
  document.getElementById('f-collapse').addEventListener('click', function () {
    all(document, 'details.test').forEach(function (d) { d.open = false; });
  });
  document.addEventListener('keydown', function (event) {
    var target = event.target;
    var typing = target && (target.tagName === 'INPUT' || target.tagName === 'TEXTAREA');
    if (event.key === '/' && !typing && !event.ctrlKey && !event.metaKey && !event.altKey) {
      event.preventDefault();
      search.focus();
    }
  });
  // Links to a module or a service move there and keep the filter in the fragment.
  document.addEventListener('click', function (event) {
    var link = event.target.closest ? event.target.closest('a[data-jump]') : null;
    if (!link) return;
    var target = document.getElementById(link.getAttribute('data-jump'));
    if (!target) return;
    event.preventDefault();
    if (target.hidden || (target.closest('section.module') || target).hidden) update({ failing: false, q: '', service: '' });
    target.scrollIntoView();
    var heading = target.querySelector('h2, h3');
    if (heading) { heading.setAttribute('tabindex', '-1'); heading.focus(); }
  });
  window.addEventListener('hashchange', function () { var state = readState(); apply(state); showService(state); });
  // On paper every shown test is open.
  var printed = [];
  window.addEventListener('beforeprint', function () {
    printed = all(document, 'details.test').filter(function (d) { return !d.hidden && !d.open; });
    printed.forEach(function (d) { d.open = true; });
  });
  window.addEventListener('afterprint', function () { printed.forEach(function (d) { d.open = false; }); printed = []; });

  controls.hidden = false;
  var initial = readState();
  apply(initial);
  showService(initial);
}());
)JS";

}  // namespace

// Dropping one character removes the newline that follows the opening delimiter of the raw
// literal; the one before the closing delimiter stays. An SHA-256 for the security policy has to
// be taken over this returned view, not over kStyle, because one byte more or less changes the
// hash. The view points into static storage and stays valid for the whole run. In the sheet, the
// [hidden] rule needs its !important: .controls sets display: flex, which would otherwise override
// the hidden attribute and show the bar before the script reveals it. The text must never contain
// a closing style tag, which would end the inline element early.
std::string_view page_style() { return kStyle.substr(1); }
// Trimmed like the style sheet, and hashed the same way. The script looks up its elements as soon
// as it runs, so it must come after the controls, the services and the JSON block; the control bar
// is revealed near the end, and stays hidden if an earlier step throws. With the fragment
// filter=failing, typing Foo calls update, which writes filter=failing&q=Foo, and apply then
// compares with foo. The explicit apply is needed because replaceState fires no hashchange event.
// Tests opened by a check match are marked as opened, so that only those close again when the
// match goes.
std::string_view page_script() { return kScript.substr(1); }

}  // namespace vorne::viewer
