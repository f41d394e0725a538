/*
 * Checks how result lines are laid out in the columns of the report and which records go to the
 * result file with them. Apart from the expected-column test, which calls its function directly, a
 * test prepares options and header where needed, calls start(), drives the write functions on the
 * shared report_writer(), and calls finish() before it compares ro, the report lines, with rod,
 * the records. Order matters: a due rule or a stub header waits for the next line, and incorrect
 * checks add to counts that the test conclusion clears. A randomised test compares the layout with
 * a plain reference built on wrap_cut.
 */
#include "report/grid.h"

#include "report/conclusions.h"
#include "report/sections.h"
#include "writer_fixture.h"

#include <random>
#include <utility>


namespace vorne {
namespace {

using testing::blanks;
using Lines = std::vector<std::string>;

using GridTest = testing::WriterTest;

// Fills what a one-execution check needs; obtained2 and the evaluated bounds keep their defaults,
// so a two-execution test sets obtained2 on the returned value. The verdict is passed in as
// correct, 0 for incorrect, because the writer takes it from that field and does not work it out
// from the expected and obtained texts.
VariableResult result(ResultKind kind, const std::string& name, const std::string& initial,
                      const std::string& expected, const std::string& obtained, int correct) {
    VariableResult r;
    r.kind = kind;
    r.name = name;
    r.initial = initial;
    r.expected = expected;
    r.obtained = obtained;
    r.correct = correct;
    return r;
}

// Pads a text to its column. The text must not be longer than width, as the difference goes to
// blanks() unchecked: cell("5", 23) is the digit and 22 blanks.
std::string cell(const std::string& text, int width) { return text + blanks(width - static_cast<int>(text.size())); }

// NORM shows the expression as written, EXEC its evaluated bounds, FULL both, joined by an arrow
// unless they read the same. Equal bounds shrink to one value, so 4 and 4 give "4" while 1 and 9
// give "1<=..<=9"; empty bounds fall back to the expression. With compare set, the second
// execution follows a slash, "?" stands for a side without a value, and equal values are shown
// once. For ranges 1 to 9 and 1 to 8 only the upper bound of the second is added.
TEST_F(GridTest, ExpectedColumnByDisplayModeAndExecutions) {
    const struct {
        int mode, compare;
        const char *expected, *min, *max, *min2, *max2, *shown;
    } cases[] = {
        {NORM, 0, "X+1", "4", "4", "", "", "X+1"},
        {EXEC, 0, "X+1", "", "", "", "", "X+1"},
        {EXEC, 0, "X+1", "4", "4", "", "", "4"},
        {EXEC, 0, "X+1", "1", "9", "", "", "1<=..<=9"},
        {FULL, 0, "X+1", "4", "4", "", "", "X+1 -> 4"},
        {FULL, 0, "X+1", "1", "9", "", "", "X+1 -> 1<=..<=9"},
        {FULL, 0, "4", "4", "4", "", "", "4"},
        {FULL, 0, "X+1", "", "", "", "", "X+1"},
        {EXEC, 1, "X", "3", "3", "4", "4", "3 / 4"},
        {EXEC, 1, "X", "3", "3", "", "", "3 / ?"},
        {EXEC, 1, "X", "", "", "5", "5", "? / 5"},
        {EXEC, 1, "X", "3", "3", "3", "3", "3"},
        {EXEC, 1, "X", "1", "9", "1", "8", "1<=..<=9 / 8"},
        {FULL, 1, "X", "", "", "", "", "X"},
    };
    for (const auto& c : cases) {
        report_writer().display_mode = c.mode;
        report_writer().compare = c.compare;
        VariableResult r;
        r.expected = c.expected;
        r.eval_min = c.min;
        r.eval_max = c.max;
        r.eval_min2 = c.min2;
        r.eval_max2 = c.max2;
        // Declared outside the call so that a text built in it still exists while EXPECT_EQ reads
        // the result.
        std::string scratch;
        EXPECT_EQ(expected_column(report_writer(), r, scratch), c.shown) << c.expected << " " << c.min << " " << c.max;
    }
}

// The 100 letters of the name fill the 46 columns of the landscape name cell twice and leave 8 for
// a third line. The arrow and the stars frame the first of these lines only. The count rises by
// one for the check, whatever the number of its lines. A check whose texts are all empty still
// takes one full-width line.
TEST_F(GridTest, ColumnsWrapAndOnlyTheFirstLineOfAnIncorrectCheckIsMarked) {
    options.portrait = 0;
    std::string name;
    for (int i = 0; i < 100; ++i) name += static_cast<char>('a' + i % 26);
    start();
    write_result_line(report_writer(), result(VARIABLE, name, "0", "5", "7", 0));
    write_result_line(report_writer(), result(VARIABLE, "", "", "", "", 1));
    finish();
    // The three value columns hold one character each, so they are blank from the second line of
    // the check on, but their separators must still be there.
    const std::string empty_columns = " | " + blanks(23) + " | " + blanks(23) + " | " + blanks(23);
    const Lines expected = {
        "==> " + name.substr(0, 46) + " | " + cell("0", 23) + " | " + cell("5", 23) + " | " + cell("7", 23) + " ***",
        "    " + name.substr(46, 46) + empty_columns + "    ",
        "    " + cell(name.substr(92), 46) + empty_columns + "    ",
        "    " + blanks(46) + empty_columns + "    ",
    };
    EXPECT_EQ(ro, expected);
    // The widths add up to the landscape line: 4 for the prefix, 46 + 3 * 23 for the columns, 3 *
    // 3 for the separators and 4 for the suffix make 132.
    EXPECT_EQ(ro[0].size(), 132u);
    EXPECT_EQ(report_writer().incorrect_variables, 1);
}

// A plain cut at 13 characters would take "[1, 2, 3, 4, " with its last blank. The break falls
// after the comma instead, at 12, so the next line opens with the blank in " 5, 6]". The obtained
// words OK and BAD are completed with the kind of the check, as in "LIST OK" and "BAD ARRAY".
TEST_F(GridTest, ColumnsBreakAtListPunctuation) {
    start(RA, LANG_GB, NORM);
    write_result_line(report_writer(), result(LIST, "queue", "[]", "[1, 2, 3, 4, 5, 6]", "OK", 1));
    write_result_line(report_writer(), result(ARRAY, "table", "(0, 0)", "(1, 2)", "BAD", 0));
    finish();
    const Lines expected = {
        "    " + cell("queue", 24) + " | " + cell("[]", 13) + " | " + cell("[1, 2, 3, 4,", 13) + " | " + cell("LIST OK", 13) + "    ",
        "    " + blanks(24) + " | " + blanks(13) + " | " + cell(" 5, 6]", 13) + " | " + blanks(13) + "    ",
        "==> " + cell("table", 24) + " | " + cell("(0, 0)", 13) + " | " + cell("(1, 2)", 13) + " | " + cell("BAD ARRAY", 13) + " ***",
    };
    EXPECT_EQ(ro, expected);
    // Wrapping concerns the report alone: the VA record holds the whole list on one line.
    EXPECT_EQ(rod, (Lines{"NV queue", "IN []", "VA [1, 2, 3, 4, 5, 6]", "V1 LIST OK", "RV CORRECT",
                          "NV table", "IN (0, 0)", "VA (1, 2)", "V1 BAD ARRAY", "RV INCORRECT"}));
}

// Incorrect checks are counted by kind: the two variables, the exception and the field f1 each
// reach their own line of the conclusion. The incorrect STRUCTURE line adds to none of these
// counts, and neither does f2, which is correct. The label "Test conclusion" stands on the first
// count line only; the following ones have blanks in its place.
TEST_F(GridTest, IncorrectLinesFeedTheCountsOfTheTestConclusion) {
    header.database_kind = "oracle";
    ServiceEntry* s = create_service("S");
    TestEntry* t = add_test(s, INCORRECT);
    t->duration = 12.5;
    t->duration_decimals = 1;
    start();
    write_result_line(report_writer(), result(VARIABLE, "a", "0", "1", "2", 0));
    write_result_line(report_writer(), result(VARIABLE, "b", "0", "1", "2", 0));
    write_result_line(report_writer(), result(EXCEPTION, "E1", "", "RAISED", "NOT RAISED", 0));
    write_result_line(report_writer(), result(STRUCTURE, "st", "", "", "", 0));
    // The last argument tells the first field of a structure, which shows "st - f1". For the next
    // one the five characters of "st - " are replaced by blanks, so the field names stay aligned.
    write_field_line(report_writer(), "st", "f1", "0", "1", "2", "", 0, true);
    write_field_line(report_writer(), "st", "f2", "0", "1", "1", "", 1, false);
    write_test_conclusion(report_writer(), t);
    finish();
    const Lines fields = {
        "==> " + cell("st - f1", 24) + " | " + cell("0", 13) + " | " + cell("1", 13) + " | " + cell("2", 13) + " ***",
        "    " + cell("     f2", 24) + " | " + cell("0", 13) + " | " + cell("1", 13) + " | " + cell("1", 13) + "    ",
    };
    // The four result lines before the fields take one report line each, at 0 to 3, so the fields
    // are at 4 and 5.
    EXPECT_EQ(Lines(ro.begin() + 4, ro.begin() + 6), fields);
    const Lines conclusion = {
        "    " + std::string(73, '-'),
        "    Duration of the test : 12.5 ms",
        "    Test conclusion      : 2 incorrect variables",
        "    " + blanks(20) + " : 1 incorrect field",
        "    " + blanks(20) + " : 1 incorrect exception",
        "    " + std::string(73, '='),
        " ",
    };
    EXPECT_EQ(Lines(ro.end() - 7, ro.end()), conclusion);
    EXPECT_EQ(Lines(rod.end() - 4, rod.end()), (Lines{"DT 12.5 ms", "VI 2", "IC 1", "EI 1"}));
    // A result line writes five records here, NV, IN, VA, V1 and RV. The four lines before the
    // fields take 0 to 19, and f1 starts at 20 with its structure name in the NV record.
    EXPECT_EQ(Lines(rod.begin() + 20, rod.begin() + 25),
              (Lines{"NV st - f1", "IN 0", "VA 1", "V1 2", "RV INCORRECT"}));
    // The conclusion must clear the counts it has written, or the next test would start with the
    // errors of this one.
    EXPECT_EQ(report_writer().incorrect_variables, 0);
}

// Lines of a check as the general rule lays them out: every column cut by wrap_cut on each
// line, padded to its width, the first line of an incorrect check marked.
Lines general_grid_lines(std::vector<std::string_view> texts, const std::vector<int>& widths, bool incorrect) {
    Lines lines;
    bool more = true;
    // The body runs at least once, so a check with only empty texts still gives one line. The loop
    // ends because wrap_cut must take something from a text that is not empty.
    for (bool first = true; more; first = false) {
        more = false;
        std::string line = first && incorrect ? "==> " : "    ";
        for (std::size_t i = 0; i < widths.size(); ++i) {
            if (i > 0) line += " | ";
            const std::size_t taken = wrap_cut(texts[i], kGridBreakBefore, kGridBreakAfter, widths[i], 3);
            line += cell(std::string(texts[i].substr(0, taken)), widths[i]);
            // The views are this function's own copies: each line drops what it has shown, and the
            // next cut starts at the remainder. A column that is used up keeps giving blanks until
            // the longest one is finished.
            texts[i].remove_prefix(taken);
            more |= !texts[i].empty();
        }
        line += first && incorrect ? " ***" : "    ";
        lines.push_back(line);
    }
    return lines;
}

// Checks that fit their columns take a shorter way than wrapped ones, whose lines are laid
// out several to a room: both must read as the general rule, across rooms too.
TEST_F(GridTest, FittingAndWrappedChecksAgreeWithTheGeneralRule) {
    // The fixed seed gives the same texts on every run, so a difference can be reproduced. The
    // alphabet mixes letters and a digit with blanks, list punctuation, quotes and a backslash, to
    // exercise the choice of break points.
    std::mt19937_64 random(2718);
    const std::string alphabet = "ab7 ,()[]\"'\\";
    const auto text_of = [&](std::size_t length) {
        std::string text;
        for (std::size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
        return text;
    };
    for (const auto& [portrait, compare] : {std::pair{1, 0}, std::pair{0, 0}, std::pair{1, 1}, std::pair{0, 1}}) {
        new_run();
        options.portrait = portrait;
        options.compare = compare;
        start(RA, LANG_GB, NORM);
        // Read after start(), once the orientation of this pass is in force: the widths must come
        // from the profile that the writer uses.
        const LayoutProfile& p = report_layout().profile;
        // The order of the widths is the order of texts below. A comparison has five columns from
        // its own set of widths, a single execution four.
        const std::vector<int> widths =
            compare ? std::vector<int>{p.name_width2, p.init_width2, p.expected_width2, p.exec1_width, p.exec2_width}
                    : std::vector<int>{p.name_width, p.init_width, p.expected_width, p.obtained_width};
        Lines expected;
        for (int n = 0; n < 300; ++n) {
            // Mostly texts about a column wide, some long enough for more than one room.
            std::string texts[5];
            for (std::size_t i = 0; i < widths.size(); ++i) {
                const int width = widths[i];
                // For a column of 13 this gives a length of 0 to 155 about once in eight draws,
                // and otherwise 0 to 15. The short lengths thus fall on both sides of the limit
                // between a check that fits and one that wraps.
                const std::size_t length = random() % 8 == 0 ? random() % (12 * width) : random() % (width + 3);
                texts[i] = text_of(length);
            }
            // About one check in three is incorrect. With four columns texts[4] stays empty, and
            // so does obtained2.
            VariableResult r = result(VARIABLE, texts[0], texts[1], texts[2], texts[3], random() % 3 != 0);
            r.obtained2 = texts[4];
            write_result_line(report_writer(), r);
            // The vector holds views into texts, which stays alive until the reference lines have
            // been built.
            const Lines lines = general_grid_lines({texts, texts + widths.size()}, widths, !r.correct);
            expected.insert(expected.end(), lines.begin(), lines.end());
        }
        finish();
        EXPECT_EQ(ro, expected) << portrait << compare;
    }
}

// The rows cover both orientations, with one or two executions, and the database titles. The title
// line is not always padded to the full width: in portrait with two executions it ends at 77
// columns, with the other portrait titles at 80.
TEST_F(GridTest, ColumnHeaders) {
    const struct {
        int portrait, compare;
        const char* database;
        std::string line;
    } cases[] = {
        {0, 0, "", "    NAME" + blanks(42) + " | INITIALIZATION" + blanks(9) + " | EXPECTED VALUE" + blanks(9) +
                       " | OBTAINED VALUE" + blanks(13)},
        {0, 1, "", "    " + cell("NAME", 30) + " | " + cell("INITIALIZATION", 24) + " | " + cell("EXPECTED VALUE", 24) +
                       " | VAL. EXECUTION 1  | VAL. EXECUTION 2 " + blanks(4)},
        {1, 0, "", "    " + cell("NAME", 24) + " | INITIAL.      | EXPECTED VAL. | OBTAINED VAL " + blanks(4)},
        {1, 1, "", "    " + cell("NAME", 20) + " | INITIAL.   | EXPEC. VAL | VAL. EXEC1 | VAL. EXEC2 "},
        {1, 0, "oracle", "    " + cell("NAME/FIELD", 24) + " | INIT/ACTION   | EXPECTED VAL. | OBTAINED VAL " + blanks(4)},
        {0, 0, "oracle", "    " + cell("NAME/FIELD", 46) + " | " + cell("INITIALIZATION/ACTION", 23) + " | " +
                             cell("EXPECTED VALUE", 23) + " | OBTAINED VALUE" + blanks(13)},
    };
    for (const auto& c : cases) {
        new_run();
        options.portrait = c.portrait;
        options.compare = c.compare;
        header.database_kind = c.database;
        start();
        write_column_header(report_writer());
        write_column_header(report_writer());  // written again unless in database mode
        finish();
        const std::string rule = "    " + std::string(static_cast<std::size_t>(c.portrait ? 73 : 125), '-');
        Lines expected = {rule, c.line, rule};
        // An empty database kind means that the second call wrote its three lines too, which makes
        // six. In database mode the title stays at three lines for the two calls.
        if (!*c.database) expected.insert(expected.end(), {rule, c.line, rule});
        EXPECT_EQ(ro, expected) << c.portrait << c.compare << c.database;
        EXPECT_EQ(ro[1].size(), c.portrait ? (c.compare ? 77u : 80u) : 132u);
    }
}

// Neither the end of the table nor the stub header writes to the report at once. The first result
// line brings out the rule, then the header, then itself; the second finds nothing waiting and is
// written alone. In the result file both operations leave their record straight away.
TEST_F(GridTest, TwoExecutionLineWithDueRuleBeforeThePendingStubHeader) {
    header.database_kind = "oracle";
    options.compare = 1;
    start(RA, LANG_GB, NORM);
    write_table_end(report_writer(), "T_ORDERS");
    write_stub_header(report_writer(), "pump_ctl int speed", 0);
    VariableResult r = result(VARIABLE, "n", "-", "2", "2", 1);
    // The second value differs from the expected 2, yet RV stays CORRECT, because the verdict is
    // the one given in the result.
    r.obtained2 = "3";
    write_result_line(report_writer(), r);
    write_result_line(report_writer(), r);
    finish();
    const std::string line = "    " + cell("n", 20) + " | " + cell("-", 10) + " | " + cell("2", 10) + " | " + cell("2", 10) +
                             " | " + cell("3", 10) + "    ";
    EXPECT_EQ(ro, (Lines{"    " + std::string(73, '-'), "    -- Stub pump_ctl int speed", line, line}));
    EXPECT_EQ(line.size(), 80u);
    EXPECT_EQ(rod, (Lines{"FB T_ORDERS", "MN pump_ctl int speed", "VA 2", "V1 2", "V2 3", "RV CORRECT",
                          "VA 2", "V1 2", "V2 3", "RV CORRECT"}));
}

// The value of a table line starts in column 45 and has room for 30 characters, so the longer path
// is cut inside "update" and goes on in column 21. Its BD record keeps both paths whole. The
// environment title "===ENVIRONMENT : prod===" fills the 24 columns of the name cell exactly.
TEST_F(GridTest, TableAndEnvironmentLines) {
    header.database_kind = "oracle";
    start();
    write_table_lines("T_ORDERS", "data/orders_init.csv", "data/expected/orders_after_update_v2.csv");
    write_environment_line("prod");
    write_result_line(report_writer(), result(VARIABLE, "x", "1", "1", "1", 1));
    write_table_end(report_writer(), "T_ORDERS");
    write_result_line(report_writer(), result(VARIABLE, "x", "1", "1", "1", 1));
    write_result_line(report_writer(), result(VARIABLE, "x", "1", "1", "1", 1));
    finish();
    const std::string rule = "    " + std::string(73, '-');
    const std::string x = "    " + cell("x", 24) + " | " + cell("1", 13) + " | " + cell("1", 13) + " | " + cell("1", 13) + "    ";
    const Lines expected = {
        rule,
        "    TABLE T_ORDERS INITIALIZATION FILE    : data/orders_init.csv",
        "    " + blanks(15) + "FILE OF EXPECTED VALUES: data/expected/orders_after_upd",
        blanks(20) + "ate_v2.csv",
        rule,
        rule,
        "    ===ENVIRONMENT : prod=== | " + blanks(13) + " | " + blanks(13) + " | " + blanks(13) + "    ",
        rule,
        x,
        rule,  // the rule asked for by the end of the table block
        x,
        x,
    };
    EXPECT_EQ(ro, expected);
    EXPECT_EQ(rod[0], "BD T_ORDERS data/orders_init.csv data/expected/orders_after_update_v2.csv");
    EXPECT_EQ(rod[1], "EN prod");
}

// The report must be the same with and without the viewer output; only the records change, with
// MN, MC and MP on one side and NB, NV and IN on the other. Call number 0 gives the plain stub
// header, another number adds "parameters of call number".
TEST_F(GridTest, StubBlocksAndCallLines) {
    for (int viewer : {1, 0}) {
        new_run();
        options.viewer_output = viewer;
        start();
        write_stub_header(report_writer(), "pump_ctl int speed", 0);
        write_result_line(report_writer(), result(VARIABLE, "pump_ctl", "", "2", "2", 1));
        write_stub_end(report_writer());
        write_stub_header(report_writer(), "pump_ctl int speed", 3);
        write_result_line(report_writer(), result(VARIABLE, "speed", "", "10", "12", 0));
        write_stub_end(report_writer());
        write_stub_header(report_writer(), "idle", 0);  // a block with no line leaves nothing in the report
        write_stub_end(report_writer());
        // A range of calls reads "2..5", while equal ends read "7". 'O' gives correct parameters,
        // 'N' incorrect ones, and 'X' the stub name alone. The last argument, when not 0, puts the
        // execution number in front. These lines leave no record.
        write_stub_call_line("pump_ctl int speed", 'O', 2, 5, 0);
        write_stub_call_line("pump_controller_main int requested_speed_value", 'N', 7, 7, 2);
        write_stub_call_line("idle", 'X', 0, 0, 0);
        finish();
        const std::string rule = "    " + std::string(73, '-');
        // Too long for portrait, this line is cut to 76 characters so that the 4 of " ***" still
        // end in column 80.
        const std::string incorrect =
            "==> Execution 2: Stub pump_controller_main int requested_speed_value call number 7: incorrect parameters";
        const Lines expected_ro = {
            "    -- Stub pump_ctl int speed",
            "    " + cell("pump_ctl", 24) + " | " + blanks(13) + " | " + cell("2", 13) + " | " + cell("2", 13) + "    ",
            rule,
            "    -- Stub pump_ctl int speed parameters of call number 3",
            "==> " + cell("speed", 24) + " | " + blanks(13) + " | " + cell("10", 13) + " | " + cell("12", 13) + " ***",
            rule,
            "    Stub pump_ctl int speed call number 2..5: correct parameters",
            incorrect.substr(0, 76) + " ***",
            "    Stub idle ",
        };
        EXPECT_EQ(ro, expected_ro) << viewer;
        const Lines expected_rod =
            viewer ? Lines{"MN pump_ctl int speed", "VA 2", "V1 2", "RV CORRECT",
                           "MC 3", "MP speed", "VA 10", "V1 12", "RV INCORRECT", "MN idle"}
                   : Lines{"NB pump_ctl int speed", "NV number of calls", "IN -", "VA 2", "V1 2", "RV CORRECT",
                           "NB ..... parameters of call number 3", "NV speed", "IN -", "VA 10", "V1 12",
                           "RV INCORRECT", "NB idle"};
        EXPECT_EQ(rod, expected_rod) << viewer;
    }
}

TEST_F(GridTest, TextLine) {
    start();
    write_text_line("free text");
    finish();
    EXPECT_EQ(ro, (Lines{"    free text"}));
}

}  // namespace
}  // namespace vorne
