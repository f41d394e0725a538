// One report line decided by the evaluation pass and laid out by the writer.
#pragma once

#include <string>

namespace vorne {

enum ResultKind { VARIABLE = 1, EXCEPTION = 2, ARRAY = 3, STRUCTURE = 4, LIST = 5 };

struct VariableResult {
    ResultKind kind = VARIABLE;
    std::string name;
    std::string initial;   // already shaped by the display mode
    std::string expected;  // as written in the description
    std::string eval_min;  // evaluated bounds of execution 1; empty when none
    std::string eval_max;
    std::string obtained;
    std::string eval_min2;  // execution 2, two-execution runs only
    std::string eval_max2;
    std::string obtained2;
    int correct = 1;
};

}  // namespace vorne
