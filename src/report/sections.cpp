/*
 * Turns the header data, the include list and the entries of the test model into framed report
 * lines and, beside them, two-letter ROD records. The functions work through one shared
 * ReportWriterState: write_service_header and write_test_header set the current service, test and
 * label, and the family lines, element blocks and banners that follow read them back. Under
 * RA_COLLAPSE a non-zero collapse_pending holds back the header, family and element-block output
 * of grouped repetitions until the last one prints a range. When a run can't go on, a banner and
 * an AS record are written before the files are closed and the run ends.
 */
#include "report/sections.h"

#include "files/logical_files.h"
#include "messages/reporter.h"
#include "report/conclusions.h"
#include "report/layout.h"
#include "report/rod.h"
#include "report/texts.h"
#include "support/ribbon.h"

namespace vorne {

namespace {

const LayoutProfile& profile() { return report_layout().profile; }

// "*", text from start_column, blanks, "*" in the last column.
std::string framed_line(int start_column, std::string_view text) {
    // A start column equal to the width with an empty text gives a frame of blanks only;
    // write_header_block makes its empty_frame that way.
    const int w = profile().line_width;
    std::string line = "*";
    fill_to_column(line, start_column);
    line += text;
    fill_to_column(line, w);
    line += '*';
    return line;
}

// NORA is echoed as RA. The option texts end with a blank of their own, which option_echo relies
// on to part one option from the next.
const char* ra_text(int mode) {
    switch (mode) {
    case NORA:
    case RA: return report_text(TXT_OPT_RA);
    case RA_TEST: return report_text(TXT_OPT_RA_TEST);
    case RA_COLLAPSE: return report_text(TXT_OPT_RA_COLLAPSE);
    case RA_ERR: return report_text(TXT_OPT_RA_ERR);
    default: return report_text(TXT_OPT_UNKNOWN);
    }
}

const char* va_text(int mode) {
    switch (mode) {
    case NORM: return report_text(TXT_OPT_VA_NOEVAL);
    case EXEC: return report_text(TXT_OPT_VA_EVAL);
    case FULL: return report_text(TXT_OPT_VA_COMBINED);
    default: return report_text(TXT_OPT_UNKNOWN);
    }
}

// Names the language held in the writer state, while the wording comes from the language set in
// the text table. A code outside the three gives the unknown text here, not GB.
const char* le_text(int language) {
    switch (language) {
    case LANG_FR: return report_text(TXT_OPT_LE_FR);
    case LANG_FA: return report_text(TXT_OPT_LE_FA);
    case LANG_GB: return report_text(TXT_OPT_LE_GB);
    default: return report_text(TXT_OPT_UNKNOWN);
    }
}

// Any verdict other than CORRECT and INCORRECT, VIDE included, is reported as empty.
const char* verdict_text(int verdict) {
    switch (verdict) {
    case CORRECT: return report_text(TXT_CORRECT);
    case INCORRECT: return report_text(TXT_INCORRECT);
    default: return report_text(TXT_EMPTY);
    }
}

void rod_coverage_block(char key, long number) {
    // The hook is optional: while none is set, no coverage block is written and the callers need
    // no test of their own.
    if (auto hook = report_writer().coverage.to_rod) hook(key, number);
}

// Element-block records are limited to the tests a selective report shows in full.
bool element_records_wanted() {
    // In the selective modes only an INCORRECT test gets these records, and no current test means
    // none. The answer depends on current_test and collapse_pending, so write_test_header must
    // have run for the test first.
    const ReportWriterState& w = report_writer();
    if (w.collapse_pending != 0) return false;
    if (w.ra_mode == NORA || w.ra_mode == RA) return true;
    return w.current_test && w.current_test->verdict == INCORRECT;
}

// Closes the files of a run stopped by the trace: report and result kept, value files
// deleted; the end of the run deletes the remaining temporary file.
[[noreturn]] void stop_run() {
    // The files are closed before msg_fatal because it doesn't come back; anything placed after it
    // would not run.
    close_logical_file(SLOT_RO, 0);
    close_logical_file(SLOT_ROD, 0);
    close_logical_file(SLOT_TDC, 0);
    close_logical_file(SLOT_RIO, 0);
    close_logical_file(SLOT_RIO2, 0);
    close_logical_file(SLOT_VIO1, 1);
    close_logical_file(SLOT_VIO2, 1);
    msg_fatal("EXE_ABORT", std::string_view());
}

// Must come before stop_run, which closes the ROD. Both names are read from the state, so the
// caller sets them beforehand.
void abort_record() {
    const ReportWriterState& w = report_writer();
    rod_record("AS", w.current_test_name + " " + w.current_service_name);
}

// The first entry of a repeated test carries the factors and a count above 1, and the entries
// after it carry a count of 0. A count of 1 meets neither condition, so such a test keeps its
// plain name and is not grouped.
bool is_first_repetition(const TestEntry* test) {
    return test->repetition_factors != nullptr && test->repetition_count > 1;
}

bool is_further_repetition(const TestEntry* test) { return test->repetition_count == 0; }

// Groups the consecutive repetitions of one test that are not INCORRECT under RA_COLLAPSE;
// a group ends at the last repetition of its test. Gives the label to print.
std::string collapse_label(const TestEntry* test, const std::string& label) {
    // Four repetitions, none INCORRECT: the first sets collapse_pending to 1, the second and third
    // raise it to 2 and 3, and the fourth resets it to 0 and returns "first .. fourth". If only
    // the second is INCORRECT, the first two are reported singly and the last two as one range.
    ReportWriterState& w = report_writer();
    const TestEntry* next = test->next;
    const bool next_in_test = next && is_further_repetition(next);
    // Looks one entry ahead, so the verdict of the next repetition must already be known when this
    // one's header is written.
    const bool continues = test->verdict != INCORRECT && next_in_test && next->verdict != INCORRECT;
    if (is_first_repetition(test)) {
        if (continues) {
            w.collapse_pending = 1;
            w.collapse_first = label;
        } else {
            w.collapse_pending = 0;
        }
    } else if (is_further_repetition(test)) {
        // Closing just before an INCORRECT repetition keeps that one out of the range and lets it
        // print its own header.
        if (w.collapse_pending != 0 && (!next_in_test || next->verdict == INCORRECT)) {
            w.collapse_last = label;
            w.collapse_pending = 0;
            return w.collapse_first + " .. " + w.collapse_last;
        }
        // A group may also open in the middle of a test, after an INCORRECT repetition. A lone
        // repetition between two INCORRECT ones doesn't continue, so it keeps its own label.
        if (continues) {
            if (w.collapse_pending != 0) {
                ++w.collapse_pending;
            } else {
                w.collapse_pending = 1;
                w.collapse_first = label;
            }
        }
    }
    return label;
}

}  // namespace

// The option texts bring their trailing blank and the later options a leading one, hence the two
// blanks in "/LE=GB  /PORTRAIT". With a strict comparison the end reads "/LE=GB /COMPARE=STRICT
// /PORTRAIT".
std::string option_echo() {
    const ReportWriterState& w = report_writer();
    std::string echo = "/";
    echo += ra_text(w.ra_mode);
    echo += "/";
    echo += va_text(w.display_mode);
    echo += "/";
    echo += le_text(w.language);
    if (w.compare) {
        echo += "/";
        echo += report_text(TXT_OPT_COMPARE);
    }
    if (w.compare_strict) echo += "=STRICT";
    if (!w.rod_output) echo += " /NOROD";
    echo += report_layout().portrait ? " /PORTRAIT" : " /LANDSCAPE";
    if (!w.coverage_file.empty()) echo += " /CIO=" + w.coverage_file;
    return echo;
}

// finish_report calls this a second time with with_rod false, so that the block is printed again
// at the end without doubling its records.
void write_header_block(ReportWriterState& w, bool with_rod) {
    const TdcHeader& h = w.header;
    const LayoutProfile& p = profile();
    const int width = p.line_width;
    const std::string empty_frame = framed_line(width, "");
    const std::string separator = "*" + std::string(static_cast<std::size_t>(width - 2), '-') + "*";

    asterisk_line();
    write_ro_line(empty_frame);
    const std::string title = report_text(TXT_REPORT_TITLE);
    // Centres the title between the asterisks: at a width of 80 the 40-character GB title starts
    // in column (80 - 1 - 40) / 2 + 1 = 20.
    write_ro_line(framed_line((width - 1 - static_cast<int>(title.size())) / 2 + 1, title));
    write_ro_line(empty_frame);
    asterisk_line();

    const int date_label = h.execution_date_from_trace ? TXT_HDR_EXECUTION_DATE : TXT_HDR_PREPROCESSOR_DATE;
    const std::string echo = option_echo();
    // value is a reference, so what a row names must outlive the table; that is why the option
    // echo is held in a local string first.
    struct Row {
        int label;
        const std::string& value;
        bool separator_after;
    };
    const Row rows[] = {
        {TXT_HDR_MODULE, h.module_name, false},
        {TXT_HDR_MODULE_VERSION, h.module_version, true},
        {TXT_HDR_SERVICES_TYPE, h.services_type, false},
        {TXT_HDR_SOURCE_FILE, h.source_file, false},
        {TXT_HDR_SOURCE_VERSION, h.source_version, false},
        {TXT_HDR_TEST_PROGRAM, h.test_program, false},
        {TXT_HDR_TEST_PROGRAM_VERSION, h.test_program_version, false},
        {TXT_HDR_PRODUCT, h.tool_version, true},
        {TXT_HDR_TARGET, h.target_machine, false},
        {date_label, h.execution_date, true},
        {TXT_HDR_COMMAND_LINE, h.tool_command, false},
        {TXT_HDR_OPTIONS, echo, false},
    };
    for (const Row& row : rows) {
        labelled_block(trim_text(row.value), '*', p.header_label_column, report_text(row.label),
                       p.header_colon_column, p.header_value_column, p.header_value_width, width,
                       '*', kHeaderBreakBefore, kHeaderBreakAfter);
        if (row.separator_after) write_ro_line(separator);
    }
    asterisk_line();

    if (!with_rod) return;
    if (w.viewer_output) rod_raw(rod_header_line());
    // The values are those of the RO lines; only the module name is taken as read.
    rod_record("MO", h.module_name);
    rod_record("VM", trim_text(h.module_version));
    rod_record("TG", trim_text(h.services_type));
    rod_record("SO", trim_text(h.source_file));
    rod_record("VS", trim_text(h.source_version));
    rod_record("PT", trim_text(h.test_program));
    rod_record("VP", trim_text(h.test_program_version));
    rod_record("VO", trim_text(h.tool_version));
    rod_record("CI", trim_text(h.target_machine));
    // The record code follows the same flag as the printed label: DE for a date from the trace, DP
    // for the preprocessor date.
    rod_record(h.execution_date_from_trace ? "DE" : "DP", trim_text(h.execution_date));
    rod_record("CP", trim_text(h.tool_command));
    rod_record("OP", echo);
    rod_coverage_block('G', 0);
}

// The DI and FO records and the closing asterisk line are written even when there is no include.
void write_included_files(ReportWriterState& w) {
    const LayoutProfile& p = profile();
    const int width = p.line_width;
    rod_raw("DI");
    RibbonText* handle = nullptr;
    bool first = true;
    // The handle starts null and next_include moves it on. The title waits for the first include,
    // so an empty list prints no title.
    while (next_include(handle)) {
        const std::string text = ribbon_text(handle);
        if (first) {
            first = false;
            blank_line();
            asterisk_line();
            const std::string title = report_text(TXT_INCLUDED_FILES_TITLE);
            write_ro_line(framed_line((width - static_cast<int>(title.size())) / 2 + 1, title));
            asterisk_line();
        }
        // Only the first piece of a long include text is printed, whereas the records below are
        // cut from the whole text.
        write_ro_line(framed_line(6, wrap_text(text, "", "/", p.include_width).piece));
        const IncludeParts parts = split_include_text(text);
        rod_record("FI", parts.file);
        rod_record("NI", parts.name);
        rod_record("FA", parts.directory);
    }
    asterisk_line();
    rod_record("FO", w.compare ? "COMPARE" : "NORMAL");
}

void write_service_header(ReportWriterState& w, ServiceEntry* service) {
    const LayoutProfile& p = profile();
    if (!service) msg_internal("INCLISTDC", std::string_view(report_text(TXT_ERR_SERVICE_HEADER)));
    // Later output reads these two: the family lines, the stop and problem banners and the AS and
    // AT records name the service from here.
    w.current_service = service;
    w.current_service_name = service->name;

    // Only the first piece is kept, so a name too long for the label is cut at a dot on the
    // report; the NS record below carries it whole.
    const std::string label =
        wrap_text(report_text(TXT_SERVICE_NAME_LABEL) + service->name, kDotBreak, kDotBreak,
                  p.service_label_width).piece;
    // The service's own type comes first, then the general type of the module header unless blank,
    // then the "not informed" text.
    std::string type;
    if (service->service_type)
        type = ribbon_text(service->service_type);
    else if (!trim_text(w.header.services_type).empty())
        type = trim_text(w.header.services_type);
    else
        type = report_text(TXT_NOT_INFORMED);

    blank_line();
    blank_line();
    labelled_line(report_text(TXT_SERVICE_TYPE_LABEL) + type, ' ', p.service_label_column, label,
                  p.service_colon_column, p.service_value_column, p.service_value_width,
                  p.line_width, ' ');
    indented_line(report_text(TXT_SERVICE_UNDERLINE), p.underline_indent);
    blank_line();

    rod_record("NS", service->name);
    rod_record("TS", type);
    rod_coverage_block('O', static_cast<long>(service->tdc_sequence));

}

std::string test_label(const TestEntry* test) {
    return test && test->label ? ribbon_text(test->label) : std::string();
}

void write_test_header(ReportWriterState& w, std::string_view test_name, TestEntry* test) {
    const LayoutProfile& p = profile();
    if (!test) {
        // The name must be set before the banner, which prints it and puts it in the AS record.
        // The banner never returns, so test is not null below.
        w.current_test_name = std::string(test_name);
        write_execution_stop_banner(w);
    }
    w.current_test = test;

    std::string label(test_name);
    // The index restarts at 1 on the first repetition and goes up by one on each further one, so
    // entries must arrive in list order for the labels to match.
    if (is_first_repetition(test)) {
        init_rep(ribbon_text(test->repetition_factors));
        w.repetition_index = 1;
    } else if (is_further_repetition(test)) {
        ++w.repetition_index;
    }
    if (is_first_repetition(test) || is_further_repetition(test))
        repetition_label(test_name, static_cast<std::uint64_t>(w.repetition_index),
                         w.repetition_values, label);
    // Stored before the grouping, so test_label gives each entry its own label even when the
    // report shows a range.
    test->label = ribbon_make(label);

    if (w.ra_mode == RA_COLLAPSE) label = collapse_label(test, label);

    // A repetition inside an open group leaves no header line and no NT, RT or coverage record.
    // The one that closes the group has reset the counter and goes on with the range as its label.
    if (w.collapse_pending != 0) return;
    if (report_is_written()) {
        std::string line = pad_to(report_text(TXT_TEST_NUMBER), static_cast<std::size_t>(p.label_width), ' ');
        line += " : ";
        // The label is cut to its width, then the line is brought to exactly verdict_column
        // characters, so the verdicts line up. A CORRECT test shows no verdict word here, only in
        // the RT record.
        line.append(label, 0, wrap_text_cut(label, kDotBreak, kDotBreak, p.test_label_width));
        line.resize(static_cast<std::size_t>(p.verdict_column), ' ');  // cut or padded
        if (test->verdict == INCORRECT)
            line += report_text(TXT_INCORRECT);
        else if (test->verdict == VIDE)
            line += report_text(TXT_EMPTY);
        blank_line();
        grid_rule('=');
        blank_line();
        indented_line(line, p.test_indent);
    }
    w.current_test_name = label;
    rod_record("NT", label);
    rod_record("RT", verdict_text(test->verdict));
    rod_coverage_block('T', static_cast<long>(test->tdc_sequence));
}

// Sets the test name first, since abort_record reads it from the state, and writes that record
// while the ROD is still open.
void write_init_problem_banner(ReportWriterState& w, std::string_view test_name) {
    w.current_test_name = std::string(test_name);
    section_rule('=');
    centred_line(report_text(TXT_CAUTION));
    section_rule('-');
    centred_line(report_text(TXT_INIT_FROM_TO_PROBLEM));
    section_rule('-');
    centred_line(std::string(report_text(TXT_CURRENT_SERVICE)) + w.current_service_name);
    section_rule('=');
    abort_record();
    stop_run();
}

namespace {

// The family and service lines of a test header, the service name wrapped at its dots.
void write_family_and_service(const std::string& family) {
    const ReportWriterState& w = report_writer();
    const LayoutProfile& p = profile();
    const std::size_t label_width = static_cast<std::size_t>(p.label_width);
    label_value_line(report_text(TXT_FAMILY), label_width, family, p.test_indent);

    const std::string line = pad_to(report_text(TXT_SERVICE), label_width, ' ') + " : " + w.current_service_name;
    WrapSplit split = wrap_text(line, kDotBreak, kDotBreak, p.service_line_width);
    indented_line(split.piece, p.test_indent);
    // Follow-on lines are 23 characters narrower and indented 23 further, so the right edge stays
    // put: for a width of 100 they hold 77. A rest of exactly that length is wrapped once more.
    const int follow_width = p.service_line_width - 23;
    while (static_cast<int>(split.rest.size()) >= follow_width) {
        split = wrap_text(split.rest, kDotBreak, kDotBreak, follow_width);
        indented_line(split.piece, p.test_indent + 23);
    }
    indented_line(split.rest, p.test_indent + 23);
}

}  // namespace

// An empty family becomes the "not informed" text in both outputs. report_is_written holds back
// only the report lines; the FT record is written either way.
void write_family_lines(ReportWriterState& w, std::string_view family_text) {
    const std::string family =
        family_text.empty() ? std::string(report_text(TXT_NOT_INFORMED_FAMILY)) : std::string(family_text);
    if (w.collapse_pending != 0) return;
    if (report_is_written()) write_family_and_service(family);
    rod_record("FT", family);
}

void start_element_block(ReportWriterState& w, int number) {
    w.element_block_pending = 1;
    w.element_block_number = number;
    // With viewer_output the record is written at once, even if nothing follows in the block;
    // otherwise it waits for write_element_block_line. The two conditions exclude each other, so a
    // block never gets two NB records.
    if (w.viewer_output && element_records_wanted()) rod_record("NB", number);
}

void write_element_block_line(ReportWriterState& w) {
    const LayoutProfile& p = profile();
    if (!w.element_block_pending) return;
    // Cleared before the other tests, so that only the first line of a block triggers the block
    // line, even when a collapsed group suppresses it.
    w.element_block_pending = 0;
    if (w.collapse_pending != 0) return;
    if (report_is_written()) {
        std::string line(static_cast<std::size_t>(p.element_lead), '-');
        line += " ";
        line += report_text(TXT_ELEMENT_BLOCK);
        line += std::to_string(w.element_block_number);
        line.resize(static_cast<std::size_t>(p.element_line_end), '-');  // cut or padded
        indented_line(line, p.left_margin);
    }
    if (!w.viewer_output && element_records_wanted()) rod_record("NB", w.element_block_number);
}

// The "-- " lead belongs to the report line only; the record holds the bare text, as RQ for a
// requirement and CO otherwise.
void write_comment_line(std::string_view text, bool requirement) {
    indented_line("-- " + std::string(text), profile().left_margin);
    rod_record(requirement ? "RQ" : "CO", text);
}

void write_test_problem_banner(ReportWriterState& w) {
    section_rule('=');
    centred_line(report_text(TXT_CAUTION));
    section_rule('-');
    centred_line(std::string(report_text(TXT_TEST_EXECUTION_PROBLEM)) + w.current_test_name);
    section_rule('-');
    centred_line(std::string(report_text(TXT_CURRENT_SERVICE)) + w.current_service_name);
    section_rule('=');
    // The banner is printed at each call, but the AT record and the warning are given only while
    // the flag is still 0.
    if (w.test_problem_seen) return;
    rod_record("AT", w.current_test_name + " " + w.current_service_name);
    msg_warning("EXE_ABORT", std::string_view());
    w.test_problem_seen = 1;
}

// Takes the service and test names from the state, so callers set them before the call; control
// does not come back.
void write_execution_stop_banner(ReportWriterState& w) {
    blank_line();
    blank_line();
    blank_line();
    section_rule('=');
    section_rule('-');
    centred_line(report_text(TXT_CAUTION));
    section_rule('-');
    centred_line(report_text(TXT_STOP_DURING_EXECUTION));
    section_rule('-');
    section_rule('=');
    centred_line(std::string(report_text(TXT_SERVICE_BEFORE_ABORT)) + w.current_service_name);
    section_rule('-');
    centred_line(std::string(report_text(TXT_TEST_BEFORE_ABORT)) + w.current_test_name);
    section_rule('-');
    section_rule('=');
    abort_record();
    stop_run();
}

void finish_report(ReportWriterState& w) {
    // A form feed starts a new page for the repeated header block and the module conclusion.
    write_ro_line("\x0C");
    write_header_block(w, false);
    rod_raw("DB");
    write_module_conclusion();
    if (w.total_incorrect > 0) msg_warning("TEST_ERRO", std::string_view());
}

}  // namespace vorne
