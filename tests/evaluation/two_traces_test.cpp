// The initial column of a two-execution check: the evaluated values of both executions, each
// under the check's format, in the text the display mode asks for, whatever the column held
// before.
#include "evaluation/pass.h"
#include "evaluation/scalars.h"
#include "evaluation/two_traces.h"
#include "evaluation/value_files.h"
#include "files/logical_files.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace vorne {
namespace {

class InitialColumnTwo : public ::testing::Test {
protected:
    void SetUp() override { evaluation_pass().compare = 1; }
    void TearDown() override { close_value_files(evaluation_pass()); }
    testing::ScratchDir scratch;
    testing::TestRun run_;  // after scratch: its files close before the directory goes
};

// The column as each mode shows it, built from the images format_value gives.
std::string expected_column(int mode, const std::string& format, const std::string& initial, const char* raw1,
                            const char* raw2) {
    if (!raw1 && !raw2) return initial;
    std::string evaluated;
    if (raw1 && raw2) {
        evaluated = format_value(format, raw1);
        if (std::string(raw1) != raw2) evaluated += " / " + format_value(format, raw2);
    } else if (raw1) {
        evaluated = format_value(format, raw1) + " /  ? ";
    } else {
        evaluated = " ?  / " + format_value(format, raw2);
    }
    if (mode == EXEC) return evaluated;
    if (mode == NORM || evaluated == initial) return initial;
    return initial + " = " + evaluated;
}

TEST_F(InitialColumnTwo, EveryModeShowsTheValuesOfBothExecutions) {
    struct Case {
        const char* raw1;  // null: no value in that execution
        const char* raw2;
    };
    const Case cases[] = {{"10", "10"}, {"10", "300"}, {"255", nullptr}, {nullptr, "-1"},
                          {nullptr, nullptr}, {"\"a long text value\"", "7"}, {"12", "12"}};
    const std::string initial = "12";
    EvaluationPass& pass = evaluation_pass();
    for (const char* format : {"SH8", "SD16", ""}) {
        for (int mode : {NORM, EXEC, FULL}) {
            pass.va_mode = mode;
            // One column string for every case, as the pass keeps it from check to check.
            std::string column = "a stale text longer than any image";
            for (const Case& c : cases) {
                reset_value_files(pass);
                if (c.raw1) write_value_line(pass, 1, std::string("5 ") + c.raw1);
                if (c.raw2) write_value_line(pass, 2, std::string("5 ") + c.raw2);
                rewind_values(pass, 1);
                rewind_values(pass, 2);
                FormatImages images(format);
                initial_column_two(pass, images, initial, 5, 5, column);
                EXPECT_EQ(column, expected_column(mode, format, initial, c.raw1, c.raw2))
                    << "format " << format << " mode " << mode << " values " << (c.raw1 ? c.raw1 : "-") << " / "
                    << (c.raw2 ? c.raw2 : "-");
            }
        }
    }
}

}  // namespace
}  // namespace vorne
