/*
 * Runs pass 1 on short descriptions and traces and checks what it leaves behind: the model as
 * text, the captured messages and some cursor fields. Data goes from string literals through
 * pass1(), which starts a new run, writes the files and calls the pass, and comes back through
 * dump_model(), test_model() and trace_cursor(). Those show the state of the latest pass, so the
 * checks on one result have to come before the next pass1() call. Large groups of cases sit in
 * tables walked by a loop; the two-trace, count-limit and date cases are written out step by step.
 */
#include "trace/synchronise.h"

#include "description/constants.h"
#include "description/model_dump.h"
#include "files/logical_files.h"
#include "support/ribbon.h"
#include "pass1_fixture.h"
#include "test_support.h"
#include "trace/rio_decoder.h"

#include <gtest/gtest.h>

namespace vorne {
namespace {

using vorne::testing::dump_model;
using vorne::testing::Outcome;

// Adds nothing to the fixture but a suite name. GoogleTest builds a new object for each test, so
// the scratch directory is shared by the pass1() calls within a test and not between tests.
// run.tdc and run.rio are rewritten by each call, run.ri2 only when a second trace is given.
class SynchroniseTest : public vorne::testing::Pass1Test {};

// One service (1), one test (2) and one check (3). A trace answers by these numbers, so changing
// them here breaks the traces of all the cases built on this text.
constexpr const char* kOneCheck = "O1 S\nT2 t\nV3 X INIT=1, VA=1\n";

struct Scenario {
    const char* name;
    // Each line is a letter and a number, and the trace refers to it by that number. In these
    // tables the numbers rise but may leave gaps, as in V7 followed by V9.
    const char* tdc;
    const char* rio;
    // Compared whole with the text of dump_model(), so an extra or missing service, test or stub
    // line fails the case just as a wrong verdict does. In a block entry such as 3:6/-1, 3 is the
    // number of the B line, 6 the exception code read from the first trace, and -1 the slot of the
    // second trace, left without a code.
    const char* dump;
};

// Several cases differ from a neighbour by one detail, so that its effect shows. With V7 missing
// and V9 present the test fails; with W3 ahead of V7 in the description it passes. After an X
// line, a check with FORM = n passes and one with FORM=D fails. For a B line, W4 in the trace
// leaves the slot at -1, W6 stores 6 and passes, W5 stores 5 and fails. Keep such pairs alike in
// everything else when editing them.
TEST_F(SynchroniseTest, VerdictsOfOneTrace) {
    // In the first case A6 has RA=F, which fails test 4 and with it the service. V8 has RA=F too,
    // but FORM=N keeps test 7 CORRECT. Test 9 holds no check at all and is VIDE, which does not
    // count against the service.
    const Scenario scenarios[] = {
        {"flags decide the verdict",
         "O1 S\nT2 t\nV3 X INIT=1, VA=1\nT4 u\nV5 Y INIT=1, VA=1\nA6 Z INIT=1, VA=1\nT7 w\nV8 N FORM=N, INIT=1, VA=1\nT9 nothing\n",
         "O1\nT2\nV3 1 RA=T\nT4\nV5 1 RA=T\nA6 1 RA=F\nT7\nV8 2 RA=F\nT9\n",
         "service S correct=0 type=-\n"
         "  test CORRECT rep=1 factors=- blocks=\n"
         "  test INCORRECT rep=1 factors=- blocks=\n"
         "  test CORRECT rep=1 factors=- blocks=\n"  // a not-significant failure
         "  test VIDE rep=1 factors=- blocks=\n"},
        {"a not-significant check missing from the trace does not fail",
         "O1 S\nT2 t\nV3 N FORM=N, INIT=1, VA=1\nV4 X INIT=1, VA=1\n", "O1\nT2\nV4 1 RA=T\n",
         "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=\n"},
        {"a trace comment before a not-significant answer does not fail it",
         "O1 S\nT2 t\nV3 N FORM = n, INIT=1, VA=1\n", "O1\nT2\nX1 5 RA=F\nV3 1 RA=T\n",
         "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=\n"},
        {"a trace comment before a significant answer fails it",
         "O1 S\nT2 t\nV3 N FORM=D, INIT=1, VA=1\n", "O1\nT2\nX1 5 RA=F\nV3 1 RA=T\n",
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"},
        {"missing answer with the next one pending",
         "O1 S\nT2 t\nV7 X INIT=1, VA=1\nV9 Y INIT=1, VA=1\n", "O1\nT2\nV9 1 RA=T\n",
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"},
        {"missing answer after an exception point",
         "O1 S\nT2 t\nW3\nV7 X INIT=1, VA=1\nV9 Y INIT=1, VA=1\n", "O1\nT2\nV9 1 RA=T\n",
         "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=\n"},
        {"trace ends inside a test: stand-in answers, then abort at the next test",
         "O1 S\nT2 t\nV3 X INIT=1, VA=1\nA4 Y INIT=1, VA=1\nV5 Z INIT=1, VA=1\nT6 u\nV7 W INIT=1, VA=1\n",
         "O1\nT2\nV3 1 RA=T\n",
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"},
        {"a kept line of the expected number but another kind is passed over",
         "O1 S\nT2 t\nV3 X INIT=1, VA=1\nA4 Y INIT=1, VA=1\n", "O1\nT2\nV4 1 RA=T\nA4 1 RA=T\n",
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"},
        {"trace ends before the next test: the checked test keeps its own verdict",
         "O1 S\nT2 t\nV3 X INIT=1, VA=1\nT4 u\nV5 W INIT=1, VA=1\n", "O1\nT2\nV3 1 RA=T\n",
         "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=\n"},
        {"array answer missing at the end is not marked",
         "O1 S\nT2 t\nV3 X INIT=1, VA=1\nA4 Y INIT=1, VA=1\n", "O1\nT2\nV3 1 RA=T\n",
         "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=\n"},
        {"exception code 4", "O1 S\nT2 t\nB3 1\nV4 X INIT=1, VA=1\n", "O1\nT2\nW4\nV4 1 RA=T\n",
         "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=3:-1/-1\n"},
        {"exception code 6", "O1 S\nT2 t\nB3 1\nV4 X INIT=1, VA=1\n", "O1\nT2\nW6 E\nV4 1 RA=T\n",
         "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=3:6/-1\n"},
        {"exception code 5", "O1 S\nT2 t\nB3 1\nV4 X INIT=1, VA=1\n", "O1\nT2\nW5 E\nV4 1 RA=T\n",
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=3:5/-1\n"},
        {"an exception check alone is a check",
         "O1 S\nT2 t\nB3 1\n", "O1\nT2\nW6\n",
         "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=3:6/-1\n"},
        {"only the first block's exception code counts",
         "O1 S\nT2 t\nB3 1\nB4 2\n", "O1\nT2\nW6\n",
         "service S correct=1 type=-\n  test VIDE rep=1 factors=- blocks=3:-1/-1,4:6/-1\n"},
        {"a test without blocks keeps earlier blocks untouched",
         "O1 S\nT2 t\nB3 1\nV4 X INIT=1, VA=1\nT5 u\nV6 Y INIT=1, VA=1\n",
         "O1\nT2\nV4 1 RA=T\nT5\nW6\nV6 1 RA=T\n",
         "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=3:-1/-1\n"
         "  test CORRECT rep=1 factors=- blocks=\n"},
        {"stub block", kOneCheck,
         "O1\nT2\nL7 C 1\nM12 1\nV1 5 RA=T\nV3 7 RA=F\nM0 0\nV3 1 RA=T\n",
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"
         "stub 7 max=0 def=-\nstub 12 max=3 def=-\n"},
        {"stub call alone is not empty", "O1 S\nT2 t\n", "O1\nT2\nM4 1\nV1 1 RA=T\nM0 0\n",
         "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=\nstub 4 max=1 def=-\n"},
        {"element lines make the check incorrect", "O1 S\nT2 t\nA3 T INIT=1, VA=1\n",
         "O1\nT2\nX1 5 RA=F\nA3 1 RA=T\n",
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"},
        {"durations", kOneCheck, "O1\nT2\nD1 2.5\nD9ms 1.25\nV3 1 RA=T\n",
         "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks= duration=3.750000/2/0\n"},
        {"the tail of the trace after the last check", kOneCheck, "O1\nT2\nV3 1 RA=T\nT5\n",
         "service S correct=1 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"},
    };
    // A test the trace never reaches gets no entry: where the trace stops before T4 or T6, the
    // expected dump holds test 2 alone. Missing executions of a repeated test are treated
    // differently, as RepeatedTests shows.
    for (const Scenario& s : scenarios) {
        auto out = pass1(s.tdc, s.rio);
        // A failed verdict is a result, not an error: even when the trace stops short, the pass
        // has to return normally.
        EXPECT_FALSE(out.ended) << s.name << "\n" << out.err;
        // Stubs and durations are part of the same text. In the stub block case the one RA=F of
        // the trace stands between M12 and M0, and it fails the test although the V3 after M0
        // passes; max=3 is the highest check number inside that block. In the duration case
        // 3.750000 is 2.5 + 1.25.
        EXPECT_EQ(dump_model(), s.dump) << s.name << "\n" << out.err;
    }
}

// The counts of the R lines multiply, and a "?" takes its count from the trace line of the same
// number. With R4 2 and R5 3 the test runs 2 * 3 = 6 times: the first entry carries rep=6 and
// factors=2,3, while the five that follow have rep=0 and no factors. Each execution keeps its own
// verdict, so a failure in the sixth leaves the first CORRECT but fails the service.
TEST_F(SynchroniseTest, RepeatedTests) {
    const Scenario scenarios[] = {
        {"two counts from the trace give six executions",
         "O1 S\nT2 t\nF3 FAM\nR4 ?\nR5 ?\nV6 X INIT=1, VA=1\n",
         "O1\nT2\nR4 2\nR5 3\nV6 1 RA=T\n"
         "T2\nR4 2\nR5 3\nV6 1 RA=T\nT2\nR4 2\nR5 3\nV6 1 RA=T\nT2\nR4 2\nR5 3\nV6 1 RA=T\n"
         "T2\nR4 2\nR5 3\nV6 1 RA=T\nT2\nR4 2\nR5 3\nV6 1 RA=F\n",
         "service S correct=0 type=-\n  family FAM 6\n"
         "  test CORRECT rep=6 factors=2,3, blocks=\n"
         "  test CORRECT rep=0 factors=- blocks=\n  test CORRECT rep=0 factors=- blocks=\n"
         "  test CORRECT rep=0 factors=- blocks=\n  test CORRECT rep=0 factors=- blocks=\n"
         "  test INCORRECT rep=0 factors=- blocks=\n"},
        {"an execution with fewer checks", "O1 S\nT2 t\nR3 2\nB4 1\nV5 X INIT=1, VA=1\nV6 Y INIT=1, VA=1\nO7 NEXT\n",
         "O1\nT2\nV5 1 RA=T\nV6 1 RA=T\nT2\nW6\nV5 1 RA=T\nO7\n",
         "service S correct=0 type=-\n  test CORRECT rep=2 factors=2, blocks=4:-1/-1\n"
         "  test INCORRECT rep=0 factors=- blocks=4:6/-1\n"
         "service NEXT correct=1 type=-\n"},
        {"a count that differs from the first execution aborts",
         "O1 S\nT2 t\nR3 ?\nV4 X INIT=1, VA=1\n", "O1\nT2\nR3 2\nV4 1 RA=T\nT2\nR3 5\nV4 1 RA=T\n",
         "service S correct=1 type=-\n  test CORRECT rep=2 factors=2, blocks=\n"
         "  test ABORT rep=1 factors=- blocks=\n"},
        {"a count the trace does not give", "O1 S\nT2 t\nR3 ?\nV4 X INIT=1, VA=1\n", "O1\nT2\n",
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"},
        {"every claimed execution gets its entry, those the trace lacks too",
         "O1 S\nT2 t\nR3 4\nV4 X INIT=1, VA=1\nO5 NEXT\n", "O1\nT2\nV4 1 RA=T\nO5\n",
         "service S correct=0 type=-\n  test CORRECT rep=4 factors=4, blocks=\n"
         "  test INCORRECT rep=0 factors=- blocks=\n  test INCORRECT rep=0 factors=- blocks=\n"
         "  test INCORRECT rep=0 factors=- blocks=\n"
         "service NEXT correct=1 type=-\n"},
    };
    for (const Scenario& s : scenarios) {
        auto out = pass1(s.tdc, s.rio);
        // This holds for the aborting case too: a count of 5 after a first count of 2 marks the
        // second entry ABORT, and the pass still returns.
        EXPECT_FALSE(out.ended) << s.name << "\n" << out.err;
        EXPECT_EQ(dump_model(), s.dump) << s.name << "\n" << out.err;
    }
    // Far more executions missing than any test claims: the first hundred thousand are entered.
    auto missing = pass1("O1 S\nT2 t\nR3 ?\nV4 X INIT=1, VA=1\n", "O1\nT2\nR3 150001\nV4 1 RA=T\n");
    EXPECT_FALSE(missing.ended);
    EXPECT_NE(missing.err.find("W-INCTDCRIO"), std::string::npos) << missing.err;
    // The trace claims 150001 executions and holds one, which leaves 150000 missing, above the
    // limit of 100000 on those reported.
    EXPECT_NE(missing.err.find("150000 executions missing from the trace, the first 100000 reported"),
              std::string::npos) << missing.err;
    std::size_t entries = 0;
    for (TestEntry* t = test_model().services->tests; t; t = t->next) ++entries;
    // One entry for the execution found plus 100000 for the missing ones.
    EXPECT_EQ(entries, 100001u);
    auto out = pass1("O1 S\nT2 t\nR3 ?\nR4 ?\n", "O1\nT2\nR3 65536\nR4 65536\n");
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("OVER_PROD"), std::string::npos);
    // 65536 * 65536 is 2^32, one more than the largest 32-bit unsigned value, so the smallest
    // overflow has to be caught before the product wraps to 0. Unlike the missing executions
    // above, this ends the run.
    EXPECT_NE(out.err.find("4294967296 max allowed : 4294967295"), std::string::npos);
}

TEST_F(SynchroniseTest, TwoTraces) {
    const std::string rio = "O1\nT2\nV3 5 RA=T\n";
    const std::string other = "O1\nT2\nV3 6 RA=T\n";
    // The traces give the values 5 and 6, both with RA=T. Without strict comparison the flags
    // alone decide and the test passes.
    auto out = pass1(kOneCheck, rio, other.c_str(), 0);
    EXPECT_FALSE(out.ended) << out.err;
    EXPECT_EQ(dump_model(), "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=\n");
    out = pass1(kOneCheck, rio, other.c_str(), 1);
    // The same two traces under strict comparison: the differing values are now enough to fail the
    // test.
    EXPECT_EQ(dump_model(), "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n");

    // The second trace fails a check the first passes; its exception codes go to slot 2.
    out = pass1("O1 S\nT2 t\nB3 1\nV4 X INIT=1, VA=1\n", "O1\nT2\nV4 1 RA=T\n", "O1\nT2\nW6\nV4 1 RA=F\n");
    // The first trace has no W line, so its slot stays at -1, and the 6 comes from the second.
    // RA=F in either trace is enough to fail the check.
    EXPECT_EQ(dump_model(), "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=3:-1/6\n");

    // Counts of a "?" repetition that differ between the traces abort the run's reading.
    out = pass1("O1 S\nT2 t\nR3 ?\nV4 X INIT=1, VA=1\n", "O1\nT2\nR3 2\nV4 1 RA=T\n",
                "O1\nT2\nR3 3\nV4 1 RA=T\n");
    EXPECT_FALSE(out.ended) << out.err;
    // The counts 2 and 3 cannot be reconciled, so no repetition is set up: rep stays at 1 and
    // there are no factors. Here the service fails as well, whereas a count that changes between
    // executions of a single trace leaves it correct.
    EXPECT_EQ(dump_model(), "service S correct=0 type=-\n  test ABORT rep=1 factors=- blocks=\n");
    EXPECT_EQ(trace_cursor().abort, 1);

    // The second trace ends early: its stand-ins for a test line carry no verdict.
    out = pass1("O1 S\nT2 t\nV3 X INIT=1, VA=1\nT4 u\n", "O1\nT2\nV3 1 RA=T\nT4\n", "O1\nT2\nV3 1 RA=T\n");
    EXPECT_FALSE(out.ended) << out.err;
    EXPECT_EQ(dump_model(),
              "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=\n"
              "  test VIDE rep=1 factors=- blocks=\n");

    // Same number, another kind in the second trace.
    out = pass1(kOneCheck, rio, "O1\nT2\nA3 1 RA=T\n");
    // V3 against A3 cannot be compared, so this ends the run; there is no model to check
    // afterwards.
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("RIOCOMPAR"), std::string::npos);

    // Strict comparison notes arrays and stub blocks once per run.
    out = pass1("O1 S\nT2 t\nA3 X INIT=1, VA=1\nA4 Y INIT=1, VA=1\n", "O1\nT2\nA3 1 RA=T\nA4 1 RA=T\n",
                "O1\nT2\nM5 1\nM0 0\nA3 1 RA=T\nM5 2\nM0 0\nA4 1 RA=T\n", 1);
    EXPECT_FALSE(out.ended) << out.err;
    // The first and last positions are equal when the code occurs once, but also when it is
    // absent, since both searches then give npos. The check against npos on the next line rules
    // that out. The traces hold two A lines and two stub blocks so that a second notice would have
    // its chance to appear.
    EXPECT_EQ(out.err.find("CMPSTRINCTAB"), out.err.rfind("CMPSTRINCTAB"));
    EXPECT_NE(out.err.find("CMPSTRINCTAB"), std::string::npos);
    EXPECT_EQ(out.err.find("CMPSTRINCSTU"), out.err.rfind("CMPSTRINCSTU"));
    EXPECT_NE(out.err.find("CMPSTRINCSTU"), std::string::npos);
}

TEST_F(SynchroniseTest, TraceDateAndSizingMaxima) {
    test_model().header.execution_date = "";
    auto out = pass1("H0 compile time\n" + std::string(kOneCheck) + "K1 T..X INIT=1, VA=1\n",
                     "H  run time \nO1\nT2\nK4 1,2,3 ! 7 RA=F\nK9 1 ! 7 RA=F\nV3 1 RA=T\n");
    EXPECT_FALSE(out.ended) << out.err;
    // The date comes from the H line of the trace, not from "H0 compile time" in the description,
    // and loses the blanks around it.
    EXPECT_EQ(test_model().header.execution_date, "run time");
    EXPECT_EQ(test_model().header.execution_date_from_trace, 1);
    // Each maximum is kept on its own and may come from a different line: 9 is the number of K9,
    // while the 2 commas are those of "1,2,3" on K4.
    EXPECT_EQ(trace_cursor().max_index_number, 9);
    EXPECT_EQ(trace_cursor().max_index_commas, 2);
    // The K line of the description is 20 characters long; the longest K line of the trace has 17.
    EXPECT_EQ(trace_cursor().max_index_line_length, 20);
    // K lines make the check incorrect.
    EXPECT_EQ(dump_model(), "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n");
}

// Separates the faults that end the run from those that cost the test its verdict. A V3 line
// arriving after T4 was matched ends it, as does an H line without a space. An unknown kind, a
// leading blank or a D line without a space gives a message, fails the pending test and lets
// reading go on.
TEST_F(SynchroniseTest, TraceFaults) {
    struct Fault {
        const char* name;
        const char* tdc;
        const char* rio;
        bool ends;
        std::vector<const char*> codes;  // in order of appearance
        // nullptr for the faults that end the run, where the model is not compared.
        const char* dump;
    };
    const Fault faults[] = {
        {"trace behind the last matched test",
         "O1 S\nT2 t\nV3 X INIT=1, VA=1\nT4 u\nV5 Y INIT=1, VA=1\n", "O1\nT2\nV3 1 RA=T\nT4\nV3 1 RA=T\n",
         true, {"INCTDCRIO", "Error during the EXECUTION of test program/V3 1 RA=T/"}, nullptr},
        {"unknown line kind", kOneCheck, "O1\nT2\nQ9 zzz\nV3 1 RA=T\n", false,
         {"UNKNOWLIN", "unknown type of line : Q", "UNKNOWLIN", "type of line not recognized : Q"},
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"},
        // Before a test or service line, as at the end of the description: the pending test
        // fails with its service, and the run goes on with the line the trace still answers.
        {"unknown line kind before a test line", "O1 S\nT2 t\nV3 X INIT=1, VA=1\nT4 u\nV5 Y INIT=1, VA=1\n",
         "O1\nT2\nV3 1 RA=T\nQ9 z\nT4\nV5 1 RA=T\n", false, {"UNKNOWLIN", "UNKNOWLIN"},
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n  test CORRECT rep=1 factors=- blocks=\n"},
        {"unknown line kind before a service line",
         "O1 S\nT2 t\nV3 X INIT=1, VA=1\nO4 R\nT5 u\nV6 Y INIT=1, VA=1\n",
         "O1\nT2\nV3 1 RA=T\nQ9 z\nO4\nT5\nV6 1 RA=T\n", false, {"UNKNOWLIN", "UNKNOWLIN"},
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"
         "service R correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=\n"},
        {"unknown line kind at the end", kOneCheck, "O1\nT2\nV3 1 RA=T\nQ9 z\n", false, {"UNKNOWLIN", "UNKNOWLIN"},
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"},
        {"line beginning with a blank", kOneCheck, "O1\nT2\n V3 1 RA=T\nV3 1 RA=T\n", false,
         {"UNKNOWLIN", "INCTDCRIO", " / pass1 / V3 1 RA=T/"},
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"},
        {"duration without a space", kOneCheck, "O1\nT2\nD1\nV3 1 RA=T\n", false, {"STXERRRIO", "D1"},
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"},
        {"date without a space", kOneCheck, "H\nO1\n", true, {"STXERRRIO"}, nullptr},
    };
    for (const Fault& f : faults) {
        auto out = pass1(f.tdc, f.rio);
        EXPECT_EQ(out.ended, f.ends) << f.name << "\n" << out.err;
        std::size_t at = 0;
        for (const char* code : f.codes) {
            at = out.err.find(code, at);
            // ASSERT rather than EXPECT: once a code is not found the position is npos, and
            // searching on from there would report the remaining codes as missing too. It leaves
            // the whole test, so later faults are not tried.
            ASSERT_NE(at, std::string::npos) << f.name << ": " << code << "\n" << out.err;
        }
        if (f.dump) {
            EXPECT_EQ(dump_model(), f.dump) << f.name;
        }
    }
}

// Pass 1 at the edges of the traces: ends of trace inside repetitions, after an exception
// point and in two-execution mode, and the test number kept by a matched repetition line.
struct EdgeScenario {
    const char* name;
    const char* tdc;
    const char* rio;
    // nullptr for a single trace; pass1() then leaves comparison off.
    const char* rio2;
    const char* dump;
};

TEST_F(SynchroniseTest, VerdictsAtTheEndOfTheTraces) {
    // The first two cases both lack an answer after a W line, with opposite results. In a single
    // execution the W line excuses the missing V4 and the test stays CORRECT. In the second
    // execution of a repeated test it does not excuse V5, and that entry is INCORRECT.
    const EdgeScenario scenarios[] = {
        // The W line makes the missing answer harmless, but the execution has no line of its
        // own: it is judged by what the trace really holds (no check where one is expected).
        {"repetition whose trace ends right after its test line",
         "O1 S\nT2 t\nR3 2\nW4\nV5 X INIT=1, VA=1\n", "O1\nT2\nV5 1 RA=T\nT2\n", nullptr,
         "service S correct=0 type=-\n  test CORRECT rep=2 factors=2, blocks=\n"
         "  test INCORRECT rep=0 factors=- blocks=\n"},
        {"answer missing at the end after an exception point",
         "O1 S\nT2 t\nW3\nV4 X INIT=1, VA=1\n", "O1\nT2\n", nullptr,
         "service S correct=1 type=-\n  test CORRECT rep=1 factors=- blocks=\n"},
        {"answer missing at the end without an exception point",
         "O1 S\nT2 t\nV3 X INIT=1, VA=1\n", "O1\nT2\n", nullptr,
         "service S correct=0 type=-\n  test INCORRECT rep=1 factors=- blocks=\n"},
        // Both traces end with the description: the walk of trace 2 stops at its end too.
        {"two traces ending with a repeated last test",
         "O1 S\nT2 t\nR3 2\nV4 X INIT=1, VA=1\n", "O1\nT2\nV4 1 RA=T\nT2\nV4 1 RA=T\n",
         "O1\nT2\nV4 1 RA=T\nT2\nV4 1 RA=T\n",
         "service S correct=1 type=-\n  test CORRECT rep=2 factors=2, blocks=\n"
         "  test CORRECT rep=0 factors=- blocks=\n"},
        {"two traces, the second failing its last repetition",
         "O1 S\nT2 t\nR3 2\nV4 X INIT=1, VA=1\n", "O1\nT2\nV4 1 RA=T\nT2\nV4 1 RA=T\n",
         "O1\nT2\nV4 1 RA=T\nT2\nV4 1 RA=F\n",
         "service S correct=0 type=-\n  test CORRECT rep=2 factors=2, blocks=\n"
         "  test INCORRECT rep=0 factors=- blocks=\n"},
    };
    for (const EdgeScenario& s : scenarios) {
        const Outcome out = pass1(s.tdc, s.rio, s.rio2);
        EXPECT_FALSE(out.ended) << s.name << "\n" << out.err;
        EXPECT_EQ(dump_model(), s.dump) << s.name << "\n" << out.err;
        // Running out of trace is not an abort here, unlike two traces whose repetition counts
        // disagree, which set this to 1.
        EXPECT_EQ(trace_cursor().abort, 0) << s.name;
    }
}

// The walk looks for the next test line whatever its number; the number it keeps is the one
// of the line it found, so that a later line behind that test is recognised as such.
TEST_F(SynchroniseTest, RepetitionKeepsTheNumberOfTheTestLineItMatched) {
    const Outcome out = pass1("O1 S\nT7 t\nR8 2\nV9 X INIT=1, VA=1\n", "O1\nT7\nV9 1 RA=T\nT7\nV9 1 RA=T\n");
    EXPECT_FALSE(out.ended) << out.err;
    // T7 is the second line of the description and the second and fourth of the trace, so 7 can
    // come only from the number written on the line, not from a position.
    EXPECT_EQ(trace_cursor().last_test_number, 7);
}

}  // namespace
}  // namespace vorne
