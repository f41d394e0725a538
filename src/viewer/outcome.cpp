/*
 * Decides how a test counts and words the facts that reports show about it. outcome_of ranks
 * problem and verdict, and is_failing and Counts::add build on it, so that ranking stands in one
 * place. iso_timestamp tries a list of date patterns in turn. incorrect_check_lines walks the
 * items of a test in order and remembers the stub or table block it is in, which later items need
 * for their names.
 */
#include "viewer/outcome.h"

#include "viewer/html_texts.h"
#include "viewer/rod_text.h"

#include <cstdio>

namespace vorne::viewer {

// The order of the tests is the ranking: an Incorrect verdict together with a problem gives
// Errored, not Failed.
Outcome outcome_of(const Test& test) {
    if (test.problem != Problem::None || test.verdict == Verdict::Aborted) return Outcome::Errored;
    if (test.verdict == Verdict::Incorrect) return Outcome::Failed;
    if (test.verdict == Verdict::Empty) return Outcome::Skipped;
    return Outcome::Passed;
}

bool is_failing(const Test& test) { return outcome_of(test) == Outcome::Failed || outcome_of(test) == Outcome::Errored; }

// Counts the test twice over, by verdict and by outcome, and the two can differ: an Incorrect test
// with a problem adds to incorrect and to errors, but not to failures. failing equals failures
// plus errors.
void Counts::add(const Test& test) {
    ++tests;
    switch (test.verdict) {
        case Verdict::Correct: ++correct; break;
        case Verdict::Incorrect: ++incorrect; break;
        case Verdict::Empty: ++empty; break;
        case Verdict::Aborted: ++aborted; break;
    }
    if (is_failing(test)) ++failing;
    switch (outcome_of(test)) {
        case Outcome::Failed: ++failures; break;
        case Outcome::Errored: ++errors; break;
        case Outcome::Skipped: ++skipped; break;
        case Outcome::Passed: break;
    }
}

void Counts::add(const Counts& other) {
    tests += other.tests;
    correct += other.correct;
    incorrect += other.incorrect;
    empty += other.empty;
    aborted += other.aborted;
    failing += other.failing;
    failures += other.failures;
    errors += other.errors;
    skipped += other.skipped;
}

// JunitWriter::begin_run walks this table, so the order here is the order of its properties, and a
// new row becomes a property without a change there.
const std::vector<HeaderRow>& header_rows() {
    // In the order of the header block; MO is the module itself.
    static const std::vector<HeaderRow> rows = {
        {"VM", "module.version",       PT_HDR_MODULE_VERSION},
        {"TG", "services.type",        PT_HDR_SERVICES_TYPE},
        {"SO", "source.file",          PT_HDR_SOURCE_FILE},
        {"VS", "source.version",       PT_HDR_SOURCE_VERSION},
        {"PT", "test.program",         PT_HDR_TEST_PROGRAM},
        {"VP", "test.program.version", PT_HDR_TEST_PROGRAM_VERSION},
        {"VO", "product",              PT_HDR_PRODUCT},
        {"CI", "target",               PT_HDR_TARGET},
        {"DE", "execution.date",       PT_HDR_EXECUTION_DATE},
        {"DP", "preprocessor.date",    PT_HDR_PREPROCESSOR_DATE},
        {"CP", "compiler.command",     PT_HDR_COMMAND_LINE},
        {"OP", "options",              PT_HDR_OPTIONS},
    };
    return rows;
}

namespace {

// Date forms a test description may carry: Y M D h m s stand for digits, anything else for
// itself. Seconds default to 0.
constexpr const char* kDateForms[] = {
    "YYYY-MM-DD hh:mm:ss",
    "YYYY-MM-DDThh:mm:ss",
    "YYYY-MM-DD hh:mm",
    "YYYY/MM/DD hh:mm:ss",
    "DD/MM/YYYY hh:mm:ss",
    "DD/MM/YYYY hh:mm",
    "DD.MM.YYYY hh:mm:ss",
};

// The position of a letter in kLetters is its index in fields, with M for the month and m for the
// minute. "18/12/2026 15:33" against "DD/MM/YYYY hh:mm" gives 2026, 12, 18, 15, 33, 0.
bool match_date(std::string_view text, std::string_view form, int fields[6]) {
    if (text.size() != form.size()) return false;
    constexpr std::string_view kLetters = "YMDhms";
    // Needed for each form: an earlier one may have stored digits before it failed, and a form
    // without seconds relies on the 0.
    for (int i = 0; i < 6; ++i) fields[i] = 0;
    for (std::size_t i = 0; i < form.size(); ++i) {
        const std::size_t field = kLetters.find(form[i]);
        if (field == std::string_view::npos) {
            if (text[i] != form[i]) return false;
            continue;
        }
        if (text[i] < '0' || text[i] > '9') return false;
        fields[field] = fields[field] * 10 + (text[i] - '0');
    }
    return true;
}

// The month is checked before it serves as an index into kDays. The table allows 29 days in
// February and the leap rule then refuses them where needed: 2000-02-29 passes, 2100-02-29 does
// not.
bool plausible_date(const int f[6]) {
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (f[0] < 1 || f[1] < 1 || f[1] > 12 || f[2] < 1 || f[2] > kDays[f[1] - 1]) return false;
    const bool leap = (f[0] % 4 == 0 && f[0] % 100 != 0) || f[0] % 400 == 0;
    if (f[1] == 2 && f[2] == 29 && !leap) return false;
    return f[3] <= 23 && f[4] <= 59 && f[5] <= 59;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string clean(const Service& service, TextRef ref) { return clean_text(service.text(ref)); }

}  // namespace

std::string iso_timestamp(std::string_view raw) {
    raw = trimmed(raw);
    int f[6];
    for (const char* form : kDateForms) {
        // A form that matches but gives an impossible date does not end the search; the next forms
        // are still tried.
        if (!match_date(raw, form, f) || !plausible_date(f)) continue;
        char text[80];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", f[0], f[1], f[2], f[3], f[4], f[5]);
        return text;
    }
    return {};
}

std::vector<std::string> incorrect_check_lines(const Service& service, const Test& test, bool compare) {
    std::vector<std::string> lines;
    std::string stub_text;    // of the call-count block
    std::string call_number;  // of the call-parameter block
    std::string table;        // between BD and FB
    for (std::uint32_t i = test.first_item; i < test.end_item; ++i) {
        const Item& item = service.items[i];
        switch (item.kind) {
            // Block items give no line themselves. They set the context for the items after them,
            // which is why they are handled before the test for incorrect.
            case ItemKind::StubCount: stub_text = clean(service, item.text[0]); continue;
            case ItemKind::StubCall: call_number = clean(service, item.text[0]); continue;
            case ItemKind::Table: {
                const std::string text = clean(service, item.text[0]);
                // Keeps the first word only. Without a space find returns npos, and substr then
                // takes the whole text.
                table = text.substr(0, text.find(' '));
                continue;
            }
            case ItemKind::TableEnd: table.clear(); continue;
            // break leaves the switch and goes on to build a line; the other kinds continue with
            // the next item.
            case ItemKind::Check:
            case ItemKind::StubParameter:
            case ItemKind::CallCount: break;
            default: continue;
        }
        if (!item.incorrect) continue;
        std::string line;
        const std::string name = clean(service, item.text[CHECK_NAME]);
        // Stub items are named by their stub even between the start and end of a table; only plain
        // checks get the table prefix.
        if (item.kind == ItemKind::StubParameter)
            line = (call_number.empty() ? "stub parameter " : "stub call " + call_number + ", parameter ") + name;
        else if (item.kind == ItemKind::CallCount)
            line = stub_text.empty() ? "stub, number of calls" : "stub " + stub_text + ", number of calls";
        else if (!table.empty())
            line = "table " + table + ", " + name;
        else
            line = name;
        line += ": ";
        if (item.has_initial) line += "initial " + clean(service, item.text[CHECK_INITIAL]) + ", ";
        line += "expected " + clean(service, item.text[CHECK_EXPECTED]);
        line += ", obtained " + clean(service, item.text[CHECK_OBTAINED]);
        if (compare) line += ", obtained in execution 2 " + clean(service, item.text[CHECK_OBTAINED2]);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string error_location(const RunInfo& run) {
    std::string where = clean_text(run.path);
    // An error without a line number, such as a failed open, leaves out the ":line" part.
    if (run.error_line > 0) where += ":" + std::to_string(run.error_line);
    return where + ": " + clean_text(run.error);
}

}  // namespace vorne::viewer
