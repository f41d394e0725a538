// A fixture that runs pass 1 in-process on a description and its trace(s) written to a
// scratch directory, with every module of pass 1 reset before and after.
#pragma once

#include "command/options.h"
#include "description/constants.h"
#include "description/test_model.h"
#include "description/tdc_reader.h"
#include "files/logical_files.h"
#include "support/ribbon.h"
#include "test_support.h"
#include "trace/rio_decoder.h"
#include "trace/synchronise.h"

#include <gtest/gtest.h>

#include <string>

namespace vorne::testing {

inline void reset_pass1() {
    reset_logical_files();
    reset_test_model();
    reset_tdc_read_state();
    reset_trace_cursor();
    reset_rio_decoder();
    reset_constants_workspace();
    reset_program_ribbon();
}

class Pass1Test : public ::testing::Test {
protected:
    void SetUp() override { reset_pass1(); }
    void TearDown() override { reset_pass1(); }

    Outcome pass1(const std::string& tdc, const std::string& rio, const char* rio2 = nullptr,
                  int strict = 0) {
        reset_pass1();
        write_file("run.tdc", tdc);
        write_file("run.rio", rio);
        OptionSet options;
        options.rio_root = "run";
        if (rio2) {
            write_file("run.ri2", rio2);
            options.compare = 1;
            options.compare_strict = strict;
        }
        return run_captured([&] { run_pass1(options, test_model().header); });
    }

    ScratchDir dir;
};

}  // namespace vorne::testing
