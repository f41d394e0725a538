/*
 * Runs the first pass over small description files and calls the line decoders directly. For the
 * pass, a fixture writes the files, hands read_tdc hooks that append to g_calls, and compares that
 * log with the error text and the model that was built. The log, the abort switches and the model
 * are global, so a test that reads several descriptions resets them in between. The decoder tests
 * need no files: they check decoded fields, compare the one-pass decoder with the general one on
 * random lines, and check how long decoded views stay valid.
 */
#include "description/tdc_reader.h"

#include "description/constants.h"
#include "description/model_dump.h"
#include "files/logical_files.h"
#include "messages/reporter.h"
#include "support/ribbon.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vorne {
namespace {

using vorne::testing::dump_model;
using vorne::testing::run_captured;
using vorne::testing::ScratchDir;
using vorne::testing::write_file;

// Records the synchronisation calls pass 1 makes, in order.
std::string g_calls;
// Makes the start_test hook raise g_aborted, so the abort is seen just after a T line and not
// before the reading begins.
bool g_abort_after_test = false;
bool g_aborted = false;
int g_fail_variable = 0;

// Each hook logs a letter and its number, and the letter is the hook's, not the line's: an N line
// goes to check_array and shows as A. Apart from END, the entries finish with a blank, so a log
// ending in a blank belongs to a reading that stopped early.
Pass1Hooks recording_hooks() {
    Pass1Hooks h;
    h.start_service = [](long long n, const std::string& text) {
        g_calls += "O" + std::to_string(n) + "(" + text + ") ";
        // More than a log entry: the S and F lines that follow describe the current service, so it
        // has to exist by then.
        tdc_read_state().current_service = create_service(text);
    };
    // Logs without creating a test record, which is why the model dumps in this file show no test
    // lines.
    h.start_test = [](long long n) {
        g_calls += "T" + std::to_string(n) + " ";
        if (g_abort_after_test) g_aborted = true;
    };
    h.add_repetition = [](long long n, long long c) {
        g_calls += "R" + std::to_string(n) + "x" + std::to_string(c) + " ";
    };
    h.check_variable = [](TdcReadState&, long long n, std::string_view line) {
        // The n marks a line for which failure_counts is false, as with format N in either case.
        g_calls += "V" + std::to_string(n) + (failure_counts(line) ? "" : "n") + " ";
        return g_fail_variable;
    };
    h.check_array = [](TdcReadState&, long long n, std::string_view line) {
        g_calls += "A" + std::to_string(n) + (failure_counts(line) ? "" : "n") + " ";
        return 0;
    };
    h.end_of_description = [] { g_calls += "END"; };
    h.aborted = [] { return g_aborted; };
    h.set_exception_point = [] { g_calls += "W "; };
    // The number after K is a length, not a line number: "K99 F" has five characters and is logged
    // as K5.
    h.record_index_line_length = [](long long length) { g_calls += "K" + std::to_string(length) + " "; };
    return h;
}

class TdcReaderTest : public ::testing::Test {
protected:
    // The recording variables outlive a fixture, so what the previous test left must be cleared
    // before a new one reads.
    void SetUp() override { clear_recording(); }
    // A new run and nothing recorded: for a test that reads several descriptions.
    void start_again() {
        // Both halves are needed: the restart gives a new run, while the recording variables
        // belong to this file and are cleared apart.
        run_.restart();
        clear_recording();
    }
    static void clear_recording() {
        g_calls.clear();
        g_abort_after_test = false;
        g_aborted = false;
        g_fail_variable = 0;
    }

    // Runs pass 1 on a description and an empty trace in the scratch directory.
    vorne::testing::Outcome read(const std::string& tdc, int compare = 0) {
        write_file("run.tdc", tdc);
        // The trace is empty because the hooks stand in for reading it, but it has to exist: a
        // missing one is fatal. The second trace is needed just for a comparison.
        write_file("run.rio", "");
        if (compare) write_file("run.ri2", "");
        return run_captured([&] { read_tdc("run", test_model().header, compare, recording_hooks()); });
    }

    ScratchDir dir;
    vorne::testing::TestRun run_;  // after dir: its files close before the directory goes
};

TEST_F(TdcReaderTest, SequenceNumbersMayJumpForwardOnly) {
    // V3 to V5 is an accepted jump. L7 and K99 do not move the counter, otherwise V6 would be
    // refused after them, and the lower number of W1 is not an error.
    auto out = read("O1 S\nT2 t\nV3 X FORM=D, INIT=1, VA=1\nV5 Y INIT=1, VA=2\nL7 P\nK99 F\nW1\nV6 Z INIT=1,VA=1\n");
    EXPECT_FALSE(out.ended) << out.err;
    EXPECT_EQ(g_calls, "O1(S) T2 V3 V5 K5 W V6 END");
    EXPECT_EQ(out.err, "");

    start_again();
    // V4 after V5 goes backwards, which is fatal; the message quotes the line and the log stops at
    // V5.
    out = read("O1 S\nT2 t\nV5 X INIT=1,VA=1\nV4 X INIT=1,VA=1\n");
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("STXERRTDC"), std::string::npos);
    EXPECT_NE(out.err.find("V4 X"), std::string::npos);
    EXPECT_EQ(g_calls, "O1(S) T2 V5 ");

    // W may raise the counter; M0 and R0 out of sequence are dropped silently.
    start_again();
    out = read("O1 S\nW5\nM0\nR0 3\nT6 t\nM0\n");
    EXPECT_FALSE(out.ended) << out.err;
    EXPECT_EQ(out.err, "");
    // W5 has raised the counter, T6 follows it, and the dropped R0 leaves no entry in the log.
    EXPECT_EQ(g_calls, "O1(S) W T6 END");
}

TEST_F(TdcReaderTest, LineKindChecks) {
    struct Case {
        const char* tdc;
        bool ends;
        const char* code;  // expected in stderr; empty: nothing at all
        const char* calls;
    };
    // An unknown letter is reported and skipped, and a missing number is reported and taken as 0,
    // but a missing text that the line requires is fatal. B3 2 fails because the first element of
    // a test must be numbered 1. R3 with ? gives a repetition count of 0, and R0 is dropped.
    const Case cases[] = {
        {"H1 x\nO1 S\n", false, "INCLIGTDC", "O1(S) END"},
        {"#x\nO1 S\n", false, "INCLIGTDC", "O1(S) END"},
        {"O1 S\nTx\n", false, "STXERRTDC", "O1(S) T0 END"},  // handled as number 0
        {"O1\n", true, "STXERRTDC", ""},                    // required text missing
        {"O1 S\nR2 many\n", true, "STXERRTDC", "O1(S) "},
        {"Ox\n", false, "STXERRTDC", "O0() END"},
        {"X\n", true, "STXERRTDC", ""},                      // shorter than two characters
        {"O1 S\nX2 closing words\n", false, "", "O1(S) END"},  // X2 is no header line
        {"O1 S\nT2 t\nB3 2\n", true, "TDCINCOHE", "O1(S) T2 "},
        {"O1 S\nT2 t\nR3 ?\nR4 12\nR0 7\n", false, "", "O1(S) T2 R3x0 R4x12 END"},
        {"O1 S\nA2 T FORM=N, INIT=1,VA=1\nN3 L FORM = n, INIT=1,VA=1\n", false, "", "O1(S) A2n A3n END"},
    };
    for (const Case& c : cases) {
        start_again();
        auto out = read(c.tdc);
        EXPECT_EQ(out.ended, c.ends) << c.tdc << out.err;
        // A case without a code demands complete silence; the others accept more text around the
        // code.
        if (*c.code) {
            EXPECT_NE(out.err.find(c.code), std::string::npos) << c.tdc << out.err;
        } else {
            EXPECT_EQ(out.err, "") << c.tdc;
        }
        EXPECT_EQ(g_calls, c.calls) << c.tdc;
    }
}

TEST_F(TdcReaderTest, HeaderLines) {
    // A date that is already present wins over the H0 line. The next part starts a new run without
    // one, and there H0 supplies it.
    test_model().header.execution_date = "from the trace";
    auto out = read(
        "C0 tool -x\nH0 date\nE1 first\nE1 second\nE2 \nE3 general\nE9 C++ extra\n"
        "E10 v10\nE11 kept for later\nE20 sybase\nE30\nO1 S\n");
    EXPECT_FALSE(out.ended) << out.err;
    const TdcHeader& h = test_model().header;
    EXPECT_EQ(h.tool_command, "tool -x");
    EXPECT_EQ(h.execution_date, "from the trace");
    // A repeated E1 replaces the earlier name, and E2 without text leaves the version empty. E9
    // keeps the first word alone, so "C++ extra" gives C++.
    EXPECT_EQ(h.module_name, "second");
    EXPECT_EQ(h.module_version, "");
    EXPECT_EQ(h.services_type, "general");
    EXPECT_EQ(h.language, "C++");
    EXPECT_EQ(run_language_index(), 6);
    EXPECT_EQ(h.test_program_version, "v10");
    EXPECT_EQ(h.database_kind, "sybase");
    EXPECT_EQ(tdc_read_state().database_kind_text, "sybase");
    EXPECT_EQ(tdc_read_state().database_mode, 1);
    EXPECT_EQ(h.constants_file, "");
    // E30 without a file name still counts as seen, which differs from a description with no E30
    // line at all.
    EXPECT_EQ(constants_workspace().constants_line_seen, 1);
    EXPECT_EQ(g_calls, "O1(S) END");

    start_again();
    // The language is checked as soon as its line is read. The date came earlier and is kept even
    // though the run ends.
    out = read("H0 date\nE9 c\n");
    EXPECT_EQ(test_model().header.execution_date, "date");
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("LANGINCON"), std::string::npos);

    start_again();
    // An E line with an unknown number is fatal, unlike the unknown letters in LineKindChecks.
    out = read("E99\n");
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("TDCINCOHE"), std::string::npos);
    EXPECT_NE(out.err.find("ADA95"), std::string::npos);

    start_again();
    // The file named on E30 is loaded while the description is being read, so its constant is in
    // the workspace afterwards.
    write_file("consts.txt", "CONST N = 3\n");
    out = read("E30 consts.txt\n");
    EXPECT_FALSE(out.ended) << out.err;
    ASSERT_EQ(constants_workspace().entries.size(), 1u);
    EXPECT_EQ(constants_workspace().entries.front().value, "3");
}

TEST_F(TdcReaderTest, ModelBuiltFromStructuralLines) {
    auto out = read(
        "O1 SERV\nS2 kind of service\nF3 B,A\nI4 inc.h\nT5 t\nB6 1\nB7 2\nM8 stub definition\n"
        "O9 OTHER\nF10 ,\n");
    EXPECT_FALSE(out.ended) << out.err;
    // The families come out as A, B although the line says B,A, and F10 with a lone comma adds
    // none. M8 leaves no stub line, since no stub 8 exists and a definition does not create one.
    EXPECT_EQ(dump_model(),
              "service SERV correct=1 type=kind of service\n"
              "  family A 1\n"
              "  family B 1\n"
              "service OTHER correct=1 type=-\n"
              "include inc.h\n");
    // The element blocks of the test: 6 then 7.
    start_again();
    // The second number of a B line counts the elements of the test from 1. The blocks keep the
    // order of the file, identified by the numbers 3, 4 and 5 of their lines.
    read("O1 S\nT2 t\nB3 1\nB4 2\nB5 3\n");
    ASSERT_NE(tdc_read_state().element_list, nullptr);
    std::string blocks;
    for (ElementBlock* b = tdc_read_state().element_list; b; b = b->next)
        blocks += std::to_string(b->tdc_sequence) + " ";
    EXPECT_EQ(blocks, "3 4 5 ");

    // Stub texts: a definition for a known stub only, parameter texts on the current stub.
    start_again();
    // The stub and its two parameters are created first, because the description can fill in known
    // stubs but not add any. L0 is ignored, and M4 names a stub that does not exist.
    find_or_create_stub(3);
    raise_stub_parameters(2);
    read("M3 the stub\nL2 P2 FORM=D, INIT=1, VA=1\nL0 ignored\nM4 unknown\n");
    EXPECT_EQ(ribbon_text(get_stub_definition(3)), "the stub");
    EXPECT_EQ(ribbon_text(get_stub_parameter_text(2)), "P2 FORM=D, INIT=1, VA=1");
    EXPECT_EQ(get_stub_definition(4), nullptr);
}

TEST_F(TdcReaderTest, ReadingStopsWhenTheTraceAborts) {
    // The abort is noticed before V3 is handled, so V3 is not in the log and END is not reported.
    // Stopping this way is not a failure: the run itself goes on.
    g_abort_after_test = true;
    auto out = read("O1 S\nT2 t\nV3 X INIT=1,VA=1\n");
    EXPECT_FALSE(out.ended);
    EXPECT_EQ(g_calls, "O1(S) T2 ");
}

TEST_F(TdcReaderTest, MissingFilesAreFatal) {
    write_file("run.tdc", "O1 S\n");
    // Calls read_tdc directly, since the fixture's read would create the traces whose absence is
    // tested.
    auto out = run_captured([&] { read_tdc("run", test_model().header, 0, recording_hooks()); });
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("IMPOUVFIC"), std::string::npos);
    EXPECT_NE(out.err.find("run.rio"), std::string::npos);

    run_.restart();
    // With the first trace in place, the comparison mode gets as far as the second one and fails
    // there.
    write_file("run.rio", "");
    out = run_captured([&] { read_tdc("run", test_model().header, 1, recording_hooks()); });
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("run.ri2"), std::string::npos);
}

TEST(TdcDecoders, ExtractForm) {
    // The format runs from the = to the next comma, without the blanks around it, and blanks
    // before the = are allowed. Without that comma there is no format, so "FORM=D" at the end of a
    // line gives an empty one.
    const std::pair<const char*, const char*> cases[] = {
        {"V9 X RA=T FORM=N, INIT = 1, VA = 2.", "N"},
        {"V9 X FORM = H'8 , INIT=1, VA=1", "H'8"},
        {"V9 X INIT=1, VA=1", ""},
        {"V9 X FORM=D", ""},  // no comma after the format
        {"V9", ""},
    };
    for (const auto& [line, form] : cases) EXPECT_EQ(extract_form(line), form) << line;
}

TEST(TdcDecoders, VariableLines) {
    struct Case {
        const char* line;
        const char* name;
        const char* format;
        const char* initial;
        int init_kind;
        const char* expected;
        int is_list;
        long long count;
    };
    // A blank or comma inside parentheses, brackets or quotes does not end a field, hence the name
    // T(1, 2) and the value 'a,b'. Values keep their leading blank but lose the final . ; or
    // comma, and just one of them: 'x.'. gives 'x.'. INIT IN sets init_kind to 1, and VA IN (2)
    // marks a list and counts 2, while empty parentheses count 0.
    const Case cases[] = {
        {"V9 X RA=T FORM=N, INIT = 1, VA = 2.", "X", "N", " 1", 0, " 2", 0, 0},
        {"V3 T(1, 2) FORM=D, INIT=[1,2], VA=3;", "T(1, 2)", "D", "[1,2]", 0, "3", 0, 0},
        {"V3 S INIT IN [1,2], VA IN (2) [3,4],", "S", "", " [1,2]", 1, " [3,4]", 1, 2},
        {"A4 Q INIT='a,b', VA IN ()", "Q", "", "'a,b'", 0, "", 1, 0},
        {"V5 R INIT=1, VA='x.'.", "R", "", "1", 0, "'x.'", 0, 0},
    };
    DescriptionLine v;  // reused: nothing of one line may stay in the next
    for (const Case& c : cases) {
        decode_description_line(c.line, 3, v);
        EXPECT_EQ(v.name, c.name) << c.line;
        EXPECT_EQ(v.format, c.format) << c.line;
        EXPECT_EQ(v.initial, c.initial) << c.line;
        EXPECT_EQ(v.init_kind, c.init_kind) << c.line;
        EXPECT_EQ(v.expected, c.expected) << c.line;
        EXPECT_EQ(v.expected_is_list, c.is_list) << c.line;
        EXPECT_EQ(v.list_count, c.count) << c.line;
    }
    // In turn: no INIT, INIT without =, no VA, VA without =. None of these can be decoded in part,
    // so the run ends.
    for (const char* bad : {"V1 X VA=1", "V1 X INIT 1, VA=1", "V1 X INIT=1, 2", "V1 X INIT=1, VA 2"}) {
        auto out = run_captured([&] {
            DescriptionLine v;
            decode_description_line(bad, 3, v);
        });
        EXPECT_TRUE(out.ended) << bad;
        EXPECT_NE(out.err.find("STXERRRIO"), std::string::npos) << bad;
    }
}

// Variable lines built from pieces that take the one-pass decode off its way at every step:
// blanks and tabs, brackets, quotes, keywords inside the values, IN lists, missing commas.
std::string random_variable_line(std::mt19937& random) {
    // A piece listed several times is drawn more often: three single blanks among six choices make
    // up half of the draws.
    auto pick = [&](std::initializer_list<const char*> pieces) {
        return std::string(pieces.begin()[random() % pieces.size()]);
    };
    std::string line = pick({"V7", "A12", "N3", "V", "V123456789", "A1234567"}) + pick({" ", " ", " ", "  ", "\t", ""});
    // Nesting this deep is rare, one line in fifty for the name and again for the value. The
    // bracket added around it there makes 33 levels.
    const std::string deep = std::string(32, '[') + "1" + std::string(32, ']');
    line += pick({"ctx.count", "x", "t[1..4][0..2]", "t(1, 2)", "a]b", "t(1]", "q'a", "m%", "((", "s\tt", "RA=T",
                  "a_rather_long_member.name_3"});
    if (random() % 50 == 0) line += "[" + deep + "]";
    line += pick({" ", " ", " ", "  ", " \t", "\t", ""});
    // Three of the nine choices are empty, so about a third of the lines have no format.
    line += pick({"FORM=SU32, ", "FORM= SH8 ,", "FORM=N,", "FORM=SD16", "FORM = D, ", "RA=T FORM=SU8, ", "", "", ""});
    // The last three are traps: INIT without =, a misspelt keyword, and an extra word ahead of
    // INIT.
    line += pick({"INIT = ", "INIT=", "INIT  =  ", "INIT\t= ", "INIT IN ", "INIT ", "INT = ", "X INIT = "});
    line += pick({"172", "-3", "[[0,0],[0,0]]", "[0,(1,2)]", "[1),2]", "{1,[2}],3}", "\"a,b\"", "'c'", "%x", "(1,2", "1)",
                  "FORM=3", "xRA=1", "", " 5 ", "\"\"", "\"x=1\"", "\"a\\\"b\"", "\"a\\\\\"", "\"[(,\"", "\"it's %\"",
                  "\"open", "[\"a]\",1]", "\"\"\"\"", "\"a\\\""});
    if (random() % 50 == 0) line += pick({"[", "[1,"}) + deep + "]";
    // Added to one line in a hundred after the initial value, and independently after the expected
    // one, to check that both decoders treat an overlong value alike.
    const std::string beyond_a_field(9000, '7');  // longer than a fixed field holds
    if (random() % 100 == 0) line += beyond_a_field;
    line += pick({", ", ",", " , ", ",\t", "", ",, "});
    line += pick({"VA = ", "VA=", "VA  = ", "VA IN (2) ", "VA ", "V = ", "VA == "});
    line += pick({"600", "0x01D2", "[[413,430],[251,990]]", "\"ready\"", "RA=F", "FORM=1", "-1", "",
                  "[12345678,23456789,34567890]", "[12345678,2345=6789]", "12345678=", "\"b\\\"\""});
    if (random() % 100 == 0) line += beyond_a_field;
    // Covers each accepted end, none at all, and ends followed by a blank, a tab or a second dot.
    line += pick({".", ".", ",", ";", "", ". ", ".\t", ".."});
    return line;
}

// Puts the compared fields into one string that owns its characters, so it can be kept while the
// views behind it change. Kind, number and text are left out and need checks of their own.
std::string shown(const DescriptionFields<std::string_view>& v) {
    std::string text;
    for (std::string_view field : {v.name, v.format, v.initial, v.expected}) text.append(field).append("|");
    return text + std::to_string(v.init_kind) + "|" + std::to_string(v.list_count) + "|" +
           std::to_string(v.expected_is_list);
}

// The one-pass decode takes no language: what it accepts must read alike in all of them.
TEST(TdcDecoders, OnePassVariableDecodeAgreesWithTheGeneralOne) {
    // A fixed seed repeats the same lines on every run of a build, so a failure can be reproduced.
    std::mt19937 random(2026);
    DescriptionLine fast, general;  // reused, as in the pass
    int taken = 0;
    int with_literal = 0;
    int cut = 0;
    // The one-pass decode reports nothing: where it applies, the general one must not either.
    const auto outcome = testing::run_captured([&] {
        for (int i = 0; i < 200000; ++i) {
            const std::string line = random_variable_line(random);
            // A declined line proves nothing here: the one-pass decoder may refuse whatever it
            // likes, but what it accepts has to be right.
            if (!description_line_detail::variable_fields_one_pass(line, fast)) continue;
            ++taken;
            if (fast.initial.find('"') != std::string_view::npos) ++with_literal;
            // Such a length can come from nothing but the 9000-digit piece, so this counts the
            // overlong lines that were accepted.
            if (line.size() > 9000) ++cut;
            for (int language = 0; language < 8; ++language) {
                description_line_detail::variable_fields_general(line, language, general);
                // A failed ASSERT leaves the lambda, not the test, so the checks after the capture
                // still run.
                ASSERT_EQ(shown(fast), shown(general)) << line << " (language " << language << ")";
            }
        }
    });
    // Either a fatal end or a single message would mean that the general decoder objected to a
    // line the one-pass decoder had accepted.
    EXPECT_FALSE(outcome.ended);
    EXPECT_EQ(outcome.err, "");
    EXPECT_GT(taken, 1000);  // the comparison is not vacuous
    EXPECT_GT(with_literal, 100);
    EXPECT_GT(cut, 10);
}

// The fields are views: a name that the full split rebuilt must stay as it was while
// another line is decoded into another object (as array field lines are, meanwhile). A kept
// line outlives its buffer, and its views read as the decode of the line did.
TEST(TdcDecoders, DecodedFieldsOutliveTheDecodeOfAnotherLine) {
    // The blank inside the quotes is what makes the name need the full split, so its view does not
    // simply point into this line.
    const std::string line = "V4 'a b' INIT = 1, VA = 2.";
    // Longer than the first name and also rebuilt, so it would overwrite the first one if the two
    // objects shared storage.
    const std::string other = "V5 \"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\" INIT = 3, VA = 4.";
    DescriptionLine decoded, next;
    decode_description_line(line, 3, decoded);
    // Copied out before the second decode; comparing the views with themselves later would prove
    // nothing.
    const std::string expected = shown(decoded);
    decode_description_line(other, 3, next);
    EXPECT_EQ(shown(decoded), expected);
    EXPECT_EQ(decoded.name, "'a b'");

    KeptDescriptionLine kept;
    {
        std::string buffer = line;
        decode_description_line(buffer, 3, kept);
        // Overwriting the buffer before it goes out of scope makes a view that still points into
        // it read as # signs.
        buffer.assign(buffer.size(), '#');
    }
    decode_description_line(other, 3, next);
    DescriptionLine viewed;
    // The views now refer to what kept holds, so kept has to live at least as long as viewed.
    kept.view(viewed);
    EXPECT_EQ(shown(viewed), expected);
    EXPECT_EQ(viewed.kind, 'V');
    EXPECT_EQ(viewed.number, 4);
}

TEST(TdcDecoders, OnePassVariableDecodeTakesTheCommonShapes) {
    // The agreement test passes over declined lines, so it would not notice one of these everyday
    // shapes being refused. Here they must be accepted: with and without a format, an empty
    // literal, and nested lists.
    for (const char* line : {"V7 ctx.count FORM=SU32, INIT = 172, VA = 600.", "V12 ctx.count INIT = 697, VA = 591.",
                             "V9 head INIT = \"\", VA = \"ready\".",
                             "A11 samples[1..4][1..2] INIT = [[0,0],[0,0]], VA = [[413,430],[251,990]]."}) {
        DescriptionLine v;
        EXPECT_TRUE(description_line_detail::variable_fields_one_pass(line, v)) << line;
    }
}

TEST(TdcDecoders, TableLines) {
    TableLine t;
    // INIT(2) DANS gives kind 3 with count 2, and the doubled = of VA gives kind 0. The value of
    // VO keeps its leading blank, and "INCLUS ID" is stored with an = in place of the blank.
    EXPECT_EQ(decode_table_line("G7 EMP E.NAME, FORM=A, INIT(2) DANS ('a','b'), VA=='x', VO= 3, INCLUS ID", t), 1);
    EXPECT_EQ(t.table_name, "EMP");
    EXPECT_EQ(t.second_name, "E.NAME");
    EXPECT_EQ(t.format, "A");
    EXPECT_EQ(t.init_kind, 3);
    EXPECT_EQ(t.init_count, 2);
    EXPECT_EQ(t.init_value, "('a','b')");
    EXPECT_EQ(t.expected_kind, 0);
    EXPECT_EQ(t.vo_value, " 3");
    EXPECT_EQ(t.inclusion, "INCLUS=ID");

    struct Kinds {
        const char* line;
        int init_kind;
        const char* init_value;
        int expected_kind;
        const char* expected_value;
        const char* inclusion;
    };
    const Kinds cases[] = {
        {"G1 T N, FORM=A, INIT==5, VA=?, VO=1, EXCLUS K", 0, "5", 3, "", "EXCLUS=K"},
        {"G1 T N, FORM=A, INIT=5, VA= 7 , VO=1, ", 1, "5", 1, "7", ""},
        {"G1 T N, FORM=A, INIT DANS (1,2), VA (3) DANS (1,2,3), VO=1, X", 2, "(1,2)", 2, "(1,2,3)", ""},
        {"G1 T N, FORM=A, INIT, VA, VO=1, I", 0, "", 0, "", "INCLUS="},
    };
    for (const Kinds& c : cases) {
        TableLine k;
        EXPECT_EQ(decode_table_line(c.line, k), 1) << c.line;
        EXPECT_EQ(k.init_kind, c.init_kind) << c.line;
        EXPECT_EQ(k.init_value, c.init_value) << c.line;
        EXPECT_EQ(k.expected_kind, c.expected_kind) << c.line;
        EXPECT_EQ(k.expected_value, c.expected_value) << c.line;
        EXPECT_EQ(k.inclusion, c.inclusion) << c.line;
    }
    // A missing keyword stops the decoding; what was decoded stays.
    TableLine partial;
    // The result 0 says that decoding stopped, not that the fields are empty, so a caller must
    // test it before relying on the later ones.
    EXPECT_EQ(decode_table_line("G1 T N, FORM=A, INIT=5, VALUE, =1, X", partial), 0);
    EXPECT_EQ(partial.init_value, "5");
    EXPECT_EQ(decode_table_line("G1 T N, FORMAT A", partial), 0);
}

// Numbers stop at the first non-digit and saturate past eighteen digits instead of overflowing.
TEST(TdcDecoders, LineNumbersSaturate) {
    const std::pair<const char*, long long> cases[] = {
        {"W7", 7},
        {"W12x5", 12},
        {"W12345678901234567", 12345678901234567LL},             // 17 digits
        {"W123456789012345678 v", 123456789012345678LL},         // 18 digits
        {"W1234567890123456789", 123456789012345678LL},          // the 19th is dropped
        {"W99999999999999999999999", 999999999999999999LL},
        {"W000000000000000000000001234", 1234},                  // leading zeros are no digits too many
        {"W0000000000000000123456789", 123456789},
    };
    DescriptionLine d;
    // 1234567890123456789 has nineteen digits: the first eighteen are kept and the last is
    // dropped, not rounded. Leading zeros leave the value at 0 and so use up none of the eighteen.
    for (const auto& [line, number] : cases) {
        decode_description_line(line, 3, d);
        EXPECT_EQ(d.number, number) << line;
    }
}

// Numbers are read a word at a time when the line is long enough: the same values as a
// digit-by-digit read, on runs of every length, at every place and with every end.
TEST(TdcDecoders, LineNumbersAgreeWithADigitByDigitRead) {
    // The plain reference for the comparison. It starts after the kind letter, and a digit is
    // added while the value is below 10^17, that is, has at most seventeen digits. The result
    // never exceeds eighteen digits, which fits a long long.
    const auto by_digit = [](std::string_view text) {
        long long value = 0;
        for (std::size_t i = 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            if (value < 100000000000000000LL) value = value * 10 + (text[i] - '0');
        return value;
    };
    // The slash and the colon are the direct neighbours of 0 and 9 in ASCII, where a range test
    // that is off by one would show. The last four are the control and high-bit bytes that a test
    // on whole words could confuse with digits.
    const char ends[] = {' ', 'x', '/', ':', '\x7f', '\x80', '\xff', '\0'};
    std::uint64_t seed = 12345;
    DescriptionLine d;
    for (int round = 0; round < 20000; ++round) {
        // Unsigned arithmetic wraps by definition, so the sequence is the same everywhere. The
        // choices below take different bits of the seed.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        std::string line = "W";  // a kind with nothing but its number
        // From 1 to 24 digits, which goes well past the eighteen that are kept.
        const int digits = 1 + static_cast<int>((seed >> 33) % 24);
        for (int i = 0; i < digits; ++i) line += static_cast<char>('0' + (seed >> (i % 40)) % 10);
        // With fewer than three digits, replace takes what there is and the line grows: W5 becomes
        // W000.
        if ((seed >> 20) % 4 == 0) line.replace(1, 3, "000");  // leading zeros
        // With 0 the line stops right after its digits. Otherwise one end character follows, then
        // up to eight nines, which would change the value if the read ran past the end.
        const int tail = static_cast<int>((seed >> 40) % 10);
        if (tail > 0) line += ends[(seed >> 50) % 8];
        line.append(static_cast<std::size_t>(tail > 1 ? tail - 1 : 0), '9');
        decode_description_line(line, 3, d);
        ASSERT_EQ(d.number, by_digit(line)) << line;
    }
}

TEST(TdcDecoders, OtherLines) {
    DescriptionLine d;  // reused: nothing of one line may stay in the next
    decode_description_line("T12  the test  ", 3, d);
    EXPECT_EQ(d.kind, 'T');
    EXPECT_EQ(d.number, 12);
    // Blanks on both sides of the text are removed, those inside it stay.
    EXPECT_EQ(d.text, "the test");
    decode_description_line("C4", 3, d);
    EXPECT_EQ(d.text, "C4");  // no space: the whole line
    decode_description_line("V9 X RA=T FORM=N, INIT = 1, VA = 2.", 3, d);
    EXPECT_EQ(d.name, "X");
    EXPECT_EQ(d.expected, " 2");
    // A variable line fills the named fields and leaves text empty, although the previous line had
    // set it.
    EXPECT_EQ(d.text, "");
    decode_description_line("R3 ?", 3, d);
    EXPECT_EQ(d.number, 3);
    EXPECT_EQ(d.text, "?");
    // The reverse direction: the name X of the variable line must not survive into a repetition
    // line.
    EXPECT_EQ(d.name, "");
    decode_description_line("W2", 3, d);  // no text
    EXPECT_EQ(d.text, "");
    // A field line decodes as a variable line.
    decode_description_line("K2 rec.a..b FORM=D, INIT = 0, VA = 1", 3, d);
    // The name stays whole here; cutting it at ".." is the work of field_parts.
    EXPECT_EQ(d.name, "rec.a..b");
    EXPECT_EQ(d.format, "D");
    // A kind letter without a number was reported in pass 1: silent here, number 0.
    auto out = run_captured([&] { decode_description_line("Tx", 3, d); });
    // The same line makes the first pass report STXERRTDC, so a second message here would double
    // it.
    EXPECT_FALSE(out.ended);
    EXPECT_EQ(out.err, "");
    EXPECT_EQ(d.number, 0);
}

}  // namespace
}  // namespace vorne
