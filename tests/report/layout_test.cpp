/*
 * Checks the choice of the page profile and the functions that build single lines of text. Tests
 * on LayoutTest set up the writer with init_report_writer() and look at returned values or at the
 * error that ends a run; those on LayoutLineTest write a report between start() and finish() and
 * read it back from ro. The profile of report_layout() is shared state, replaced by each set-up,
 * so it is read after init(). A text that does not fit comes back in two parts, line and rest, and
 * rest is fed to the next call.
 */
#include "report/layout.h"
#include "report/texts.h"

#include "messages/reporter.h"
#include "test_support.h"
#include "writer_fixture.h"

#include <gtest/gtest.h>

namespace vorne {
namespace {

using vorne::testing::run_captured;

class LayoutTest : public ::testing::Test {
protected:
    testing::TestRun run_;

    // Only the orientation and the two languages vary; the other options keep their defaults, with
    // one execution and evaluated values. The header language must be a known one, or the set-up
    // ends the run.
    void init(int portrait, const char* language = "C", int report_language = LANG_GB) {
        TdcHeader header;
        header.language = language;
        OptionSet options;
        options.portrait = portrait;
        init_report_writer(RA, report_language, 0, header, EXEC, options);
    }
};

// The language name is accepted in lower case and kept in capitals. An unknown one cannot be
// ignored: the run ends with status 7 and the message repeats the name.
TEST_F(LayoutTest, ProfileChoiceAndLanguageCheck) {
    TdcHeader header;
    header.language = "c++";
    init_report_writer(RA, LANG_GB, 0, header, EXEC, OptionSet());
    EXPECT_EQ(report_layout().profile.line_width, 80);  // portrait unless asked otherwise
    EXPECT_EQ(report_layout().tested_language, 6);
    EXPECT_EQ(report_writer().header.language, "C++");

    init(0, "Ada");
    EXPECT_EQ(report_layout().profile.line_width, 132);
    EXPECT_EQ(report_layout().profile.grid_end, 129);
    EXPECT_EQ(report_layout().tested_language, 0);

    auto outcome = run_captured([] {
        TdcHeader bad;
        bad.language = "COBOL";
        init_report_writer(RA, LANG_GB, 0, bad, EXEC, OptionSet());
    });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, 7);
    EXPECT_NE(outcome.err.find("LANGINCON"), std::string::npos);
    EXPECT_NE(outcome.err.find("COBOL"), std::string::npos);
}

// The profiles are written out as constants, so a change to one width must be carried to the
// others. In landscape 4 + 46 + 3 * 23 + 9 + 4 gives 132, in portrait 4 + 24 + 3 * 13 + 9 + 4
// gives 80.
TEST_F(LayoutTest, ProfilesKeepTheirDerivedColumns) {
    for (const LayoutProfile* p : {&kLandscapeProfile, &kPortraitProfile}) {
        EXPECT_EQ(p->grid_end, p->line_width - 3);
        EXPECT_EQ(p->element_line_end, p->line_width - 7);
        // a one-execution grid line fills the width: prefix, columns, separators, suffix
        EXPECT_EQ(4 + p->name_width + p->init_width + p->expected_width + p->obtained_width + 9 + 4,
                  p->line_width);
    }
}

using LayoutLineTest = testing::WriterTest;

// Negative indents, centring offsets included, are taken as none.
TEST_F(LayoutLineTest, LinePrimitives) {
    // rule_line takes the columns between its two bounds, so 4 and 8 give four blanks and four
    // symbols. Centring "abc" in 10 leaves (10 - 3) / 2 = 3 blanks. A label is cut or padded to
    // its width before the colon, so an empty one of width 4 still holds its four blanks.
    start();
    rule_line('*', 0, 5);
    rule_line('=', 4, 8);
    indented_line("ab", 3);
    indented_line("ab", -2);
    centred_line("abc", 10);
    centred_line("abcdefghijkl", 10);  // (10 - 12) / 2 truncates to -1
    label_value_line("Duration", 10, "5 ms", 2);
    label_value_line("Conclusion of the test", 10, "", -1);  // cut to its width
    label_value_line("", 4, "x", 0);
    finish();
    EXPECT_EQ(ro, (std::vector<std::string>{"*****", "    ====", "   ab", "ab", "   abc", "abcdefghijkl",
                                            "  Duration   : 5 ms", "Conclusion : ", "     : x"}));
}

TEST_F(LayoutTest, LabelledAndContinuationLines) {
    init(1);
    const LayoutProfile& p = report_layout().profile;
    LabelledText first = labelled_text("m1", '*', p.header_label_column, "Results from module",
                                       p.header_colon_column, p.header_value_column,
                                       p.header_value_width, p.line_width, '*');
    EXPECT_EQ(first.line, "* Results from module" + std::string(23, ' ') + ": m1" + std::string(31, ' ') + "*");
    EXPECT_EQ(first.rest, "");

    const std::string value = "/home/user/projects/thermostat/src/control/regulator_module.c";
    // The first line cuts at exactly 30 characters, wherever that falls. The 31 left are one too
    // many for the next line, which breaks before a "/" and takes the 12 of "/src/control"; the
    // last 19 then fit.
    first = labelled_text(value, '*', 3, "Source file name", 45, 47, 30, 80, '*');
    EXPECT_EQ(first.line.size(), 80u);
    EXPECT_EQ(first.line.substr(46, 30), "/home/user/projects/thermostat");  // hard cut
    EXPECT_EQ(first.rest, "/src/control/regulator_module.c");

    LabelledText next = continuation_text(first.rest, '*', 47, kHeaderBreakBefore, kHeaderBreakAfter, 30, 80, '*');
    EXPECT_EQ(next.line, "*" + std::string(45, ' ') + "/src/control" + std::string(21, ' ') + "*");
    EXPECT_EQ(next.rest, "/regulator_module.c");
    next = continuation_text(next.rest, '*', 47, kHeaderBreakBefore, kHeaderBreakAfter, 30, 80, '*');
    EXPECT_EQ(next.line, "*" + std::string(45, ' ') + "/regulator_module.c" + std::string(14, ' ') + "*");
    EXPECT_EQ(next.rest, "");
}

TEST_F(LayoutTest, LayoutErrorsEndTheRunWithTheTextOfTheLanguage) {
    // Each row breaks one condition. The label of 5 from column 3 runs past the colon in 6, a
    // value cannot start in the colon's own column 10, and 12 + 28 reaches the end column 40
    // instead of staying below it. The bodies capture nothing, so that they convert to plain
    // function pointers.
    struct Case {
        const char* name;
        void (*body)();
        const char* text;
    } cases[] = {
        {"rule", [] { rule_line('-', 5, 5); }, "ECR_LIG_SYMB - largeur"},
        {"label column", [] { labelled_text("v", ' ', 1, "L", 10, 12, 5, 40, ' '); }, "ED_LIGNE_TITRE - 1"},
        {"label too long", [] { labelled_text("v", ' ', 3, "LABEL", 6, 12, 5, 40, ' '); }, "ED_LIGNE_TITRE - 2"},
        {"value column", [] { labelled_text("v", ' ', 3, "L", 10, 10, 5, 40, ' '); }, "ED_LIGNE_TITRE - 3"},
        {"end column", [] { labelled_text("v", ' ', 3, "L", 10, 12, 28, 40, ' '); }, "ED_LIGNE_TITRE - 4"},
        {"continuation", [] { continuation_text("v", ' ', 12, "", "", 28, 40, ' '); }, "ED_LIGNE_SUITE - 1"},
    };
    init(0, "C", LANG_FR);
    for (const Case& c : cases) {
        ::testing::internal::CaptureStdout();
        auto outcome = run_captured(c.body);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_TRUE(outcome.ended) << c.name;
        EXPECT_EQ(outcome.status, 9) << c.name;
        EXPECT_NE(outcome.err.find("ERRINTFCT"), std::string::npos) << c.name;
        EXPECT_NE(outcome.err.find(c.text), std::string::npos) << c.name << ": " << outcome.err;
        // Of these checks, only the one on the end column also prints its sum to standard output,
        // so it is captured and compared for every row.
        EXPECT_EQ(out, std::string(c.text) == "ED_LIGNE_TITRE - 4" ? "28 + 12 < 40" : "") << c.name;
    }
}

}  // namespace
}  // namespace vorne
