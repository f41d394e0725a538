#include "evaluation/aggregates.h"

#include "evaluation/pass.h"
#include "expression/parser.h"
#include "report/grid.h"
#include "report/writer_fixture.h"
#include "support/text.h"
#include "trace/synchronise.h"
#include "files/logical_files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vorne {
namespace {

using testing::run_captured;
using Lines = std::vector<std::string>;

// Language numbers passed to the chain builder. The kC cases write their indexes in square
// brackets, the kAda ones in parentheses.
constexpr int kC = 3;
constexpr int kAda = 0;

// The trimmed columns of a grid line ("==> a | b | c | d ***").
Lines columns(const std::string& line) {
    Lines out;
    // Four characters of mark at the front and four at the end are cut off, so a shorter line has
    // no body and gives no columns. "==> a | b ***" has 13 characters, and the 5 in the middle, "a
    // | b", give the columns a and b.
    if (line.size() < 8) return out;
    std::string body = line.substr(4, line.size() - 8);
    std::size_t start = 0;
    // The piece after the last bar is added before the loop stops, so there is one column more
    // than there are bars, and an empty column still holds its place in the comparison.
    for (;;) {
        const std::size_t bar = body.find(" | ", start);
        out.push_back(trim_text(body.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos) break;
        start = bar + 3;
    }
    return out;
}

// Any line with a spaced bar counts as a grid line, in the order of the report. Callers assert the
// number found before they index the result, as a missing line would otherwise be read out of
// range.
Lines grid_lines(const Lines& ro) {
    Lines out;
    for (const std::string& line : ro)
        if (line.find(" | ") != std::string::npos) out.push_back(line);
    return out;
}

// Builds a chain for one declaration and names a single element from it. Both list flags are
// false, so the initial and expected texts are cut per element instead of being kept whole as IN
// lists. The chain only has to live until element_name returns.
ElementName name_of(const std::string& declared, long long rank, int language = kC,
                    const std::string& initial = "", const std::string& expected = "") {
    const DimensionChain chain = build_dimension_chain(declared, initial, false, expected, false, language);
    return element_name(&chain, rank, language);
}

// One declaration, the rank asked for, counted from 1, and the full name it must give.
struct NamingCase {
    const char* declared;
    int language;
    long long rank;
    const char* name;
};

TEST(ElementNaming, NamesFollowTheDeclaredBounds) {
    // The last index varies fastest: rank 5 of M[1..2,1..3] is offset 4 = 1*3 + 1, hence M[2,2].
    // Descending bounds count down, so rank 2 of V[5..1] is V[4]. With symbolic bounds the offset
    // is added to the lower one as text, a name without indexes comes back unchanged whatever the
    // rank, and rank 0 is named like rank 1.
    const NamingCase cases[] = {
        {"T[1..3]", kC, 2, "T[2]"},
        {"M[1..2,1..3]", kC, 5, "M[2,2]"},
        {"M [ 1 .. 2 , 1 .. 3 ]", kC, 4, "M[2,1]"},
        {"P[1..2][1..5]", kC, 7, "P[2][2]"},
        {"V[5..1]", kC, 2, "V[4]"},
        {"S[-2..2]", kC, 1, "S[-2]"},
        {"C['a'..'c']", kC, 3, "C['c']"},
        {"C['c'..'a']", kC, 2, "C['b']"},
        {"R.F[0..3]", kC, 4, "R.F[3]"},
        {"A(1..4)", kAda, 3, "A(3)"},
        {"A(1..2, 1..3)", kAda, 4, "A(2,1)"},
        {"T[0..N-1]", kC, 3, "T[2]"},
        {"T[A..B]", kC, 1, "T[A+0]"},
        {"T[A..B]", kC, 2, "T[A+1]"},
        {"X", kC, 3, "X"},
        {"T[1..3]", kC, 0, "T[1]"},
    };
    run_captured([&] {
        for (const NamingCase& c : cases)
            EXPECT_EQ(name_of(c.declared, c.rank, c.language).name, c.name) << c.declared << " rank " << c.rank;
    });
}

TEST(ElementNaming, AggregateTextsGiveTheElementsOwnValues) {
    // Rank 2 takes the second entry of each list, 2 from the initial values and 6 from the
    // expected ones.
    const ElementName one = name_of("T[1..3]", 2, kC, "[1,2,3]", "[5,6,7]");
    EXPECT_EQ(one.initial, "2");
    EXPECT_EQ(one.expected, "6");

    // Nested lists are cut once per index: rank 5 is row 2, column 2, so the first cut gives
    // [4,5,6] and the second gives 5.
    const ElementName two = name_of("M[1..2,1..3]", 5, kC, "0", "[[1,2,3],[4,5,6]]");
    EXPECT_EQ(two.expected, "5");
    EXPECT_EQ(two.initial, "0");  // a single value stands for every element

    // IN lists are chosen per repetition later, never cut per element.
    const DimensionChain chain = build_dimension_chain("T[1..3]", "[7,8]", true, "[5,6,7]", true, kC);
    // With both flags set the lists come back whole, although rank 3 would have found a 7 in the
    // expected text.
    const ElementName listed = element_name(&chain, 3, kC);
    EXPECT_EQ(listed.initial, "[7,8]");
    EXPECT_EQ(listed.expected, "[5,6,7]");
}

TEST(DimensionChain, SplitsNamePartsAndComputesStrides) {
    // Each node holds the text written before its index, and a last node without bounds holds the
    // closing bracket. A stride is the product of the counts to its right: 0..4 has 5 values, so
    // the first index moves every 5 ranks and the second at each rank.
    const DimensionChain chain = build_dimension_chain("M[1..3,0..4]", "", false, "", false, kC);
    ASSERT_EQ(chain.nodes.size(), 3u);
    EXPECT_EQ(chain.nodes[0].name_part, "M[");
    EXPECT_EQ(chain.nodes[1].name_part, ",");
    EXPECT_EQ(chain.nodes[2].name_part, "]");
    EXPECT_EQ(chain.nodes[0].stride, 5);
    EXPECT_EQ(chain.nodes[1].stride, 1);
    EXPECT_FALSE(chain.nodes[2].has_bounds);

    // A stride depends on the inner counts only. The unknown N leaves the outer stride at 3 when
    // it bounds the first index, but makes it unknown when it bounds the second.
    const DimensionChain open = build_dimension_chain("M[1..N,1..3]", "", false, "", false, kC);
    EXPECT_EQ(open.nodes[0].stride, 3);
    EXPECT_TRUE(open.nodes[0].ascending);
    const DimensionChain inner = build_dimension_chain("M[1..3,1..N]", "", false, "", false, kC);
    EXPECT_EQ(inner.nodes[0].stride, kUnknownStride);
}

TEST(DimensionChain, PlainBoundsReadAsTheAnalyserReadsThem) {
    // The longest texts accepted here have nine digits, which fit in 32 bits, so the cast in the
    // comparison below loses nothing. "-0" must read as plain 0.
    const char* plain[] = {"0", "7", "12", "-3", "-0", "999999999", "-999999999"};
    for (int language = 0; language <= 7; ++language) {
        for (const char* text : plain) {
            long long value = 0;
            ASSERT_TRUE(plain_integer_bound(text, value)) << text;
            ExprValue parsed;
            // The analyser is the reference: it must read the same text without a message, as an
            // integer constant of the same value, under each language number from 0 to 7.
            const auto outcome = run_captured([&] { parse_bound(text, language, parsed); });
            EXPECT_TRUE(outcome.err.empty()) << text << outcome.err;
            EXPECT_EQ(parsed.kind, TOK_INTEGER_CST) << text << " language " << language;
            EXPECT_EQ(parsed.integer.b, pint_from_int(static_cast<std::int32_t>(value)).b) << text;
        }
    }
    // Octal, too long, signed with "+", suffixed, blank or not a number: left to the analyser.
    for (const char* text : {"", "-", "010", "1234567890", "+1", "1L", "0x10", "N", " 1", "1-"}) {
        long long value = 0;
        EXPECT_FALSE(plain_integer_bound(text, value)) << text;
    }
}

// The same bounds written as sums go through the analyser: counts, strides and names agree.
TEST(DimensionChain, PlainBoundsNameElementsAsAnalysedBoundsDo) {
    // Adding +0 to each bound keeps its value but makes it an expression, so the right-hand
    // declaration cannot take the path for plain integers.
    const std::pair<const char*, const char*> chains[] = {
        {"T[-3..4]", "T[-3+0..4+0]"},
        {"M[2..0,1..3]", "M[2+0..0+0,1+0..3+0]"},
        {"P[5..1][-2..-4]", "P[5+0..1+0][-2+0..-4+0]"},
        // Differences of 2^30 - 1 and -2^30 still give a count, 2^30 and -2^30 - 1 do not.
        {"W[1..2,-73741824..999999999]", "W[1+0..2+0,-73741824+0..999999999+0]"},
        {"U[1..2,-73741825..999999999]", "U[1+0..2+0,-73741825+0..999999999+0]"},
        {"D[1..2,999999999..-73741825]", "D[1+0..2+0,999999999+0..-73741825+0]"},
        {"E[1..2,999999999..-73741826]", "E[1+0..2+0,999999999+0..-73741826+0]"},
        {"X[-999999999..999999999]", "X[-999999999+0..999999999+0]"},
    };
    for (const auto& [plain, analysed] : chains) {
        const DimensionChain a = build_dimension_chain(plain, "", false, "", false, kC);
        const DimensionChain b = build_dimension_chain(analysed, "", false, "", false, kC);
        // The sizes must agree before the loop, which indexes both chains with the node numbers of
        // the first.
        ASSERT_EQ(a.nodes.size(), b.nodes.size()) << plain;
        for (std::size_t n = 0; n < a.nodes.size(); ++n) {
            EXPECT_EQ(a.nodes[n].count, b.nodes[n].count) << plain << " node " << n;
            EXPECT_EQ(a.nodes[n].stride, b.nodes[n].stride) << plain << " node " << n;
            EXPECT_EQ(a.nodes[n].ascending, b.nodes[n].ascending) << plain << " node " << n;
        }
        // Ranks far past the declared counts, and 4000000000 past the signed 32-bit range, must
        // still give the same name on both paths, so neither may cut the rank short on its own.
        for (long long rank : {1LL, 2LL, 5LL, 13LL, 1073741825LL, 2147483647LL, 4000000000LL})
            EXPECT_EQ(element_name(&a, rank, kC).name, element_name(&b, rank, kC).name) << plain << " rank " << rank;
    }
}

TEST(ElementNaming, PlainListsAreCutAsTheGeneralCutDoes) {
    const std::pair<const char*, int> accepted[] = {
        {"", 1}, {"  7 ", 3}, {"[", 1}, {" [1,2,3] ", 2}, {"[[1,2],[3,4]]", 2}, {"[[1,[2,3]],4]", 1},
        {"[1,,3]", 2}, {"[1,2,]", 3}, {"[,1]", 1}, {",,", 2}, {"[0x04,-0xF8]", 2},
    };
    for (const auto& [list, position] : accepted) {
        std::string_view element;
        ASSERT_TRUE(plain_list_element(list, position, element)) << list << " " << position;
        std::string general;
        // A lambda cannot capture a structured binding in C++17: copied by name.
        const auto outcome = run_captured([&, list = list, position = position] {
            list_value(list, position, general, kC);
        });
        EXPECT_TRUE(outcome.err.empty()) << list << outcome.err;
        EXPECT_EQ(element, general) << list << " " << position;
    }
    // Lists too short (reported), with blanks, literals or other brackets inside, or unbalanced.
    const std::pair<const char*, int> declined[] = {
        {"[]", 1}, {"[1,2]", 3}, {"[1, 2]", 2}, {"['a','b']", 1}, {"[\"a,b\",c]", 1}, {"[(1,2),3]", 1},
        {"[{1},2]", 1}, {"[%a%]", 1}, {"[1]]", 1}, {"[[1,2]", 1}, {"[1,2]", 0},
    };
    for (const auto& [list, position] : declined) {
        std::string_view element;
        EXPECT_FALSE(plain_list_element(list, position, element)) << list << " " << position;
    }
    // Names cut the texts index by index, plain or not.
    run_captured([] {
        for (const char* list : {"[[1,2],[3,4],[5,6]]", "[[1, 2], [3, 4], [5, 6]]", "[['a','b'],[3,4],[5,6]]", "[[1,2]]"}) {
            std::string outer, inner;
            list_value(list, 2, outer, kC);
            list_value(outer, 2, inner, kC);
            EXPECT_EQ(name_of("M[1..3,1..2]", 4, kC, list, "0").initial, inner) << list;
        }
    });
}

// A faulty declaration, the message code expected after "-E-", and a piece of text that the same
// output must contain.
struct MalformedCase {
    const char* declared;
    const char* code;
    const char* parameter;
};

TEST(DimensionChain, MalformedNamesAndBoundsAreReportedNeverFatal) {
    // The first four break the form of the index: a bound missing on either side, brackets that do
    // not match, and one that is never closed. The others have the right form but bounds whose
    // types cannot be used.
    const MalformedCase cases[] = {
        {"T[1..]", "NOMVARINC", "T[1..]"},
        {"T[..3]", "NOMVARINC", "T[..3]"},
        {"T(1..3]", "NOMVARINC", "T(1..3]"},
        {"T[1..3", "NOMVARINC", "T[1..3"},
        {"T['ab'..'c']", "TYPESMISM", "CHAR, STRING"},
        {"T[1.5..3.5]", "TYPEBORNE", "3"},
        {"T[1..'c']", "TYPEBORNE", "2 , 4"},
    };
    for (const MalformedCase& c : cases) {
        ElementName name;
        // The name is declared outside the capture so that it can be checked afterwards: an error
        // is reported, the run goes on, and the element still has some name to show.
        const auto outcome = run_captured([&] { name = name_of(c.declared, 2); });
        EXPECT_FALSE(outcome.ended) << c.declared;
        EXPECT_NE(outcome.err.find(std::string("-E-") + c.code), std::string::npos) << c.declared << outcome.err;
        EXPECT_NE(outcome.err.find(c.parameter), std::string::npos) << c.declared << outcome.err;
        EXPECT_FALSE(name.name.empty()) << c.declared;
    }
    // A broken second index keeps the first one.
    const auto outcome = run_captured([] { EXPECT_EQ(name_of("M[1..2,3..]", 2).name, "M[2,3..]"); });
    EXPECT_NE(outcome.err.find("NOMVARINC"), std::string::npos);
}

// Unlike a faulty declaration, a null chain cannot come from the user's text, so it ends the run
// with status 9 instead of being reported and passed over.
TEST(DimensionChain, NamingWithoutChainIsAnInternalError) {
    const auto outcome = run_captured([] { element_name(nullptr, 1, kC); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_EQ(outcome.status, 9);
    EXPECT_NE(outcome.err.find("calc_nomvar - local_var a NIL"), std::string::npos);
}

// The pass, the aggregates and the report writer together, writing a real RO file.
class AggregatesTest : public testing::WriterTest {
protected:
    void begin(int ra_mode, int va_mode = EXEC) {
        EvaluationPass& pass = evaluation_pass();
        pass.ra_mode = ra_mode;
        pass.va_mode = va_mode;
        pass.tested_language = kC;
        start(ra_mode, LANG_GB, va_mode);
    }
    void load_array(std::string_view line) {
        AggregatesContext& ctx = aggregates_context();
        ctx.pending = true;
        evaluation_pass().line = line;  // the description line in hand
        load_pending_array(evaluation_pass());
    }
    static RioLine element(long long rank, const std::string& value, const std::string& low = "",
                           const std::string& high = "") {
        RioLine line;
        line.kind = 'X';
        line.number = rank;
        // The texts in the line's own buffers: the arguments do not outlive the call.
        line.value = line.value_text = value;
        line.eval_min = line.min_text = low;
        line.eval_max = line.max_text = high;
        line.correct = 0;
        return line;
    }
    static RioLine dimension(long long number, const std::string& value) {
        RioLine line;
        line.kind = 'Z';
        line.number = number;
        line.value = line.value_text = value;
        return line;
    }
    void structure(const std::string& line) {
        evaluation_pass().line = line;
        handle_structure_line(evaluation_pass());
    }
};

TEST_F(AggregatesTest, IncorrectElementLineTakesItsExpectedValueFromTheAggregate) {
    begin(RA_ERR);
    load_array("A12 T[1..3] FORM=SD16, INIT=[1,2,3], VA=[5,6,7]");
    write_element_by_rank(evaluation_pass(), element(2, "9", "6", "6"), 1);
    finish();
    const Lines grid = grid_lines(ro);
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(grid[0].substr(0, 4), "==> ");
    EXPECT_EQ(columns(grid[0]), (Lines{"T[2]", "2", "6", "9"}));
}

TEST_F(AggregatesTest, ElementWithoutExpectedTextShowsTheHarnessBounds) {
    begin(RA, NORM);
    load_array("A12 T[1..3] INIT=0, VA=");
    write_element_by_rank(evaluation_pass(), element(3, "12", "1", "9"), 1);
    write_element_by_rank(evaluation_pass(), element(1, "4", "5", "5"), 1);
    finish();
    const Lines grid = grid_lines(ro);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(columns(grid[0]), (Lines{"T[3]", "0", "1<=VA<=9", "12"}));
    EXPECT_EQ(columns(grid[1]), (Lines{"T[1]", "0", "5", "4"}));
}

TEST_F(AggregatesTest, NotSignificantElementsAreDroppedUnderSelectiveModes) {
    begin(RA_ERR);
    load_array("A12 T[1..3] FORM=ND16, INIT=0, VA=[5,6,7]");
    write_element_by_rank(evaluation_pass(), element(2, "9"), 1);
    finish();
    EXPECT_TRUE(grid_lines(ro).empty());
}

TEST_F(AggregatesTest, ElementOfOneExecutionOnlyWasCorrectInTheOther) {
    options.compare = 1;
    options.portrait = 0;  // wide enough columns for "correct value"
    evaluation_pass().compare = 1;
    begin(RA, NORM);
    load_array("A12 T[1..3] FORM=SD16, INIT=0, VA=[5,6,7]");
    const RioLine second = element(3, "8", "7", "7");
    write_element_pair_by_rank(evaluation_pass(), nullptr, &second);
    const RioLine first = element(1, "4", "5", "5");
    write_element_pair_by_rank(evaluation_pass(), &first, &second);
    finish();
    const Lines grid = grid_lines(ro);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(columns(grid[0]), (Lines{"T[3]", "0", "7", report_text(TXT_CORRECT_VALUE), "8"}));
    EXPECT_EQ(columns(grid[1]), (Lines{"T[1]", "0", "5", "4", "8"}));
}

TEST_F(AggregatesTest, DimensionLinesSetStridesOfUnknownCounts) {
    begin(RA);
    load_array("A12 M[1..N,1..M] INIT=0, VA=0");
    const auto outcome = run_captured([] {
        set_dimension(evaluation_pass(), dimension(2, "3"));
        set_dimension(evaluation_pass(), dimension(9, "1"));  // a node that does not exist, but a neutral value
    });
    EXPECT_EQ(outcome.err.find("INCTDCRIO"), std::string::npos) << outcome.err;
    write_element_by_rank(evaluation_pass(), element(5, "7"), 1);
    const auto missing = run_captured([] { set_dimension(evaluation_pass(), dimension(9, "4")); });
    EXPECT_NE(missing.err.find("-W-INCTDCRIO"), std::string::npos) << missing.err;
    EXPECT_NE(missing.err.find("incoherent dimension in the current array"), std::string::npos);
    finish();
    const Lines grid = grid_lines(ro);
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(columns(grid[0])[0], "M[2,2]");
}

TEST_F(AggregatesTest, ElementByIndexListIsNamedFromItsFieldLine) {
    begin(RA);
    AggregatesContext& ctx = aggregates_context();
    ctx.array.valid = true;
    FieldLine field;
    field.name_parts = {"R[", "].F[", "]"};
    ctx.array.field_lines = {field};
    evaluation_pass().line = "A12 R[1..2] FORM=SH8, INIT=0, VA=0";
    RioLine line;
    line.kind = 'K';
    line.number = 1;
    line.value = "2,3!255";
    line.eval_min = "1";
    line.eval_max = "1";
    line.correct = 0;
    write_element_by_index(evaluation_pass(), line, 1);
    line.number = 4;  // no such field line
    write_element_by_index(evaluation_pass(), line, 1);
    finish();
    const Lines grid = grid_lines(ro);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(columns(grid[0]), (Lines{"R[2].F[3]", "", "0x01", "0xFF"}));
    EXPECT_EQ(columns(grid[1])[0], "[2,3]");
}

TEST_F(AggregatesTest, FieldLinesFollowingTheArrayLineAreLoadedWithIt) {
    testing::write_file("t.tdc",
                        "K1 R[..].F[..] FORM=SD16, INIT=0, VA=0\n"
                        "K2 R[..].G FORM=SD16, INIT=0, VA=0\n"
                        "V9 v FORM=SD16, INIT=0, VA=0\n");
    ASSERT_EQ(open_logical_file("t", SLOT_TDC), 1);
    begin(RA);
    evaluation_pass().source = SLOT_TDC;
    set_field_line_limits(2, 1);
    evaluation_pass().line = "A6 R[1..2] FORM=SD16, INIT=0, VA=0";
    load_array(evaluation_pass().line);
    EXPECT_EQ(peek_logical_char(SLOT_TDC), 'V');  // the next description line is left to the pass
    RioLine line;
    line.number = 1;
    line.value = "2,3!9";
    line.correct = 0;
    write_element_by_index(evaluation_pass(), line, 1);
    line.number = 2;
    line.value = "1!8";
    write_element_by_index(evaluation_pass(), line, 1);
    finish();
    const Lines grid = grid_lines(ro);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(columns(grid[0])[0], "R[2].F[3]");
    EXPECT_EQ(columns(grid[1])[0], "R[1].G");
}

// The array line is a view of the description slot, which the field lines are read from
// next: the line in hand must survive those reads.
TEST_F(AggregatesTest, LineInHandSurvivesTheReadOfItsFieldLines) {
    const std::string array_line = "A6 R[1..2] FORM=SD16, INIT=0, VA=0";
    testing::write_file("t.tdc", array_line + "\n"
                        "K1 R[..].F[..] FORM=SD16, INIT=0, VA=0\n"
                        "K2 R[..].G FORM=SD16, INIT=0, VA=0\n"
                        "V9 v FORM=SD16, INIT=0, VA=0\n");
    ASSERT_EQ(open_logical_file("t", SLOT_TDC), 1);
    begin(RA);
    EvaluationPass& pass = evaluation_pass();
    pass.source = SLOT_TDC;
    set_field_line_limits(2, 1);
    // From here the line refers to text held by the slot, which the next read may overwrite;
    // load_array is handed that same line.
    ASSERT_EQ(read_logical_view(SLOT_TDC, pass.line), 1);
    load_array(pass.line);
    EXPECT_EQ(pass.line, array_line);
    EXPECT_EQ(peek_logical_char(SLOT_TDC), 'V');
    EXPECT_EQ(pass.line, array_line);  // kept in the pass's buffer, not the slot's
}

TEST_F(AggregatesTest, StructureGathersItsMembersIntoOneSummary) {
    begin(RA);
    structure("P20 rec");
    structure_add_member(evaluation_pass(), "ia", "ea", false, false);
    structure("P21 *");
    structure_add_member(evaluation_pass(), "ib", "eb", true, false);
    structure("P22 other");  // ignored while a structure is open
    structure("P23");
    structure("P24 empty");
    structure("P25");
    finish();
    const Lines grid = grid_lines(ro);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0].substr(0, 4), "==> ");
    EXPECT_EQ(columns(grid[0]), (Lines{"rec", "[ia,,ib]", "[ea,,eb]", "BAD STRUCTURE"}));
    EXPECT_EQ(grid[1].substr(0, 4), "    ");
    EXPECT_EQ(columns(grid[1]), (Lines{"empty", "]", "]", "STRUCTURE OK"}));
    EXPECT_FALSE(evaluation_pass().structure.open);
}

TEST_F(AggregatesTest, CorrectStructureIsFilteredLikeAnyCheck) {
    begin(RA_ERR);
    structure("P20 rec");
    structure_add_member(evaluation_pass(), "ia", "ea", false, false);
    structure("P21");
    structure("P22 rec2");
    load_array("A23 T[1..3] INIT=0, VA=[5,6,7]");
    write_element_by_rank(evaluation_pass(), element(1, "4"), 1);  // an incorrect element marks its structure
    structure("P24");
    finish();
    const Lines grid = grid_lines(ro);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(columns(grid[0])[0], "T[1]");
    EXPECT_EQ(columns(grid[1]), (Lines{"rec2", "]", "]", "BAD STRUCTURE"}));
}

TEST_F(AggregatesTest, StructureEndWithoutStructureIsAnInternalError) {
    begin(RA);
    const auto outcome = run_captured([this] { structure("P20"); });
    EXPECT_TRUE(outcome.ended);
    EXPECT_NE(outcome.err.find("TRAITE2_STR / TDC incorrect"), std::string::npos);
}

TEST_F(AggregatesTest, ArrayAndListLinesAfterTheirElements) {
    testing::write_file("t.rio", "X2 9 RA=F MI=6 MA=6\nA12 BAD RA=F\nA13 OK RA=T\n");
    ASSERT_EQ(open_logical_file("t", SLOT_RIO), 1);
    begin(RA);
    EvaluationPass& pass = evaluation_pass();
    pass.kind = 'A';
    pass.sequence = 12;
    pass.line = "A12 T[1..3] FORM=SD16, INIT=[1,2,3], VA=[5,6,7]";
    eval_array(pass);
    pass.kind = 'N';
    pass.sequence = 13;
    pass.line = "N13 L FORM=SD16, INIT=0, VA=[1,2]";
    eval_array(pass);
    finish();
    const Lines grid = grid_lines(ro);
    ASSERT_EQ(grid.size(), 3u);
    EXPECT_EQ(columns(grid[0]), (Lines{"T[2]", "2", "6", "9"}));
    EXPECT_EQ(grid[1].substr(0, 4), "==> ");
    EXPECT_EQ(columns(grid[1]), (Lines{"T[1..3]", "[1,2,3]", "[5,6,7]", report_text(TXT_BAD_ARRAY)}));
    EXPECT_EQ(columns(grid[2]), (Lines{"L", "0", "[1,2]", report_text(TXT_LIST_OK)}));
    EXPECT_FALSE(aggregates_context().pending);
}

// Blanks at either end of the line are dropped first, so padding does not hide the ending. A line
// shorter than the ending does not match.
bool ends_with(const std::string& line, const std::string& end) {
    const std::string t = trim_text(line);
    return t.size() >= end.size() && t.compare(t.size() - end.size(), end.size(), end) == 0;
}

TEST_F(AggregatesTest, WholeArrayInsideAStructureOnlyAddsItsColumns) {
    testing::write_file("t.rio", "A6 BAD RA=F\n");
    ASSERT_EQ(open_logical_file("t", SLOT_RIO), 1);
    begin(RA);
    structure("P5 rec");
    EvaluationPass& pass = evaluation_pass();
    pass.kind = 'A';
    pass.sequence = 6;
    pass.line = "A6 T[1..3] FORM=SD16, INIT=0, VA=[5,6,7]";
    eval_array(pass);
    structure("P7");
    finish();
    const Lines grid = grid_lines(ro);
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(columns(grid[0]), (Lines{"rec", "[0]", "[[5,6,7]]", "STRUCTURE OK"}));
}

// A table line answered by the trace with the file of the obtained contents.
void run_table_line(const std::string& line) {
    EvaluationPass& pass = evaluation_pass();
    pass.kind = 'G';
    pass.sequence = 5;
    pass.line = line;
    eval_table(pass);
}

TEST_F(AggregatesTest, TableLineWritesItsBlockUnderFullReports) {
    testing::write_file("t.rio", "G5 out1.tab\n");
    ASSERT_EQ(open_logical_file("t", SLOT_RIO), 1);
    ServiceEntry* service = create_service("s");
    // The verdict starts as VIDE, so finding CORRECT afterwards shows that the table line itself
    // was counted.
    TestEntry* test = add_test(service, VIDE);
    evaluation_pass().test = test;
    begin(RA);
    run_table_line("G5 TAB1 S2, FORM=x, INIT DANS [a.dat,b.dat], VA==, VO=1, EXCLUS c");
    finish();
    EXPECT_EQ(test->verdict, CORRECT);
    // The file named by the trace is remembered for delete_table_files.
    EXPECT_EQ(aggregates_context().table_files, (Lines{"out1.tab"}));
    bool initial = false, expected = false;
    for (const std::string& l : ro) {
        if (ends_with(l, ": a.dat") && l.find("TAB1") != std::string::npos) initial = true;
        if (ends_with(l, ": out1.tab")) expected = true;
    }
    EXPECT_TRUE(initial);
    EXPECT_TRUE(expected);
}

TEST_F(AggregatesTest, TableLineChoosesItsListsByRepetition) {
    testing::write_file("t.rio", "G5 out1.tab\n");
    ASSERT_EQ(open_logical_file("t", SLOT_RIO), 1);
    begin(RA);
    // Variables are numbered from 1 and stored from 0. INIT(2) therefore takes the second file,
    // i2.dat, while variable 3 is not set here and VA(3) gives the first, e1.dat.
    report_writer().repetition_values[1] = 2;  // repetition variable 2
    run_table_line("G5 TAB1 S2, FORM=x, INIT(2) DANS [i1.dat,i2.dat], VA(3) DANS [e1.dat,e2.dat], VO=1, ");
    finish();
    EXPECT_EQ(evaluation_pass().expected_in_count, 1);
    EXPECT_EQ(evaluation_pass().table_in_count, 1);
    EXPECT_EQ(aggregates_context().table_files, (Lines{"out1.tab"}));
    bool initial = false, expected = false;
    for (const std::string& l : ro) {
        if (ends_with(l, ": i2.dat")) initial = true;
        if (ends_with(l, ": e1.dat")) expected = true;
    }
    EXPECT_TRUE(initial);
    EXPECT_TRUE(expected);
}

TEST_F(AggregatesTest, TableLineUnderErrorSelectionOnlyCountsTheTest) {
    testing::write_file("t.rio", "G5 out1.tab\n");
    ASSERT_EQ(open_logical_file("t", SLOT_RIO), 1);
    ServiceEntry* service = create_service("s");
    TestEntry* test = add_test(service, VIDE);
    evaluation_pass().test = test;
    begin(RA_ERR);
    // Under error selection no block is written for the table, yet its test still receives a
    // verdict.
    run_table_line("G5 TAB1 S2, FORM=x, INIT=a.dat, VA=?, VO=1, ");
    finish();
    EXPECT_EQ(test->verdict, CORRECT);
    EXPECT_TRUE(aggregates_context().table_files.empty());  // contents not checked: the file is kept
    for (const std::string& l : ro) EXPECT_EQ(l.find("TAB1"), std::string::npos) << l;
}

TEST_F(AggregatesTest, TableFilesAreDeletedOnlyWhenRegularAndReachedWithoutLinks) {
    ::mkdir("dir", 0700);
    ::mkdir("real", 0700);
    testing::write_file("plain.tab", "x");
    testing::write_file("target.tab", "x");
    testing::write_file("real/inner.tab", "x");
    ASSERT_EQ(::symlink("target.tab", "link.tab"), 0);
    ASSERT_EQ(::symlink("real", "via"), 0);
    evaluation_pass().database_mode = 1;
    aggregates_context().table_files = {"plain.tab", "gone.tab", "dir", "link.tab", "via/inner.tab"};
    const auto outcome = run_captured([] { delete_table_files(evaluation_pass()); });
    EXPECT_FALSE(testing::file_exists("plain.tab"));
    EXPECT_TRUE(testing::file_exists("target.tab"));
    EXPECT_TRUE(testing::file_exists("real/inner.tab"));
    struct stat info;
    EXPECT_EQ(::lstat("link.tab", &info), 0);
    EXPECT_EQ(::lstat("dir", &info), 0);
    EXPECT_NE(outcome.err.find("-W-INCLINCON"), std::string::npos);
    EXPECT_NE(outcome.err.find("gone.tab"), std::string::npos);
    EXPECT_EQ(outcome.err.find("INCLINCON", outcome.err.find("INCLINCON") + 1), std::string::npos) << outcome.err;
    EXPECT_TRUE(aggregates_context().table_files.empty());
    ::rmdir("dir");
    ::unlink("link.tab");
    ::unlink("via");
}

TEST_F(AggregatesTest, TableFilesStayOutsideDatabaseMode) {
    testing::write_file("plain.tab", "x");
    aggregates_context().table_files = {"plain.tab"};
    delete_table_files(evaluation_pass());
    EXPECT_TRUE(testing::file_exists("plain.tab"));
    EXPECT_TRUE(aggregates_context().table_files.empty());
}

}  // namespace
}  // namespace vorne
