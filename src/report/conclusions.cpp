/*
 * Prints the closing summaries of the report and writes the same figures as coded records through
 * rod_record. write_module_conclusion rewinds the services, calls write_service_summary until it
 * returns false, then writes the global totals. Those totals sit in the shared writer state and
 * grow with each service summary, so the global part has to come last. write_test_conclusion
 * stands apart from this chain: it shows the counters raised by the result lines of one test and
 * clears them for the next.
 */
#include "report/conclusions.h"

#include "report/layout.h"
#include "report/rod.h"
#include "report/sections.h"
#include "report/texts.h"

namespace vorne {

namespace {

const LayoutProfile& profile() { return report_layout().profile; }

// Does nothing while no hook is set. Callers pass 'G' with 0, or 'T' and 'O' with the tdc_sequence
// of the test or service.
void report_coverage_block(char key, long number) {
    if (auto hook = report_writer().coverage.to_report) hook(key, number);
}

// Singular text for 0 and 1, the plural entry (the next one) above.
std::string count_text(int count, int singular_key) {
    return std::to_string(count) + report_text(count > 1 ? singular_key + 1 : singular_key);
}

// A title centred in the width left of the margin.
void write_conclusion_title(const std::string& title) {
    const LayoutProfile& p = profile();
    // A line width of 80, a margin of 4 and a title of 20 characters give an indent of (80 - 20 -
    // 4) / 2 = 28.
    indented_line(title, (p.line_width - static_cast<int>(title.size()) - p.left_margin) / 2);
}

void write_count_line(int label_key, int count) {
    const LayoutProfile& p = profile();
    labelled_line(std::to_string(count), ' ', p.count_label_column, report_text(label_key),
                  p.count_colon_column, p.count_value_column, p.count_value_width, p.line_width, ' ');
}

void check_verdict(const TestEntry* test) {
    if (test->verdict != CORRECT && test->verdict != INCORRECT && test->verdict != VIDE)
        layout_internal_error(TXT_ERR_TEST_KIND);
}

// Labels gather in list; write_part prints one line of it and takes back what is left over. The
// first line carries the label, later ones only continue the value column. The tests are restarted
// because the counting loop of write_service_summary has already run through them.
void write_incorrect_list(ServiceEntry* service) {
    const LayoutProfile& p = profile();
    std::string list;
    bool written = false;
    auto write_part = [&]() {
        if (!written) {
            list = labelled_line(list, ' ', p.count_label_column, report_text(TXT_SUMMARY_INCORRECT_LIST),
                                 p.count_colon_column, p.count_value_column, p.count_value_width,
                                 p.line_width, ' ');
            written = true;
        } else {
            list = continuation_line(list, ' ', p.count_value_column, " ", ",", p.count_value_width,
                                     p.line_width, ' ');
        }
    };
    restart_tests(service);
    while (TestEntry* test = next_test(service)) {
        check_verdict(test);
        if (test->verdict != INCORRECT) continue;
        const std::string label = test_label(test);
        if (!list.empty()) list += ',';
        list += label;
        rod_record("LI", label);
        while (static_cast<int>(list.size()) > p.count_value_width) write_part();
    }
    // The loop prints only while the list is wider than the column, so the last labels, or a short
    // list as a whole, are still waiting here.
    write_part();
}

void write_global_conclusion() {
    const ReportWriterState& w = report_writer();
    const LayoutProfile& p = profile();
    rod_raw("BG");
    blank_line();
    blank_line();
    section_rule('=');
    blank_line();
    write_conclusion_title(report_text(TXT_GLOBAL_CONCLUSION));
    blank_line();
    section_rule('-');
    if (w.test_problem_seen) {
        centred_line(report_text(TXT_STOP_DURING_EXECUTION));
        section_rule('-');
    }
    blank_line();
    const struct {
        int label;
        int count;
        const char* code;
    } lines[] = {
        {TXT_GLOBAL_EXECUTED, w.total_executed, "TE"},
        {TXT_GLOBAL_EMPTY, w.total_empty, "TV"},
        {TXT_GLOBAL_CORRECT, w.total_correct, "TC"},
        {TXT_GLOBAL_INCORRECT, w.total_incorrect, "TI"},
    };
    for (const auto& line : lines) {
        label_value_line(report_text(line.label), 30, std::to_string(line.count), p.left_margin);
        rod_record(line.code, line.count);
    }
    report_coverage_block('G', 0);
    blank_line();
    section_rule('=');
}

}  // namespace

std::string duration_text(const TestEntry& test) {
    if (test.duration == -1.0) return report_text(TXT_NOT_MEASURED);
    std::string text = real_to_text(test.duration, static_cast<int>(test.duration_decimals));
    // The five unit texts must follow each other from TXT_UNIT_MS on: unit 2 takes the entry two
    // places after it. A unit outside 0 to 4 leaves the bare number.
    if (test.duration_unit >= 0 && test.duration_unit <= 4) text += report_text(TXT_UNIT_MS + test.duration_unit);
    return text;
}

void write_test_conclusion(ReportWriterState& w, const TestEntry* test) {
    const LayoutProfile& p = profile();
    if (!test) layout_internal_error(TXT_ERR_TEST_CONCLUSION);
    const std::size_t label_width = static_cast<std::size_t>(p.conclusion_label_width);
    const std::string duration = duration_text(*test);
    // A pending collapse leaves before the records and the resets, so the counters stay as they
    // are.
    if (w.collapse_pending != 0) return;

    if (report_is_written()) {
        grid_rule('-');
        label_value_line(report_text(TXT_DURATION), label_width, duration, p.left_margin);
        label_value_line(report_text(TXT_TEST_CONCLUSION), label_width,
                         count_text(w.incorrect_variables, TXT_INCORRECT_VARIABLE), p.left_margin);
        if (w.database_mode)
            label_value_line("", label_width, count_text(w.incorrect_fields, TXT_INCORRECT_FIELD), p.left_margin);
        if (w.incorrect_exceptions > 0)
            label_value_line("", label_width, count_text(w.incorrect_exceptions, TXT_INCORRECT_EXCEPTION),
                             p.left_margin);
    }
    // The records do not depend on report_is_written. VI is written even for 0, IC only in
    // database mode and EI only when there are incorrect exceptions.
    rod_record("DT", duration);
    rod_record("VI", w.incorrect_variables);
    if (w.database_mode) rod_record("IC", w.incorrect_fields);
    if (w.incorrect_exceptions > 0) rod_record("EI", w.incorrect_exceptions);
    report_coverage_block('T', static_cast<long>(test->tdc_sequence));
    grid_rule('=');
    blank_line();

    // write_result_line and write_field_line only add to these counters, so without the reset the
    // next test would start with this one's errors. Clearing column_header_done lets
    // write_column_header print the titles again in database mode.
    w.incorrect_variables = 0;
    w.incorrect_exceptions = 0;
    w.incorrect_fields = 0;
    w.column_header_done = 0;
}

void write_module_conclusion() {
    const ReportWriterState& w = report_writer();
    blank_line();
    blank_line();
    section_rule('=');
    blank_line();
    write_conclusion_title(report_text(TXT_MODULE_CONCLUSION) + w.header.module_name);
    blank_line();
    rewind_services();
    while (write_service_summary()) {
    }
    blank_line();
    section_rule('=');
    blank_line();
    blank_line();
    write_global_conclusion();
}

// Each call takes the next service and adds its counts to the run totals, so a service summarised
// twice would count twice in the global conclusion.
bool write_service_summary() {
    ReportWriterState& w = report_writer();
    const LayoutProfile& p = profile();
    ServiceEntry* service = next_service();
    if (!service) return false;

    blank_line();
    section_rule('-');
    blank_line();
    const std::string lead = std::string(service->correct ? "    " : "==> ") + report_text(TXT_SUMMARY_SERVICE_NAME);
    const std::string name_line =
        pad_to(lead, static_cast<std::size_t>(p.summary_name_width), ' ') + " : " + service->name;
    WrapSplit split = wrap_text(name_line, kDotBreak, kDotBreak, p.summary_wrap);
    write_ro_line(split.piece);
    // Follow-on lines lose the indent from their width: a wrap of 80 and an indent of 20 leave 60.
    // A rest of exactly 60 is wrapped once more, one of 59 goes straight to the last line.
    const int follow_width = p.summary_wrap - p.summary_indent;
    while (static_cast<int>(split.rest.size()) >= follow_width) {
        split = wrap_text(split.rest, kDotBreak, kDotBreak, follow_width);
        indented_line(split.piece, p.summary_indent);
    }
    indented_line(split.rest, p.summary_indent);
    rod_record("NS", service->name);

    int correct = 0, incorrect = 0, empty = 0;
    while (TestEntry* test = next_test(service)) {
        check_verdict(test);
        if (test->verdict == CORRECT) ++correct;
        else if (test->verdict == INCORRECT) ++incorrect;
        else ++empty;
    }
    w.total_correct += correct;
    w.total_incorrect += incorrect;
    w.total_empty += empty;
    // Empty tests do not count as executed: 5 correct, 2 incorrect and 3 empty give 7.
    const int executed = correct + incorrect;
    w.total_executed += executed;

    labelled_line(std::to_string(executed), ' ', p.count_label_column, report_text(TXT_SUMMARY_EXECUTED),
                  p.count_colon_column, p.executed_value_column, p.count_value_width, p.line_width, ' ');
    rod_record("TE", executed);

    std::string family;
    int count = 0;
    while (next_family(service, family, count)) {
        // Only the printed label is cut and put in capitals; the TF record keeps the family name
        // as delivered.
        std::string label = wrap_text(family, kGridBreakBefore, kFamilyBreakAfter, p.family_name_width).piece;
        to_upper_ascii(label);
        labelled_line(std::to_string(count), ' ', p.family_label_column, label, p.count_colon_column,
                      p.family_value_column, p.count_value_width, p.line_width, ' ');
        rod_record("TF", family + " " + std::to_string(count));
    }

    blank_line();
    write_count_line(TXT_SUMMARY_EMPTY, empty);
    rod_record("TV", empty);
    write_count_line(TXT_SUMMARY_CORRECT, correct);
    rod_record("TC", correct);
    write_count_line(TXT_SUMMARY_INCORRECT, incorrect);
    rod_record("TI", incorrect);
    // This verdict follows the counted tests, while the ==> mark above follows service->correct. A
    // service with only empty tests is recorded as correct.
    rod_record("RS", report_text(incorrect > 0 ? TXT_INCORRECT : TXT_CORRECT));

    if (incorrect > 0) write_incorrect_list(service);
    report_coverage_block('O', static_cast<long>(service->tdc_sequence));
    return true;
}

}  // namespace vorne
