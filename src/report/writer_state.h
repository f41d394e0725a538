// The report writer's memory between the events of the evaluation pass.
#pragma once

#include "command/options.h"
#include "messages/run_state.h"
#include "description/repetition.h"
#include "description/test_model.h"

#include <string>

namespace vorne {

enum StubMode { STUB_NONE = 0, STUB_CALL_COUNT = 1, STUB_CALL_PARAMETERS = 2 };

// Where the coverage blocks of the run join the report. Filled by the coverage module;
// while a hook is null its output is simply absent.
struct CoverageOutput {
    // key 'G' (number 0), 'O' (service line number) or 'T' (test line number)
    void (*to_report)(char key, long number) = nullptr;  // RO lines
    void (*to_rod)(char key, long number) = nullptr;     // KL records
};

struct ReportWriterState {
    // Settings of the run, copied by init_report_writer.
    int ra_mode = RA;
    int language = 2;
    int compare = 0;
    int display_mode = EXEC;
    int compare_strict = 0;
    int rod_output = 1;
    int viewer_output = 1;
    std::string coverage_file;
    TdcHeader header;
    bool database_mode = false;  // the header carries a database line (E20)

    // Sections.
    ServiceEntry* current_service = nullptr;
    TestEntry* current_test = nullptr;
    std::string current_service_name;
    std::string current_test_name;
    int test_problem_seen = 0;
    int collapse_pending = 0;
    std::string collapse_first;
    std::string collapse_last;
    int repetition_index = 0;
    RepetitionIndices repetition_values{};
    int element_block_pending = 0;
    int element_block_number = 0;

    // Per-test counters and flags of the grid and the test conclusion.
    int incorrect_variables = 0;
    int incorrect_exceptions = 0;
    int incorrect_fields = 0;
    int column_header_done = 0;
    int rule_due = 0;

    // Stub block.
    std::string stub_header_text;
    int stub_header_written = 0;
    int stub_mode = STUB_NONE;

    // Run totals of the service summaries.
    int total_executed = 0;
    int total_empty = 0;
    int total_correct = 0;
    int total_incorrect = 0;

    CoverageOutput coverage;
};

// The writer state of the run; reached inline, as every record and line asks for it.
inline ReportWriterState& report_writer() { return run_context<ReportWriterState>(); }

void set_coverage_output(const CoverageOutput& output);

}  // namespace vorne
