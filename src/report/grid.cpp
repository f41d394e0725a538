#include "report/grid.h"

#include "files/logical_files.h"
#include "report/layout.h"
#include "report/rod.h"
#include "report/texts.h"
#include "support/wrap.h"

#include <cstring>
#include <vector>

namespace vorne {

namespace {

const LayoutProfile& profile() { return report_layout().profile; }

// The grid's break characters, looked up by table at every cut of a column.
constexpr WrapBreaks kGridBreaks(kGridBreakBefore, kGridBreakAfter);

bool landscape() { return !report_layout().portrait; }
bool two_executions() { return report_writer().compare != 0; }

std::string join_columns(const std::vector<std::string>& columns) {
    std::string line;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i > 0) line += " | ";
        line += columns[i];
    }
    return line;
}

// Up to this many lines of one check share a room of the pending output.
constexpr std::size_t kLinesPerRoom = 8;

// The piece of a column's text shown on one line (left uninitialised in bulk, unlike a view).
struct GridPiece {
    const char* data;
    std::size_t size;
};
using GridPieces = GridPiece[5];

// The blanks and separators of a grid line, and the marks of an incorrect check's first line.
inline void start_grid_line(char* line, const GridColumns& grid, bool marked) {
    std::memcpy(line, grid.empty_line.data(), grid.line_size);
    if (marked) {
        std::memcpy(line, "==>", 3);
        std::memcpy(line + grid.line_size - 3, "***", 3);
    }
}

// Lays out lines of a check in one room, each column's piece at its place; the first line
// marked when asked. Pieces fit their columns.
template <std::size_t Columns>
void lay_out_grid_lines(const GridColumns& grid, const GridPieces* lines, std::size_t count, bool marked) {
    const std::size_t stride = grid.line_size + 2;
    char* const room = begin_line_in_place(SLOT_RO, count * stride - 2);
    if (!room) return;
    for (std::size_t k = 0; k < count; ++k) {
        char* const line = room + k * stride;
        if (k > 0) std::memcpy(line - 2, "\r\n", 2);
        start_grid_line(line, grid, marked && k == 0);
        for (std::size_t i = 0; i < Columns; ++i)
            copy_in_place(line + grid.starts[i], std::string_view(lines[k][i].data, lines[k][i].size));
    }
    end_line_in_place(SLOT_RO, room + count * stride - 2);
}

// The one line of a check whose texts all fit their columns.
template <std::size_t Columns>
void lay_out_grid_line(const GridColumns& grid, const std::string_view (&texts)[5], bool marked) {
    char* const line = begin_line_in_place(SLOT_RO, grid.line_size);
    if (!line) return;
    start_grid_line(line, grid, marked);
    for (std::size_t i = 0; i < Columns; ++i) copy_in_place(line + grid.starts[i], texts[i]);
    end_line_in_place(SLOT_RO, line + grid.line_size);
}

// Cuts the pieces of the next line off the texts: a text longer than its column is cut at
// a break, its rest left for the following lines. True while some text has a rest.
template <std::size_t Columns>
bool cut_grid_line(std::string_view (&texts)[5], const GridColumns& grid, GridPieces& pieces) {
    const int language = report_layout().tested_language;
    bool more = false;
    for (std::size_t i = 0; i < Columns; ++i) {
        std::string_view& text = texts[i];
        std::size_t taken = text.size();
        if (taken > grid.whole[i]) taken = wrap_cut(text, kGridBreaks, grid.widths[i], language);
        pieces[i] = {text.data(), taken < grid.shown[i] ? taken : grid.shown[i]};
        text.remove_prefix(taken);
        more |= !text.empty();
    }
    return more;
}

// The lines of a check with a text longer than its column, a room for every few.
template <std::size_t Columns>
void write_wrapped_grid_lines(std::string_view (&texts)[5], const GridColumns& grid, bool marked) {
    GridPieces lines[kLinesPerRoom];
    bool more = true;
    while (more) {
        std::size_t count = 0;
        while (more && count < kLinesPerRoom) more = cut_grid_line<Columns>(texts, grid, lines[count++]);
        lay_out_grid_lines<Columns>(grid, lines, count, marked);
        marked = false;
    }
}

template <std::size_t Columns>
bool fits_one_line(const std::string_view (&texts)[5], const GridColumns& grid) {
    for (std::size_t i = 0; i < Columns; ++i)
        if (texts[i].size() > grid.shown[i]) return false;
    return true;
}

// Columns: the grid's count of columns, as a constant of each layout step.
template <std::size_t Columns>
void write_grid_lines_of(std::string_view (&texts)[5], const GridColumns& grid, bool marked) {
    // Most checks fit their columns: one line, nothing to cut.
    if (fits_one_line<Columns>(texts, grid)) lay_out_grid_line<Columns>(grid, texts, marked);
    else write_wrapped_grid_lines<Columns>(texts, grid, marked);
}

// Lines of one check: every column wrapped in its width; the first line of an incorrect
// check is marked. At least one line is written. The lines only go to the RO, laid out in
// place in its pending output: without it nothing is built.
inline void write_grid_lines(std::string_view (&texts)[5], bool two, int correct) {
    if (!logical_file_is_open(SLOT_RO)) return;
    const GridColumns* grid = report_layout().grid;
    if (two) write_grid_lines_of<5>(texts, grid[1], !correct);
    else write_grid_lines_of<4>(texts, grid[0], !correct);
}

// The column titles, each cut or padded to its width and joined by " | ", after the left
// margin and before trail blanks; laid out in place.
void write_column_titles(const std::string_view* texts, const int* widths, std::size_t count, int trail) {
    const int margin = profile().left_margin;
    const std::size_t lead = margin > 0 ? static_cast<std::size_t>(margin) : 0;
    std::size_t size = lead + 3 * (count - 1) + (trail > 0 ? static_cast<std::size_t>(trail) : 0);
    for (std::size_t i = 0; i < count; ++i) size += widths[i] > 0 ? static_cast<std::size_t>(widths[i]) : 0;
    char* const line = begin_line_in_place(SLOT_RO, size);
    if (!line) return;
    std::memset(line, ' ', size);
    char* at = line + lead;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            at[1] = '|';
            at += 3;
        }
        const std::size_t width = widths[i] > 0 ? static_cast<std::size_t>(widths[i]) : 0;
        const std::string_view title = texts[i].substr(0, width);
        if (!title.empty()) std::memcpy(at, title.data(), title.size());
        at += width;
    }
    end_line_in_place(SLOT_RO, line + size);
}

void write_pending_stub_header(ReportWriterState& w) {
    if (!w.stub_header_text.empty() && !w.stub_header_written) {
        indented_line(w.stub_header_text, profile().left_margin);
        w.stub_header_written = 1;
    }
}

void write_due_rule(ReportWriterState& w) {
    if (w.database_mode && w.rule_due) {
        grid_rule('-');
        w.rule_due = 0;
    }
}

// "a" alone when both bounds are equal, "a / b" otherwise, "?" for a missing one.
std::string merge_bound(const std::string& first, const std::string& second) {
    if (first.empty() && second.empty()) return std::string();
    if (!first.empty() && !second.empty()) return first == second ? first : first + " / " + second;
    return (first.empty() ? std::string("?") : first) + " / " + (second.empty() ? std::string("?") : second);
}

std::string_view verdict_obtained(ResultKind kind, std::string_view obtained) {
    if (kind == ARRAY) {
        if (obtained == "BAD") return report_text_view(TXT_BAD_ARRAY);
        if (obtained == "OK") return report_text_view(TXT_ARRAY_OK);
    } else if (kind == LIST) {
        if (obtained == "BAD") return report_text_view(TXT_BAD_LIST);
        if (obtained == "OK") return report_text_view(TXT_LIST_OK);
    }
    return obtained;
}

// The NV/MP and IN records of a line in a stub block: the block, not the line, names them.
void stub_line_records(const ReportWriterState& w, RodBatch& records, std::string_view name) {
    if (w.stub_mode == STUB_CALL_COUNT) {
        if (w.viewer_output) return;
        records.add("NV", report_text_view(TXT_NUMBER_OF_CALLS));
        records.add("IN", "-");
    } else {
        records.add(w.viewer_output ? "MP" : "NV", name);
        if (!w.viewer_output) records.add("IN", "-");
    }
}

// The records of a result or field line: NV/MP and IN by the stub block it stands in, then
// the values and the verdict. texts: as the grid shows them, name apart.
void check_records(const ReportWriterState& w, std::string_view name, const std::string_view (&texts)[5],
                   int correct) {
    if (!w.rod_output) return;
    const std::string_view verdict = report_text_view(correct ? TXT_CORRECT : TXT_INCORRECT);
    // Room for six records, those of a stub block included.
    constexpr std::size_t kStubRoom = 32;
    RodBatch records(w, 6 * 5 + kStubRoom + name.size() + texts[1].size() + texts[2].size() + texts[3].size() +
                     texts[4].size() + verdict.size());
    if (w.stub_mode == STUB_NONE) {
        records.add("NV", name);
        records.add("IN", texts[1]);
    } else {
        stub_line_records(w, records, name);
    }
    records.add("VA", texts[2]);
    records.add("V1", texts[3]);
    if (w.compare != 0) records.add("V2", texts[4]);
    records.add("RV", verdict);
}

// The evaluated range as the expected column shows it. Views the texts given when it is one
// of them; anything built goes to scratch.
std::string_view built_range(std::string_view expected, std::string_view low, std::string_view high,
                             int mode, std::string& scratch) {
    if (low.empty()) return expected;
    std::string_view range = low;
    if (low != high) {
        scratch.assign(low).append("<=..<=").append(high);
        range = scratch;
    }
    if (mode == EXEC) return range;
    if (range == expected) return expected;
    std::string full;
    full.reserve(expected.size() + 4 + range.size());
    full.append(expected).append(" -> ").append(range);
    scratch = std::move(full);
    return scratch;
}

// The same, with the common cases decided here: no evaluated value, or the single value of
// an exact display.
inline std::string_view shown_range(std::string_view expected, std::string_view low, std::string_view high,
                                    int mode, std::string& scratch) {
    if (low.empty()) return expected;
    if (mode == EXEC && low == high) return low;
    return built_range(expected, low, high, mode, scratch);
}

std::string equal_centred(std::string_view text, int width) {
    std::string column(static_cast<std::size_t>((width - static_cast<int>(text.size())) / 2 > 0
                                                    ? (width - static_cast<int>(text.size())) / 2
                                                    : 0),
                       '=');
    column += text;
    return pad_to(column, static_cast<std::size_t>(width), '=');
}

}  // namespace

void write_column_header(ReportWriterState& w) {
    const LayoutProfile& p = profile();
    if (w.database_mode) {
        if (w.column_header_done) return;
        w.column_header_done = 1;
    }
    if (!report_is_written()) return;
    const bool wide = landscape();
    const int name = w.database_mode ? TXT_COL_NAME_FIELD : TXT_COL_NAME;
    const int init = w.database_mode ? (wide ? TXT_COL_INIT_ACTION : TXT_COL_INIT_ACTION_SHORT)
                                     : (wide ? TXT_COL_INIT : TXT_COL_INIT_SHORT);
    grid_rule('-');
    if (two_executions()) {
        const int expected = wide ? TXT_COL_EXPECTED : TXT_COL_EXPECTED_SHORTER;
        const std::string_view texts[] = {report_text(name), report_text(init), report_text(expected),
                                          report_text(wide ? TXT_COL_EXEC1 : TXT_COL_EXEC1_SHORT),
                                          report_text(wide ? TXT_COL_EXEC2 : TXT_COL_EXEC2_SHORT)};
        const int widths[] = {p.name_width2, p.init_width2, p.expected_width2, p.exec1_width, p.exec2_width};
        write_column_titles(texts, widths, 5, p.grid_trail2);
    } else {
        const int expected = wide ? TXT_COL_EXPECTED : TXT_COL_EXPECTED_SHORT;
        const std::string_view texts[] = {report_text(name), report_text(init), report_text(expected),
                                          report_text(wide ? TXT_COL_OBTAINED : TXT_COL_OBTAINED_SHORT)};
        const int widths[] = {p.name_width, p.init_width, p.expected_width, p.obtained_width};
        write_column_titles(texts, widths, 4, 4);
    }
    grid_rule('-');
}

namespace {

// The expected column of a two-execution run, whose bounds are merged.
std::string_view merged_expected_column(const VariableResult& r, int mode, std::string& scratch) {
    const std::string low = merge_bound(r.eval_min, r.eval_min2);
    const std::string high = merge_bound(r.eval_max, r.eval_max2);
    // Copied before it is stored: the range may view the merged bounds or scratch itself.
    std::string shown(shown_range(r.expected, low, high, mode, scratch));
    scratch = std::move(shown);
    return scratch;
}

}  // namespace

std::string_view expected_column(const ReportWriterState& w, const VariableResult& r, std::string& scratch) {
    const int mode = w.display_mode;
    if (mode != EXEC && mode != FULL) return r.expected;
    if (w.compare != 0) return merged_expected_column(r, mode, scratch);
    return shown_range(r.expected, r.eval_min, r.eval_max, mode, scratch);
}

void write_result_line(ReportWriterState& w, const VariableResult& r) {
    const bool two = w.compare != 0;
    if (two) {
        write_due_rule(w);
        write_pending_stub_header(w);
    } else {
        write_pending_stub_header(w);
        write_due_rule(w);
    }
    std::string scratch;
    // Only the verdicts of arrays and lists are shown in words.
    const bool in_words = r.kind == ARRAY || r.kind == LIST;
    std::string_view texts[5] = {r.name, r.initial, expected_column(w, r, scratch),
                                 in_words ? verdict_obtained(r.kind, r.obtained) : r.obtained,
                                 in_words ? verdict_obtained(r.kind, r.obtained2) : r.obtained2};

    check_records(w, texts[0], texts, r.correct);

    if (!r.correct) {
        if (r.kind == VARIABLE) ++w.incorrect_variables;
        else if (r.kind == EXCEPTION) ++w.incorrect_exceptions;
    }
    write_grid_lines(texts, two, r.correct);
}

void write_field_line(ReportWriterState& w, std::string_view structure, std::string_view field, std::string_view initial,
                      std::string_view expected, std::string_view obtained,
                      std::string_view obtained2, int correct, bool first) {
    write_pending_stub_header(w);
    if (!correct) ++w.incorrect_fields;
    const std::string full_name = std::string(structure) + " - " + std::string(field);
    const std::string name = first ? full_name : blank_fill(static_cast<int>(structure.size()) + 3) + std::string(field);

    std::string_view texts[5] = {name, initial, expected, obtained, obtained2};
    check_records(w, full_name, texts, correct);
    write_grid_lines(texts, w.compare != 0, correct);
}

void write_table_lines(std::string_view table, std::string_view init_file,
                       std::string_view expected_file) {
    const LayoutProfile& p = profile();
    const std::string lead = report_text(TXT_TABLE) + std::string(table);
    grid_rule('-');
    WrapSplit split = wrap_text(init_file, "", "", p.table_file_width);
    indented_line(lead + " " + report_text(TXT_INIT_FILE) + split.piece, p.left_margin);
    if (!split.rest.empty()) indented_line(split.rest, p.test_label_width - 2);
    split = wrap_text(expected_file, "", "", p.table_file_width);
    indented_line(blank_fill(static_cast<int>(lead.size()) + 1) + report_text(TXT_EXPECTED_FILE) + split.piece,
                  p.left_margin);
    if (!split.rest.empty()) indented_line(split.rest, p.test_label_width - 2);
    grid_rule('-');
    rod_record("BD", std::string(table) + " " + std::string(init_file) + " " + std::string(expected_file));
}

void write_table_end(ReportWriterState& w, std::string_view table) {
    rod_record("FB", table);
    w.rule_due = 1;
}

void write_environment_line(std::string_view name) {
    const LayoutProfile& p = profile();
    std::string line;
    if (two_executions()) {
        const std::string title =
            wrap_text(report_text(TXT_ENVIRONMENT_SHORT) + std::string(name), "", "", p.name_width2).piece;
        line = join_columns({equal_centred(title, p.name_width2), blank_fill(p.init_width2), blank_fill(p.expected_width2),
                             blank_fill(p.exec1_width), blank_fill(p.exec2_width)}) +
               blank_fill(p.grid_trail2);
    } else {
        const std::string title =
            wrap_text(report_text(TXT_ENVIRONMENT) + std::string(name), "", "", p.name_width).piece;
        line = join_columns({equal_centred(title, p.name_width), blank_fill(p.init_width), blank_fill(p.expected_width),
                             blank_fill(p.obtained_width)}) +
               "    ";
    }
    grid_rule('-');
    indented_line(line, p.left_margin);
    grid_rule('-');
    rod_record("EN", name);
}

void write_stub_header(ReportWriterState& w, std::string_view stub_text, long call_number) {
    const std::size_t blank = stub_text.find(' ');
    std::string header = report_text(TXT_STUB_BLOCK);
    if (blank == std::string_view::npos) {
        header += report_text(TXT_STUB_SEPARATOR);
        header += stub_text;
    } else {
        header += stub_text.substr(0, blank);
        header += report_text(TXT_STUB_SEPARATOR);
        header += stub_text.substr(blank + 1);
    }
    if (call_number != 0) {
        header += report_text(TXT_STUB_CALL_PARAMETERS);
        header += std::to_string(call_number);
        w.stub_mode = STUB_CALL_PARAMETERS;
    } else {
        w.stub_mode = STUB_CALL_COUNT;
    }
    w.stub_header_text = header;
    w.stub_header_written = 0;

    const bool collapsed = w.collapse_pending != 0;  // NB records stay out of a collapsed group
    if (call_number == 0) {
        if (w.viewer_output) rod_record("MN", stub_text);
        else if (!collapsed) rod_record("NB", stub_text);
    } else {
        if (w.viewer_output) rod_record("MC", call_number);
        else if (!collapsed)
            rod_record("NB", "....." + std::string(report_text(TXT_STUB_CALL_PARAMETERS)) + std::to_string(call_number));
    }
}

void write_stub_end(ReportWriterState& w) {
    if (w.stub_header_written && !w.stub_header_text.empty()) grid_rule('-');
    w.stub_mode = STUB_NONE;
    w.stub_header_written = 0;
    w.stub_header_text.clear();
}

void write_stub_call_line(std::string_view stub_text, char mark, long first_call, long last_call,
                          int execution) {
    std::string call_text;
    if (first_call != 0) {
        call_text = report_text(TXT_CALL_NUMBER) + std::to_string(first_call);
        if (last_call != 0 && last_call != first_call) call_text += ".." + std::to_string(last_call);
    }
    const std::size_t blank = stub_text.find(' ');
    const std::string name(stub_text.substr(0, blank));
    const std::string rest = blank == std::string_view::npos ? std::string() : std::string(stub_text.substr(blank + 1));
    const std::string body = std::string(execution_label(execution)) + report_text(TXT_STUB) + name +
                             report_text(TXT_STUB_SEPARATOR) + rest + call_text;
    if (mark == 'N') {
        const int width = profile().line_width;
        write_ro_line(pad_to("==> " + body + report_text(TXT_INCORRECT_PARAMETERS),
                             static_cast<std::size_t>(width - 4), ' ') +
                      " ***");
    } else if (mark == 'O') {
        write_ro_line("    " + body + report_text(TXT_CORRECT_PARAMETERS));
    } else {
        write_ro_line("    " + body);
    }
}

void write_text_line(std::string_view text) { indented_line(text, profile().left_margin); }

}  // namespace vorne
