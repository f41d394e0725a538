// A fixture that runs pass 1 in-process on a description and its trace(s) written to a
// scratch directory, each time in a new run.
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

class Pass1Test : public ::testing::Test {
protected:
    // What a pass leaves stays for the test to check until the next pass starts a new run.
    Outcome pass1(const std::string& tdc, const std::string& rio, const char* rio2 = nullptr,
                  int strict = 0) {
        new_run();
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

    void new_run() { run_.restart(); }

    ScratchDir dir;
    TestRun run_;  // after dir: its files close before the directory goes
};

}  // namespace vorne::testing
