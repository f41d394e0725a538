// The frame of the report: header block, included files, service and test headers, family
// and service lines, element-block and comment lines, the stop and problem banners, the end.
#pragma once

#include "description/test_model.h"
#include "report/writer_state.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vorne {

// The option echo of the header block ("/RA /VA=EVAL /LE=GB  /PORTRAIT").
std::string option_echo();

void write_header_block(ReportWriterState& w, bool with_rod);
void write_included_files(ReportWriterState& w);

// The header of a service the evaluation pass took from the test model (none: INCLISTDC,
// internal); its coverage block is the one of its line's sequence number.
void write_service_header(ReportWriterState& w, ServiceEntry* service);

// test_name: the name read from the test line. Without an entry (the trace ended before
// this test) the execution-stop banner is written and the run ends.
void write_test_header(ReportWriterState& w, std::string_view test_name, TestEntry* test);
// The label a test entry is reported under, as set by its header ("" before).
std::string test_label(const TestEntry* test);

[[noreturn]] void write_init_problem_banner(ReportWriterState& w, std::string_view test_name);
void write_family_lines(ReportWriterState& w, std::string_view family);

// An element block starts (number counted from 1 in its test); its line waits for the
// first line written inside it.
void start_element_block(ReportWriterState& w, int number);
void write_element_block_line(ReportWriterState& w);

void write_comment_line(std::string_view text, bool requirement);

void write_test_problem_banner(ReportWriterState& w);
[[noreturn]] void write_execution_stop_banner(ReportWriterState& w);

void finish_report(ReportWriterState& w);

}  // namespace vorne
