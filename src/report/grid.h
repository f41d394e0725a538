// The grid of checked values inside a test: column headers, result and field lines, the
// database table and environment lines, and the stub lines.
#pragma once

#include "report/variable_result.h"
#include "report/writer_state.h"

#include <string>
#include <string_view>

namespace vorne {

void write_column_header(ReportWriterState& w);
void write_result_line(ReportWriterState& w, const VariableResult& result);
// obtained2 is shown in a two-execution run only.
void write_field_line(ReportWriterState& w, std::string_view structure, std::string_view field, std::string_view initial,
                      std::string_view expected, std::string_view obtained,
                      std::string_view obtained2, int correct, bool first);
void write_table_lines(std::string_view table, std::string_view init_file,
                       std::string_view expected_file);
void write_table_end(ReportWriterState& w, std::string_view table);
void write_environment_line(std::string_view name);
// call_number 0: the lines that follow show the number of calls of the stub.
void write_stub_header(ReportWriterState& w, std::string_view stub_text, long call_number);
void write_stub_end(ReportWriterState& w);
// mark 'N' incorrect parameters, 'O' correct, anything else no verdict; execution 0, 1 or 2.
void write_stub_call_line(std::string_view stub_text, char mark, long first_call, long last_call,
                          int execution);
void write_text_line(std::string_view text);

// The expected column after the display-mode shaping (and, with two executions, the merge
// of the bounds of both executions). A view of one of the result's texts, or of scratch when
// the column is built.
std::string_view expected_column(const ReportWriterState& w, const VariableResult& result, std::string& scratch);

}  // namespace vorne
