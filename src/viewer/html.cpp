/*
 * Writes the results of test runs as one self-contained HTML page with its style, script and data
 * inline. The caller goes through the runs in order, with begin_run, then service for each service
 * of the run, then end_run, and calls finish once at the end. The run sections are built in
 * buffer_ and moved piece by piece to spool_, while modules_, services_ and total_ gather the
 * names, ids and counts. The title, totals, chart and counts table stand above the sections but
 * need the final figures, so finish writes them first and then copies the spool behind them.
 */
#include "viewer/html.h"

#include "viewer/html_assets.h"
#include "viewer/html_texts.h"
#include "viewer/rod_records.h"
#include "viewer/rod_text.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <algorithm>

namespace vorne::viewer {

namespace {

// Bars by service in the chart up to this many services; beyond, bars by module only.
constexpr std::size_t kChartServiceRows = 100;
// Chart labels longer than this are cut (the whole text is in the bar's title).
constexpr std::size_t kChartLabelChars = 34;

// The first value replaces the first %1, the second the first %2, and so on, so a translation may
// place the marks in its own order: "%2 / %1" with 3 and 8 gives "8 / 3". A value whose mark is
// not in the text is dropped. Nothing is escaped here; callers escape either the values before or
// the result after, not both.
std::string fill(std::string text, std::initializer_list<std::string> values) {
    int n = 1;
    for (const std::string& value : values) {
        const std::string mark = "%" + std::to_string(n++);
        const std::size_t at = text.find(mark);
        if (at != std::string::npos) text.replace(at, mark.size(), value);
    }
    return text;
}

// The parameter is unsigned, so a negative int would come out as a huge number; callers pass
// counts and coordinates that are not negative.
std::string num(std::uint64_t n) { return std::to_string(n); }

// For text that has been through clean_text already, such as the names kept in the module and
// service rows; text straight from a result goes through raw_escaped.
void escaped(std::string& out, std::string_view clean) { append_html_escaped(out, clean); }

// The scratch string is shared by successive calls, so the cleaned text is used up here at once
// and must not be kept beyond the next call.
void raw_escaped(std::string& out, std::string_view raw, std::string& scratch) {
    append_html_escaped(out, clean_text(raw, scratch));
}

// These words are part of the page's markup: write_test puts them into data-v and into the class
// "v-" plus the word. They stay the same in both languages; the wording for readers comes from
// verdict_text.
const char* verdict_token(Verdict verdict) {
    switch (verdict) {
        case Verdict::Correct: return "correct";
        case Verdict::Incorrect: return "incorrect";
        case Verdict::Empty: return "empty";
        case Verdict::Aborted: return "aborted";
    }
    // Reached only by a value outside the four enumerators. The switch has no default, so that a
    // compiler can warn when a new verdict lacks its case.
    return "correct";
}

int verdict_text(Verdict verdict) {
    switch (verdict) {
        case Verdict::Correct: return PT_V_CORRECT;
        case Verdict::Incorrect: return PT_V_INCORRECT;
        case Verdict::Empty: return PT_V_EMPTY;
        case Verdict::Aborted: return PT_V_ABORTED;
    }
    return PT_V_CORRECT;
}

// Gives a source expression for the Content-Security-Policy: the base64 of the SHA-256 digest,
// within the single quotes the policy syntax requires. The text must be exactly what stands
// between the style or script tags.
std::string sha256_source(std::string_view text) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray(text.data(), static_cast<qsizetype>(text.size())), QCryptographicHash::Sha256);
    return "'sha256-" + hash.toBase64().toStdString() + "'";
}

// The first max code points of a clean text, with an ellipsis when cut.
std::string shortened(std::string_view clean, std::size_t max) {
    std::size_t points = 0;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted, so a cut
        // falls in front of a lead byte and does not split a character.
        if ((static_cast<unsigned char>(clean[i]) & 0xC0) == 0x80) continue;
        // The cut comes at the start of character max + 1, so a text of exactly max characters is
        // returned whole. With max 3, "abc" stays and "abcd" becomes "abc" and the ellipsis, which
        // is not counted in max.
        if (points++ == max) return std::string(clean.substr(0, i)) + "\xE2\x80\xA6";
    }
    return std::string(clean);
}

}  // namespace

// Percent-encodes byte by byte what is not a letter, digit, '-', '.', '_' or '~', so that a name
// with '&', '=' or '#' cannot break up the fragment it is put in. A space becomes %20, and a
// two-byte UTF-8 character becomes two groups.
std::string fragment_encoded(std::string_view text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // The high four bits come first: for '+', which is 0x2B, the digits are 2 and B.
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

HtmlWriter::HtmlWriter(HtmlOptions options) : options_(std::move(options)) {}

const char* HtmlWriter::text(int key) const { return page_text(key, options_.language); }

// Only clears the buffer's content, so the references to buffer_ that the writing methods hold
// stay valid across a flush.
void HtmlWriter::flush() {
    spool_.write(buffer_);
    buffer_.clear();
}

// Opens the module's section, which stays open for its services until end_run closes it. The row
// added to modules_ at the end is the one that service and end_run reach through modules_.back(),
// so this call must come before theirs.
void HtmlWriter::begin_run(const RunInfo& run) {
    ModuleRow row;
    // Ids count from 1 over the whole page: the first run gets "m1" and its heading "m1h", which
    // labels the section. The links in the overview and the counts table lead to these ids.
    row.id = "m" + num(modules_.size() + 1);
    row.name = clean_text(run.module_name());
    std::string& o = buffer_;
    o += "<section class=\"module\" id=\"" + row.id + "\" aria-labelledby=\"" + row.id + "h\">\n";
    o += "<h2 id=\"" + row.id + "h\"><span class=\"k\">";
    o += text(PT_MODULE);
    o += "</span> ";
    escaped(o, row.name);
    o += "</h2>\n<dl class=\"hdr\">\n";
    const auto field = [&](int label, std::string_view raw) {
        o += "<dt>";
        o += text(label);
        o += "</dt><dd>";
        raw_escaped(o, raw, scratch_);
        o += "</dd>\n";
    };
    for (const HeaderRow& header : header_rows()) {
        const std::string* value = run.field(header.code);
        // A header field that is absent or empty gets no row at all, rather than a label with
        // nothing beside it.
        if (value && !value->empty()) field(header.label, *value);
    }
    for (const IncludedFile& file : run.includes)
        field(PT_HDR_INCLUDED_FILES, file.directory.empty() ? file.file : file.file + " (" + file.directory + ")");
    for (const HeaderField& copy : run.header)
        if (copy.code == "FX" || copy.code == "FP") field(PT_HDR_HEADER_COPY, copy.text);
    for (const std::string& line : run.coverage) field(PT_COVERAGE, line);
    if (run.compare) {
        o += "<dt>";
        o += text(PT_HDR_MODE);
        o += "</dt><dd>";
        o += text(PT_MODE_TWO);
        o += "</dd>\n";
    }
    field(PT_HDR_RESULT_FILE, run.path);
    o += "</dl>\n";
    modules_.push_back(std::move(row));
    flush();
}

// Adds a service to the module opened last, and so needs an earlier begin_run. Its counts are
// summed before the markup is written, since the heading already shows them, and are added to the
// module and to the page total once the section is done.
void HtmlWriter::service(const RunInfo& run, const Service& service) {
    ServiceRow row;
    // Numbered over all modules, not within one, so that ids stay unique in the page.
    row.id = "s" + num(services_.size() + 1);
    row.module = modules_.size() - 1;
    row.name = clean_text(service.text(service.name));
    // Module and service name joined by a dot, kept as clean but unescaped text. The failing link
    // of the counts table and the data block in finish both take the name from here, so the two
    // agree.
    row.suite = modules_.back().name + "." + row.name;
    for (const Test& test : service.tests) row.counts.add(test);

    std::string& o = buffer_;
    o += "<section class=\"service\" id=\"" + row.id + "\" aria-labelledby=\"" + row.id + "h\">\n";
    o += "<h3 id=\"" + row.id + "h\"><span class=\"k\">";
    o += text(PT_SERVICE);
    o += "</span> ";
    escaped(o, row.name);
    o += " <span class=\"meta\">";
    o += fill(text(PT_TEST_COUNTS), {num(row.counts.tests), num(row.counts.correct), num(row.counts.incorrect),
                                     num(row.counts.empty)});
    o += "</span></h3>\n";
    if (service.type.size > 0) {
        o += "<p><span class=\"k\">";
        o += text(PT_SERVICE_TYPE);
        o += "</span> <span class=\"label\">";
        raw_escaped(o, service.text(service.type), scratch_);
        o += "</span></p>\n";
    }
    if (!service.coverage.empty()) {
        o += "<ul class=\"notes\">\n";
        for (const TextRef& line : service.coverage) {
            o += "<li><span class=\"k\">";
            o += text(PT_COVERAGE);
            o += "</span> ";
            raw_escaped(o, service.text(line), scratch_);
            o += "</li>\n";
        }
        o += "</ul>\n";
    }
    if (service.tests.empty()) {
        o += "<p class=\"omitted\">";
        o += text(PT_NO_TEST);
        o += "</p>\n";
    }
    for (const Test& test : service.tests) {
        write_test(run, service, test);
        // Keeps a service with many tests from piling up in memory: past 1 MiB (1048576 bytes) the
        // buffer goes to the spool. The check stands between tests, so the buffer can exceed the
        // limit by the length of one test.
        if (buffer_.size() > (1u << 20)) flush();
    }
    if (service.notes_end > service.notes_first) {
        o += "<div class=\"notes\"><p class=\"k\">";
        o += text(PT_SERVICE_NOTES);
        o += "</p>\n";
        // The notes belong to no test, so both counts are passed as 0 and write_rows adds no line
        // about checks left out.
        write_rows(run, service, service.notes_first, service.notes_end, 0, 0);
        o += "</div>\n";
    }
    if (!service.complete) {
        o += "<p class=\"alert\">";
        o += text(PT_SERVICE_CUT);
        o += "</p>\n";
    }
    o += "</section>\n";
    modules_.back().counts.add(row.counts);
    total_.add(row.counts);
    services_.push_back(std::move(row));
    flush();
}

// Writes a test as a collapsible block with the verdict, label, check counts and duration in its
// summary. The body gathers families and coverage lines from the test's items first, then hands
// the same range to write_rows, which passes over both kinds.
void HtmlWriter::write_test(const RunInfo& run, const Service& service, const Test& test) {
    std::string& o = buffer_;
    const char* token = verdict_token(test.verdict);
    o += "<details class=\"test\" data-v=\"";
    o += token;
    o += is_failing(test) ? "\" data-f=\"1\">" : "\" data-f=\"0\">";
    o += "<summary><span class=\"v v-";
    o += token;
    o += "\">";
    o += text(verdict_text(test.verdict));
    o += "</span> <span class=\"label\">";
    raw_escaped(o, service.text(test.label), scratch_);
    o += "</span><span class=\"meta\">";
    // The check counts are shown only for a test whose header was read.
    if (test.has_header) o += fill(text(PT_CHECKS), {num(test.checks), num(test.incorrect_checks)});
    if (test.duration.kind == Duration::NotMeasured) {
        o += " \xC2\xB7 ";
        o += text(PT_NOT_MEASURED);
    } else if (test.duration.kind != Duration::Absent) {
        // An absent duration adds nothing, not even the separating dot; a measured one is shown in
        // the words of the result, not recomputed.
        o += " \xC2\xB7 ";
        raw_escaped(o, service.text(test.duration_text), scratch_);
    }
    o += "</span></summary>\n<div class=\"body\">\n";

    if (test.problem != Problem::None || test.verdict == Verdict::Aborted) {
        o += "<p class=\"problem\">";
        // A test aborted without a recorded problem comes here too and gets one of the two stop
        // texts: which one depends on whether its header was there before the stop.
        o += text(test.problem == Problem::TestProblem ? PT_P_PROBLEM : test.has_header ? PT_P_STOP : PT_P_STOP_BEFORE);
        o += "</p>\n";
    }
    // Family items may lie apart among the test's items; this pass joins them into one paragraph.
    // The first opens it, later ones add a comma, and the flag tells whether there is a paragraph
    // to close.
    bool family = false;
    for (std::uint32_t i = test.first_item; i < test.end_item; ++i) {
        const Item& item = service.items[i];
        if (item.kind != ItemKind::Family) continue;
        o += family ? ", " : "<p><span class=\"k\">" + std::string(text(PT_FAMILY)) + "</span> ";
        raw_escaped(o, service.text(item.text[0]), scratch_);
        family = true;
    }
    if (family) o += "</p>\n";
    bool coverage = false;
    for (std::uint32_t i = test.first_item; i < test.end_item; ++i) {
        const Item& item = service.items[i];
        if (item.kind != ItemKind::Coverage) continue;
        if (!coverage) o += "<ul class=\"notes\">\n";
        coverage = true;
        o += "<li><span class=\"k\">";
        o += text(PT_COVERAGE);
        o += "</span> ";
        raw_escaped(o, service.text(item.text[0]), scratch_);
        o += "</li>\n";
    }
    if (coverage) o += "</ul>\n";
    write_rows(run, service, test.first_item, test.end_item, test.checks, test.incorrect_checks);
    o += "</div></details>\n";
}

// The check grid of a range of items: check lines as the options keep them, with the element
// block, stub and table lines that head them, and comments in place; comments go to a list
// when no check line is shown.
void HtmlWriter::write_rows(const RunInfo& run, const Service& service, std::uint32_t first, std::uint32_t end,
                            std::uint32_t checks, std::uint32_t incorrect) {
    std::string& o = buffer_;
    const auto is_check = [](const Item& item) {
        return item.kind == ItemKind::Check || item.kind == ItemKind::StubParameter || item.kind == ItemKind::CallCount;
    };
    // With ChecksShown::None no item passes, so the table is not built and comments go to the
    // list. With Incorrect, correct check lines are left out and counted in the closing line
    // instead.
    const auto shown = [&](const Item& item) {
        return is_check(item) && (options_.checks == ChecksShown::All || (options_.checks == ChecksShown::Incorrect && item.incorrect));
    };
    bool any = false;
    for (std::uint32_t i = first; i < end && !any; ++i) any = shown(service.items[i]);
    // The width of rows that span the grid: name, initial, expected and one obtained value, or two
    // when executions are compared. The narrow margin cells at both ends are not included, as
    // line() writes them itself.
    const int columns = run.compare ? 5 : 4;

    // Without a shown check line, the headings are dropped as well, since they would head nothing;
    // comments and requirements are still listed.
    if (!any) {
        bool list = false;
        for (std::uint32_t i = first; i < end; ++i) {
            const Item& item = service.items[i];
            if (item.kind != ItemKind::Comment && item.kind != ItemKind::Requirement) continue;
            if (!list) o += "<ul class=\"notes\">\n";
            list = true;
            o += "<li><span class=\"k\">";
            o += text(item.kind == ItemKind::Comment ? PT_COMMENT : PT_REQUIREMENT);
            o += "</span> ";
            raw_escaped(o, service.text(item.text[0]), scratch_);
            o += "</li>\n";
        }
        if (list) o += "</ul>\n";
    } else {
        o += "<table class=\"grid\"><thead><tr><th class=\"m\"></th><th scope=\"col\">";
        o += text(PT_COL_NAME);
        o += "</th><th scope=\"col\">";
        o += text(PT_COL_INITIAL);
        o += "</th><th scope=\"col\">";
        o += text(PT_COL_EXPECTED);
        o += "</th><th scope=\"col\">";
        o += text(run.compare ? PT_COL_EXEC1 : PT_COL_OBTAINED);
        if (run.compare) {
            o += "</th><th scope=\"col\">";
            o += text(PT_COL_EXEC2);
        }
        o += "</th><th class=\"m\"></th></tr></thead>\n<tbody>\n";
        std::vector<std::uint32_t> heads;  // heading lines waiting for a check line under them
        // Takes content that is HTML already and writes it as it is, so callers escape the texts
        // they put in.
        const auto line = [&](const char* cls, const std::string& content) {
            o += "<tr class=\"";
            o += cls;
            o += "\"><td class=\"m\"></td><td colspan=\"" + num(columns) + "\">";
            o += content;
            o += "</td><td class=\"m\"></td></tr>\n";
        };
        // The item's text is escaped before it is filled in, because the result goes to line()
        // unescaped.
        const auto head_text = [&](const Item& item) {
            std::string value;
            append_html_escaped(value, clean_text(service.text(item.text[0]), scratch_));
            switch (item.kind) {
                case ItemKind::ElementBlock: return fill(text(PT_ELEMENT_BLOCK), {value});
                case ItemKind::StubCount: return fill(text(PT_STUB_COUNT), {value});
                case ItemKind::StubCall: return fill(text(PT_STUB_CALL), {value});
                case ItemKind::Table: return fill(text(PT_TABLE), {value});
                case ItemKind::TableEnd: return fill(text(PT_TABLE_END), {value});
                default: return fill(text(PT_ENVIRONMENT), {value});
            }
        };
        // A heading line waits for a shown line that it heads: a stub's heading for the lines
        // of its block, a block's for any line; a later heading of its kind replaces it.
        const auto heads_line = [](ItemKind head, ItemKind line) {
            // A call count is headed by StubCount and a stub parameter by StubCall, not the other
            // way round. Headings under default, such as tables and environments, are written for
            // plain check lines only.
            switch (head) {
                case ItemKind::StubCall: return line == ItemKind::StubParameter;
                case ItemKind::StubCount: return line == ItemKind::CallCount;
                case ItemKind::ElementBlock: return true;
                default: return line == ItemKind::Check;
            }
        };
        // The two stub headings count as one kind, and so do a table's start and end, so one of a
        // pair takes the place of the other while it waits.
        const auto same_kind = [](ItemKind a, ItemKind b) {
            const auto stub = [](ItemKind k) { return k == ItemKind::StubCall || k == ItemKind::StubCount; };
            const auto table = [](ItemKind k) { return k == ItemKind::Table || k == ItemKind::TableEnd; };
            return a == b || (stub(a) && stub(b)) || (table(a) && table(b));
        };
        for (std::uint32_t i = first; i < end; ++i) {
            const Item& item = service.items[i];
            switch (item.kind) {
                // An element block starts a new context, so headings still waiting from the block
                // before it are dropped.
                case ItemKind::ElementBlock: heads.clear(); heads.push_back(i); continue;
                case ItemKind::StubCount:
                case ItemKind::StubCall:
                case ItemKind::Table:
                case ItemKind::TableEnd:
                case ItemKind::Environment:
                    // With only incorrect checks shown, a heading whose lines are all correct
                    // vanishes here. Stub call A with a correct parameter, then stub call B with
                    // an incorrect one: B replaces A, and only B's heading is written above the
                    // bad line.
                    heads.erase(std::remove_if(heads.begin(), heads.end(),
                                               [&](std::uint32_t h) { return same_kind(service.items[h].kind, item.kind); }),
                                heads.end());
                    heads.push_back(i);
                    continue;
                // Comments are written where they occur, even when the checks around them are left
                // out. They leave the waiting headings alone, so a heading may come out below a
                // comment that followed it.
                case ItemKind::Comment:
                case ItemKind::Requirement: {
                    std::string content = "<span class=\"k\">";
                    content += text(item.kind == ItemKind::Comment ? PT_COMMENT : PT_REQUIREMENT);
                    content += "</span> ";
                    append_html_escaped(content, clean_text(service.text(item.text[0]), scratch_));
                    line("note", content);
                    continue;
                }
                default: break;
            }
            // Comes after the switch, so a check line that is left out does not use up the
            // headings; they go on waiting for the next shown line.
            if (!shown(item)) continue;
            for (std::uint32_t h : heads)
                if (heads_line(service.items[h].kind, item.kind)) line("ctx", head_text(service.items[h]));
            // A heading is written at most once: further check lines under it follow without a
            // repeat.
            heads.clear();
            o += item.incorrect ? "<tr class=\"check bad\"><td class=\"m\">==&gt;</td><td class=\"n\">"
                                : "<tr class=\"check\"><td class=\"m\"></td><td class=\"n\">";
            raw_escaped(o, service.text(item.text[CHECK_NAME]), scratch_);
            o += "</td><td>";
            // An item without an initial value still gets its cell, empty, so that the later
            // values stay under their column titles.
            if (item.has_initial) raw_escaped(o, service.text(item.text[CHECK_INITIAL]), scratch_);
            o += "</td><td>";
            raw_escaped(o, service.text(item.text[CHECK_EXPECTED]), scratch_);
            o += "</td><td>";
            raw_escaped(o, service.text(item.text[CHECK_OBTAINED]), scratch_);
            // The fifth value cell depends on the same run.compare as the column title and the
            // colspan; the three must change together.
            if (run.compare) {
                o += "</td><td>";
                raw_escaped(o, service.text(item.text[CHECK_OBTAINED2]), scratch_);
            }
            o += item.incorrect ? "</td><td class=\"m\">***</td></tr>\n" : "</td><td class=\"m\"></td></tr>\n";
        }
        o += "</tbody></table>\n";
    }
    // Asking for checks > incorrect first also keeps the unsigned subtraction from wrapping. With
    // 10 checks of which 2 are incorrect, the line tells of 8 not shown.
    if (options_.checks == ChecksShown::Incorrect && checks > incorrect) {
        o += "<p class=\"omitted\">";
        o += fill(text(PT_CORRECT_NOT_SHOWN), {num(checks - incorrect)});
        o += "</p>\n";
    } else if (options_.checks == ChecksShown::None && checks > 0) {
        o += "<p class=\"omitted\">";
        o += fill(text(PT_CHECKS_NOT_SHOWN), {"none"});
        o += "</p>\n";
    }
}

// Adds the run's alerts and closes the section opened by begin_run. It works on the module opened
// last, so it must come before the next begin_run.
void HtmlWriter::end_run(const RunInfo& run) {
    ModuleRow& module = modules_.back();
    std::string& o = buffer_;
    // Each alert goes to two places: below the module's services here, and into the row for the
    // list in the overview. The row keeps it unescaped, because write_overview escapes it when it
    // writes it.
    const auto alert = [&](const std::string& clean) {
        module.alerts.push_back(clean);
        o += "<p class=\"alert\">";
        escaped(o, clean);
        o += "</p>\n";
    };
    if (run.stop_on_run)
        alert(fill(text(PT_RUN_STOPPED), {run.stop_text.empty() ? std::string("AS") : clean_text(run.stop_text)}));
    if (run.problem_on_run) alert(fill(text(PT_RUN_PROBLEM), {clean_text(run.problem_text)}));
    if (run.unreadable)
        alert(fill(text(PT_UNREADABLE), {error_location(run)}));
    o += "</section>\n";
    flush();
}

// Writes into the string it is given and not into buffer_, since finish puts this part ahead of
// the spooled sections. It needs the rows of all runs, so it is of use only after the last
// end_run.
void HtmlWriter::write_overview(std::string& o) const {
    o += "<section id=\"overview\" aria-labelledby=\"overview-h\">\n<h2 id=\"overview-h\">";
    o += text(PT_OVERVIEW);
    o += "</h2>\n";
    bool alerts = false;
    for (const ModuleRow& module : modules_) {
        for (const std::string& alert : module.alerts) {
            if (!alerts) o += "<ul class=\"alerts\">\n";
            alerts = true;
            o += "<li><a href=\"#" + module.id + "\" data-jump=\"" + module.id + "\">";
            escaped(o, module.name);
            o += "</a>: ";
            escaped(o, alert);
            o += "</li>\n";
        }
    }
    if (alerts) o += "</ul>\n";
    write_chart(o);
    write_counts_table(o);
    o += "</section>\n";
}

void HtmlWriter::write_chart(std::string& o) const {
    struct Bar {
        std::string label;
        // Points into modules_ or services_, which this const method leaves unchanged while the
        // bars are in use.
        const Counts* counts;
        bool module;
    };
    std::vector<Bar> bars;
    // The limit applies to the services of the whole page, not of one module. With 101 services in
    // all, even a module with a single service gets just its own bar, and the caption says so.
    const bool by_service = services_.size() <= kChartServiceRows;
    for (std::size_t m = 0; m < modules_.size(); ++m) {
        bars.push_back({modules_[m].name, &modules_[m].counts, true});
        if (!by_service) continue;
        for (const ServiceRow& service : services_)
            if (service.module == m) bars.push_back({service.name, &service.counts, false});
    }
    constexpr int kRow = 20, kLabel = 260, kWidth = 420, kTop = 4;
    // Two margins of 4 and 20 for each bar: three bars give 8 + 60 = 68.
    const int height = kTop * 2 + kRow * static_cast<int>(bars.size());
    o += "<figure class=\"chart\">\n<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" aria-labelledby=\"chart-t\" "
         "width=\"" + num(kLabel + kWidth + 110) + "\" height=\"" + num(static_cast<std::uint64_t>(height)) +
         "\" viewBox=\"0 0 " + num(kLabel + kWidth + 110) + " " + num(static_cast<std::uint64_t>(height)) + "\">\n";
    o += "<title id=\"chart-t\">";
    o += text(PT_CHART_TITLE);
    o += "</title>\n";
    int y = kTop;
    for (const Bar& bar : bars) {
        const Counts& c = *bar.counts;
        o += "<text x=\"" + num(bar.module ? 0 : 14) + "\" y=\"" + num(static_cast<std::uint64_t>(y + 14)) + "\"" +
             (bar.module ? " class=\"m\"" : "") + ">";
        // Service labels start 14 units further right than module labels, so they get two
        // characters fewer, 32 instead of 34, to fit the same label column.
        escaped(o, shortened(bar.label, kChartLabelChars - (bar.module ? 0 : 2)));
        o += "</text>\n";
        const struct {
            std::uint64_t n;
            const char* cls;
            int label;
        } parts[] = {{c.correct, "b-correct", PT_CORRECT},
                     {c.incorrect, "b-incorrect", PT_INCORRECT},
                     {c.empty, "b-empty", PT_EMPTY},
                     {c.aborted, "b-aborted", PT_ABORTED}};
        // A module or service without tests gets a full-width empty bar, so its row does not look
        // like an error in the chart.
        if (c.tests == 0)
            o += "<rect class=\"b-none\" x=\"" + num(kLabel) + "\" y=\"" + num(static_cast<std::uint64_t>(y + 3)) +
                 "\" width=\"" + num(kWidth) + "\" height=\"14\"/>\n";
        std::uint64_t before = 0;
        for (const auto& part : parts) {
            // Skipping empty parts also guards the divisions below: without tests all parts are 0
            // and c.tests is not used as a divisor.
            if (part.n == 0) continue;
            // Both edges are computed from running sums, not by adding up rounded widths, so
            // neighbouring parts meet without gaps. For 5 correct, 2 incorrect and 1 empty of 8
            // tests the edges are 0, 262, 367 and 420, the last one exactly the full width.
            const std::uint64_t x0 = before * kWidth / c.tests;
            before += part.n;
            const std::uint64_t x1 = before * kWidth / c.tests;
            o += "<rect class=\"" + std::string(part.cls) + "\" x=\"" + num(kLabel + x0) + "\" y=\"" +
                 num(static_cast<std::uint64_t>(y + 3)) + "\" width=\"" + num(std::max<std::uint64_t>(x1 - x0, 1)) +
                 "\" height=\"14\"><title>";
            escaped(o, bar.label);
            o += ": " + num(part.n) + " ";
            o += text(part.label);
            o += "</title></rect>\n";
        }
        o += "<text x=\"" + num(kLabel + kWidth + 8) + "\" y=\"" + num(static_cast<std::uint64_t>(y + 14)) + "\">" +
             num(c.correct) + " / " + num(c.incorrect) + " / " + num(c.empty) + "</text>\n";
        y += kRow;
    }
    o += "</svg>\n<figcaption><ul class=\"legend\">";
    // The classes and labels repeat those of parts above; a part added or renamed there needs the
    // same change here, or the legend no longer matches the bars.
    for (const auto& [cls, label] : {std::pair<const char*, int>{"b-correct", PT_CORRECT}, {"b-incorrect", PT_INCORRECT},
                                     {"b-empty", PT_EMPTY}, {"b-aborted", PT_ABORTED}}) {
        o += "<li><span class=\"sw " + std::string(cls) + "\"></span>";
        o += text(label);
        o += "</li>";
    }
    o += "</ul>";
    if (!by_service) {
        o += "<p>";
        o += fill(text(PT_CHART_CUT), {num(services_.size())});
        o += "</p>";
    }
    o += "</figcaption>\n</figure>\n";
}

// Lists every module with its services below it, with no limit on their number, unlike the chart.
// A row's first cell is written by the loops and the rest by cells, which also closes the row.
void HtmlWriter::write_counts_table(std::string& o) const {
    o += "<table class=\"counts\"><thead><tr>";
    for (int key : {PT_MODULE_SERVICE, PT_TESTS, PT_CORRECT, PT_INCORRECT, PT_EMPTY, PT_FAILING}) {
        o += "<th scope=\"col\">";
        o += text(key);
        o += "</th>";
    }
    o += "</tr></thead>\n<tbody>\n";
    const auto cells = [&](const Counts& c, const std::string& failing_link) {
        o += "<td>" + num(c.tests) + "</td><td>" + num(c.correct) + "</td><td" + (c.incorrect ? " class=\"bad\"" : "") +
             ">" + num(c.incorrect) + "</td><td>" + num(c.empty) + "</td><td" + (c.failing ? " class=\"bad\"" : "") + ">";
        // Modules pass an empty link and show the plain number; a service is linked only when it
        // has failing tests to show.
        if (c.failing && !failing_link.empty())
            o += "<a href=\"" + failing_link + "\">" + num(c.failing) + "</a>";
        else
            o += num(c.failing);
        o += "</td></tr>\n";
    };
    for (std::size_t m = 0; m < modules_.size(); ++m) {
        const ModuleRow& module = modules_[m];
        o += "<tr class=\"mrow\"><th scope=\"row\"><a href=\"#" + module.id + "\" data-jump=\"" + module.id + "\">";
        escaped(o, module.name);
        o += "</a></th>";
        cells(module.counts, "");
        for (const ServiceRow& service : services_) {
            if (service.module != m) continue;
            o += "<tr class=\"srow\"><th scope=\"row\"><a href=\"#" + service.id + "\" data-jump=\"" + service.id + "\">";
            escaped(o, service.name);
            o += "</a></th>";
            std::string link;
            // Two encodings in turn: the suite name is percent-encoded for the fragment, then the
            // whole link is escaped for the attribute, where the '&' between the two parameters
            // needs it.
            append_html_escaped(link, "#filter=failing&service=" + fragment_encoded(service.suite));
            cells(service.counts, link);
        }
    }
    o += "</tbody></table>\n";
}

// Puts the page together in three steps: the head with the overview, the spooled sections, and the
// data with the script. It is to be called once, after the last end_run. On failure it returns
// false with the reason in error_, and what has been written by then is an incomplete page.
bool HtmlWriter::finish(ByteSink& out) {
    CrLfWriter page(out);
    const int language = options_.language;
    const std::string title = options_.title.empty() ? std::string(text(PT_TITLE)) : clean_text(options_.title);
    std::string o;
    o += "<!DOCTYPE html>\n<html lang=\"";
    o += language == PAGE_FR ? "fr" : "en";
    o += "\">\n<head>\n<meta charset=\"utf-8\">\n";
    // The policy blocks everything except the one inline style and the one inline script, matched
    // by their hashes. The same strings must be embedded between the tags with nothing added, not
    // even a line break, or the browser refuses them.
    o += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src " +
         sha256_source(page_style()) + "; script-src " + sha256_source(page_script()) + "; img-src 'none'\">\n";
    o += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    escaped(o, title);
    o += "</title>\n<style>";
    o += page_style();
    o += "</style>\n</head>\n<body>\n<header>\n<h1>";
    escaped(o, title);
    o += "</h1>\n<p class=\"totals\">";
    escaped(o, fill(text(PT_TOTALS), {num(modules_.size()), num(total_.tests), num(total_.correct),
                                      num(total_.incorrect), num(total_.empty)}));
    o += "</p>\n</header>\n";
    write_overview(o);
    // The controls are hidden in the markup, so without scripting they stay out of sight and the
    // noscript text appears in their place.
    o += "<div id=\"controls\" class=\"controls\" role=\"search\" hidden>\n";
    o += "<label><input type=\"checkbox\" id=\"f-failing\"> ";
    o += text(PT_FILTER_FAILING);
    o += "</label>\n<label for=\"f-search\">";
    o += text(PT_SEARCH);
    o += "</label> <input type=\"search\" id=\"f-search\" autocomplete=\"off\" spellcheck=\"false\">\n";
    o += "<span id=\"f-service\" hidden><span class=\"k\">";
    o += text(PT_SERVICE_FILTER);
    o += "</span> <span id=\"f-service-name\" class=\"label\"></span> <button type=\"button\" id=\"f-service-clear\">";
    o += text(PT_ALL_SERVICES);
    o += "</button></span>\n<button type=\"button\" id=\"f-expand\">";
    o += text(PT_EXPAND);
    o += "</button> <button type=\"button\" id=\"f-collapse\">";
    o += text(PT_COLLAPSE);
    o += "</button>\n<output id=\"f-shown\" aria-live=\"polite\"></output>\n</div>\n";
    o += "<noscript><p class=\"noscript\">";
    o += text(PT_NO_SCRIPT);
    o += "</p></noscript>\n<main id=\"results\" aria-label=\"";
    o += text(PT_RESULTS);
    o += "\">\n";
    page.write(o);
    // Moves what is still in buffer_ to the spool, which must be complete before it is copied into
    // the page.
    flush();
    if (!spool_.copy_to(page)) {
        error_ = spool_.error();
        return false;
    }
    o.clear();
    // A script element of type application/json is data that the browser does not run, so it needs
    // no hash in the policy. The block gives the suite name for each service section's id.
    o += "</main>\n<script type=\"application/json\" id=\"vr-data\">{\"texts\":{\"shown\":";
    append_json_string(o, text(PT_SHOWN));
    o += "},\"suites\":{";
    for (std::size_t i = 0; i < services_.size(); ++i) {
        if (i > 0) o += ",";
        append_json_string(o, services_[i].id);
        o += ":";
        append_json_string(o, services_[i].suite);
    }
    o += "}}</script>\n<script>";
    o += page_script();
    o += "</script>\n</body>\n</html>\n";
    page.write(o);
    // The page counts as written only once the sink itself has finished without an error.
    if (!out.finish()) {
        error_ = out.error();
        return false;
    }
    return true;
}

}  // namespace vorne::viewer
