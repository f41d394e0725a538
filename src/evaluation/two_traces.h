// Two-execution mode: the two traces read in step, the initial column of both executions and
// the strict comparison of the obtained values.
#pragma once

#include "evaluation/pass.h"
#include "evaluation/scalars.h"
#include "report/variable_result.h"
#include "support/short_text.h"

#include <string>
#include <string_view>

namespace vorne {

bool synchronise_two_traces(EvaluationPass& pass);
// The initial column of both executions, the values of their value files shown by images.
void initial_column_two(EvaluationPass& pass, FormatImages& images, std::string_view initial, long long number1,
                        long long number2, std::string& out);
// With -COMPARE=STRICT a line whose two displayed obtained values differ becomes incorrect.
// In line: asked for every check of a two-execution run.
inline bool strictly_different(const EvaluationPass& pass, const std::string& obtained, const std::string& obtained2) {
    return pass.compare_strict && !obtained.empty() && !obtained2.empty() &&
           !same_text(obtained, obtained2);
}
inline void strict_compare(const EvaluationPass& pass, VariableResult& result) {
    if (strictly_different(pass, result.obtained, result.obtained2)) result.correct = 0;
}

}  // namespace vorne
