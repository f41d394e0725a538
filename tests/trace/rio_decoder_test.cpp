#include "trace/rio_decoder.h"

#include "description/tdc_reader.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

namespace vorne {
namespace {

using vorne::testing::run_captured;

class RioDecoderTest : public ::testing::Test {
protected:
    void SetUp() override { tdc_read_state().language_index = 3; }
    vorne::testing::TestRun run_;
};

TEST_F(RioDecoderTest, LinesDecodeByKind) {
    struct Case {
        const char* line;
        char kind;
        long long number;
        const char* value;
        int correct;
        const char* min;
        const char* max;
    };
    const Case cases[] = {
        {"V42 3.5 RA=T MI=3 MA=4", 'V', 42, "3.5", 1, "3", "4"},
        {"V7 \"two words\" RA= F", 'V', 7, "\"two words\"", 0, "", ""},
        {"A3 f(a, b) RA=T MI= -1  MA= 2 ", 'A', 3, "f(a, b)", 1, "-1", "2"},
        {"X9 5 RA=F", 'X', 9, "5", 0, "", ""},
        {"K8 1, -2 ! 17 RA=F", 'K', 8, "1, -2!17", 0, "", ""},
        {"Y4 ? RA=F", 'Y', 4, "EXPECTED ITEM", 0, "", ""},
        {"Y4 ?x RA=F", 'Y', 4, "EXPECTED ITEM", 0, "", ""},
        {"Y4 #3 RA=F", 'Y', 4, "BAD ITEM", 0, "", ""},
        {"Y4 x! RA=F", 'Y', 4, "x!", 0, "", ""},
        {"O12", 'O', 12, "", 1, "", ""},
        {"T3 anything", 'T', 3, "", 1, "", ""},
        {"W5 CONSTRAINT_ERROR", 'W', 5, "", 1, "", ""},
        {"B", 'B', 0, "", 1, "", ""},
        {"B2", 'B', 2, "", 1, "", ""},
        {"G6  table text ", 'G', 6, "table text", 1, "", ""},
        {"M12 3", 'M', 12, "3", 1, "", ""},
        {"L12 C 1-3", 'L', 12, "C 1-3", 1, "", ""},
        {"Z2 0..9", 'Z', 2, "0..9", 1, "", ""},
        {"R77 4", 'R', 0, "", 1, "", ""},
        {"D1 x 2.5", 'D', 0, "", 1, "", ""},
        {"H exec 12:00", 'H', 0, "", 1, "", ""},
        {"C comment", 'C', 0, "", 1, "", ""},
        {"N5 whatever", 'N', 0, "", 1, "", ""},
        {"J5 piece", 'J', 0, "", 1, "", ""},
    };
    // One RioLine for all the cases, as the trace readers keep theirs: nothing of a line may
    // stay in the next (bounds, index prefix, verdict).
    RioLine line;
    for (const Case& c : cases) {
        auto out = run_captured([&] { DECRIO2(c.line, 1, line); });
        EXPECT_FALSE(out.ended) << c.line << out.err;
        EXPECT_EQ(out.err, "") << c.line;
        EXPECT_EQ(line.kind, c.kind) << c.line;
        EXPECT_EQ(line.number, c.number) << c.line;
        EXPECT_EQ(line.value, c.value) << c.line;
        EXPECT_EQ(line.correct, c.correct) << c.line;
        EXPECT_EQ(line.eval_min, c.min) << c.line;
        EXPECT_EQ(line.eval_max, c.max) << c.line;
    }
}

TEST_F(RioDecoderTest, ItemTextsFollowTheMessageLanguage) {
    rio_decoder_context().message_language = 0;
    RioLine line;
    DECRIO2("Y1 ! RA=F", 1, line);
    EXPECT_EQ(line.value, "ELEMENT NON ATTENDU");
    rio_decoder_context().message_language = 1;
    DECRIO2("Y1 ! RA=F", 1, line);
    EXPECT_EQ(line.value, "ELEMENT .ATTENDU");
}

TEST_F(RioDecoderTest, IndexPrefixGoesToTheListOfItsTrace) {
    RioIndexList first, second;
    RioLine line;
    DECRIO2("K5 3,-4 ! 1 RA=F", 1, line);  // no list yet: nothing stored, nothing breaks
    set_index_list(1, &first);
    set_index_list(2, &second);
    DECRIO2("K5 3,-4 ! 1 RA=F", 2, line);
    EXPECT_EQ(second.count, 2);
    EXPECT_EQ(second.indices, (std::vector<long long>{3, -4}));
    EXPECT_EQ(second.sequence_number, 5);
    EXPECT_EQ(first.count, 0);
}

TEST_F(RioDecoderTest, MalformedLines) {
    struct Case {
        const char* line;
        bool ends;
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {"", false, "UNKNOWLIN", "empty line"},
        {"Q5 x", false, "UNKNOWLIN", "unknown type of line : Q"},
        {" V1 2 RA=T", false, "UNKNOWLIN", "unknown type of line :  "},
        {"V12", true, "STXERRRIO", "V12"},
        {"Vx 1 RA=T", true, "STXERRRIO", "Vx 1"},
        {"V1 1 RX=T", true, "STXERRRIO", "V1 1"},
        {"V1 1 RA=t", true, "STXERRRIO", "RA=t"},
        {"V1 1 RA=T MI=2", true, "STXERRRIO", "MI=2"},
        {"V1 f(x RA=T", true, "ERRPARENT", "STXERRRIO"},
        {"Tx", true, "STXERRRIO", "Tx"},
        {"G5", true, "STXERRRIO", "G5"},
        {"Mx 1", true, "STXERRRIO", "Mx 1"},
    };
    // One RioLine for all the cases, as the trace readers keep theirs: nothing of a line may
    // stay in the next (bounds, index prefix, verdict).
    RioLine line;
    for (const Case& c : cases) {
        auto out = run_captured([&] { DECRIO2(c.line, 1, line); });
        EXPECT_EQ(out.ended, c.ends) << c.line << out.err;
        EXPECT_NE(out.err.find(c.code), std::string::npos) << c.line << out.err;
        EXPECT_NE(out.err.find(c.text), std::string::npos) << c.line << out.err;
        if (!c.ends) {
            EXPECT_EQ(line.number, 0);
            EXPECT_EQ(line.correct, 1);
        }
    }
}

// The verdict-only decoder must agree with the full one on everything it keeps, messages
// and fatal errors included, whatever the line.
TEST_F(RioDecoderTest, VerdictDecodingAgreesWithTheFullDecoder) {
    const char* const kinds[] = {"V", "A", "X", "Y", "K", "G", "L", "M", "Z", "O", "T", "W", "B", "R", "C", "Q", ""};
    const char* const numbers[] = {"12", "", "x", "007"};
    const char* const values[] = {" 3", " \"a b\"", " f(a, b)", " f(x", " ? ", " 1, -2 ! 17", "", " \t[1,2]", " 'c'"};
    const char* const tails[] = {" RA=T", " RA=F MI=1 MA=2", " RA= T MI= -1  MA= 2 ", " RA=t", " RA=T MI=2", " RX=T", "", " RA=F MA=3"};
    std::mt19937 random(7);
    auto pick = [&](const auto& list) { return list[random() % (sizeof(list) / sizeof(list[0]))]; };
    RioLine full, verdict;
    for (int i = 0; i < 3000; ++i) {
        const std::string line = std::string(pick(kinds)) + pick(numbers) + pick(values) + pick(tails);
        const auto expected = run_captured([&] { DECRIO2(line, 1, full); });
        const auto got = run_captured([&] { decode_rio_verdict(line, 1, verdict); });
        ASSERT_EQ(got.ended, expected.ended) << line;
        ASSERT_EQ(got.err, expected.err) << line;
        if (expected.ended) continue;
        EXPECT_EQ(verdict.kind, full.kind) << line;
        EXPECT_EQ(verdict.number, full.number) << line;
        EXPECT_EQ(verdict.correct, full.correct) << line;
        EXPECT_EQ(verdict.value, full.kind == 'K' ? full.value : "") << line;
        EXPECT_EQ(verdict.eval_min, "") << line;
        EXPECT_EQ(verdict.eval_max, "") << line;
    }
}

// The evaluation pass keeps the answers of the two traces side by side and copies them: the
// texts of one line must survive the decode of another and follow a copy, whether they are
// views of the line or built by the full decode (whose splits share their buffers).
TEST_F(RioDecoderTest, DecodedTextsOutliveTheNextDecodeAndFollowCopies) {
    const std::string lines[] = {"V3 'a, b' RA=F MI='c d' MA='e f'", "K4 1,2 ! 'x y' RA=T MI='p q' MA='r s'",
                                 "V5 600 RA=T MI=600 MA=601", "G6 values.dat"};
    const std::string other = "V9 'zzzzzzzzzzzzzzzzzzzzzzzz' RA=T MI='yyyyyyyyyyyyyyyyyyyyyy' MA='xxxxxxxxxxxxxxxxxxxxxx'";
    const auto texts = [](const RioLine& decoded) {
        return std::string(decoded.value) + "|" + std::string(decoded.eval_min) + "|" + std::string(decoded.eval_max);
    };
    for (const std::string& line : lines) {
        RioLine kept, next;
        DECRIO2(line, 1, kept);
        const std::string expected = texts(kept);
        const RioLine copy = kept;
        DECRIO2(other, 2, next);
        EXPECT_EQ(texts(kept), expected) << line;
        DECRIO2(other, 2, kept);  // the original moves on; its copy stays
        EXPECT_EQ(texts(copy), expected) << line;
    }
}

// DECRIO2 and decode_rio_verdict take a shortcut for the common check line: on any line, near
// that shape or not, they must give what the full decode gives, messages included.
TEST_F(RioDecoderTest, ShortcutAgreesWithTheFullDecode) {
    const char* const kinds[] = {"V", "A", "X", "Y", "K", "G", "v"};
    // Digit runs around the eight read at once and the eighteen counted.
    const char* const numbers[] = {"7", "123456789012345678901", "", "7x", "007", "1234567", "12345678",
                                   "123456789", "87654321x", "123456789012345678", "1234567890123456789"};
    const std::string long_text(9000, 'w');
    const std::string values[] = {" 600", " -3.5e+2", "  600", " 6\t0", "\t600", " MODE_RUN", " \"ok\"", " f(a)",
                                  " a]", " %x%", " 'c'", " " + long_text, " x!y", " ", "",
                                  " \"low battery\"", " \"a\\\"b\"", " \"a\\\" RA=F MI=\"", " \"a\\\\\"", " \"x\"y", " \"open",
                                  " \"\"", " \"a%b\"", " \"it's\"", " \"a\"\"b\"", " \"t\tab\"", " \"" + long_text + "\""};
    const char* const verdicts[] = {" RA=T", " RA=F", "  RA=T", " RA= T", " RA=t", " RX=T", " RA=", " xRA=T", ""};
    const std::string bounds[] = {"", " MI=600 MA=600", " MI= -1  MA= 2 ", " MI=\"a b\" MA=\"a b\"", " MI=2",
                                  " MI=xMA=1 MA=2", " MI=MA= MA=", "MI=1 MA=2", " MA=1", "  MI=1 MA=2",
                                  " MI=" + long_text + " MA=" + long_text, " MI=1 MA=2 \t", " \t", " MI=1MA=2",
                                  // "MA=" at every place of the eight tried at once, and near misses.
                                  " MI=1234567MA=2", " MI=12345678MA=2", " MI=123456789 MA=2", " MI=1234567 MA=",
                                  " MI=MMA=1", " MI=MAMA=1", " MI=M A=1 MA=2", " MI=1 MA", " MI=1 MA =2",
                                  " MI=1234567890 MA 1", " MI=12345678 MA=9 MA=8", " MI= \t MA=\t "};
    std::mt19937 random(11);
    auto pick = [&](const auto& list) { return list[random() % (sizeof(list) / sizeof(list[0]))]; };
    RioLine taken, full;
    for (int i = 0; i < 30000; ++i) {
        // Strings end and escape by the rules of the tested language: Ada, C, then another.
        tdc_read_state().language_index = i < 10000 ? 0 : i < 20000 ? 3 : 1;
        const std::string line = std::string(pick(kinds)) + pick(numbers) + pick(values) + pick(verdicts) + pick(bounds);
        for (bool with_texts : {true, false}) {
            const auto expected = run_captured([&] { decode_rio_line_in_full(line, 1, full, with_texts); });
            const auto got = run_captured([&] {
                if (with_texts) DECRIO2(line, 1, taken);
                else decode_rio_verdict(line, 1, taken);
            });
            ASSERT_EQ(got.ended, expected.ended) << line;
            ASSERT_EQ(got.err, expected.err) << line;
            if (expected.ended) continue;
            ASSERT_EQ(taken.kind, full.kind) << line;
            ASSERT_EQ(taken.number, full.number) << line;
            ASSERT_EQ(taken.correct, full.correct) << line;
            ASSERT_EQ(taken.value, full.value) << line;
            ASSERT_EQ(taken.eval_min, full.eval_min) << line;
            ASSERT_EQ(taken.eval_max, full.eval_max) << line;
        }
    }
}

// The shortcut reads the line a word at a time; a line is a view of a longer buffer, and what
// follows it there must not count. Every prefix of these lines, decoded in place, must give
// what the full decode gives for a copy of it; decoded alone in a block of its own size, it
// shows a read past its end to a checked build.
TEST_F(RioDecoderTest, ShortcutReadsNothingPastTheLine) {
    const std::string buffers[] = {"V1 5 RA=T MI=5 MA=3", "V12345678 5 RA=F MI=1234567 MA=77",
                                   "A123456789 OK RA=T MI=xMA=MA=2", "X9 5 RA=T MI=0123456789 MA=1 ",
                                   "V1 5 RA=T MI=1234567MA=2", "V1 5 RA=T MI=123456 MA=2"};
    RioLine taken, full;
    const auto agree = [&](std::string_view line) {
        const std::string copy(line);
        for (bool with_texts : {true, false}) {
            const auto expected = run_captured([&] { decode_rio_line_in_full(copy, 1, full, with_texts); });
            const auto got = run_captured([&] {
                if (with_texts) DECRIO2(line, 1, taken);
                else decode_rio_verdict(line, 1, taken);
            });
            ASSERT_EQ(got.ended, expected.ended) << copy;
            ASSERT_EQ(got.err, expected.err) << copy;
            if (expected.ended) continue;
            ASSERT_EQ(taken.kind, full.kind) << copy;
            ASSERT_EQ(taken.number, full.number) << copy;
            ASSERT_EQ(taken.correct, full.correct) << copy;
            ASSERT_EQ(taken.value, full.value) << copy;
            ASSERT_EQ(taken.eval_min, full.eval_min) << copy;
            ASSERT_EQ(taken.eval_max, full.eval_max) << copy;
        }
    };
    for (const std::string& buffer : buffers) {
        for (std::size_t size = 0; size <= buffer.size(); ++size) {
            agree(std::string_view(buffer.data(), size));
            const std::unique_ptr<char[]> alone(new char[size]);
            std::copy(buffer.data(), buffer.data() + size, alone.get());
            agree(std::string_view(alone.get(), size));
        }
    }
}

}  // namespace
}  // namespace vorne
