/*
 * Exercises the slot-based file layer against real files in a scratch directory: logical lines
 * read with comments, record codes and continuations resolved, buffered output, file naming,
 * temporary files, and failures. A typical test opens a slot, writes or reads through it, rewinds
 * or closes it, and then compares the raw bytes on disk with text built alongside, so that CR LF
 * ends and buffer boundaries are checked too. Slots keep their state between calls, and an open
 * slot refuses a second opening, which is why loops over cases start a new run or close the slot
 * first. Calls expected to end the run go through run_captured, which hands back whether it ended,
 * its status and its error text.
 */
#include "files/environment.h"
#include "files/logical_files.h"
#include "messages/reporter.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <tuple>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vorne {
namespace {

using testing::EnvVar;
using testing::Outcome;
using testing::ScratchDir;
using testing::file_exists;
using testing::read_file;
using testing::run_captured;
using testing::write_file;

// The members are constructed before SetUp runs, so both variables already have their starting
// state when the suffixes are computed.
class LogicalFilesTest : public ::testing::Test {
protected:
    void SetUp() override { compute_file_suffixes(); }
    // A new run, its suffixes computed.
    void new_run() {
        // The restart must leave the slots closed: callers open the same slot again right
        // afterwards and expect 1, which an open slot would not return. The suffixes belong to the
        // run and are computed again after it.
        run_.restart();
        compute_file_suffixes();
    }

    // Reads up to the first 0 result. The failed read must also leave the string empty, so a
    // caller can't mistake the previous line for a new one.
    std::vector<std::string> read_all(int slot) {
        std::vector<std::string> lines;
        std::string line;
        while (read_logical_line(slot, line)) lines.push_back(line);
        EXPECT_TRUE(line.empty());
        return lines;
    }

    ScratchDir scratch;
    // Without TEMP the temporary names carry no directory, which is the form
    // coming_temporary_names builds.
    EnvVar temp{"TEMP", nullptr};
    EnvVar option_ro{"VORNE_OPTION_RO", nullptr};
    testing::TestRun run_;  // after scratch: its files close before the directory goes
};

// One input file and the logical lines it must give. The slot matters because record codes are
// passed over on the trace but are ordinary text on the description.
struct ReadCase {
    const char* what;
    int slot;
    std::string content;
    std::vector<std::string> lines;
};

// A continuation loses its "&" and joins the line before it, even across comments. With no line
// before it, it stands as a line itself and keeps the "&": "&x", "&y" gives "&xy". On the
// description "TM 12:00" is a line like any other, so the "&b" after it joins that line and not
// "V1 a".
TEST_F(LogicalFilesTest, ReadsLogicalLines) {
    const ReadCase cases[] = {
        {"continuations", SLOT_TDC, "V1 abc\n&def\n&ghi\nV2 x\n", {"V1 abcdefghi", "V2 x"}},
        {"leading comments", SLOT_TDC, "*c1\n*c2\nV1 a\n", {"V1 a"}},
        {"comment after a line", SLOT_TDC, "V1 a\n*c\nV2 b\n", {"V1 a", "V2 b"}},
        {"comment among continuations", SLOT_TDC, "V1 a\n* note\n&b\n*\n&c\nV2\n", {"V1 abc", "V2"}},
        {"record code on the trace", SLOT_RIO, "V1 a\nTM 12:00\n&b\n", {"V1 ab"}},
        {"record code first on the trace", SLOT_RIO, "DB x\nUS y\nV1 a\n", {"V1 a"}},
        {"record code on the description", SLOT_TDC, "V1 a\nTM 12:00\n&b\n", {"V1 a", "TM 12:00b"}},
        {"not a record code", SLOT_RIO, "TZ 1\nT1\n", {"TZ 1", "T1"}},
        {"final line without line end", SLOT_RIO, "V1 a\nV2 b", {"V1 a", "V2 b"}},
        {"empty lines", SLOT_TDC, "V1 a\n\nV2\n\n", {"V1 a", "", "V2", ""}},
        {"CR LF", SLOT_RIO, "V1 a\r\n&b\r\n\r\nV2\r\n", {"V1 ab", "", "V2"}},
        {"continuation first", SLOT_TDC, "&x\n&y\nV1\n", {"&xy", "V1"}},
        {"empty file", SLOT_TDC, "", {}},
        {"only comments", SLOT_TDC, "*a\n*b", {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case leaves its slot open, and opening it again would return 0.
        new_run();
        write_file(c.slot == SLOT_TDC ? "t.tdc" : "t.rio", c.content);
        ASSERT_EQ(open_logical_file("t", c.slot), 1);
        EXPECT_EQ(read_all(c.slot), c.lines);
    }
}

TEST_F(LogicalFilesTest, CutsOverlongLinesAndPassesOverTheirRest) {
    // Exactly at the limit and followed by CR LF: the line end doesn't count towards kLineMax, so
    // nothing may be cut.
    const std::string exact(kLineMax, 'e');
    const std::string over = "V1" + std::string(40000, 'o');
    // The rest of the overlong line has to be skipped up to its line end. Otherwise the leftover
    // "o" characters would appear as further lines and the count of four would be wrong.
    write_file("t.tdc", exact + "\r\nV2\n" + over + "\n&" + std::string(30000, 'c') + "\nV3");
    ASSERT_EQ(open_logical_file("t", SLOT_TDC), 1);
    const std::vector<std::string> lines = read_all(SLOT_TDC);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], exact);
    EXPECT_EQ(lines[1], "V2");
    EXPECT_EQ(lines[2], over.substr(0, kLineMax));  // its continuation has no room left
    EXPECT_EQ(lines[3], "V3");

    // A logical line made long by its continuations is cut as well.
    new_run();
    // The joined text would be 3 + 20000 + 20000 = 40003 characters. The first part fits below the
    // limit, so the cut falls among the "b" characters, and the next line must still start cleanly
    // at "V2".
    write_file("t.rio", "V1 " + std::string(20000, 'a') + "\n&" + std::string(20000, 'b') + "\nV2\n");
    ASSERT_EQ(open_logical_file("t", SLOT_RIO), 1);
    const std::vector<std::string> joined = read_all(SLOT_RIO);
    ASSERT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined[0].size(), kLineMax);
    EXPECT_EQ(joined[0].back(), 'b');
    EXPECT_EQ(joined[1], "V2");
}

// Several megabytes, so that lines and continuations straddle every refill of the reader.
TEST_F(LogicalFilesTest, ReadsLargeFilesAcrossBufferRefills) {
    std::string content;
    std::vector<std::string> expected;
    for (int i = 0; i < 60000; ++i) {
        // Lengths run through 0 to 156 and line ends alternate in kind, so the position of a line
        // end relative to a buffer boundary keeps shifting.
        std::string line = "V" + std::to_string(i) + " " + std::string(i % 157, static_cast<char>('a' + i % 26));
        content += line + (i % 3 ? "\n" : "\r\n");
        // Every seventh line is continued across a comment and a record code. For i = 7 the line
        // "V7 hhhhhhh" is followed by "&zzzzzzz#7", so the expected line is "V7 hhhhhhhzzzzzzz#7".
        if (i % 7 == 0) {
            const std::string more = std::string(i % 61, 'z') + "#" + std::to_string(i);
            content += "*comment " + std::to_string(i) + "\nTM x\n&" + more + "\n";
            line += more;
        }
        expected.push_back(line);
    }
    write_file("big.rio", content);
    ASSERT_EQ(open_logical_file("big", SLOT_RIO), 1);
    EXPECT_EQ(read_all(SLOT_RIO), expected);
    // The second pass reads the same lines again, also after a rewind in the middle of the
    // file, while the bytes after the buffer are being read ahead.
    ASSERT_EQ(rewind_logical_file(SLOT_RIO), 1);
    std::string line;
    // After 20000 reads the last line is the one at index 19999. The rewind that follows must
    // discard what was buffered or read ahead from that position.
    for (int i = 0; i < 20000; ++i) ASSERT_EQ(read_logical_line(SLOT_RIO, line), 1);
    EXPECT_EQ(line, expected[19999]);
    ASSERT_EQ(rewind_logical_file(SLOT_RIO), 1);
    EXPECT_EQ(read_all(SLOT_RIO), expected);
}

// A view must survive the look-ahead and a peek, both of which may refill the buffer, also
// while the rest of a line far longer than the limit is passed over.
TEST_F(LogicalFilesTest, ViewsStayIntactUntilTheNextRead) {
    std::string content;
    std::vector<std::string> expected;
    for (int i = 0; i < 3000; ++i) {
        // Three sizes are mixed: 510000 for i = 7, 507 and so on, far past the limit; just over
        // the limit for the line right after each of those and for i = 3, 53 and so on; otherwise
        // 30 to 1026. The lines after a huge one show whether skipping its rest stopped at the
        // right place.
        const std::size_t size = i % 500 == 7 ? 510000 : i % 50 == 3 || i % 500 == 8 ? kLineMax + 1 : 30 + i % 997;
        const std::string line = "V" + std::to_string(i) + " " + std::string(size, static_cast<char>('a' + i % 26));
        content += line + "\n";
        expected.push_back(line.substr(0, kLineMax));
        // A continuation is added only where the line still has room. For i = 253 the line is
        // already over the limit and cut, so the model drops its "&253"; for i = 11 it appends
        // "11".
        if (i % 11 == 0) {
            content += "&" + std::to_string(i) + "\n";
            if (expected.back().size() < kLineMax) expected.back() += std::to_string(i);
            expected.back().resize(std::min(expected.back().size(), kLineMax));
        }
    }
    write_file("v.rio", content);
    ASSERT_EQ(open_logical_file("v", SLOT_RIO), 1);
    std::string_view view;
    for (const std::string& line : expected) {
        ASSERT_EQ(read_logical_view(SLOT_RIO, view), 1);
        // The peek comes between taking the view and comparing it on purpose: it makes the reader
        // look at the next line, and the view must still show the old text afterwards.
        peek_logical_char(SLOT_RIO);
        ASSERT_EQ(view, line);
    }
    EXPECT_EQ(read_logical_view(SLOT_RIO, view), 0);
    EXPECT_TRUE(view.empty());
}

// Random mixes of every kind of physical line, of lengths on both sides of every step the
// reader takes, against a plain model of the logical lines: a line not passed over, joined
// with the continuations that follow it across the comments and record codes between them.
// Lines of a few characters also go past the line ends a buffer knows of in advance.
TEST_F(LogicalFilesTest, RandomMixesReadAsTheModelSays) {
    // The model stores the line without any ending, so the reader must strip both CRs of "\r\r\n",
    // not just one.
    const char* const endings[] = {"\n", "\r\n", "\r\r\n"};
    // The fixed seed gives the same mix in each run, so a failure can be repeated.
    std::mt19937 random(5);
    // Each tuple holds the slot, the exclusive upper bound of the text length and the number of
    // physical lines. The third mix has texts of 0 to 2 characters and so packs many line ends
    // into one buffer.
    for (const auto& [slot, longest, count] : {std::tuple{SLOT_RIO, 40, 80000}, std::tuple{SLOT_TDC, 40, 80000},
                                              std::tuple{SLOT_RIO, 3, 400000}}) {
        SCOPED_TRACE(slot);
        const bool skips_codes = slot == SLOT_RIO;
        std::string content;
        std::vector<std::string> expected;
        bool joinable = false;  // a line is open to continuations
        for (int i = 0; i < count; ++i) {
            const std::string text(random() % longest, static_cast<char>('a' + i % 26));
            std::string line;
            switch (random() % 8) {
            case 0: line = "&" + text; break;
            case 1: line = "*" + text; break;
            case 2: line = "TM " + text; break;  // a record code
            case 3: line = "TZ " + text; break;  // not one
            case 4: line = ""; break;
            default: line = "V" + std::to_string(i) + " " + text; break;
            }
            content += line + endings[random() % 3];
            // Passed-over lines leave joinable as it is, so a later "&" still joins the line
            // before them. Reading line[0] of an empty string is defined and gives the null
            // character.
            if (line[0] == '*' || (skips_codes && line.rfind("TM", 0) == 0)) continue;
            if (!line.empty() && line[0] == '&' && joinable) {
                expected.back() += line.substr(1);
                continue;
            }
            // This also takes empty lines, which are open to continuations as well, and a "&" line
            // that comes before any other line and therefore keeps its "&".
            expected.push_back(line);
            joinable = true;
        }
        new_run();
        write_file(slot == SLOT_RIO ? "m.rio" : "m.tdc", content);
        ASSERT_EQ(open_logical_file("m", slot), 1);
        std::string_view view;
        std::string copy;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // Views and copies are read in turn from the same slot, so both calls must move the
            // same reading position.
            if (i % 2) {
                ASSERT_EQ(read_logical_view(slot, view), 1);
                ASSERT_EQ(view, expected[i]) << i;
            } else {
                ASSERT_EQ(read_logical_line(slot, copy), 1);
                ASSERT_EQ(copy, expected[i]) << i;
            }
        }
        EXPECT_EQ(read_logical_view(slot, view), 0);
    }
}

// The peek gives the first character of the next logical line, past comments, and 0 at the end or
// on a closed slot. Two peeks in a row give the same answer, and the read after them still joins
// "&b" across the record code into "V1 ab".
TEST_F(LogicalFilesTest, PeekShowsTheNextLogicalLineWithoutTakingIt) {
    write_file("t.rio", "*c\nV1 a\nDB z\n&b\n*d\nX\n");
    ASSERT_EQ(open_logical_file("t", SLOT_RIO), 1);
    std::string line;
    EXPECT_EQ(peek_logical_char(SLOT_RIO), 'V');
    EXPECT_EQ(peek_logical_char(SLOT_RIO), 'V');
    ASSERT_EQ(read_logical_line(SLOT_RIO, line), 1);
    EXPECT_EQ(line, "V1 ab");
    EXPECT_EQ(peek_logical_char(SLOT_RIO), 'X');
    ASSERT_EQ(read_logical_line(SLOT_RIO, line), 1);
    EXPECT_EQ(line, "X");
    EXPECT_EQ(peek_logical_char(SLOT_RIO), 0);
    EXPECT_EQ(read_logical_line(SLOT_RIO, line), 0);

    // Rewinding drops the look-ahead and starts again.
    ASSERT_EQ(rewind_logical_file(SLOT_RIO), 1);
    EXPECT_EQ(peek_logical_char(SLOT_RIO), 'V');
    EXPECT_EQ(peek_logical_char(SLOT_TDC), 0);  // not open
    EXPECT_EQ(rewind_logical_file(SLOT_TDC), 0);
}

// A long line is split into physical lines of at most 132 characters, the "&" of a continuation
// included, so each continuation carries at most 131 characters of text. Reading joins them again
// without a trace of the split.
TEST_F(LogicalFilesTest, LongLinesOfTheRepeatFileReadBackWhole) {
    ASSERT_EQ(open_logical_file("", SLOT_TDC_TMP), 1);
    const std::string name = logical_file_name(SLOT_TDC_TMP);
    std::string text300;
    // Ninety different characters in sequence make a lost, doubled or misplaced character at a cut
    // visible. A "&" occurs in the text too and must not be taken for a continuation mark.
    for (int i = 0; i < 300; ++i) text300 += static_cast<char>('!' + i % 90);
    write_long_logical_line(text300);
    // On disk: 132, "&" + 131, "&" + 37.
    ASSERT_EQ(rewind_logical_file(SLOT_TDC_TMP), 1);
    EXPECT_EQ(read_file(name), text300.substr(0, 132) + "\r\n&" + text300.substr(132, 131) + "\r\n&" +
                                   text300.substr(263) + "\r\n");
    std::string line;
    ASSERT_EQ(read_logical_line(SLOT_TDC_TMP, line), 1);
    EXPECT_EQ(line, text300);
    // A second argument of 1 deletes the file at the close, while 0 keeps it.
    close_logical_file(SLOT_TDC_TMP, 1);
    EXPECT_FALSE(file_exists(name));

    // The sizes lie around the points where another physical line is needed: 132 characters fill
    // the first line, 132 + 131 = 263 fill two, and 133 and 264 go one character beyond.
    for (std::size_t size : {0u, 1u, 131u, 132u, 133u, 262u, 263u, 264u, 1000u}) {
        SCOPED_TRACE(size);
        new_run();
        ASSERT_EQ(open_logical_file("", SLOT_TDC_TMP), 1);
        // Sizes above 300 are filled up with "q": 1000 gives the 300 characters followed by 700
        // more.
        const std::string text = text300.substr(0, size) + std::string(size > 300 ? size - 300 : 0, 'q');
        write_long_logical_line(text);
        // A separate line after the long one shows that the split ends where it should and that
        // the next line isn't joined to it.
        write_logical_line(SLOT_TDC_TMP, "#EOF");
        rewind_logical_file(SLOT_TDC_TMP);
        std::size_t count = 0;
        const std::string disk = read_file(logical_file_name(SLOT_TDC_TMP));
        // Walks through the raw file by its CR LF ends. Apart from the first line and "#EOF", each
        // physical line must start with "&", or reading would not join it.
        for (std::size_t start = 0; start < disk.size();) {
            const std::size_t end = disk.find("\r\n", start);
            ASSERT_NE(end, std::string::npos);
            EXPECT_LE(end - start, 132u);
            if (count > 0 && disk.compare(start, 4, "#EOF") != 0) {
                EXPECT_EQ(disk[start], '&');
            }
            start = end + 2;
            ++count;
        }
        ASSERT_EQ(read_logical_line(SLOT_TDC_TMP, line), 1);
        EXPECT_EQ(line, text);
        ASSERT_EQ(read_logical_line(SLOT_TDC_TMP, line), 1);
        EXPECT_EQ(line, "#EOF");
        close_logical_file(SLOT_TDC_TMP, 1);
    }
}

// Reading and writing keep separate positions in a value file. After the first line is read and a
// new one is written, the next read continues with "7 b", and the new line turns up behind it
// after a rewind.
TEST_F(LogicalFilesTest, ValueFileTakesNewEntriesAfterReading) {
    ASSERT_EQ(open_logical_file("ignored", SLOT_VIO1), 1);
    write_logical_line(SLOT_VIO1, "3 a");
    write_logical_line(SLOT_VIO1, "7 b");
    ASSERT_EQ(rewind_logical_file(SLOT_VIO1), 1);
    std::string line;
    ASSERT_EQ(read_logical_line(SLOT_VIO1, line), 1);
    EXPECT_EQ(line, "3 a");
    write_logical_line(SLOT_VIO1, "9 c");  // goes to the end, overwriting nothing
    ASSERT_EQ(read_logical_line(SLOT_VIO1, line), 1);
    EXPECT_EQ(line, "7 b");
    ASSERT_EQ(rewind_logical_file(SLOT_VIO1), 1);
    std::vector<std::string> expected = {"3 a", "7 b", "9 c"};
    EXPECT_EQ(read_all(SLOT_VIO1), expected);
}

// One given name with the two names derived from it, that of the report and that of the result
// file, with or without the option variable.
struct NameCase {
    const char* ro_file;
    bool option_ro;
    const char* ro;
    const char* rod;
};

// A name with an ending of its own is the result file, and the report adds ".ro" to it: "out.txt"
// gives "out.txt.ro". "res.ro" is taken as the report only with the option; without it the name
// counts as a result file and the report becomes "res.ro.ro". A final dot is no ending, dots
// before a "/" or "\" don't count, and a name that consists only of ".rod" or ".ro" isn't
// shortened.
TEST_F(LogicalFilesTest, NamesTheReportAndTheResultFile) {
    const NameCase cases[] = {
        {"res.rod", true, "res.ro", "res.rod"},
        {"res.rod", false, "res.ro", "res.rod"},
        {"res", true, "res.ro", "res.rod"},
        {"res", false, "res.ro", "res.rod"},
        {"res.ro", true, "res.ro", "res.rod"},
        {"res.ro", false, "res.ro.ro", "res.ro"},
        {"out.txt", true, "out.txt.ro", "out.txt"},
        {"out.txt", false, "out.txt.ro", "out.txt"},
        {"report", false, "report.ro", "report.rod"},
        {"report.", false, "report..ro", "report..rod"},
        {"a.b/report", false, "a.b/report.ro", "a.b/report.rod"},
        {"a.b\\report", false, "a.b\\report.ro", "a.b\\report.rod"},
        {"a.b/report.", false, "a.b/report..ro", "a.b/report..rod"},
        {".rod", true, ".rod.ro", ".rod"},
        {".ro", true, ".ro.ro", ".ro"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string(c.ro_file) + (c.option_ro ? " with VORNE_OPTION_RO" : ""));
        EnvVar option("VORNE_OPTION_RO", c.option_ro ? "" : nullptr);
        EXPECT_EQ(ro_file_name(c.ro_file), c.ro);
        EXPECT_EQ(rod_file_name(c.ro_file), c.rod);
    }
}

// The suffix is added after the whole name, so the dot in "a.b" stays. Overlong values are cut:
// "xyz1" becomes "xyz" for the description, while "abc" becomes "ab" for the second trace.
TEST_F(LogicalFilesTest, NamesFollowTheSuffixVariables) {
    EnvVar tdc("VORNETDC", "xyz1");
    EnvVar rio2("VORNERIO2", "abc");
    EnvVar rod("VORNEROD", "res");
    // SetUp computed the suffixes before these variables were set, so they have to be computed
    // again.
    compute_file_suffixes();
    write_file("a.b.xyz", "V1\n");
    write_file("a.b.ab", "V1\n");
    EXPECT_EQ(open_logical_file("a.b", SLOT_TDC), 1);
    EXPECT_EQ(open_logical_file("a.b", SLOT_RIO2), 1);
    EXPECT_EQ(open_logical_file("out", SLOT_ROD), 1);
    EXPECT_EQ(logical_file_name(SLOT_TDC), "a.b.xyz");
    EXPECT_EQ(logical_file_name(SLOT_RIO2), "a.b.ab");
    EXPECT_EQ(logical_file_name(SLOT_ROD), "out.res");
}

// A page break is a form feed on a line of its own, an empty line is a bare CR LF, and bytes above
// 127 go out unchanged.
TEST_F(LogicalFilesTest, EveryWrittenLineEndsWithCrLf) {
    ASSERT_EQ(open_logical_file("res", SLOT_ROD), 1);
    write_logical_line(SLOT_ROD, "NT first");
    write_logical_line(SLOT_ROD, "");
    write_page_break(SLOT_ROD);
    write_logical_line(SLOT_ROD, "\xe9t\xe9");
    close_logical_file(SLOT_ROD, 0);
    EXPECT_EQ(read_file("res.rod"), "NT first\r\n\r\n\f\r\n\xe9t\xe9\r\n");

    // Files written outside the slots follow the same line end rule.
    std::FILE* plain = open_file_for_writing("plain.txt");
    ASSERT_NE(plain, nullptr);
    write_line("plain.txt", plain, "one");
    write_line("plain.txt", plain, "two");
    close_file("plain.txt", plain, 0);
    EXPECT_EQ(read_file("plain.txt"), "one\r\ntwo\r\n");
}

// The report and the result file are written behind the run, a buffer at a time: lines of
// both, one longer than a whole buffer among them, come out whole and in order.
TEST_F(LogicalFilesTest, ReportsWrittenInTheBackgroundComeOutWhole) {
    // With the variable set, "res.ro" names the pair "res.ro" and "res.rod". Without it the same
    // name would give "res.ro.ro" and "res.ro", and the comparisons below would look at the wrong
    // files.
    setenv("VORNE_OPTION_RO", "1", 1);
    ASSERT_EQ(open_logical_file("res.ro", SLOT_RO), 1);
    ASSERT_EQ(open_logical_file("res.ro", SLOT_ROD), 1);
    std::string ro;
    std::string rod;
    for (int i = 0; i < 40000; ++i) {
        const std::string line = "L" + std::to_string(i) + std::string(i % 97, static_cast<char>('a' + i % 26));
        write_logical_line(SLOT_RO, line);
        ro += line + "\r\n";
        if (i % 3 == 0) {
            // The pieces are written as one line with a single line end, and an empty last piece
            // adds nothing.
            write_logical_line(SLOT_ROD, "NT ", line, "");
            rod += "NT " + line + "\r\n";
        }
        if (i == 25000) {
            const std::string long_line(700000, 'x');
            write_logical_line(SLOT_RO, long_line);
            ro += long_line + "\r\n";
        }
    }
    // Both slots are closed before the files are read, because lines may still wait in a buffer
    // until then.
    close_logical_file(SLOT_RO, 0);
    close_logical_file(SLOT_ROD, 0);
    EXPECT_EQ(read_file("res.ro"), ro);
    EXPECT_EQ(read_file("res.rod"), rod);
}

// A write that fails in the background is reported when it is known: at the next buffer as a
// failed write, and at the close for the last buffer, written at the close.
TEST_F(LogicalFilesTest, FailedBackgroundWritesAreFatal) {
    // Every write to /dev/full fails for lack of space on Linux, while opening it succeeds. The
    // link gives it a name the slot can open as a result file.
    ASSERT_EQ(::symlink("/dev/full", "full.rod"), 0);
    Outcome outcome = run_captured([] {
        ASSERT_EQ(open_logical_file("full.rod", SLOT_ROD), 1);
        // Each line takes 62 bytes with its line end, 6.2 million bytes in all, so buffers keep
        // coming after the first failure and the run ends in this loop with a write failure.
        for (int i = 0; i < 100000; ++i) write_logical_line(SLOT_ROD, std::string(60, 'r'));
        close_logical_file(SLOT_ROD, 0);
    });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, 7);
    EXPECT_NE(outcome.err.find("Korvex-F-IMPECRFIC,"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("full.rod\n"), std::string::npos) << outcome.err;
    // The file layer's fatal report closes nothing, so the slot must be freed before it can be
    // opened again.
    new_run();

    // Less than a buffer: nothing is written before the close.
    outcome = run_captured([] {
        ASSERT_EQ(open_logical_file("full.rod", SLOT_ROD), 1);
        write_logical_line(SLOT_ROD, "NT short");
        close_logical_file(SLOT_ROD, 0);
    });
    EXPECT_EQ(outcome.status, 7);
    EXPECT_NE(outcome.err.find("Korvex-F-IMPFERFIC,"), std::string::npos) << outcome.err;
    new_run();

    // One buffer handed over, then the close: the failure of that buffer is a failed write.
    outcome = run_captured([] {
        ASSERT_EQ(open_logical_file("full.rod", SLOT_ROD), 1);
        for (int i = 0; i < 10000; ++i) write_logical_line(SLOT_ROD, std::string(60, 'r'));
        close_logical_file(SLOT_ROD, 0);
    });
    EXPECT_EQ(outcome.status, 7);
    EXPECT_NE(outcome.err.find("Korvex-F-IMPECRFIC,"), std::string::npos) << outcome.err;
    // One failure gives one report: a failed write found at the close must not be reported as a
    // failed close as well.
    EXPECT_EQ(outcome.err.find("IMPFERFIC"), std::string::npos) << outcome.err;
}

// A second opening of an open slot returns 0 and changes neither its name nor its reading
// position. The open state is checked first: "other.tdc" doesn't exist, and a missing description
// would otherwise end the run.
TEST_F(LogicalFilesTest, OpenSlotStaysUntouchedAndClosedSlotTakesNothing) {
    write_file("t.tdc", "V1\nV2\nV3\n");
    ASSERT_EQ(open_logical_file("t", SLOT_TDC), 1);
    std::string line;
    ASSERT_EQ(read_logical_line(SLOT_TDC, line), 1);
    EXPECT_EQ(open_logical_file("other", SLOT_TDC), 0);
    EXPECT_EQ(logical_file_name(SLOT_TDC), "t.tdc");
    ASSERT_EQ(read_logical_line(SLOT_TDC, line), 1);
    EXPECT_EQ(line, "V2");
    close_logical_file(SLOT_TDC, 0);
    EXPECT_FALSE(logical_file_is_open(SLOT_TDC));
    EXPECT_EQ(read_logical_line(SLOT_TDC, line), 0);
    EXPECT_EQ(open_logical_file("t", SLOT_TDC), 1);  // again after a close
    ASSERT_EQ(read_logical_line(SLOT_TDC, line), 1);
    EXPECT_EQ(line, "V1");
    EXPECT_TRUE(file_exists("t.tdc"));

    // Writes and closes on closed slots, and on slot numbers out of range such as 42 and -1, do
    // nothing: no report, no end of the run and no file.
    const Outcome outcome = run_captured([] {
        write_logical_line(SLOT_RO, "lost");
        write_page_break(SLOT_ROD);
        write_long_logical_line("lost");
        close_logical_file(SLOT_RO, 1);
        close_logical_file(42, 1);
        write_logical_line(-1, "lost");
    });
    EXPECT_FALSE(outcome.ended);
    EXPECT_EQ(outcome.err, "");
    EXPECT_FALSE(file_exists("t.ro"));
}

// Expected outcome of a failing open. When reported is true the run ends with a message that
// closes with full_name; otherwise the open returns 0 in silence and full_name isn't used.
struct OpenFailure {
    const char* what;
    int slot;
    std::string name;
    bool reported;
    std::string full_name;
};

// Only the traces may be absent: a missing one gives 0, as does a trace name that is too long. A
// description that can't be read, or an output that can't be created, ends the run with status 7.
TEST_F(LogicalFilesTest, OpenFailures) {
    ::mkdir("dir.tdc", 0700);
    const std::string long_root(1000, 'r');
    // A file exists under the first 200 characters of the long name, so an open that shortened the
    // name to that length would succeed and fail the case.
    write_file(long_root.substr(0, 200) + ".rio", "");
    const OpenFailure cases[] = {
        {"missing description", SLOT_TDC, "t", true, "t.tdc"},
        {"UTF-8 name printed as it is", SLOT_TDC, "\xc3\xa9t\xc3\xa9", true, "\xc3\xa9t\xc3\xa9.tdc"},
        {"description is a directory", SLOT_TDC, "dir", true, "dir.tdc"},
        {"missing trace", SLOT_RIO, "t", false, ""},
        {"missing second trace", SLOT_RIO2, "t", false, ""},
        {"name over 999 characters", SLOT_RIO, long_root, false, ""},
        {"report in a missing directory", SLOT_RO, "no/such/res", true, "no/such/res.ro"},
        {"result file in a missing directory", SLOT_ROD, "no/res", true, "no/res.rod"},
    };
    for (const OpenFailure& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at -1 so that a returned 0 can be told from a call that never returned.
        int result = -1;
        const Outcome outcome = run_captured([&] { result = open_logical_file(c.name, c.slot); });
        EXPECT_FALSE(logical_file_is_open(c.slot));
        if (c.reported) {
            EXPECT_TRUE(outcome.ended);
            EXPECT_EQ(outcome.status, 7);
            EXPECT_NE(outcome.err.find("Korvex-F-IMPOUVFIC,"), std::string::npos) << outcome.err;
            EXPECT_NE(outcome.err.find(c.full_name + "\n"), std::string::npos) << outcome.err;
        } else {
            EXPECT_FALSE(outcome.ended);
            EXPECT_EQ(result, 0);
            EXPECT_EQ(outcome.err, "");
        }
    }
}

// The names the temporary slot would take now and in the next second.
std::vector<std::string> coming_temporary_names(const char* ending) {
    std::vector<std::string> names;
    const long now = static_cast<long>(std::time(nullptr));
    for (long t : {now, now + 1}) {
        char stem[64];
        std::snprintf(stem, sizeof stem, "vn%lx_%lx", t % 43200, static_cast<long>(::getpid()));
        names.push_back(std::string(stem) + ending);
    }
    return names;
}

TEST_F(LogicalFilesTest, TemporaryFilesAreCreatedExclusivelyForTheOwner) {
    ASSERT_EQ(open_logical_file("", SLOT_VIO2), 1);
    struct stat info;
    ASSERT_EQ(::stat(logical_file_name(SLOT_VIO2).c_str(), &info), 0);
    // Only the owner may read and write the file; the mask drops the file type bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    close_logical_file(SLOT_VIO2, 1);

    write_file("victim", "keep");
    // The name is already taken, either by an ordinary file or by a symbolic link that leads to
    // another file.
    struct Taken {
        const char* what;
        int slot;
        const char* ending;
        bool link;
    } cases[] = {
        {"existing repeat file", SLOT_TDC_TMP, "tmp", false},
        {"symbolic link as first value file", SLOT_VIO1, ".vi1", true},
        {"symbolic link as second value file", SLOT_VIO2, ".vi2", true},
    };
    for (const Taken& c : cases) {
        SCOPED_TRACE(c.what);
        // Both names are occupied because the clock may move to the next second before the slot is
        // opened.
        const std::vector<std::string> names = coming_temporary_names(c.ending);
        for (const std::string& name : names) {
            if (c.link) ASSERT_EQ(::symlink("victim", name.c_str()), 0);
            else write_file(name, "old");
        }
        // The opening must fail instead of reusing the file or following the link. Even then the
        // slot reports the name it tried, which the message has to contain.
        const Outcome outcome = run_captured([&] { open_logical_file("", c.slot); });
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.status, 7);
        EXPECT_NE(outcome.err.find("IMPOUVFIC"), std::string::npos);
        EXPECT_NE(outcome.err.find(logical_file_name(c.slot) + "\n"), std::string::npos) << outcome.err;
        // Had the link been followed, this file would have been emptied or overwritten.
        EXPECT_EQ(read_file("victim"), "keep");
        for (const std::string& name : names) {
            if (!c.link) {
                EXPECT_EQ(read_file(name), "old");
            }
            ::unlink(name.c_str());
        }
    }
}

// TEMP puts a directory in front of the stem, and the repeat file and the value file both get
// names built on it.
TEST_F(LogicalFilesTest, TemporaryStemGoesToTemp) {
    ::mkdir("tmpdir", 0700);
    EnvVar temp_dir("TEMP", "tmpdir");
    ASSERT_EQ(open_logical_file("", SLOT_TDC_TMP), 1);
    ASSERT_EQ(open_logical_file("", SLOT_VIO1), 1);
    const std::string stem = temporary_stem();
    EXPECT_EQ(stem.rfind("tmpdir/vn", 0), 0u);
    const std::string repeat = logical_file_name(SLOT_TDC_TMP);
    EXPECT_EQ(repeat.substr(0, 9), "tmpdir/vn");
    EXPECT_EQ(repeat.substr(repeat.size() - 3), "tmp");
    const std::string values = logical_file_name(SLOT_VIO1);
    EXPECT_EQ(values.substr(values.size() - 4), ".vi1");
    EXPECT_TRUE(file_exists(repeat));
    EXPECT_TRUE(file_exists(values));
}

TEST_F(LogicalFilesTest, CloseAllKeepsInputsAndResultDeletesTheRest) {
    EnvVar option("VORNE_OPTION_RO", "");
    write_file("t.tdc", "V1\n");
    write_file("t.rio", "V1\n");
    write_file("t.ri2", "V1\n");
    // Slots 0 to 2 are the inputs and need existing files; the higher ones create theirs.
    for (int slot = SLOT_TDC; slot <= SLOT_ROD; ++slot) ASSERT_EQ(open_logical_file(slot <= 2 ? "t" : "res", slot), 1);
    std::vector<std::string> names;
    for (int slot = SLOT_TDC; slot <= SLOT_ROD; ++slot) names.push_back(logical_file_name(slot));
    write_logical_line(SLOT_ROD, "MN x");
    close_all_logical_files();
    // Indexed by slot, like names, which relies on SLOT_TDC being 0. Slots 3 to 6, the temporary
    // files and the report, are deleted, while the inputs and the result file in slot 7 stay.
    const bool kept[] = {true, true, true, false, false, false, false, true};
    for (int slot = SLOT_TDC; slot <= SLOT_ROD; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_FALSE(logical_file_is_open(slot));
        EXPECT_EQ(file_exists(names[slot]), kept[slot]);
    }
    EXPECT_EQ(read_file("res.rod"), "MN x\r\n");
}

// Whoever ends the run, no temporary file outlives it: the generator's fatal report closes
// everything first (the report deleted, the result file kept); the file layer's own reports
// close nothing, and the exit cleanup still deletes the temporary files.
TEST_F(LogicalFilesTest, FatalReportsLeaveNoTemporaryFile) {
    EnvVar option("VORNE_OPTION_RO", "");
    // The two ways to end a run differ only in what happens to the report: msg_fatal deletes it,
    // while msg_report leaves it in place with its pending line written out.
    for (bool generator : {true, false}) {
        SCOPED_TRACE(generator ? "generator entry point" : "library entry point");
        std::vector<std::string> temporaries;
        for (int slot : {SLOT_TDC_TMP, SLOT_RO, SLOT_VIO1, SLOT_VIO2, SLOT_ROD}) {
            ASSERT_EQ(open_logical_file("res", slot), 1);
            write_logical_line(slot, "line");
            if (slot != SLOT_RO && slot != SLOT_ROD) temporaries.push_back(logical_file_name(slot));
        }
        const Outcome outcome = run_captured([&] {
            if (generator) msg_fatal("ERRINTERN", std::string_view("stop"));
            else msg_report(MessageSeverity::FATAL, "IMPECRFIC", std::string_view("stop"));
        });
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.status, 7);
        for (const std::string& name : temporaries) EXPECT_FALSE(file_exists(name)) << name;
        EXPECT_EQ(file_exists("res.ro"), !generator);
        if (!generator) {
            EXPECT_EQ(read_file("res.ro"), "line\r\n");
        }
        EXPECT_EQ(read_file("res.rod"), "line\r\n");
        // The slots must be free before the second round opens the same ones.
        new_run();
        ::unlink("res.ro");
        ::unlink("res.rod");
    }
}

TEST_F(LogicalFilesTest, CloseAndWriteFailuresAreFatal) {
    ASSERT_EQ(open_logical_file("res", SLOT_ROD), 1);
    ::unlink("res.rod");
    // The file is already gone, so the deletion asked for with 1 fails. That counts as a failed
    // close, and the slot is closed all the same.
    Outcome outcome = run_captured([] { close_logical_file(SLOT_ROD, 1); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, 7);
    EXPECT_NE(outcome.err.find("Korvex-F-IMPFERFIC,"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("res.rod\n"), std::string::npos) << outcome.err;
    EXPECT_FALSE(logical_file_is_open(SLOT_ROD));

    // A full device: the failure shows when the buffered text reaches it.
    outcome = run_captured([] {
        std::FILE* full = open_file_for_writing("/dev/full");
        write_line("/dev/full", full, std::string(1 << 20, 'x'));
        close_file("/dev/full", full, 0);
    });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, 7);
    // Whether the failure shows at the write or at the close depends on the buffering, so both
    // messages are accepted.
    EXPECT_TRUE(outcome.err.find("IMPECRFIC") != std::string::npos ||
                outcome.err.find("IMPFERFIC") != std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("/dev/full\n"), std::string::npos) << outcome.err;

    outcome = run_captured([] { close_file("gone.txt", open_file_for_writing("gone.txt"), 1); });
    EXPECT_FALSE(outcome.ended);
    EXPECT_FALSE(file_exists("gone.txt"));
    outcome = run_captured([] { open_file_for_writing("no/such/file.txt"); });
    EXPECT_EQ(outcome.status, 7);
    EXPECT_NE(outcome.err.find("IMPOUVFIC"), std::string::npos);
    // Opening for reading gives a null pointer without a report, unlike opening for writing. A
    // directory needs its own check, since fopen can open one for reading on Linux.
    EXPECT_EQ(open_file_for_reading("no/such/file.txt"), nullptr);
    EXPECT_EQ(open_file_for_reading("."), nullptr);
}

// The log is appended to, one line per file the layer creates: the kind padded to three
// characters, a space and the name. The ending decides the kind and its case counts: "f.C" is CPP
// and "f.c" is C, but "f.CPP" has no kind and leaves no line. Neither do "fcpp", which has no dot,
// and "d.c/f", whose dot belongs to the directory.
TEST_F(LogicalFilesTest, StudioLogHasOneLinePerCreatedFile) {
    write_file("studio.log", "earlier\r\n");
    set_studio_log("studio.log");
    EnvVar option("VORNE_OPTION_RO", "");
    ASSERT_EQ(open_logical_file("res", SLOT_RO), 1);
    ASSERT_EQ(open_logical_file("res", SLOT_ROD), 1);
    ASSERT_EQ(open_logical_file("", SLOT_VIO1), 1);  // no kind: nothing
    write_file("t.tdc", "");
    ASSERT_EQ(open_logical_file("t", SLOT_TDC), 1);  // read: nothing
    close_file("x.cpp", open_file_for_writing("x.cpp"), 0);
    const char* names[] = {"f.C", "f.a", "f.c", "f.h", "f.cc", "f.iC", "f.ic", "f.ro", "f.ada", "f.adb",
                           "f.ads", "f.cpp", "f.icc", "f.ddt", "f.mdt", "f.rod", "f.tdc", "f.tsf", "f.xrd",
                           "f.icpp", "f.txt", "fcpp", "f.CPP", "f.RO", "d.c/f"};
    for (const char* name : names) record_in_studio_log(name);
    EXPECT_EQ(read_file("studio.log"),
              "earlier\r\n"
              "RO  res.ro\r\nROD res.rod\r\nCPP x.cpp\r\n"
              "CPP f.C\r\nADA f.a\r\nC   f.c\r\nH   f.h\r\n"
              "CCP f.cc\r\nCCP f.iC\r\nC   f.ic\r\nRO  f.ro\r\n"
              "ADA f.ada\r\nADA f.adb\r\nADA f.ads\r\nCPP f.cpp\r\nCPP f.icc\r\n"
              "DDT f.ddt\r\nMDT f.mdt\r\nROD f.rod\r\nTDC f.tdc\r\nTSF f.tsf\r\nXRD f.xrd\r\n"
              "CPP f.icpp\r\n");

    // The slot has to be closed before it can open another result file below.
    close_logical_file(SLOT_ROD, 0);
    // A log that can't be opened ends the run when the next file is created, and the message names
    // the log, not that file.
    set_studio_log("no/such/studio.log");
    const Outcome outcome = run_captured([] { open_logical_file("other", SLOT_ROD); });
    EXPECT_EQ(outcome.status, 7);
    EXPECT_NE(outcome.err.find("IMPOUVFIC"), std::string::npos);
    EXPECT_NE(outcome.err.find("no/such/studio.log\n"), std::string::npos) << outcome.err;
}

// As with fgets, a limit of 5 gives pieces of at most 4 characters. "abcdefgh" gives "abcd" and
// "efgh", and a line end right after a full piece belongs to it, so no empty piece follows. A CR
// in the middle of a line is ordinary text, as in "e\rla".
TEST_F(LogicalFilesTest, ReadsPhysicalLinesInPieces) {
    write_file("c.txt", "abcdefgh\nabcd\r\nxy\r\n\nlong line\rlast");
    std::FILE* stream = open_file_for_reading("c.txt");
    ASSERT_NE(stream, nullptr);
    std::vector<std::string> pieces;
    std::string piece;
    while (read_physical_line(stream, piece, 5)) pieces.push_back(piece);
    const std::vector<std::string> expected = {"abcd", "efgh", "abcd", "xy", "", "long", " lin", "e\rla", "st"};
    EXPECT_EQ(pieces, expected);
    EXPECT_EQ(piece, "");
    close_file("c.txt", stream, 0);
    EXPECT_EQ(read_physical_line(nullptr, piece, 5), 0);
}

// The buffered output of the slots and the buffers they keep from one opening to the next.
using OutputBufferTest = LogicalFilesTest;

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
            // Pieces are empty in varying places: for i = 10 the code is missing, for i = 35 the
            // separator too, and for i = 3395 the text as well, which must still give a bare line
            // end.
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
        // The room asked for is 9 characters more than the text, but only 4 more are used, so 5
        // stay unused and must not reach the file. At i = 15000 the line fills its room exactly.
        const std::size_t size = i == 15000 ? 600000 : text.size() + 9;
        char* at = begin_line_in_place(SLOT_ROD, size);
        ASSERT_NE(at, nullptr);
        const std::string line = i == 15000 ? std::string(size, 'h') : "X" + text + "\r\nY";
        std::memcpy(at, line.data(), line.size());
        // The pointer just past the last byte tells the layer how much of the room was used. The
        // layer adds the final CR LF itself; the one inside the text was laid out by the caller.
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

    // The name depends on the second and the process, so this opening may get the same name as
    // before. It succeeds because the close deleted the first file; an existing one would be
    // refused.
    ASSERT_EQ(open_logical_file("", SLOT_VIO1), 1);
    write_logical_line(SLOT_VIO1, "3 new");
    ASSERT_EQ(rewind_logical_file(SLOT_VIO1), 1);
    std::vector<std::string> lines;
    while (read_logical_line(SLOT_VIO1, line)) lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"3 new"}));
    close_logical_file(SLOT_VIO1, 1);

    // The same for input: "second" may already be in the buffer when the slot is closed, and it
    // must not appear after "other".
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
    // In the first round the rewind brings two lines to disk, the reader stands after the first of
    // them and a third line is pending. In the second round the lines were only written. Emptying
    // must drop both kinds and put the reader back to the start.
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
        // Leaves the file empty, so the second round starts as the first did.
        ASSERT_EQ(empty_logical_file(SLOT_VIO1), 1);
    }
    close_logical_file(SLOT_VIO1, 1);
    EXPECT_FALSE(file_exists(name));
}

}  // namespace
}  // namespace vorne
