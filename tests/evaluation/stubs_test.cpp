/*
 * Checks how stub calls in an execution trace become report lines: call verdicts, parameter
 * blocks, call counts and array parameters. Hand-built trace lines go to the stub functions, and
 * the finished report is read back from ro and split into cells. The fixture registers stub 3 with
 * two parameters; a test that writes must then call begin, and call finish before it reads the
 * report. Stub mode, the pending header and the open structure live in the shared
 * evaluation_pass(), so they can be inspected between calls.
 */
#include "evaluation/stubs.h"

#include "evaluation/aggregates.h"
#include "evaluation/pass.h"
#include "report/layout.h"
#include "report/writer_fixture.h"
#include "support/ribbon.h"
#include "support/text.h"

namespace vorne {
namespace {

using testing::blanks;
using Lines = std::vector<std::string>;

// Drops four characters at each end, where the "==> " and " ***" marks stand, and splits the rest.
// An empty cell still yields an entry, so positions match the columns.
Lines columns(const std::string& line) {
    Lines out;
    if (line.size() < 8) return out;
    const std::string body = line.substr(4, line.size() - 8);
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = body.find(" | ", start);
        out.push_back(trim_text(body.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos) break;
        start = bar + 3;
    }
    return out;
}

// The number is a stub for 'M' and 'L' lines and a parameter for 'V' lines. The correct flag is
// taken as given, not derived from the bounds, so 255 against 5..5 can still be marked correct.
RioLine trace_line(char kind, long long number, const std::string& value, const std::string& low = "",
                   const std::string& high = "", int correct = 1) {
    RioLine line;
    line.kind = kind;
    line.number = number;
    // The texts in the line's own buffers: the arguments do not outlive the call.
    line.value = line.value_text = value;
    line.eval_min = line.min_text = low;
    line.eval_max = line.max_text = high;
    line.correct = correct;
    return line;
}

class StubsTest : public testing::WriterTest {
protected:
    // An "L" text carries no stub number, so it relies on the stub calls made before it. Parameter
    // 2 is left without a text, which other tests need.
    void SetUp() override {
        WriterTest::SetUp();
        // Pass 1 creates the stub entries and their parameter ranges from the trace.
        find_or_create_stub(3);
        raise_stub_parameters(2);
        register_stub("M3 f int");
        register_stub_parameter("L1 x FORM=SH8, INIT=0, VA=5");
    }
    void begin(int ra_mode) {
        evaluation_pass().ra_mode = ra_mode;
        evaluation_pass().tested_language = 3;
        start(ra_mode);
    }
};

// Each refused line has its own reason: stub 3 already has a text, 3 exceeds the 2 raised in
// SetUp, 0 is below the first parameter, and a bare "L2" must not wipe the text just stored.
TEST_F(StubsTest, RegistrationKeepsTheFirstDefinitionAndIgnoresOutOfRangeParameters) {
    register_stub("M3 g other");
    register_stub_parameter("L2 y INIT=0, VA=1");
    register_stub_parameter("L3 z INIT=0, VA=1");  // above the highest parameter of the trace
    register_stub_parameter("L0 w INIT=0, VA=1");
    register_stub_parameter("L2");
    EXPECT_EQ(ribbon_text(get_stub_definition(3)), "f int");
    EXPECT_EQ(ribbon_text(get_stub_parameter_text(1)), "x FORM=SH8, INIT=0, VA=5");
    EXPECT_EQ(ribbon_text(get_stub_parameter_text(2)), "y INIT=0, VA=1");
    EXPECT_EQ(get_stub_parameter_text(3), nullptr);
}

// The letter picks the wording and the numbers the calls: "O2 5" gives 2..5, "O4 4" has equal ends
// and gives 4, "N2" is a failed call, "X0" leaves the name alone. Stubs 7 and 0 add no line.
TEST_F(StubsTest, CallVerdictLines) {
    begin(RA);
    stub_call_verdict(evaluation_pass(), trace_line('L', 3, "O2 5"), 1);
    stub_call_verdict(evaluation_pass(), trace_line('L', 3, "O4 4"), 1);
    stub_call_verdict(evaluation_pass(), trace_line('L', 3, "N2"), 1);
    stub_call_verdict(evaluation_pass(), trace_line('L', 3, "X0"), 1);
    stub_call_verdict(evaluation_pass(), trace_line('L', 7, "O1"), 1);  // unknown stub
    stub_call_verdict(evaluation_pass(), trace_line('L', 0, "O1"), 1);
    finish();
    const int width = report_layout().profile.line_width;
    // This text has 50 characters; blanks fill it up to width - 4, so " ***" ends exactly at the
    // line width.
    const std::string incorrect = "==> Stub f int call number 2: incorrect parameters";
    const Lines expected = {
        "    Stub f int call number 2..5: correct parameters",
        "    Stub f int call number 4: correct parameters",
        incorrect + blanks(width - 4 - static_cast<int>(incorrect.size())) + " ***",
        "    Stub f int",
    };
    EXPECT_EQ(testing::lines_from(ro, expected[0]), expected);
}

TEST_F(StubsTest, ParameterBlockIsWrittenWholeUnderErrorSelection) {
    begin(RA_ERR);
    evaluation_pass().block_header_pending = true;
    stub_block(evaluation_pass(), trace_line('M', 3, "1"));
    EXPECT_TRUE(evaluation_pass().stub_mode);
    EXPECT_FALSE(evaluation_pass().block_header_pending);
    stub_parameter_value(evaluation_pass(), trace_line('V', 1, "255", "5", "5"), 'V');
    stub_parameter_value(evaluation_pass(), trace_line('V', 2, "7", "7", "7"), 'V');  // no description
    stub_block(evaluation_pass(), trace_line('M', 0, "0"));
    EXPECT_FALSE(evaluation_pass().stub_mode);
    EXPECT_TRUE(evaluation_pass().block_header_pending);  // pending again after the block
    finish();
    Lines block;
    // Collects from the title to the end of the report, so the size check also proves that nothing
    // follows the closing rule.
    for (const std::string& line : ro)
        if (!block.empty() || trim_text(line) == "-- Stub f int parameters of call number 1") block.push_back(line);
    ASSERT_EQ(block.size(), 4u);
    EXPECT_EQ(columns(block[1]), (Lines{"x", "", "0x05", "0xFF"}));
    EXPECT_EQ(columns(block[2]), (Lines{"???", "", "7", "7"}));
    EXPECT_EQ(block[3].find_first_not_of('-', block[3].find('-')), std::string::npos);  // the closing rule
}

// Parameter 0 carries the number of calls. Equal bounds 2 and 2 show as a plain 2, while 2 and 9
// become ">= 2".
TEST_F(StubsTest, NumberOfCallsLine) {
    begin(RA);
    stub_block(evaluation_pass(), trace_line('M', 3, "0"));
    stub_parameter_value(evaluation_pass(), trace_line('V', 0, "3", "2", "2", 0), 'V');
    stub_parameter_value(evaluation_pass(), trace_line('V', 0, "4", "2", "9"), 'V');
    stub_parameter_value(evaluation_pass(), trace_line('V', 0, "", "2", "2"), 'V');  // nothing to show
    // The count is the rewritten high bound.
    stub_parameter_value(evaluation_pass(), trace_line('V', 0, "9", "2", "9"), 'V');
    stub_block(evaluation_pass(), trace_line('M', 0, "0"));
    finish();
    Lines grid;
    for (const std::string& line : ro)
        if (line.find("number of calls") != std::string::npos) grid.push_back(line);
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(grid[0].substr(0, 4), "==> ");
    EXPECT_EQ(columns(grid[0]), (Lines{"number of calls", "", "2", "3"}));
    EXPECT_EQ(grid[1].substr(0, 4), "    ");
    EXPECT_EQ(columns(grid[1]), (Lines{"number of calls", "", ">= 2", "4"}));
    EXPECT_EQ(columns(grid[2]), (Lines{"number of calls", "", ">= 2", "9"}));
}

// The second 'M' line finds the structure already suspended. If it saved the open flag again it
// would save false, and 'M' 0 would not reopen the structure.
TEST_F(StubsTest, OpenStructureIsSuspendedForTheBlock) {
    begin(RA);
    StructureAccumulator& s = evaluation_pass().structure;
    s.open = true;
    s.name = "rec";
    s.initial = "[a,";
    s.expected = "[b,";
    stub_block(evaluation_pass(), trace_line('M', 3, "1"));
    EXPECT_FALSE(s.open);
    stub_parameter_value(evaluation_pass(), trace_line('V', 1, "1", "1", "1"), 'V');
    stub_block(evaluation_pass(), trace_line('M', 3, "2"));  // the next call: still suspended
    EXPECT_FALSE(s.open);
    stub_block(evaluation_pass(), trace_line('M', 0, "0"));
    EXPECT_TRUE(s.open);
    EXPECT_EQ(s.initial, "[a,");
    EXPECT_EQ(s.expected, "[b,");
    finish();
}

TEST_F(StubsTest, StructureResumesWhenTheTraceEndsInsideABlock) {
    begin(RA);
    StructureAccumulator& s = evaluation_pass().structure;
    s.open = true;
    s.initial = "[";
    s.expected = "[";
    stub_block(evaluation_pass(), trace_line('M', 3, "1"));
    evaluation_pass().stub_mode = false;  // the next synchronisation starts outside stub mode
    // No 'M' 0 has closed the block, so adding a member must itself resume the structure before it
    // appends "ia,".
    structure_add_member(evaluation_pass(), "ia", "ea", false, false);
    EXPECT_TRUE(s.open);
    EXPECT_EQ(s.initial, "[ia,");
    finish();
}

TEST_F(StubsTest, UnknownStubReadsNoParameterDescription) {
    begin(RA);
    stub_block(evaluation_pass(), trace_line('M', 3, "1"));
    stub_block(evaluation_pass(), trace_line('M', 7, "1"));  // no such stub: no header, no descriptions
    stub_parameter_value(evaluation_pass(), trace_line('V', 1, "255", "5", "5"), 'V');
    stub_block(evaluation_pass(), trace_line('M', 0, "0"));
    finish();
    Lines grid;
    for (const std::string& line : ro)
        if (line.find(" | ") != std::string::npos) grid.push_back(line);
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(columns(grid[0]), (Lines{"???", "", "5", "255"}));
    for (const std::string& line : ro) EXPECT_EQ(line.find("-- Stub"), std::string::npos) << line;
}

// Element number 3, counted from 1, is buf[2] in the range 0..3. The 'A' line then reports the
// array under its full name and ends the array state.
TEST_F(StubsTest, ArrayParameterNamesItsElements) {
    register_stub_parameter("L2 buf[0..3] FORM=SD8, INIT=0, VA=[1,2,3,4]");
    begin(RA);
    stub_block(evaluation_pass(), trace_line('M', 3, "1"));
    stub_array_parameter(evaluation_pass(), trace_line('B', 2, ""));
    RioLine element = trace_line('X', 3, "9", "3", "3", 0);
    write_element_by_rank(evaluation_pass(), element, 1);
    stub_parameter_value(evaluation_pass(), trace_line('A', 2, "BAD", "", "", 0), 'A');
    EXPECT_FALSE(aggregates_context().stub_array_active);
    stub_block(evaluation_pass(), trace_line('M', 0, "0"));
    finish();
    Lines grid;
    for (const std::string& line : ro)
        if (line.find(" | ") != std::string::npos) grid.push_back(line);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(columns(grid[0]), (Lines{"buf[2]", "0", "3", "9"}));
    EXPECT_EQ(columns(grid[1])[0], "buf[0..3]");
}

}  // namespace
}  // namespace vorne
