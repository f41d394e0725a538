#include "messages/reporter.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vorne {
namespace {

using testing::run_captured;
using namespace std::string_view_literals;

class ReporterTest : public ::testing::Test {
protected:
    testing::TestRun run_;  // its hooks and counters go with it
};

TEST_F(ReporterTest, PlaceholdersAreFilledFromTheCatalogueText) {
    struct Case {
        const char* text;  // catalogue text of code TESTCODE
        const char* parameter;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"%1Cannot open %2", "f.tdc", "Korvex-E-TESTCODE,  Cannot open f.tdc\n"},
        {"%1From %2 to %2", "a", "Korvex-E-TESTCODE,  From a to a\n"},
        {"Only %2 here", "p", "Korvex-E-TESTCODE,  Only p here\n"},
        // A lone %1 takes the empty prefix: the parameter has no place in the text.
        {"Code number %1", "p", "Korvex-E-TESTCODE,  Code number \n"},
        {"No placeholder", "p", "Korvex-E-TESTCODE,  No placeholder\n"},
        // Inserted text is never read again as placeholders or formats.
        {"%1Value %2.", "%1 %2 %s %d 100%", "Korvex-E-TESTCODE,  Value %1 %2 %s %d 100%.\n"},
    };
    for (const Case& c : cases) {
        // Every case stores its text under the same code, so each one replaces the text before it.
        catalogue_store("TESTCODE", QString::fromLatin1(c.text));
        EXPECT_EQ(run_captured([&] { msg_error("TESTCODE", std::string_view(c.parameter)); }).err, c.line)
            << c.text;
    }
}

// Without an entry the line is built from two blanks, the prefix, one blank and the parameter. The
// prefix is empty here, which makes three blanks in a row, and they stay even when the parameter
// is empty.
TEST_F(ReporterTest, CodeWithoutEntryPrintsTheParameterAfterThreeBlanks) {
    EXPECT_EQ(run_captured([] { msg_warning("UNKNOWLIN", "Z12"sv); }).err, "Korvex-W-UNKNOWLIN,   Z12\n");
    EXPECT_EQ(run_captured([] { msg_info("STARTEXEC", ""sv); }).err, "Korvex-I-STARTEXEC,   \n");
}

// The generator's 8-bit texts are Latin-1; the library's are in the local encoding (UTF-8).
// Both print as UTF-8.
TEST_F(ReporterTest, EightBitParametersAreConvertedByEntryPoint) {
    // One text, three ways in. msg_warning reads byte E9 as Latin-1 and prints C3 A9. msg_report
    // takes C3 A9 as UTF-8 already; read as Latin-1 it would come out as C3 83 C2 A9. The QString
    // case uses U+20AC, a character that Latin-1 does not have.
    catalogue_store("TESTCODE", QStringLiteral("%1File %2"));
    EXPECT_EQ(run_captured([] { msg_warning("TESTCODE", "caf\xE9"sv); }).err,
              "Korvex-W-TESTCODE,  File caf\xC3\xA9\n");
    EXPECT_EQ(run_captured([] { msg_report(MessageSeverity::WARNING, "TESTCODE", "caf\xC3\xA9"sv); }).err,
              "Korvex-W-TESTCODE,  File caf\xC3\xA9\n");
    EXPECT_EQ(run_captured([] { msg_error("TESTCODE", QString(QChar(0x20AC))); }).err,
              "Korvex-E-TESTCODE,  File \xE2\x82\xAC\n");
}

TEST_F(ReporterTest, ErrorsAndWarningsAreCountedWhateverTheEntryPoint) {
    const auto outcome = run_captured([] {
        msg_error("A", "x"sv);
        msg_error("A", QStringLiteral("x"));
        msg_report(MessageSeverity::ERROR, "A", "x"sv);
        msg_warning("B", "x"sv);
        msg_warning("B", QStringLiteral("x"));
        msg_report(MessageSeverity::WARNING, "B", QStringLiteral("x"));
        msg_report(MessageSeverity::WARNING, "B", "x"sv);
        msg_info("C", "x"sv);
        msg_report(MessageSeverity::INFORMATION, "C", "x"sv);
    });
    EXPECT_FALSE(outcome.ended);
    // Three errors come from the two msg_error overloads and msg_report, four warnings from two
    // overloads each of msg_warning and msg_report. The information lines add to neither count.
    EXPECT_EQ(error_count(), 3u);
    EXPECT_EQ(warning_count(), 4u);
    EXPECT_EQ(outcome.err,
              "Korvex-E-A,   x\nKorvex-E-A,   x\nKorvex-E-A,   x\n"
              "Korvex-W-B,   x\nKorvex-W-B,   x\nKorvex-W-B,   x\nKorvex-W-B,   x\n"
              "Korvex-I-C,   x\nKorvex-I-C,   x\n");
}

TEST_F(ReporterTest, EndOfExecutionChoosesCodeAndStatus) {
    struct Case {
        unsigned errors;
        unsigned warnings;
        std::string line;  // not-found form: the two numbers, empty when 0
        int status;
    };
    const std::vector<Case> cases = {
        {0, 0, "Korvex-I-ENDNOENWR,   \n", 0},
        {0, 2, "Korvex-I-ENDNOEWAR,   2\n", 3},
        {1, 0, "Korvex-I-ENDERRNWR,  1 \n", 5},
        {12, 3, "Korvex-I-ENDERRWAR,  12 3\n", 5},
    };
    for (const Case& c : cases) {
        run_.restart();
        for (unsigned i = 0; i < c.errors; ++i) run_captured([] { msg_error("E", ""sv); });
        for (unsigned i = 0; i < c.warnings; ++i) run_captured([] { msg_warning("W", ""sv); });
        const auto outcome = run_captured([] { msg_end_of_execution(); });
        EXPECT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.status, c.status) << c.line;
        EXPECT_EQ(outcome.err, c.line);
        EXPECT_EQ(error_count(), c.errors);
        EXPECT_EQ(warning_count(), c.warnings);
    }
}

// Fatal and internal reports end the run; the generator's entry points close the logical
// files first (except the Unicode msg_internal), the library entry point never does.
TEST_F(ReporterTest, FatalAndInternalReportsEndTheRun) {
    struct Case {
        const char* name;
        std::function<void()> report;
        int status;
        bool closes;
        std::string line;
    };
    // Fatal reports end with status 7 and internal ones with 9, whichever entry point is used.
    // Only the closing of the files differs between them.
    const std::vector<Case> cases = {
        {"msg_fatal 8-bit", [] { msg_fatal("F1", "p"sv); }, 7, true, "Korvex-F-F1,   p\n"},
        {"msg_fatal Unicode", [] { msg_fatal("F1", QStringLiteral("p")); }, 7, true, "Korvex-F-F1,   p\n"},
        {"msg_internal 8-bit", [] { msg_internal("S1", "p"sv); }, 9, true, "Korvex-S-S1,   p\n"},
        {"msg_internal Unicode", [] { msg_internal("S1", QStringLiteral("p")); }, 9, false, "Korvex-S-S1,   p\n"},
        {"msg_report fatal", [] { msg_report(MessageSeverity::FATAL, "F1", "p"sv); }, 7, false,
         "Korvex-F-F1,   p\n"},
        {"msg_report internal", [] { msg_report(MessageSeverity::INTERNAL, "S1", QStringLiteral("p")); }, 9,
         false, "Korvex-S-S1,   p\n"},
    };
    for (const Case& c : cases) {
        int closed = 0;
        // The hook writes to the same stream as the report, so the captured text also proves the
        // order of the two. It is set anew for each case because it refers to that case's own
        // counter.
        set_close_all_files_hook([&] {
            ++closed;
            std::fputs("closed\n", stderr);
        });
        const auto outcome = run_captured(c.report);
        EXPECT_TRUE(outcome.ended) << c.name;
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ(closed, c.closes ? 1 : 0) << c.name;
        // The files are closed before the line is printed.
        EXPECT_EQ(outcome.err, (c.closes ? "closed\n" : "") + c.line) << c.name;
        // Fatal and internal reports are not counted as errors or warnings.
        EXPECT_EQ(error_count() + warning_count(), 0u) << c.name;
    }
}

// These reports let the run go on, and it still needs its files open.
TEST_F(ReporterTest, OtherSeveritiesNeverCloseTheFiles) {
    int closed = 0;
    set_close_all_files_hook([&] { ++closed; });
    const auto outcome = run_captured([] {
        msg_info("I", "p"sv);
        msg_warning("W", "p"sv);
        msg_error("E", QStringLiteral("p"));
        msg_report(MessageSeverity::ERROR, "E", "p"sv);
    });
    EXPECT_FALSE(outcome.ended);
    EXPECT_EQ(closed, 0);
}

// A failure while closing is reported by the file layer at fatal severity and ends the run
// before the report that asked for the closing is printed.
TEST_F(ReporterTest, FailureWhileClosingEndsTheRunFirst) {
    // The hook uses msg_report, which does not call the closing hook, so it does not enter itself.
    // Its status 7 replaces the 9 that msg_internal would have given, and the ERRINTFCT line is
    // never printed.
    set_close_all_files_hook([] { msg_report(MessageSeverity::FATAL, "IMPFERFIC", "t.rio"sv); });
    const auto outcome = run_captured([] { msg_internal("ERRINTFCT", "write_line"sv); });
    EXPECT_EQ(outcome.status, 7);
    EXPECT_EQ(outcome.err, "Korvex-F-IMPFERFIC,   t.rio\n");
}

// Temporary files go on every way out, whoever ended the run.
TEST_F(ReporterTest, ExitCleanupRunsOnEveryEnd) {
    const std::vector<std::function<void()>> ends = {
        [] { msg_fatal("F", "p"sv); },
        [] { msg_internal("S", QStringLiteral("p")); },
        [] { msg_report(MessageSeverity::FATAL, "F", "p"sv); },
        [] { msg_end_of_execution(); },
    };
    for (std::size_t i = 0; i < ends.size(); ++i) {
        int cleaned = 0;
        set_exit_cleanup_hook([&] { ++cleaned; });
        // A warning does not end the run, so the count must still be 0 here; only the end that
        // follows brings it to exactly 1.
        run_captured([] { msg_warning("W", "p"sv); });
        EXPECT_EQ(cleaned, 0);
        EXPECT_TRUE(run_captured(ends[i]).ended);
        EXPECT_EQ(cleaned, 1) << "end " << i;
    }
}

}  // namespace
}  // namespace vorne
