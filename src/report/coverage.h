// Coverage input (option -CIO): ready-made text blocks attached to the whole run, to a service
// or to a test, copied into the report and the result file, and the coverage checks.
#pragma once

#include "description/test_model.h"
#include "report/writer_state.h"

#include <string>
#include <string_view>
#include <vector>

namespace vorne {

struct CoverageBlock {
    char key = 'G';         // 'G' global, 'O' service, 'T' test
    long long number = 0;   // 0 for a global block; -1 when none could be read
    std::vector<std::string> lines;
    bool shown_in_report = false;
    bool written_to_rod = false;
};

struct CoverageFile {
    std::string file_name;  // empty: no coverage input
    bool read = false;      // read lazily, once
    std::vector<CoverageBlock> blocks;
    long long last_test_number = 0;
};

CoverageFile& coverage_file();

// Names the coverage file of the run and joins the writer's coverage call points.
void init_coverage(std::string_view file_name);

void coverage_to_report(char key, long number);
void coverage_to_rod(char key, long number);
bool is_covered(long long test_number, std::string_view item);
// A description D line: a grid line for its item; a test whose item is not covered is INCORRECT.
void write_coverage_check(ReportWriterState& w, std::string_view check_line, TestEntry* test, ServiceEntry* service);

}  // namespace vorne
