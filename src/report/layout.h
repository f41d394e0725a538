// Page layout of the report: the two fixed profiles (landscape 132 columns, portrait 80)
// and the line primitives every RO line is built from. Columns are 1-based.
#pragma once

#include "report/writer_state.h"
#include "support/text.h"  // pad_to
#include "support/wrap.h"

#include <string>
#include <string_view>

namespace vorne {

struct LayoutProfile {
    int line_width;
    int grid_end;
    int left_margin;
    int underline_indent;
    int test_indent;
    int test_label_width;
    int label_width;
    int verdict_column;
    int element_lead;
    int element_line_end;
    int header_label_column;
    int header_colon_column;
    int header_value_column;
    int header_value_width;
    int include_width;
    int service_label_column;
    int service_colon_column;
    int service_value_column;
    int service_value_width;
    int service_label_width;
    int service_line_width;
    int name_width, init_width, expected_width, obtained_width;
    int name_width2, init_width2, expected_width2, exec1_width, exec2_width;
    int grid_trail2;
    int table_file_width;
    int conclusion_label_width;
    int summary_name_width;
    int summary_wrap;
    int summary_indent;
    int count_label_column;
    int count_colon_column;
    int executed_value_column;
    int count_value_column;
    int count_value_width;
    int family_label_column;
    int family_value_column;
    int family_name_width;
};

extern const LayoutProfile kLandscapeProfile;
extern const LayoutProfile kPortraitProfile;

// The columns of the grid of checks (name, initial, expected, obtained, and with two
// executions the second obtained) as a profile sets them.
struct GridColumns {
    std::size_t count;
    int widths[5];
    std::size_t shown[5];   // what a column shows of a text
    std::size_t whole[5];   // the longest text taken whole: a cut takes at least one character
    std::size_t starts[5];  // where each column starts in the line
    std::size_t line_size;  // margin, marks, separators and columns
    std::string empty_line; // blanks and separators: the start of every line of the grid
};
GridColumns grid_columns(const LayoutProfile& profile, bool two_executions);

// The layout of the run: profile, report language and tested-program language.
struct ReportLayout {
    LayoutProfile profile = kLandscapeProfile;
    // The grid of the profile, with one execution and with two: worked out with it, not at
    // every check.
    GridColumns grid[2] = {grid_columns(kLandscapeProfile, false), grid_columns(kLandscapeProfile, true)};
    bool portrait = false;
    int language = 2;         // report language: 0 FR, 1 FA, 2 GB
    int tested_language = 0;  // 0 ADA ... 7 MODULA2
};

// The layout of the run's report.
inline ReportLayout& report_layout() { return run_context<ReportLayout>(); }

// Called once before the first report line: copies the settings and the header into the
// writer's state, checks the tested-program language (LANGINCON, fatal) and picks the page
// profile (portrait unless options.portrait is off).
void init_report_writer(int ra_mode, int language, int two_executions, const TdcHeader& header,
                        int display_mode, const OptionSet& options);

// Index of a tested-program language name (any letter case), -1 when unknown.
int tested_language_index(std::string_view name);

// Break sets of the report's wrapped texts.
inline constexpr std::string_view kHeaderBreakBefore = "[(/'";
inline constexpr std::string_view kHeaderBreakAfter = " ]),'";
inline constexpr std::string_view kDotBreak = ".";
inline constexpr std::string_view kGridBreakBefore = "[(";
inline constexpr std::string_view kGridBreakAfter = "]),";
inline constexpr std::string_view kFamilyBreakAfter = "])";

// n blanks ("" when n <= 0).
std::string blank_fill(int n);
// Appends blanks so that the next character lands in the given 1-based column.
void fill_to_column(std::string& line, int column);
// Letters a to z in upper case, every other byte unchanged.
void to_upper_ascii(std::string& text);

// wrap_split and wrap_cut with the run's tested language.
WrapSplit wrap_text(std::string_view text, std::string_view break_before,
                    std::string_view break_after, int width);
std::size_t wrap_text_cut(std::string_view text, std::string_view break_before,
                          std::string_view break_after, int width);

// The two output files. RO writes are dropped by the file layer when the RO is not open.
void write_ro_line(std::string_view line);
// The RO is open: lines made only for it need not be built otherwise.
bool report_is_written();
void write_rod_line(std::string_view line);
// A ROD line of two parts joined by a blank, as written (no stripping).
void write_rod_line(std::string_view head, std::string_view tail);

// Internal layout error: ERRINTFCT with the text in the run's language; ends the run.
[[noreturn]] void layout_internal_error(int text_key);

// Labelled line texts (no writing). The checks of their writing forms are made here.
struct LabelledText {
    std::string line;
    std::string rest;
};
LabelledText labelled_text(std::string_view value, char frame_char, int label_column,
                           std::string_view label, int colon_column, int value_column, int width,
                           int end_column, char end_char);
LabelledText continuation_text(std::string_view value, char frame_char, int value_column,
                               std::string_view break_before, std::string_view break_after,
                               int width, int end_column, char end_char);

// Line primitives: each writes one RO line (labelled_block several).
void blank_line();
void rule_line(char ch, int start, int end);
void indented_line(std::string_view text, int n);
// n blanks, the label cut or padded to label_width, " : " and the value.
void label_value_line(std::string_view label, std::size_t label_width, std::string_view value, int n);
void centred_line(std::string_view text);  // centred in the line width
void centred_line(std::string_view text, int width);
std::string labelled_line(std::string_view value, char frame_char, int label_column,
                          std::string_view label, int colon_column, int value_column, int width,
                          int end_column, char end_char);
std::string continuation_line(std::string_view value, char frame_char, int value_column,
                              std::string_view break_before, std::string_view break_after,
                              int width, int end_column, char end_char);
void labelled_block(std::string_view value, char frame_char, int label_column,
                    std::string_view label, int colon_column, int value_column, int width,
                    int end_column, char end_char, std::string_view break_before,
                    std::string_view break_after);

// The three rules of the report.
void asterisk_line();            // W asterisks
void section_rule(char ch);      // from the left margin to W
void grid_rule(char ch);         // from the left margin to the grid end

}  // namespace vorne
