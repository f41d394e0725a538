// The summaries that close the parts of the report: the test conclusion after each test,
// the service summaries and the global conclusion at the end.
#pragma once

#include "description/test_model.h"
#include "report/writer_state.h"

#include <string>

namespace vorne {

// The duration shown in a test conclusion: value with its decimals and unit, or "not measured".
std::string duration_text(const TestEntry& test);

void write_test_conclusion(ReportWriterState& w, const TestEntry* test);
void write_module_conclusion();
// Summary of the next service of the test model; false when no service is left.
bool write_service_summary();

}  // namespace vorne
