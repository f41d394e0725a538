/*
 * Sets up the page geometry of the report and lays out its lines. init_report_writer has to run
 * first: it fills the writer's state and the shared layout, which the wrapping helpers, the
 * centring and the rules then read. The text builders return a finished line with the part of the
 * value that did not fit; their writing forms send the line to the RO and hand that rest back, and
 * labelled_block repeats this until nothing is left. Rules and indented lines skip that step and
 * fill the output buffer directly.
 */
#include "report/layout.h"

#include "description/tdc_reader.h"
#include "files/logical_files.h"
#include "messages/reporter.h"
#include "report/texts.h"
#include "support/languages.h"

#include <cstdio>
#include <cstring>

namespace vorne {

// Field order of LayoutProfile; one column per orientation.
//                                               landscape portrait
const LayoutProfile kLandscapeProfile = {
    /* line_width             */ 132,
    /* grid_end               */ 129,
    /* left_margin            */ 4,
    /* underline_indent       */ 4,
    /* test_indent            */ 21,
    /* test_label_width       */ 40,
    /* label_width            */ 20,
    /* verdict_column         */ 70,
    /* element_lead           */ 10,
    /* element_line_end       */ 125,
    /* header_label_column    */ 3,
    /* header_colon_column    */ 50,
    /* header_value_column    */ 52,
    /* header_value_width     */ 75,
    /* include_width          */ 125,
    /* service_label_column   */ 5,
    /* service_colon_column   */ 75,
    /* service_value_column   */ 80,
    /* service_value_width    */ 50,
    /* service_label_width    */ 65,
    /* service_line_width     */ 105,
    /* name, init, expected, obtained widths  */ 46, 23, 23, 23,
    /* name2, init2, expected2, exec1, exec2  */ 30, 24, 24, 17, 17,
    /* grid_trail2            */ 4,
    /* table_file_width       */ 84,
    /* conclusion_label_width */ 20,
    /* summary_name_width     */ 36,
    /* summary_wrap           */ 130,
    /* summary_indent         */ 38,
    /* count_label_column     */ 8,
    /* count_colon_column     */ 38,
    /* executed_value_column  */ 45,
    /* count_value_column     */ 40,
    /* count_value_width      */ 75,
    /* family_label_column    */ 12,
    /* family_value_column    */ 48,
    /* family_name_width      */ 25,
};

// Values reach the fields by position alone, so a new field must be entered at the same place in
// the struct and in both profiles. The grid widths add up to the page: 24 + 13 + 13 + 13 with
// three separators of 3 and two ends of 4 make 80, and so do 20 + 4 * 10 with four separators.
const LayoutProfile kPortraitProfile = {
    /* line_width             */ 80,
    /* grid_end               */ 77,
    /* left_margin            */ 4,
    /* underline_indent       */ 1,
    /* test_indent            */ 21,
    /* test_label_width       */ 22,
    /* label_width            */ 20,
    /* verdict_column         */ 48,
    /* element_lead           */ 10,
    /* element_line_end       */ 73,
    /* header_label_column    */ 3,
    /* header_colon_column    */ 45,
    /* header_value_column    */ 47,
    /* header_value_width     */ 30,
    /* include_width          */ 74,
    /* service_label_column   */ 2,
    /* service_colon_column   */ 45,
    /* service_value_column   */ 47,
    /* service_value_width    */ 30,
    /* service_label_width    */ 42,
    /* service_line_width     */ 55,
    /* name, init, expected, obtained widths  */ 24, 13, 13, 13,
    /* name2, init2, expected2, exec1, exec2  */ 20, 10, 10, 10, 10,
    /* grid_trail2            */ 1,
    /* table_file_width       */ 30,
    /* conclusion_label_width */ 20,
    /* summary_name_width     */ 29,
    /* summary_wrap           */ 78,
    /* summary_indent         */ 32,
    /* count_label_column     */ 3,
    /* count_colon_column     */ 38,
    /* executed_value_column  */ 45,
    /* count_value_column     */ 40,
    /* count_value_width      */ 30,
    /* family_label_column    */ 7,
    /* family_value_column    */ 48,
    /* family_name_width      */ 25,
};


void to_upper_ascii(std::string& text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

std::string blank_fill(int n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

// A line that already reaches the column is left as it is, neither cut nor separated. With 3
// characters and column 10, 6 blanks are added and the next character is the tenth.
void fill_to_column(std::string& line, int column) {
    if (static_cast<int>(line.size()) < column - 1) line.append(static_cast<std::size_t>(column - 1) - line.size(), ' ');
}


// Works out offsets from 0, unlike the 1-based columns of the profile. In landscape with one
// execution the widths 46, 23, 23, 23 give starts 4, 53, 79 and 105 and a line of 132.
GridColumns grid_columns(const LayoutProfile& p, bool two_executions) {
    GridColumns grid{};
    const int one[] = {p.name_width, p.init_width, p.expected_width, p.obtained_width};
    const int two[] = {p.name_width2, p.init_width2, p.expected_width2, p.exec1_width, p.exec2_width};
    grid.count = two_executions ? 5 : 4;
    // Marks of 3 and a blank at both ends, " | " between columns.
    std::size_t at = 4;
    for (std::size_t i = 0; i < grid.count; ++i) {
        if (i > 0) at += 3;
        grid.widths[i] = two_executions ? two[i] : one[i];
        // A width of zero or less shows nothing, while whole stays at 1 so that a cut can still
        // move forward in the text.
        grid.shown[i] = grid.widths[i] > 0 ? static_cast<std::size_t>(grid.widths[i]) : 0;
        grid.whole[i] = grid.shown[i] > 0 ? grid.shown[i] : 1;
        grid.starts[i] = at;
        at += grid.shown[i];
    }
    grid.line_size = at + 4;
    grid.empty_line.assign(grid.line_size, ' ');
    // The bar is the middle character of the separator, two before the column start: offset 51 for
    // a column starting at 53. The first column has none, hence the start at 1.
    for (std::size_t i = 1; i < grid.count; ++i) grid.empty_line[grid.starts[i] - 2] = '|';
    return grid;
}

void set_coverage_output(const CoverageOutput& output) { report_writer().coverage = output; }

void init_report_writer(int ra_mode, int language, int two_executions, const TdcHeader& header,
                        int display_mode, const OptionSet& options) {
    ReportWriterState& w = report_writer();
    w.ra_mode = ra_mode;
    w.language = language;
    w.compare = two_executions;
    w.display_mode = display_mode;
    w.header = header;
    w.compare_strict = options.compare_strict;
    w.rod_output = options.rod_output;
    w.viewer_output = options.viewer_output;
    w.coverage_file = options.coverage_file;
    // An E20 line with an empty text still switches the database mode on.
    w.database_mode = !header.database_kind.empty() || tdc_read_state().database_mode != 0;

    // Only the writer's copy of the header gets the upper-case name; the caller's header keeps its
    // spelling, which is the one the message shows.
    std::string upper = header.language;
    to_upper_ascii(upper);
    w.header.language = upper;
    const int index = tested_language_index(upper);
    if (index < 0) msg_fatal("LANGINCON", std::string_view(header.language));

    ReportLayout& layout = report_layout();
    layout.language = language;
    layout.tested_language = index;
    layout.portrait = options.portrait != 0;
    layout.profile = layout.portrait ? kPortraitProfile : kLandscapeProfile;
    // Both grids are built whatever two_executions says, index 0 for one execution and 1 for two.
    // They depend on the profile, so it has to be chosen before them.
    layout.grid[0] = grid_columns(layout.profile, false);
    layout.grid[1] = grid_columns(layout.profile, true);
    set_report_language(language);
}

int tested_language_index(std::string_view name) {
    std::string upper(name);
    to_upper_ascii(upper);
    return find_tested_language(upper);
}

// Takes the tested language from the shared layout, so the result depends on init_report_writer
// having run; before that the default index 0 applies.
WrapSplit wrap_text(std::string_view text, std::string_view break_before,
                    std::string_view break_after, int width) {
    return wrap_split(text, break_before, break_after, width, report_layout().tested_language);
}

std::size_t wrap_text_cut(std::string_view text, std::string_view break_before,
                          std::string_view break_after, int width) {
    return wrap_cut(text, break_before, break_after, width, report_layout().tested_language);
}

void write_ro_line(std::string_view line) { write_logical_line(SLOT_RO, line); }
bool report_is_written() { return logical_file_is_open(SLOT_RO); }
void write_rod_line(std::string_view line) { write_logical_line(SLOT_ROD, line); }
void write_rod_line(std::string_view head, std::string_view tail) {
    write_logical_line(SLOT_ROD, head, " ", tail);
}

void layout_internal_error(int text_key) {
    msg_internal("ERRINTFCT", std::string_view(report_text(text_key)));
}

// Checks the geometry before building anything, since fill_to_column would let misplaced parts run
// together without notice. The value is cut at exactly width characters, with no search for a
// break; only the following lines wrap.
LabelledText labelled_text(std::string_view value, char frame_char, int label_column,
                           std::string_view label, int colon_column, int value_column, int width,
                           int end_column, char end_char) {
    // Column 1 belongs to the frame character, so a label can start in column 2 at the earliest.
    if (label_column <= 1) layout_internal_error(TXT_ERR_TITLE_LINE_1);
    // The last character of the label must stay before the colon: from column 3 with the colon in
    // 50, a label may have 47 characters.
    if (label_column + static_cast<int>(label.size()) > colon_column) layout_internal_error(TXT_ERR_TITLE_LINE_2);
    if (!report_layout().portrait && value_column <= colon_column) layout_internal_error(TXT_ERR_TITLE_LINE_3);
    // Equality is refused too, which keeps at least one blank between a full value and the closing
    // character. With value column 52 and width 75, the end column must be 128 or more.
    if (value_column + width >= end_column) {
        // Shows the numbers of the failed condition, flushed at once because the next call does
        // not return.
        std::printf("%d + %d < %d", width, value_column, end_column);
        std::fflush(stdout);
        layout_internal_error(TXT_ERR_TITLE_LINE_4);
    }
    LabelledText out;
    out.line += frame_char;
    fill_to_column(out.line, label_column);
    out.line += label;
    fill_to_column(out.line, colon_column);
    out.line += ':';
    fill_to_column(out.line, value_column);
    // A width of zero or less puts no part of the value on this line: a value that is not empty
    // goes whole into rest.
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    if (value.size() <= w) {
        out.line += value;
    } else {
        out.line += value.substr(0, w);
        out.rest = std::string(value.substr(w));
    }
    fill_to_column(out.line, end_column);
    out.line += end_char;
    return out;
}

// Lays out a following line with no label or colon, the value starting in the same column as above
// it. The caller passes the rest of the previous line and gets back what is still left.
LabelledText continuation_text(std::string_view value, char frame_char, int value_column,
                               std::string_view break_before, std::string_view break_after,
                               int width, int end_column, char end_char) {
    if (value_column + width >= end_column) layout_internal_error(TXT_ERR_CONTINUATION_LINE);
    LabelledText out;
    out.line += frame_char;
    fill_to_column(out.line, value_column);
    // Only a value shorter than width skips the wrapping; one of exactly width characters goes
    // through wrap_text.
    if (static_cast<int>(value.size()) < width) {
        out.line += value;
    } else {
        WrapSplit split = wrap_text(value, break_before, break_after, width);
        out.line += split.piece;
        out.rest = std::move(split.rest);
    }
    fill_to_column(out.line, end_column);
    out.line += end_char;
    return out;
}

void blank_line() { write_ro_line(" "); }

// The primitives lay their line out in the pending RO output, and build nothing when the
// report is not written.
void rule_line(char ch, int start, int end) {
    // Checked before the buffer is asked for, so a wrong width ends the run even when no report is
    // written.
    if (start >= end) layout_internal_error(TXT_ERR_SYMBOL_LINE_WIDTH);
    // start counts the blanks before the rule, so the first mark falls in column start + 1: 4 and
    // 129 give 125 marks in columns 5 to 129.
    const std::size_t lead = start > 0 ? static_cast<std::size_t>(start) : 0;
    const std::size_t size = static_cast<std::size_t>(end);  // the rule ends in column end
    char* const line = begin_line_in_place(SLOT_RO, size);
    if (!line) return;
    std::memset(line, ' ', lead);
    std::memset(line + lead, ch, size - lead);
    end_line_in_place(SLOT_RO, line + size);
}

void indented_line(std::string_view text, int n) {
    const std::size_t lead = n > 0 ? static_cast<std::size_t>(n) : 0;
    char* const line = begin_line_in_place(SLOT_RO, lead + text.size());
    if (!line) return;
    std::memset(line, ' ', lead);
    if (!text.empty()) std::memcpy(line + lead, text.data(), text.size());  // an empty view may have no data
    end_line_in_place(SLOT_RO, line + lead + text.size());
}

// The value is never cut, so the line grows with it. With n 4 and label_width 20, the colon falls
// in column 26 and the value starts in column 28.
void label_value_line(std::string_view label, std::size_t label_width, std::string_view value, int n) {
    const std::size_t lead = n > 0 ? static_cast<std::size_t>(n) : 0;
    const std::size_t size = lead + label_width + 3 + value.size();
    char* const line = begin_line_in_place(SLOT_RO, size);
    if (!line) return;
    label = label.substr(0, label_width);
    // Blanks everything up to the value in one go, which also pads a short label; the colon must
    // therefore be set afterwards.
    std::memset(line, ' ', lead + label_width + 3);
    if (!label.empty()) std::memcpy(line + lead, label.data(), label.size());  // an empty view may have no data
    line[lead + label_width + 1] = ':';
    if (!value.empty()) std::memcpy(line + lead + label_width + 3, value.data(), value.size());
    end_line_in_place(SLOT_RO, line + size);
}

void centred_line(std::string_view text, int width) {
    // An odd remainder leaves the extra blank on the right: 21 characters in 132 get 55 blanks
    // before them. A text wider than the width gives no indent and is written whole.
    indented_line(text, (width - static_cast<int>(text.size())) / 2);
}

void centred_line(std::string_view text) { centred_line(text, report_layout().profile.line_width); }

// The caller must deal with the returned rest, or the end of a long value is missing from the
// report.
std::string labelled_line(std::string_view value, char frame_char, int label_column,
                          std::string_view label, int colon_column, int value_column, int width,
                          int end_column, char end_char) {
    LabelledText out = labelled_text(value, frame_char, label_column, label, colon_column,
                                     value_column, width, end_column, end_char);
    write_ro_line(out.line);
    return out.rest;
}

std::string continuation_line(std::string_view value, char frame_char, int value_column,
                              std::string_view break_before, std::string_view break_after,
                              int width, int end_column, char end_char) {
    LabelledText out = continuation_text(value, frame_char, value_column, break_before,
                                         break_after, width, end_column, end_char);
    write_ro_line(out.line);
    return out.rest;
}

void labelled_block(std::string_view value, char frame_char, int label_column,
                    std::string_view label, int colon_column, int value_column, int width,
                    int end_column, char end_char, std::string_view break_before,
                    std::string_view break_after) {
    std::string rest = labelled_line(value, frame_char, label_column, label, colon_column,
                                     value_column, width, end_column, end_char);
    // An empty value still gets its labelled line but no continuation. The loop ends when rest is
    // empty, so each pass has to take at least one character.
    while (!rest.empty())
        rest = continuation_line(rest, frame_char, value_column, break_before, break_after, width,
                                 end_column, end_char);
}

void asterisk_line() { rule_line('*', 0, report_layout().profile.line_width); }

void section_rule(char ch) { rule_line(ch, report_layout().profile.left_margin, report_layout().profile.line_width); }

// Stops at the grid end, 3 columns short of section_rule in both profiles (129 of 132, 77 of 80).
void grid_rule(char ch) { rule_line(ch, report_layout().profile.left_margin, report_layout().profile.grid_end); }

}  // namespace vorne
