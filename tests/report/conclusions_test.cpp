/*
 * Compares the conclusions of a test report with expected lines in two outputs: ro, the printed
 * report, and rod, the result records. The layout tests build services and tests in memory, call
 * start(), run one writer function and call finish(), after which ro and rod can be read.
 * new_run() separates several runs inside one test, and calls that may print a message or end the
 * run go through run_captured().
 */
#include "report/conclusions.h"

#include "report/sections.h"
#include "writer_fixture.h"

#include <utility>

namespace vorne {
namespace {

using testing::blanks;
using testing::run_captured;
using Lines = std::vector<std::string>;

using ConclusionsTest = testing::WriterTest;

// A portrait summary line: label from label_column, colon in 38, value from value_column, ' ' in 80.
std::string count_line(int label_column, const std::string& label, int value_column, const std::string& value) {
    // Columns count from 1, so each padding goes up to one less than the column wanted. With label
    // column 3, "Empty tests" and value column 40, the label fills columns 3 to 13, 24 blanks lead
    // to the colon in 38, and the value stands in 40. The label must end before column 38.
    std::string line = " " + blanks(label_column - 2) + label;
    line += blanks(37 - static_cast<int>(line.size())) + ":";
    line += blanks(value_column - 1 - static_cast<int>(line.size())) + value;
    return line + blanks(79 - static_cast<int>(line.size())) + " ";
}

// A continuation line has the value in the same place but no colon: index 37 is column 38.
std::string value_line(const std::string& value) { return count_line(2, "", 40, value).replace(37, 1, " "); }

// Lives at file scope so that the plain function record_call can reach it; a test must clear it
// before use, as it outlives the test.
std::vector<std::pair<char, long>> g_calls;
void record_call(char key, long number) { g_calls.emplace_back(key, number); }

TestEntry* labelled(TestEntry* test, const std::string& label) {
    test->label = ribbon_make(label);
    return test;
}

TEST_F(ConclusionsTest, ModuleConclusionWithServiceSummariesAndGlobalConclusion) {
    ServiceEntry* s1 = create_service("S1");
    // The flag is set by hand and not derived from the verdicts. It gives S1 the "==>" mark and
    // the record RS INCORRECT, while S2 keeps its default and gets blanks and RS CORRECT.
    s1->correct = 0;
    s1->tdc_sequence = 3;
    labelled(add_test(s1, CORRECT), "T1");
    labelled(add_test(s1, INCORRECT), "T2");
    labelled(add_test(s1, VIDE), "T3");
    // A name added twice is counted, not listed twice: alpha gives 2. The report shows the names
    // in capitals, the records as they were added.
    add_family_name(s1, "alpha");
    add_family_name(s1, "beta(x)");
    add_family_name(s1, "alpha");
    ServiceEntry* s2 = create_service("S2");
    s2->tdc_sequence = 8;
    add_test(s2, VIDE);
    add_test(s2, VIDE);
    g_calls.clear();
    start();
    CoverageOutput hooks;
    hooks.to_report = record_call;
    set_coverage_output(hooks);
    write_module_conclusion();
    finish();

    const std::string eq = "    " + std::string(76, '=');
    const std::string dash = "    " + std::string(76, '-');
    const Lines expected_ro = {
        " ", " ", eq, " ", blanks(19) + "CONCLUSION ABOUT TESTS OF MODULE : m1", " ",
        // S1
        " ", dash, " ",
        "==> SERVICE NAME  " + blanks(11) + " : S1",
        blanks(32),
        count_line(3, "Executed tests", 45, "2"),
        count_line(7, "ALPHA", 48, "2"),
        count_line(7, "BETA(X)", 48, "1"),
        " ",
        count_line(3, "Empty tests", 40, "1"),
        count_line(3, "Correct tests", 40, "1"),
        count_line(3, "Incorrect tests", 40, "1"),
        count_line(3, "Incorrect tests list", 40, "T2"),
        // S2
        " ", dash, " ",
        "    SERVICE NAME  " + blanks(11) + " : S2",
        blanks(32),
        count_line(3, "Executed tests", 45, "0"),
        " ",
        count_line(3, "Empty tests", 40, "2"),
        count_line(3, "Correct tests", 40, "0"),
        count_line(3, "Incorrect tests", 40, "0"),
        " ", eq, " ", " ",
        // global conclusion
        " ", " ", eq, " ", blanks(28) + "GLOBAL CONCLUSION : ", " ", dash, " ",
        "    Executed tests" + blanks(16) + " : 2",
        "    Number of empty tests" + blanks(9) + " : 3",
        "    Number of correct tests" + blanks(7) + " : 1",
        "    Number of incorrect tests" + blanks(5) + " : 1",
        " ", eq,
    };
    EXPECT_EQ(ro, expected_ro);
    // The expected lines come from count_line(), so this fixed width also checks the helper. Index
    // 11 is the "Executed tests" line of S1.
    EXPECT_EQ(ro[11].size(), 80u);
    // Empty tests are not counted as executed: S1 has three tests but TE 2 and TV 1. The block
    // after BG adds up the services, so TV is 1 + 2 = 3.
    const Lines expected_rod = {
        "NS S1", "TE 2", "TF alpha 2", "TF beta(x) 1", "TV 1", "TC 1", "TI 1", "RS INCORRECT", "LI T2",
        "NS S2", "TE 0", "TV 2", "TC 0", "TI 0", "RS CORRECT",
        "BG", "TE 2", "TV 3", "TC 1", "TI 1",
    };
    EXPECT_EQ(rod, expected_rod);
    // The hook gets 'O' with the tdc_sequence of each service, in report order, then one 'G' with
    // 0 for the global conclusion.
    const std::vector<std::pair<char, long>> calls = {{'O', 3}, {'O', 8}, {'G', 0}};
    EXPECT_EQ(g_calls, calls);
}

TEST_F(ConclusionsTest, LongServiceNameAndIncorrectTestsListWrap) {
    ServiceEntry* s = create_service("thermostat.control.regulator.compute_output_level.with_a_very_long_suffix_name");
    s->correct = 0;
    for (int i = 1; i <= 6; ++i) labelled(add_test(s, INCORRECT), "T_LONG_NAME" + std::to_string(i));
    start();
    write_service_summary();
    finish();
    // The name breaks before a dot. The text in front of it takes 18 + 11 + 3 = 32 columns, which
    // is why the following lines start with 32 blanks.
    const Lines name = {
        "==> SERVICE NAME  " + blanks(11) + " : thermostat.control.regulator",
        blanks(32) + ".compute_output_level",
        blanks(32) + ".with_a_very_long_suffix_name",
    };
    EXPECT_EQ(Lines(ro.begin() + 3, ro.begin() + 6), name);
    // The first line takes 30 characters and cuts T_LONG_NAME3 after "T_LO"; the second carries
    // the rest and breaks after a comma. The records keep the names whole.
    const Lines list = {
        count_line(3, "Incorrect tests list", 40, "T_LONG_NAME1,T_LONG_NAME2,T_LO"),
        value_line("NG_NAME3,T_LONG_NAME4,"),
        value_line("T_LONG_NAME5,T_LONG_NAME6"),
    };
    EXPECT_EQ(Lines(ro.end() - 3, ro.end()), list);
    EXPECT_EQ(rod.back(), "LI T_LONG_NAME6");
}

TEST_F(ConclusionsTest, FinishReportWarnsOnlyWhenATestIsIncorrect) {
    for (Verdict verdict : {INCORRECT, CORRECT}) {
        // Without a new run, the incorrect test of the first pass would still be there in the
        // second, where no warning is expected.
        new_run();
        ServiceEntry* s = create_service("S1");
        labelled(add_test(s, verdict), "T1");
        start();
        auto outcome = run_captured([] { finish_report(report_writer()); });
        EXPECT_FALSE(outcome.ended);
        finish();
        EXPECT_EQ(ro.front(), "\x0C");
        EXPECT_EQ(ro[1], std::string(80, '*'));
        EXPECT_EQ(rod.front(), "DB");  // the repeated header block writes no records
        EXPECT_EQ(rod[1], "NS S1");
        // One comparison covers both directions: the warning must appear for INCORRECT and must be
        // absent for CORRECT.
        EXPECT_EQ(outcome.err.find("TEST_ERRO") != std::string::npos, verdict == INCORRECT) << outcome.err;
    }
}

TEST_F(ConclusionsTest, DurationTexts) {
    // A negative duration means that nothing was measured, whatever the unit. Otherwise the text
    // is the number with the given decimals and the unit chosen by its index, so 3.25 with 2
    // decimals and unit 1 gives "3.25 micro sec.".
    const struct {
        int language;
        double duration;
        unsigned decimals;
        int unit;
        const char* text;
    } cases[] = {
        {LANG_GB, -1.0, 0, 0, "not measured"},
        {LANG_FA, -1.0, 0, 0, "non mesur\xE9" "e"},
        {LANG_GB, 12.5, 1, 0, "12.5 ms"},
        {LANG_GB, 3.25, 2, 1, "3.25 micro sec."},
        {LANG_GB, 40, 0, 2, "40 cycles"},
        {LANG_GB, 7, 0, 3, "7 tops"},
        {LANG_FR, 7, 0, 4, "7 nano sec."},
    };
    for (const auto& c : cases) {
        set_report_language(c.language);
        TestEntry test;
        test.duration = c.duration;
        test.duration_decimals = c.decimals;
        test.duration_unit = c.unit;
        EXPECT_EQ(duration_text(test), c.text);
    }
}

TEST_F(ConclusionsTest, InternalErrorsDeleteTheReportAndKeepTheResultFile) {
    start();
    blank_line();
    // The null test is the error provoked here; it ends the run with status 9, the one for
    // internal errors.
    auto outcome = run_captured([] { write_test_conclusion(report_writer(), nullptr); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, 9);
    EXPECT_NE(outcome.err.find("ED_BIL_TST - pt_tst NIL"), std::string::npos);
    EXPECT_FALSE(testing::file_exists(ro_name_));
    EXPECT_TRUE(testing::file_exists(rod_name_));

    new_run();
    ServiceEntry* s = create_service("S1");
    // ABORT is a verdict that the service summary does not count, so it ends the run instead of
    // leaving the test out of the totals.
    add_test(s, ABORT);
    start();
    outcome = run_captured([] { write_service_summary(); });
    EXPECT_EQ(outcome.status, 9);
    EXPECT_NE(outcome.err.find("ED_BIL_OPE - type of test not recognized"), std::string::npos);
}

}  // namespace
}  // namespace vorne
