// Two-execution mode: the two traces read in step, the initial column of both executions and
// the strict comparison of the obtained values.
#pragma once

#include "report/variable_result.h"

#include <string>
#include <string_view>

namespace vorne {

bool synchronise_two_traces();
std::string initial_column_two(std::string_view format, std::string_view initial, long long number1,
                               long long number2);
// With -COMPARE=STRICT a line whose two displayed obtained values differ becomes incorrect.
void strict_compare(VariableResult& result);

}  // namespace vorne
