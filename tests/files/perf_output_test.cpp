// The buffered output of the slots and the buffers they keep from one opening to the next.
#include "files/environment.h"
#include "files/logical_files.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace vorne {
namespace {

using testing::EnvVar;
using testing::ScratchDir;
using testing::file_exists;
using testing::read_file;
using testing::write_file;

class OutputBufferTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_logical_files();
        compute_file_suffixes();
    }
    void TearDown() override { reset_logical_files(); }

    ScratchDir scratch;
    EnvVar temp{"TEMP", nullptr};
    EnvVar option_ro{"VORNE_OPTION_RO", nullptr};
};

// Whole lines and lines in pieces, with empty pieces, across several buffer ends and around
// one line longer than the whole buffer, come out in order and byte for byte.
TEST_F(OutputBufferTest, LinesCrossBufferEndsIntact) {
    ASSERT_EQ(open_logical_file("res", SLOT_ROD), 1);
    std::string expected;
    for (int i = 0; i < 40000; ++i) {
        const std::string text(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
        if (i == 20000) {
            const std::string huge(700000, 'h');
            write_logical_line(SLOT_ROD, huge);
            expected += huge + "\r\n";
        }
        if (i % 3 == 0) {
            write_logical_line(SLOT_ROD, text);
            expected += text + "\r\n";
        } else {
            const std::string code = i % 5 == 0 ? std::string() : "V" + std::to_string(i);
            write_logical_line(SLOT_ROD, code, i % 7 == 0 ? "" : " ", text);
            expected += code + (i % 7 == 0 ? "" : " ") + text + "\r\n";
        }
    }
    close_logical_file(SLOT_ROD, 0);
    EXPECT_EQ(read_file("res.rod"), expected);
}

// Lines laid out in place, shorter than their room or holding several lines, mix with whole
// lines across buffer ends and around one longer than the whole buffer; a closed slot gives
// no room.
TEST_F(OutputBufferTest, LinesLaidOutInPlaceKeepTheirOrder) {
    EXPECT_EQ(begin_line_in_place(SLOT_ROD, 10), nullptr);
    ASSERT_EQ(open_logical_file("res", SLOT_ROD), 1);
    std::string expected;
    for (int i = 0; i < 30000; ++i) {
        const std::string text(static_cast<std::size_t>(i % 61), static_cast<char>('a' + i % 26));
        const std::size_t size = i == 15000 ? 600000 : text.size() + 9;
        char* at = begin_line_in_place(SLOT_ROD, size);
        ASSERT_NE(at, nullptr);
        const std::string line = i == 15000 ? std::string(size, 'h') : "X" + text + "\r\nY";
        std::memcpy(at, line.data(), line.size());
        end_line_in_place(SLOT_ROD, at + line.size());
        expected += line + "\r\n";
        if (i % 4 == 0) {
            write_logical_line(SLOT_ROD, text);
            expected += text + "\r\n";
        }
    }
    close_logical_file(SLOT_ROD, 0);
    EXPECT_EQ(read_file("res.rod"), expected);
}

// A slot closed and opened again holds nothing of its previous file, neither pending output
// nor read-ahead input.
TEST_F(OutputBufferTest, ReopenedSlotStartsAfresh) {
    ASSERT_EQ(open_logical_file("", SLOT_VIO1), 1);
    const std::string name = logical_file_name(SLOT_VIO1);
    write_logical_line(SLOT_VIO1, "1 old");
    ASSERT_EQ(rewind_logical_file(SLOT_VIO1), 1);
    std::string line;
    ASSERT_EQ(read_logical_line(SLOT_VIO1, line), 1);
    write_logical_line(SLOT_VIO1, "2 pending");  // still in the buffer at the close
    close_logical_file(SLOT_VIO1, 1);
    EXPECT_FALSE(file_exists(name));

    ASSERT_EQ(open_logical_file("", SLOT_VIO1), 1);
    write_logical_line(SLOT_VIO1, "3 new");
    ASSERT_EQ(rewind_logical_file(SLOT_VIO1), 1);
    std::vector<std::string> lines;
    while (read_logical_line(SLOT_VIO1, line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"3 new"}));
    close_logical_file(SLOT_VIO1, 1);

    write_file("a.tdc", "first\nsecond\n");
    ASSERT_EQ(open_logical_file("a", SLOT_TDC), 1);
    ASSERT_EQ(read_logical_line(SLOT_TDC, line), 1);
    close_logical_file(SLOT_TDC, 0);
    write_file("b.tdc", "other\n");
    ASSERT_EQ(open_logical_file("b", SLOT_TDC), 1);
    ASSERT_EQ(read_logical_line(SLOT_TDC, line), 1);
    EXPECT_EQ(line, "other");
    EXPECT_EQ(read_logical_line(SLOT_TDC, line), 0);
}

// Emptied in place, a value file keeps its name and takes new lines from its start, whether
// its lines had reached the file or were still pending.
TEST_F(OutputBufferTest, EmptiedFileStartsAgainUnderItsName) {
    EXPECT_EQ(empty_logical_file(SLOT_VIO1), 0);
    ASSERT_EQ(open_logical_file("", SLOT_VIO1), 1);
    const std::string name = logical_file_name(SLOT_VIO1);
    std::string line;
    for (bool flushed : {true, false}) {
        write_logical_line(SLOT_VIO1, "1 a");
        write_logical_line(SLOT_VIO1, "2 b");
        if (flushed) {
            ASSERT_EQ(rewind_logical_file(SLOT_VIO1), 1);
            ASSERT_EQ(read_logical_line(SLOT_VIO1, line), 1);
            write_logical_line(SLOT_VIO1, "3 pending");
        }
        ASSERT_EQ(empty_logical_file(SLOT_VIO1), 1);
        EXPECT_EQ(logical_file_name(SLOT_VIO1), name);
        EXPECT_EQ(read_file(name), "") << flushed;
        EXPECT_EQ(read_logical_line(SLOT_VIO1, line), 0) << flushed;
        write_logical_line(SLOT_VIO1, "4 c");
        ASSERT_EQ(rewind_logical_file(SLOT_VIO1), 1);
        ASSERT_EQ(read_logical_line(SLOT_VIO1, line), 1);
        EXPECT_EQ(line, "4 c") << flushed;
        EXPECT_EQ(read_logical_line(SLOT_VIO1, line), 0) << flushed;
        ASSERT_EQ(empty_logical_file(SLOT_VIO1), 1);
    }
    close_logical_file(SLOT_VIO1, 1);
    EXPECT_FALSE(file_exists(name));
}

}  // namespace
}  // namespace vorne
