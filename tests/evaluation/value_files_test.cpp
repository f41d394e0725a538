// Value files: entries are looked up in ascending order of sequence numbers, an entry above
// the one asked for is kept for a later lookup, and the end of the file ends every lookup of
// the block.
#include "evaluation/pass.h"
#include "evaluation/value_files.h"
#include "files/logical_files.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace vorne {
namespace {

class ValueFiles : public ::testing::Test {
protected:
    void TearDown() override { close_value_files(evaluation_pass()); }
    testing::ScratchDir scratch;
    testing::TestRun run_;  // after scratch: its files close before the directory goes
};

TEST_F(ValueFiles, AscendingLookupsKeepTheEntryAboveTheOneAskedFor) {
    EvaluationPass& pass = evaluation_pass();
    reset_value_files(pass);
    write_value_line(pass, 1, "3 alpha");
    write_value_line(pass, 1, "7  beta  ");
    rewind_values(pass, 1);
    std::string value;
    EXPECT_TRUE(lookup_value(pass, 1, 3, value));
    EXPECT_EQ(value, "alpha");
    EXPECT_FALSE(lookup_value(pass, 1, 5, value));  // 7 is kept
    EXPECT_TRUE(lookup_value(pass, 1, 7, value));
    EXPECT_EQ(value, "beta");
    EXPECT_FALSE(lookup_value(pass, 1, 9, value));  // end of the file
    EXPECT_FALSE(lookup_value(pass, 1, 3, value));  // ... for the rest of the block,
    write_value_line(pass, 1, "11 gamma");          // even when more values come and the file is read again
    rewind_values(pass, 1);
    EXPECT_FALSE(lookup_value(pass, 1, 11, value));
}

// A rewind reads the file again from its start, but the entry a lookup kept comes first.
TEST_F(ValueFiles, AnEntryKeptBeforeARewindIsTakenFirst) {
    EvaluationPass& pass = evaluation_pass();
    reset_value_files(pass);
    write_value_line(pass, 1, "7 seven");
    rewind_values(pass, 1);
    std::string value;
    EXPECT_FALSE(lookup_value(pass, 1, 5, value));  // 7 is kept
    write_value_line(pass, 1, "3 three");
    rewind_values(pass, 1);
    EXPECT_FALSE(lookup_value(pass, 1, 3, value));  // the kept 7 is above 3: kept again
    EXPECT_TRUE(lookup_value(pass, 1, 7, value));
    EXPECT_EQ(value, "seven");
}

// The value starts after the first blank following the number, wherever that blank is.
TEST_F(ValueFiles, TheValueFollowsTheFirstBlankAfterTheNumber) {
    EvaluationPass& pass = evaluation_pass();
    struct Case {
        const char* line;
        bool found;
        const char* value;
    };
    const Case cases[] = {
        {"8 v", true, "v"},         {"8 \t v w \t", true, "v w"}, {"8", true, ""},
        {"8x", true, ""},           {"8\tv", true, "v"},          {"8ab cd ef", true, "cd ef"},
        {"8ab\tcd ef", true, "cd ef"},
        {"8 ", true, ""},           {"x8 v", false, ""},           {"1234567890123456789 v", false, ""},
    };
    for (const Case& c : cases) {
        reset_value_files(pass);
        write_value_line(pass, 1, c.line);
        rewind_values(pass, 1);
        const std::string* value = find_value(pass, 1, 8);
        EXPECT_EQ(value != nullptr, c.found) << c.line;
        if (value) {
            EXPECT_EQ(*value, c.value) << c.line;
        }
    }
}

// A sequence number of up to 18 digits is read whole, however long the line; a longer one
// makes a line that is never found.
TEST_F(ValueFiles, NumbersOfEveryLengthAreReadWhole) {
    EvaluationPass& pass = evaluation_pass();
    for (std::size_t length = 1; length <= 19; ++length) {
        std::string digits;
        for (std::size_t i = 0; i < length; ++i) digits += static_cast<char>('1' + i % 9);
        const long long number = length <= 18 ? std::stoll(digits) : 0;
        for (const std::string& rest : {std::string(), std::string(" v"), std::string(" a longer value")}) {
            reset_value_files(pass);
            write_value_line(pass, 1, digits + rest);
            rewind_values(pass, 1);
            const std::string* value = find_value(pass, 1, number);
            ASSERT_EQ(value != nullptr, length <= 18) << digits + rest;
            if (value) {
                EXPECT_EQ(*value, rest.empty() ? "" : rest.substr(1)) << digits + rest;
            }
        }
    }
}

// Each element block has files of its own, created at its line, values or not, and the close
// of the test ends them: no value may be written before the next block. With a studio log the
// files are really deleted and created again; without one they are kept and emptied, which
// must look the same to the run.
TEST_F(ValueFiles, EachBlockHasItsOwnFilesAndTheCloseOfTheTestEndsThem) {
    for (int recreated : {0, 1}) {
        run_.restart();
        EvaluationPass& pass = evaluation_pass();
        pass.value_files_recreated = recreated;
        reset_value_files(pass);
        const std::string name = logical_file_name(SLOT_VIO1);
        EXPECT_TRUE(testing::file_exists(name)) << recreated;
        EXPECT_FALSE(logical_file_is_open(SLOT_VIO2));  // one execution: one file
        write_value_line(pass, 1, "4 x");
        reset_value_files(pass);  // the next element block
        EXPECT_EQ(testing::read_file(logical_file_name(SLOT_VIO1)), "") << recreated;
        rewind_values(pass, 1);
        std::string value;
        EXPECT_FALSE(lookup_value(pass, 1, 4, value));
        write_value_line(pass, 1, "5 y");
        end_value_files(pass);  // the close of the test: no block is open any more
        EXPECT_EQ(testing::file_exists(name), recreated == 0) << recreated;
        const auto outcome = testing::run_captured([&] { write_value_line(pass, 1, "6 z"); });
        EXPECT_NE(outcome.err.find("TRAITE2_N / VIO1"), std::string::npos) << recreated;
        reset_value_files(pass);  // a block of the next test
        EXPECT_EQ(testing::read_file(logical_file_name(SLOT_VIO1)), "") << recreated;
        rewind_values(pass, 1);
        EXPECT_FALSE(lookup_value(pass, 1, 5, value));
        pass.compare = 1;
        reset_value_files(pass);
        EXPECT_TRUE(testing::file_exists(logical_file_name(SLOT_VIO2)));
        close_value_files(pass);  // the end of the pass
        EXPECT_FALSE(testing::file_exists(logical_file_name(SLOT_VIO1)));
        EXPECT_FALSE(testing::file_exists(logical_file_name(SLOT_VIO2)));
    }
}

TEST_F(ValueFiles, AValueWrittenWithoutAnOpenFileIsAnInternalError) {
    EvaluationPass& pass = evaluation_pass();
    const auto outcome = testing::run_captured([&] { write_value_line(pass, 1, "3 x"); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, 9);
    EXPECT_NE(outcome.err.find("ERRINTFCT"), std::string::npos);
    EXPECT_NE(outcome.err.find("TRAITE2_N / VIO1"), std::string::npos);
}

}  // namespace
}  // namespace vorne
