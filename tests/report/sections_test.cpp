/*
 * Checks the blocks that give the report its structure: header, included files, services, tests,
 * element blocks, conclusions and abort banners, together with their records. The entries come
 * from create_service() and add_test(), start() opens the run, and the writers are called in the
 * order of a real one: service header, test header, family, checks, conclusion. The shared writer
 * carries the current service and test from call to call, and banners and conclusions take their
 * names from it. Operations that end the run go through run_captured(), and finish() is still
 * called afterwards to read ro and rod.
 */
#include "report/sections.h"

#include "report/conclusions.h"
#include "report/grid.h"
#include "report/rod.h"
#include "writer_fixture.h"

#include <algorithm>
#include <utility>

namespace vorne {
namespace {

using testing::service_header;

using testing::blanks;
using testing::lines_from;
using testing::run_captured;
using Lines = std::vector<std::string>;

std::string stars(int n) { return std::string(static_cast<std::size_t>(n), '*'); }

// A portrait header-block line: label from column 3, colon in 45, value from 47, "*" in 80.
std::string header_line(const std::string& label, const std::string& value) {
    // The padding counts must not become negative: a label has room for 42 characters before the
    // colon and a value for 33 before the closing star.
    std::string line = "* " + label;
    line += blanks(44 - static_cast<int>(line.size())) + ": " + value;
    return line + blanks(79 - static_cast<int>(line.size())) + "*";
}

// Columns count from 1 and the star takes the first, hence the 2 taken off: for column 20, 18
// blanks follow the star and the text starts in the 20th place.
std::string framed(int start_column, const std::string& text) {
    std::string line = "*" + blanks(start_column - 2) + text;
    return line + blanks(79 - static_cast<int>(line.size())) + "*";
}

// Keeps the records that begin with the code, in file order. The code is compared as a plain
// prefix, so a longer code with the same start would match too.
Lines records_with(const Lines& rod, const std::string& code) {
    Lines out;
    for (const std::string& line : rod)
        if (line.compare(0, code.size(), code) == 0) out.push_back(line);
    return out;
}

using SectionsTest = testing::WriterTest;

// The services type loses its outer blanks in both files. The path of the source file takes three
// report lines, but its SO record is whole. An empty value still has its place, as the blank
// "Module version" line and the bare VM record show. The empty include list adds one line of stars
// to the report, and DI and FO to the records.
TEST_F(SectionsTest, HeaderBlockPortraitWithWrappedValueAndEmptyIncludeList) {
    header.services_type = "  controller  ";
    header.source_file = "/home/user/projects/thermostat/src/control/regulator_module.c";
    header.source_version = "1.4";
    header.test_program = "tst_reg";
    header.test_program_version = "2";
    header.target_machine = "x86";
    header.tool_version = "Norvane(R) Korvex 8.0";
    header.execution_date = "01/12/2026 10:00";
    header.tool_command = "korvexcc reg.ptu";
    start();
    write_header_block(report_writer(), true);
    write_included_files(report_writer());
    finish();

    const std::string separator = "*" + std::string(78, '-') + "*";
    const Lines expected_ro = {
        stars(80),
        "*" + blanks(78) + "*",
        framed(20, "M O D U L A R    T E S T    R E P O R T "),
        "*" + blanks(78) + "*",
        stars(80),
        "* Results from module" + blanks(23) + ": m1" + blanks(31) + "*",
        header_line("Module version", ""),
        separator,
        header_line("General type of the services", "controller"),
        header_line("Source file name", "/home/user/projects/thermostat"),
        "*" + blanks(45) + "/src/control" + blanks(21) + "*",
        "*" + blanks(45) + "/regulator_module.c" + blanks(14) + "*",
        header_line("Source file version", "1.4"),
        header_line("Test program name ", "tst_reg"),
        header_line("Test program version", "2"),
        header_line("Norvane(R) Korvex - Unit Testing", "Norvane(R) Korvex 8.0"),
        separator,
        header_line("Target machine", "x86"),
        header_line("Preprocessor execution time ", "01/12/2026 10:00"),
        separator,
        header_line("Command line of the tool", "korvexcc reg.ptu"),
        header_line("Unit Test Report Generator options", "/RA /VA=EVAL /LE=GB  /PORTRAIT"),
        stars(80),
        stars(80),  // the included-files box of an empty list
    };
    EXPECT_EQ(ro, expected_ro);

    const Lines expected_rod = {
        "VORNE Plexar ROD:1.1.2 generated result file.",
        "MO m1", "VM", "TG controller",
        "SO /home/user/projects/thermostat/src/control/regulator_module.c",
        "VS 1.4", "PT tst_reg", "VP 2", "VO Norvane(R) Korvex 8.0", "CI x86",
        "DP 01/12/2026 10:00", "CP korvexcc reg.ptu", "OP /RA /VA=EVAL /LE=GB  /PORTRAIT",
        "DI", "FO NORMAL",
    };
    EXPECT_EQ(rod, expected_rod);
}

TEST_F(SectionsTest, HeaderBlockFromTraceDateWithoutViewerAndRepeatedWithoutRecords) {
    header.execution_date = "2026-12-01";
    header.execution_date_from_trace = 1;
    options.viewer_output = 0;
    options.portrait = 0;
    start();
    write_header_block(report_writer(), true);
    write_header_block(report_writer(), false);
    finish();
    ASSERT_EQ(ro.size(), 42u);
    EXPECT_EQ(ro[2], "*" + blanks(44) + "M O D U L A R    T E S T    R E P O R T " + blanks(46) + "*");
    EXPECT_EQ(ro[16].substr(0, 34), "* Program execution date and time ");
    EXPECT_EQ(ro[16].substr(49, 14), ": 2026-12-01  ");
    EXPECT_EQ(rod.front(), "MO m1");
    EXPECT_EQ(rod[9], "DE 2026-12-01");
    EXPECT_EQ(rod.back(), "OP /RA /VA=EVAL /LE=GB  /LANDSCAPE");
}

// The echo is built from the state left by init_report_writer(), so each row sets up the writer
// again. The compare option has a fixed place after the language: when it is off, two blanks
// remain there. STRICT shows only in the row that also compares, FULL is spelled by language,
// COMBINE or COMBINED, and a mode outside the known ones reads /UNKNOWN.
TEST_F(SectionsTest, OptionEcho) {
    struct Case {
        int ra, va, language, compare, strict, rod_output, portrait;
        const char* coverage;
        const char* echo;
    } cases[] = {
        {RA, EXEC, LANG_GB, 0, 0, 1, 1, "", "/RA /VA=EVAL /LE=GB  /PORTRAIT"},
        {NORA, NORM, LANG_FA, 0, 0, 0, 1, "", "/RA /VA=NOEVAL /LE=FA  /NOROD /PORTRAIT"},
        {RA_COLLAPSE, FULL, LANG_FR, 1, 1, 0, 0, "cov.cio",
         "/RA=COLLAPSE /VA=COMBINE /LE=FR /COMPARE=STRICT /NOROD /LANDSCAPE /CIO=cov.cio"},
        {RA_TEST, FULL, LANG_GB, 1, 0, 1, 1, "", "/RA=TEST /VA=COMBINED /LE=GB /COMPARE /PORTRAIT"},
        {9, 7, LANG_GB, 0, 0, 1, 1, "", "/UNKNOWN /UNKNOWN /LE=GB  /PORTRAIT"},
    };
    for (const Case& c : cases) {
        OptionSet o;
        o.compare_strict = c.strict;
        o.rod_output = c.rod_output;
        o.portrait = c.portrait;
        o.coverage_file = c.coverage;
        init_report_writer(c.ra, c.language, c.compare, header, c.va, o);
        EXPECT_EQ(option_echo(), c.echo);
    }
}

// An include entry has three parts, separated by a slash with a blank on both sides; the slashes
// inside a path do not split it. The "-" of the first entry stands for no value and gives a bare
// NI record. The 80 characters of the long name do not fit the box, so it is cut after "sensors/"
// with no continuation line, while its FI record is complete.
TEST_F(SectionsTest, IncludedFilesBoxAndRecords) {
    add_include("a.h / - / c:\\inc\\a.h");
    const std::string long_include =
        "/usr/local/share/thermostat/include/platform/drivers/sensors/temperature_probe.h / drv / /usr/local";
    add_include(long_include);
    start();
    write_included_files(report_writer());
    finish();
    const std::string shown = "/usr/local/share/thermostat/include/platform/drivers/sensors/";
    const Lines expected_ro = {
        " ",
        stars(80),
        framed(18, "L I S T   O F    F I L E S    I N C L U D E D"),
        stars(80),
        framed(6, "a.h / - / c:\\inc\\a.h"),
        framed(6, shown),
        stars(80),
    };
    EXPECT_EQ(ro, expected_ro);
    const Lines expected_rod = {
        "DI",
        "FI a.h", "NI", "FA c:\\inc\\a.h",
        "FI /usr/local/share/thermostat/include/platform/drivers/sensors/temperature_probe.h",
        "NI drv", "FA /usr/local",
        "FO NORMAL",
    };
    EXPECT_EQ(rod, expected_rod);
}

// The hooks are plain functions and cannot carry a test object, so their calls are gathered in a
// global. It outlives a test, which is why the user of the hooks clears it first.
std::vector<std::pair<char, long>> g_coverage_calls;
void record_report_call(char key, long number) { g_coverage_calls.emplace_back(key, number); }
// Adding 32 turns an ASCII capital into its small letter. In the shared list a small letter is
// thus a call for the result file and a capital one for the report.
void record_rod_call(char key, long number) { g_coverage_calls.emplace_back(static_cast<char>(key + 32), number); }

// Follows one service through a complete test and the header of a second one. The index given to
// service_header() is kept in the entry as its sequence number and also reaches the coverage hook.
// T2 has no conclusion, so the report ends with its header line and the records with its RT.
TEST_F(SectionsTest, LandscapeServiceAndTestHeadersWithTheirRecords) {
    options.portrait = 0;
    g_coverage_calls.clear();
    CoverageOutput hooks;
    hooks.to_report = record_report_call;
    hooks.to_rod = record_rod_call;
    ServiceEntry* s1 = create_service("S1");
    TestEntry* t1 = add_test(s1, CORRECT, 7);
    TestEntry* t2 = add_test(s1, INCORRECT, 9);
    start(RA, LANG_GB, NORM);
    set_coverage_output(hooks);

    EXPECT_EQ(service_header(4), s1);
    EXPECT_EQ(s1->tdc_sequence, 4u);
    write_test_header(report_writer(), "T1", t1);
    write_family_lines(report_writer(), "");
    write_column_header(report_writer());
    VariableResult x;
    x.name = "x";
    x.initial = "0";
    x.expected = "1";
    x.obtained = "1";
    write_result_line(report_writer(), x);
    write_test_conclusion(report_writer(), t1);
    write_test_header(report_writer(), "T2", t2);
    finish();

    const std::string grid_rule_eq = "    " + std::string(125, '=');
    const std::string grid_rule_dash = "    " + std::string(125, '-');
    const Lines expected_ro = {
        " ",
        " ",
        " " + blanks(3) + "SERVICE NAME : S1" + blanks(53) + ":" + blanks(4) + "SERVICE  NOT INFORMED" + blanks(31) + " ",
        "    --------------",
        " ",
        " ",
        grid_rule_eq,
        " ",
        blanks(21) + "Test number" + blanks(9) + " : T1" + blanks(45),
        blanks(21) + "Family" + blanks(14) + " : NOT INFORMED",
        blanks(21) + "Service" + blanks(13) + " : S1",
        blanks(44),
        grid_rule_dash,
        "    NAME" + blanks(42) + " | INITIALIZATION" + blanks(9) + " | EXPECTED VALUE" + blanks(9) +
            " | OBTAINED VALUE" + blanks(13),
        grid_rule_dash,
        "    x" + blanks(45) + " | 0" + blanks(22) + " | 1" + blanks(22) + " | 1" + blanks(22) + "    ",
        grid_rule_dash,
        "    Duration of the test : not measured",
        "    Test conclusion      : 0 incorrect variable",
        grid_rule_eq,
        " ",
        " ",
        grid_rule_eq,
        " ",
        blanks(21) + "Test number" + blanks(9) + " : T2" + blanks(45) + "INCORRECT",
    };
    EXPECT_EQ(ro, expected_ro);
    EXPECT_EQ(ro[13].size(), 132u);
    EXPECT_EQ(ro.back().size(), 100u);

    const Lines expected_rod = {
        "NS S1", "TS NOT INFORMED",
        "NT T1", "RT CORRECT", "FT NOT INFORMED",
        "NV x", "IN 0", "VA 1", "V1 1", "RV CORRECT",
        "DT not measured", "VI 0",
        "NT T2", "RT INCORRECT",
    };
    EXPECT_EQ(rod, expected_rod);
    EXPECT_EQ(test_label(t1), "T1");
    // For test 7 the small t goes to the result file and the capital T to the report, both before
    // the header of T2. Test 9 has only its small t, as nothing was written after its header.
    const std::vector<std::pair<char, long>> calls = {{'o', 4}, {'t', 7}, {'T', 7}, {'t', 9}};
    EXPECT_EQ(g_coverage_calls, calls);
}

// The empty verdict has its own spaced words, in English for LANG_GB only, and the RT record
// repeats them with their stars.
TEST_F(SectionsTest, VerdictWordOfAnEmptyTestByLanguage) {
    const struct {
        int language;
        // The label is padded by its size in bytes. The accented letter is written as one byte, so
        // both French spellings count 11 and the colon stays in its column.
        std::string number;
        std::string empty;
    } cases[] = {
        {LANG_FR, "Test numero", "*** V I D E ***"},
        {LANG_FA, "Test num\xE9ro", "*** V I D E ***"},
        {LANG_GB, "Test number", "*** E M P T Y ***"},
    };
    for (const auto& c : cases) {
        new_run();
        ServiceEntry* s = create_service("S");
        TestEntry* t = add_test(s, VIDE);
        start(RA, c.language);
        service_header(1);
        write_test_header(report_writer(), "T3", t);
        finish();
        EXPECT_EQ(ro.back(), blanks(21) + c.number + blanks(20 - static_cast<int>(c.number.size())) + " : T3" +
                                 blanks(23) + c.empty);
        EXPECT_EQ(rod.back(), "RT " + c.empty);
    }
}

// A service without a type of its own takes the one of the header, trimmed. The long name is
// treated in two ways: the service title cuts it at a dot and drops the rest, while the lines
// under the test header carry the rest on to a further line.
TEST_F(SectionsTest, ServiceTypesAndWrappedServiceLines) {
    header.services_type = "  periodic task ";
    ServiceEntry* first = create_service("thermostat.control.regulator.compute_output_level");
    first->service_type = ribbon_make("periodic");
    ServiceEntry* second = create_service("S2");
    TestEntry* t = add_test(first, CORRECT);
    start();
    service_header(1);
    write_test_header(report_writer(), "T", t);
    write_family_lines(report_writer(), "beta,alpha");
    service_header(2);
    finish();
    EXPECT_EQ(second, report_writer().current_service);

    EXPECT_EQ(ro[2], " SERVICE NAME : thermostat.control" + blanks(10) + ": SERVICE  periodic" + blanks(16) + " ");
    const Lines family = {
        blanks(21) + "Family" + blanks(14) + " : beta,alpha",
        blanks(21) + "Service" + blanks(13) + " : thermostat.control.regulator",
        blanks(44) + ".compute_output_level",
    };
    EXPECT_EQ(Lines(ro.begin() + 9, ro.begin() + 12), family);
    EXPECT_EQ(ro[14], " SERVICE NAME : S2" + blanks(26) + ": SERVICE  periodic task" + blanks(11) + " ");
    EXPECT_EQ(records_with(rod, "TS"), (Lines{"TS periodic", "TS periodic task"}));
    EXPECT_EQ(records_with(rod, "FT"), (Lines{"FT beta,alpha"}));

    // There are two services, so index 3 finds no entry. The run ends with status 9, the status of
    // internal errors, rather than writing a title without a service.
    auto outcome = run_captured([] { service_header(3); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, 9);
    EXPECT_NE(outcome.err.find("INCLISTDC"), std::string::npos);
    EXPECT_NE(outcome.err.find("ED_ENT_OPE - NIL pointer"), std::string::npos);
}

// A new element block waits until its line is asked for, and a second request for the same block
// writes nothing. With the viewer output the NB record comes before the first comment, without it
// after, at the moment the line is written. In RA_ERR mode no NB record is expected for a correct
// test.
TEST_F(SectionsTest, ElementBlockLinesAndTheirRecords) {
    const std::string line = "    ---------- Element block number : 2" + std::string(38, '-');
    const struct {
        int ra_mode;
        int viewer;
        Verdict verdict;
        bool records;
    } cases[] = {
        {RA, 1, CORRECT, true},
        {RA, 0, CORRECT, true},
        {RA_ERR, 1, CORRECT, false},
        {RA_ERR, 0, INCORRECT, true},
    };
    for (const auto& c : cases) {
        new_run();
        options.viewer_output = c.viewer;
        ServiceEntry* s = create_service("S");
        TestEntry* t = add_test(s, c.verdict);
        start(c.ra_mode);
        service_header(1);
        write_test_header(report_writer(), "T", t);
        start_element_block(report_writer(), 2);
        write_comment_line("first", false);
        write_element_block_line(report_writer());
        write_element_block_line(report_writer());  // already written
        write_comment_line("REQ-12 covered", true);
        finish();
        const Lines tail = {"    -- first", line, "    -- REQ-12 covered"};
        EXPECT_EQ(Lines(ro.end() - 3, ro.end()), tail);
        EXPECT_EQ(line.size(), 77u);
        Lines expected = c.viewer ? Lines{"NB 2", "CO first"} : Lines{"CO first", "NB 2"};
        if (!c.records) expected = {"CO first"};
        expected.push_back("RQ REQ-12 covered");
        // Only the end of the file is compared, because the service and test records before it are
        // the subject of other tests.
        EXPECT_EQ(Lines(rod.end() - static_cast<long>(expected.size()), rod.end()), expected)
            << c.ra_mode << " " << c.viewer;
    }
}

// Repetitions that follow each other and are correct share one header, and an incorrect one stands
// alone. With five repetitions and the third incorrect, the headers cover 1 to 2, 3, and 4 to 5.
// The test U after them must get its own header even when the last group was correct, which is why
// it closes every case.
TEST_F(SectionsTest, CollapsedRepetitionsEndAtTheLastRepetitionOfTheirTest) {
    const struct {
        std::vector<Verdict> repetitions;
        Lines headers;
    } cases[] = {
        {{CORRECT, CORRECT, CORRECT}, {"NT T_1  (1/3) .. T_3  (3/3)", "NT U"}},
        {{CORRECT, CORRECT, INCORRECT, CORRECT, CORRECT},
         {"NT T_1  (1/5) .. T_2  (2/5)", "NT T_3  (3/5)", "NT T_4  (4/5) .. T_5  (5/5)", "NT U"}},
        {{INCORRECT, CORRECT}, {"NT T_1  (1/2)", "NT T_2  (2/2)", "NT U"}},
    };
    for (const auto& c : cases) {
        new_run();
        options.portrait = 0;
        ServiceEntry* s = create_service("S");
        std::vector<TestEntry*> entries;
        for (std::size_t i = 0; i < c.repetitions.size(); ++i) {
            TestEntry* e = add_test(s, c.repetitions[i]);
            // The first entry carries the number of repetitions and the factor text, such as "5,";
            // the following ones hold 0 and are counted as part of the same test.
            e->repetition_count = i == 0 ? static_cast<std::uint32_t>(c.repetitions.size()) : 0;
            if (i == 0) e->repetition_factors = ribbon_make(std::to_string(c.repetitions.size()) + ",");
            entries.push_back(e);
        }
        TestEntry* u = add_test(s, CORRECT);
        entries.push_back(u);
        start(RA_COLLAPSE);
        service_header(1);
        for (TestEntry* e : entries) {
            write_test_header(report_writer(), e == u ? "U" : "T", e);
            write_family_lines(report_writer(), "f");
            write_comment_line("c", false);
            write_test_conclusion(report_writer(), e);
        }
        finish();
        EXPECT_EQ(records_with(rod, "NT"), c.headers);
        // Family and duration are written once for a group, like its header, so the three counts
        // are equal. With five repetitions there are four of each, counting U, against six
        // comments.
        EXPECT_EQ(records_with(rod, "FT").size(), c.headers.size());
        EXPECT_EQ(records_with(rod, "DT").size(), c.headers.size());
        EXPECT_EQ(records_with(rod, "CO").size(), entries.size());  // comments are never grouped
        EXPECT_EQ(std::count_if(ro.begin(), ro.end(),
                                [](const std::string& l) { return l.find("Test number") != std::string::npos; }),
                  static_cast<long>(c.headers.size()));
        EXPECT_EQ(test_label(entries[1]), "T_2  (2/" + std::to_string(c.repetitions.size()) + ")");
    }
    // ro still holds the last case, whose first repetition is incorrect. The name field takes 47
    // columns, so the 10 characters of the label are followed by 37 blanks before the verdict.
    EXPECT_NE(std::find(ro.begin(), ro.end(),
                        blanks(21) + "Test number" + blanks(9) + " : T_1  (1/2)" + blanks(37) + "INCORRECT"),
              ro.end());
}

// A test header without an entry means that the program stopped before this test was recorded. The
// banner names the service and the test, and the run ends with status 7. The report must already
// exist at that point, before finish(), so that the user can read how far the run went.
TEST_F(SectionsTest, ExecutionStopBannerKeepsBothFilesAndEndsTheRun) {
    ServiceEntry* s = create_service("S1");
    add_test(s, CORRECT);
    start();
    service_header(1);
    auto outcome = run_captured([] { write_test_header(report_writer(), "T9", nullptr); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, 7);
    EXPECT_NE(outcome.err.find("EXE_ABORT"), std::string::npos);
    ASSERT_TRUE(testing::file_exists(ro_name_));
    finish();
    const std::string eq = "    " + std::string(76, '=');
    const std::string dash = "    " + std::string(76, '-');
    const Lines banner = {
        " ", " ", " ", eq, dash,
        blanks(20) + "CAUTION !      CAUTION !      CAUTION !",
        dash,
        blanks(2) + "  S T O P   D U R I N G   E X E C U T I O N   O F   T H E    P R O G R A M !",
        dash, eq,
        blanks(20) + "CURRENT SERVICE NAME BEFORE ABORT  : S1",
        dash,
        blanks(22) + "CURRENT TEST NAME BEFORE ABORT : T9",
        dash, eq,
    };
    // The first five lines belong to the service header.
    EXPECT_EQ(Lines(ro.begin() + 5, ro.end()), banner);
    EXPECT_EQ(rod.back(), "AS T9 S1");
}

// The banner names only the service, but the AS record holds the test as well. This case ends the
// run with the same status as an execution stop.
TEST_F(SectionsTest, InitialValueProblemBannerEndsTheRun) {
    create_service("S1");
    start();
    service_header(1);
    auto outcome = run_captured([] { write_init_problem_banner(report_writer(), "T5"); });
    EXPECT_EQ(outcome.status, 7);
    finish();
    const Lines banner = {
        "    " + std::string(76, '='),
        blanks(20) + "CAUTION !      CAUTION !      CAUTION !",
        "    " + std::string(76, '-'),
        blanks(3) + "PROBLEM  ENCOUNTERED  DURING  INIT FROM ... TO  INSTRUCTION  EVALUATION !",
        "    " + std::string(76, '-'),
        blanks(27) + "CURRENT SERVICE NAME  : S1",
        "    " + std::string(76, '='),
    };
    EXPECT_EQ(Lines(ro.end() - 7, ro.end()), banner);
    EXPECT_EQ(rod.back(), "AS T5 S1");
}

// A problem inside a test does not end the run. Its banner appears in the report at both calls,
// while the warning and the AT record come out at the first one only. The name T1 is not passed
// in: it is that of the test whose header was written last.
TEST_F(SectionsTest, TestProblemBannerIsWrittenEachTimeAndReportedOnce) {
    ServiceEntry* s = create_service("S1");
    TestEntry* t = add_test(s, CORRECT);
    start();
    service_header(1);
    write_test_header(report_writer(), "T1", t);
    auto outcome = run_captured([] {
        write_test_problem_banner(report_writer());
        write_test_problem_banner(report_writer());
    });
    EXPECT_FALSE(outcome.ended);
    finish();
    std::size_t warnings = 0;
    // The search starts again one character after each match, so it counts the occurrences and
    // ends at npos.
    for (std::size_t at = outcome.err.find("EXE_ABORT"); at != std::string::npos;
         at = outcome.err.find("EXE_ABORT", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u);
    EXPECT_EQ(report_writer().test_problem_seen, 1);
    EXPECT_EQ(std::count(ro.begin(), ro.end(), blanks(14) + "PROBLEM  ENCOUNTERED  DURING  TEST  EXECUTION :  T1"), 2);
    EXPECT_EQ(records_with(rod, "AT"), (Lines{"AT T1 S1"}));
}

// The flag serves as the expected count too: 0 asks for no stop line in the conclusion, 1 for
// exactly one.
TEST_F(SectionsTest, GlobalConclusionShowsTheStopTextAfterATestProblem) {
    for (int seen : {0, 1}) {
        new_run();
        start();
        report_writer().test_problem_seen = seen;
        write_module_conclusion();
        finish();
        const std::string stop =
            blanks(2) + "  S T O P   D U R I N G   E X E C U T I O N   O F   T H E    P R O G R A M !";
        EXPECT_EQ(std::count(ro.begin(), ro.end(), stop), seen);
    }
}

// Every label of every language fits both fixed profiles: no layout check ever fires.
TEST_F(SectionsTest, EveryOperationFitsTheFixedProfilesInEveryLanguage) {
    // Twelve runs: two orientations, three languages, and one or two executions. A label that is
    // too long in one language would end the run with an internal error, so a new or longer text
    // has to pass here for both widths.
    for (int portrait : {0, 1}) {
        for (int language : {LANG_FR, LANG_FA, LANG_GB}) {
            for (int compare : {0, 1}) {
                new_run();
                options.portrait = portrait;
                options.compare = compare;
                header.database_kind = "oracle";
                header.services_type = "periodic";
                add_include("a.h / - / /usr/include/a.h");
                ServiceEntry* s = create_service("S1");
                s->correct = 0;
                TestEntry* t = add_test(s, INCORRECT);
                add_family_name(s, "fam");
                start(RA, language);
                ::testing::internal::CaptureStdout();
                auto outcome = run_captured([&] {
                    write_header_block(report_writer(), true);
                    write_included_files(report_writer());
                    service_header(1);
                    write_test_header(report_writer(), "T1", t);
                    write_family_lines(report_writer(), "fam");
                    start_element_block(report_writer(), 1);
                    write_element_block_line(report_writer());
                    write_column_header(report_writer());
                    write_environment_line("env");
                    write_table_lines("TB", "init.csv", "expected.csv");
                    VariableResult r;
                    r.name = "x";
                    r.correct = 0;
                    write_result_line(report_writer(), r);
                    write_field_line(report_writer(), "st", "f", "0", "1", "2", "2", 0, true);
                    write_stub_header(report_writer(), "stub int p", 2);
                    write_result_line(report_writer(), r);
                    write_stub_end(report_writer());
                    // The value of compare serves as the execution number, so the longer form,
                    // with the execution in front, is measured as well.
                    write_stub_call_line("stub int p", 'N', 1, 2, compare);
                    write_test_conclusion(report_writer(), t);
                    finish_report(report_writer());
                });
                const std::string out = ::testing::internal::GetCapturedStdout();
                EXPECT_FALSE(outcome.ended) << portrait << language << compare << outcome.err;
                EXPECT_EQ(out, "");
                finish();
                for (const std::string& line : ro)
                    EXPECT_LE(line.size(), portrait ? 80u : 132u) << line;
            }
        }
    }
}

// Turning the report off must not change the result file: the element block and the conclusion
// still leave their records, and the incorrect check is still counted in VI. The empty initial and
// expected texts give bare IN and VA records, with no blank at the end.
TEST_F(SectionsTest, RecordsAreTheSameWhenTheReportIsOff) {
    ServiceEntry* s = create_service("S1");
    TestEntry* t = add_test(s, INCORRECT);
    start(RA, LANG_GB, EXEC, false);
    service_header(1);
    write_test_header(report_writer(), "T1", t);
    start_element_block(report_writer(), 1);
    write_element_block_line(report_writer());
    VariableResult x;
    x.name = "x";
    x.obtained = "1";
    x.correct = 0;
    write_result_line(report_writer(), x);
    write_test_conclusion(report_writer(), t);
    finish();
    EXPECT_FALSE(testing::file_exists(ro_file_name("out")));
    EXPECT_EQ(rod, (Lines{"NS S1", "TS NOT INFORMED", "NT T1", "RT INCORRECT", "NB 1", "NV x", "IN", "VA", "V1 1",
                          "RV INCORRECT", "DT not measured", "VI 1"}));
}

// The code before the first blank decides. E11 becomes FX, and E12 and E17 become FP followed by
// their last digit. E18, E3 and E110 are passed over, the last one although it begins like E11.
// The text is copied as it is, so the blanks at the end of "x  " stay, unlike in records written
// by rod_record().
TEST_F(SectionsTest, ResultFileHeaderCopies) {
    start();
    write_rod_header_copy(report_writer(), "E11 suite 3");
    write_rod_header_copy(report_writer(), "E12 x  ");
    write_rod_header_copy(report_writer(), "E17 last");
    write_rod_header_copy(report_writer(), "E18 none");
    write_rod_header_copy(report_writer(), "E3 none");
    write_rod_header_copy(report_writer(), "E110 none");
    // While a group of repetitions is waiting to be written, even a code that is otherwise copied
    // leaves nothing in the file.
    report_writer().collapse_pending = 1;
    write_rod_header_copy(report_writer(), "E11 grouped");
    finish();
    EXPECT_EQ(rod, (Lines{"FX  suite 3", "FP2 x  ", "FP7 last"}));
}

// The header block is asked to write its records, but the option wins and no file is created. The
// report is still complete, and its option line, at 19 as no value wraps, shows /NOROD.
TEST_F(SectionsTest, NoResultFileWhenItsOutputIsOff) {
    options.rod_output = 0;
    start();
    write_header_block(report_writer(), true);
    finish();
    EXPECT_FALSE(testing::file_exists(rod_file_name("out")));
    EXPECT_NE(ro[19].find("/RA /VA=EVAL /LE=GB  /NOROD"), std::string::npos);
}

}  // namespace
}  // namespace vorne
