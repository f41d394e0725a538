// Pass 1 at the edges of the traces: ends of trace inside repetitions, after an exception
// point and in two-execution mode, and the test number kept by a matched repetition line.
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

class TraceEdgesTest : public vorne::testing::Pass1Test {};

struct Scenario {
    const char* name;
    const char* tdc;
    const char* rio;
    const char* rio2;
    const char* dump;
};

TEST_F(TraceEdgesTest, VerdictsAtTheEndOfTheTraces) {
    const Scenario scenarios[] = {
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
    for (const Scenario& s : scenarios) {
        const Outcome out = pass1(s.tdc, s.rio, s.rio2);
        EXPECT_FALSE(out.ended) << s.name << "\n" << out.err;
        EXPECT_EQ(dump_model(), s.dump) << s.name << "\n" << out.err;
        EXPECT_EQ(trace_cursor().abort, 0) << s.name;
    }
}

// The walk looks for the next test line whatever its number; the number it keeps is the one
// of the line it found, so that a later line behind that test is recognised as such.
TEST_F(TraceEdgesTest, RepetitionKeepsTheNumberOfTheTestLineItMatched) {
    const Outcome out = pass1("O1 S\nT7 t\nR8 2\nV9 X INIT=1, VA=1\n", "O1\nT7\nV9 1 RA=T\nT7\nV9 1 RA=T\n");
    EXPECT_FALSE(out.ended) << out.err;
    EXPECT_EQ(trace_cursor().last_test_number, 7);
}

}  // namespace
}  // namespace vorne
