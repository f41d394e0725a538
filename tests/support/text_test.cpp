/*
 * Checks the text helpers: trimming and cutting, splitting and searching outside brackets and
 * literals, converting numbers both ways, picking list elements and joining within a bound. Many
 * tests loop over a table of cases and stream the input, so that a failure names it. Calls
 * expected to report or to end the run go through run_captured, which gives back the messages, the
 * status and whether the run ended. Outputs are often preset to values such as stale or -1, so
 * that a function leaving one untouched fails.
 */
#include "support/text.h"

#include "messages/reporter.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace vorne {
namespace {

using testing::run_captured;

// Language numbers as the splitting functions take them. The choice matters for ticks and percent
// strings (Ada) and for backslash escapes (C and C++).
constexpr int kAda = 0;
constexpr int kPascal = 1;
constexpr int kC = 3;
constexpr int kCpp = 6;

// The comma after the code keeps a code from matching a longer one that begins the same way.
bool reported(const testing::Outcome& out, const std::string& severity_and_code) {
    return out.err.find("Korvex-" + severity_and_code + ",") != std::string::npos;
}

TEST(TextBasics, TrimCutPadFind) {
    std::size_t first = 9;
    std::size_t length = 9;
    // A blank and a tab come first, so the text starts at index 2; the blank inside it counts
    // towards the length of 4.
    blank_bounds(" \tab c\t ", first, length);
    EXPECT_EQ(first, 2u);
    EXPECT_EQ(length, 4u);
    blank_bounds(" \t ", first, length);
    // For a text of blanks only the length is checked; the value of first is left open.
    EXPECT_EQ(length, 0u);

    EXPECT_EQ(trim_text("\t a b \t"), "a b");
    EXPECT_EQ(trim_text("   "), "");

    // Positions count from 1 here, while find_text below counts from 0. A length past the end is
    // clipped, and a start past the end gives an empty text.
    EXPECT_EQ(sub_text("abcdef", 2, 3), "bcd");
    EXPECT_EQ(sub_text("abcdef", 5, 10), "ef");
    EXPECT_EQ(sub_text("abc", 4, 1), "");

    EXPECT_EQ(pad_to("abc", 5, '.'), "abc..");
    EXPECT_EQ(pad_to("abcdef", 3, ' '), "abc");
    EXPECT_EQ(pad_to("", 0, ' '), "");

    EXPECT_EQ(find_text("abcabc", "ca"), 2);
    EXPECT_EQ(find_text("abc", "x"), -1);
    // Nothing is found in an empty text, not even an empty one, where std::string::find would give
    // 0.
    EXPECT_EQ(find_text("", ""), -1);
    EXPECT_EQ(find_text("abc", ""), 0);

    EXPECT_EQ(cut_text(std::string(9000, 'x')).size(), kTextMax);

    std::string word = "abz_\xE9[q]";
    to_upper(word);
    // Only the ASCII letters change; the byte 0xE9 stays as it is, and further down it counts as a
    // separator.
    EXPECT_EQ(word, "ABZ_\xE9[Q]");
    EXPECT_EQ(is_separator_char('$'), 0);
    EXPECT_EQ(is_separator_char('_'), 0);
    EXPECT_EQ(is_separator_char('.'), 1);
    EXPECT_EQ(is_separator_char('\xE9'), 1);
}

TEST(TextSplitAt, FirstOccurrenceAndAbsence) {
    std::string before = "old";
    std::string after;
    EXPECT_EQ(split_at("A=B=C", "=", before, after), 1);
    EXPECT_EQ(before, "A");
    EXPECT_EQ(after, "B=C");
    EXPECT_EQ(split_at("A::B", "::", before, after), 1);
    EXPECT_EQ(after, "B");
    // Without a separator the whole text goes to after and the result is 0. split_top_level does
    // the reverse: it puts the text in before and gives 1.
    EXPECT_EQ(split_at("ABC", "=", before, after), 0);
    EXPECT_EQ(before, "");
    EXPECT_EQ(after, "ABC");
    // The text may be one of the outputs.
    std::string rest = "x=y=z";
    EXPECT_EQ(split_at(rest, "=", before, rest), 1);
    EXPECT_EQ(before, "x");
    EXPECT_EQ(rest, "y=z");
}

struct SplitCase {
    const char* text;
    const char* separators;
    int language;
    const char* before;
    const char* after;
    // 1 when quotes and brackets balance, even if no separator was found; 0 when they do not.
    int result;
};

// Blanks at the ends of the whole text are dropped, but those beside a separator stay: splitting
// at the semicolon leaves one blank after the bracket and one before b. The language decides what
// opens a literal. In Pascal the quote after a backslash closes the string, so the next blank
// splits; in C it would be escaped and the string would go on.
TEST(TextSplitTopLevel, LanguageRules) {
    const SplitCase cases[] = {
        {"  f(a, b) c  ", " ", kC, "f(a, b)", "c", 1},
        {"f(a,b),c", ",", kC, "f(a,b)", "c", 1},
        {"a[1,{2,3}] ; b", ";", kC, "a[1,{2,3}] ", " b", 1},
        {"a(b c)", " ", kC, "a(b c)", "", 1},  // no separator at top level
        {"a\tb", " \t", kC, "a", "b", 1},
        {"x", "", kC, "x", "", 1},
        // Ada ticks: attributes are ordinary, character literals and qualified operands are not.
        {"X'First Y", " ", kAda, "X'First", "Y", 1},
        {"C = ' ' , D", ",", kAda, "C = ' ' ", " D", 1},
        {"T'(' ') X", " ", kAda, "T'(' ')", "X", 1},
        {"''' X", " ", kAda, "'''", "X", 1},
        {"'(' X", " ", kAda, "'('", "X", 1},
        // Ada percent strings, not after a digit and not as the last character.
        {"%a b% c", " ", kAda, "%a b%", "c", 1},
        {"50% x", " ", kAda, "50%", "x", 1},
        {"a %", ",", kAda, "a %", "", 1},
        {"%a b% c", " ", kC, "%a", "b% c", 1},
        // Backslash escapes only in C and C++.
        {"\"a\\\" b\" c", " ", kC, "\"a\\\" b\"", "c", 1},
        {"'\\'' x", " ", kCpp, "'\\''", "x", 1},
        {"\"a\\\\\" b", " ", kC, "\"a\\\\\"", "b", 1},
        {"\"a\\\" b", " ", kPascal, "\"a\\\"", "b", 1},
        {"\"say \"\"hi\"\" now\" x", " ", kAda, "\"say \"\"hi\"\" now\"", "x", 1},
        {"'a b' c", " ", kPascal, "'a b'", "c", 1},
    };
    for (const auto& c : cases) {
        std::string before = "stale";
        std::string after = "stale";
        int result = -1;
        const auto out = run_captured(
            [&] { result = split_top_level(c.text, c.separators, before, after, c.language); });
        EXPECT_EQ(result, c.result) << c.text;
        EXPECT_EQ(before, c.before) << c.text;
        EXPECT_EQ(after, c.after) << c.text;
        // A balanced text must produce no message at all, whatever the split gives.
        EXPECT_EQ(out.err, "") << c.text;
    }
}

// Unbalanced text is an error that the run survives: the outputs are still filled and the result
// is 0. In the third case the wrong closer is dropped, the round bracket stays open, and so the
// blank is never at top level and everything lands in before.
TEST(TextSplitTopLevel, UnbalancedTextsReportAndGiveZero) {
    const SplitCase cases[] = {
        {"x) y", " ", kC, "x", "y", 0},                  // stray closer dropped
        {"X'First Y", " ", kC, "X'First Y", "", 0},      // the tick opens a literal never closed
        {"(a] b", " ", kC, "(a b", "", 0},               // wrong closer, then unclosed
        {"f(a", ",", kC, "f(a", "", 0},
        {"\"abc", ",", kAda, "\"abc", "", 0},
    };
    for (const auto& c : cases) {
        std::string before;
        std::string after;
        int result = -1;
        const auto out = run_captured(
            [&] { result = split_top_level(c.text, c.separators, before, after, c.language); });
        EXPECT_EQ(result, c.result) << c.text;
        EXPECT_EQ(before, c.before) << c.text;
        EXPECT_EQ(after, c.after) << c.text;
        EXPECT_FALSE(out.ended) << c.text;
        EXPECT_TRUE(reported(out, "E-ERRPARENT")) << c.text << out.err;
    }
}

TEST(TextSplitTopLevel, DeepNestingAndAliasedOutputs) {
    // Far deeper than any real expression: still balanced, still split at top level.
    const std::string deep = std::string(200, '(') + "a b" + std::string(200, ')');
    std::string before;
    std::string after;
    // The blank between a and b lies 200 brackets deep and must be passed over; the split falls at
    // the one before z.
    const auto out = run_captured([&] { EXPECT_EQ(split_top_level(deep + " z", " ", before, after, kC), 1); });
    EXPECT_EQ(before, deep);
    EXPECT_EQ(after, "z");
    EXPECT_EQ(out.err, "");

    std::string rest = "a, b, c";
    // The text read is also the output for the rest, so it must be taken apart before it is
    // overwritten. The second call does the same with the other output.
    EXPECT_EQ(split_top_level(rest, ",", before, rest, kC), 1);
    EXPECT_EQ(before, "a");
    EXPECT_EQ(rest, " b, c");
    // The text now begins with a blank, which is dropped from before, while the one after the
    // comma stays in after.
    EXPECT_EQ(split_top_level(rest, ",", rest, after, kC), 1);
    EXPECT_EQ(rest, "b");
    EXPECT_EQ(after, " c");
}

struct FindCase {
    const char* text;
    const char* stops;
    int language;
    // Index from 0 of the first stop at top level, or -1. In a(b,c),d the comma at 3 is inside the
    // group, so the answer is 6.
    long expected;
};

// A closing bracket can itself be a stop: with nothing open, the one at index 4 of the second case
// is found. An unclosed group or literal hides all that follows it, which gives -1.
TEST(TextFindTopLevel, SkipsLiteralsAndGroups) {
    const FindCase cases[] = {
        {"a(b,c),d", ",", kC, 6},
        {"a, b)", ")", kC, 4},            // a stop outside the set is passed over
        {"a; b, c", ",;", kC, 1},
        {"'a,b',c", ",", kC, 5},
        {"'a,b',c", ",", kAda, 2},        // an Ada attribute tick opens nothing
        {"T'(','),Y", ",", kAda, 7},      // qualified operand holding a comma literal
        {"','", ",", kAda, -1},
        {"%a,b%,c", ",", kAda, 5},
        {"\"a\\\",b\",c", ",", kC, 7},
        {"\"a\\\",b\",c", ",", kPascal, 4},
        {"(a]),x", ",", kC, 4},           // inside a group only its own closer counts
        {"{a,[b,c]};", ";", kC, 9},
        {"\"a,b\"", ",", kC, -1},
        {"(a,b", ",", kC, -1},
        {"", ",", kC, -1},
        {"f(a b) c", " ", kC, 6},         // other stop characters work the same way
    };
    for (const auto& c : cases) EXPECT_EQ(find_top_level(c.text, c.stops, c.language), c.expected) << c.text;
}

struct CompactCase {
    const char* text;
    int language;
    const char* expected;
};

// A blank survives only between two word characters, so it goes between a literal and a word, as
// in C=' 'and D. The one kept comes from the text itself, which is why a lone tab stays a tab.
TEST(TextCompactBlanks, KeepsOneBlankBetweenWordsAndLiteralsWhole) {
    const CompactCase cases[] = {
        {"a + b", kC, "a+b"},
        {"int  x", kC, "int x"},
        {"  unsigned \t long  ", kC, "unsigned long"},
        {"int\tx", kC, "int\tx"},
        {"T [ 1 .. 10 ]", kPascal, "T[1..10]"},
        {"'a b'", kC, "'a b'"},
        {"\"a  b\" + c", kC, "\"a  b\"+c"},
        {"\"a\\\" b\"  x", kC, "\"a\\\" b\"x"},  // escaped quote keeps the literal open
        {"'\\'' , ' '", kCpp, "'\\'',' '"},
        {"''' , ' '", kPascal, "''',' '"},
        {"'\"' , \" x\"", kC, "'\"',\" x\""},
        {"X'Length + 1", kAda, "X'Length+1"},
        {"C = ' ' and D", kAda, "C=' 'and D"},
        {"T'(' ')", kAda, "T'(' ')"},
        {"\"it's\" & \" a\"", kAda, "\"it's\"&\" a\""},
    };
    for (const auto& c : cases) EXPECT_EQ(compact_blanks(c.text, c.language), c.expected) << c.text;
}

// A closing H, in either case, makes the digits hexadecimal: 1ah is 26, while 12abc has no H and
// reads as decimal 12. LLONG_MAX - 1 must come out exact, so that saturation does not set in one
// too early.
TEST(TextToInt, DecimalHexadecimalAndSaturation) {
    const std::pair<const char*, long long> cases[] = {
        {"12", 12},
        {"0FFH", 255},
        {"12abc", 12},
        {"1ah", 26},
        {"  42  junk", 42},
        {"007", 7},
        {"1G5H", 1},
        {"99999999999999999999999", LLONG_MAX},
        {"0FFFFFFFFFFFFFFFFFFFFFFH", LLONG_MAX},
        {"9223372036854775807", LLONG_MAX},
        {"9223372036854775806", LLONG_MAX - 1},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text_to_int(text), expected) << text;
}

TEST(TextToInt, NoLeadingDigitEndsTheRun) {
    // A minus sign is not a digit either, so -5 fails like a text with no number in it.
    for (const char* text : {"H", "", "  ", "-5", "x1"}) {
        const auto out = run_captured([&] { text_to_int(text); });
        EXPECT_TRUE(out.ended) << text;
        EXPECT_EQ(out.status, 9) << text;
        EXPECT_TRUE(reported(out, "S-TRFSTRINT")) << text << out.err;
        int decimals = 0;
        // text_to_real makes the same demand and ends the run with the same code.
        const auto real = run_captured([&] { text_to_real(text, decimals); });
        EXPECT_EQ(real.status, 9) << text;
        EXPECT_TRUE(reported(real, "S-TRFSTRINT")) << text;
    }
}

TEST(TextToReal, DecimalsAndLongDigitRuns) {
    struct Case {
        std::string text;
        double value;
        int decimals;
    };
    // Comma and point both mark decimals, and a second mark ends the number, so 1.2.3 reads as
    // 1.2. In the last case the 1 is the 401st decimal: far too small for a double, so the value
    // is 0, yet the count is still 401.
    const Case cases[] = {
        {"12,50", 12.5, 2},
        {"3", 3.0, 0},
        {"0FFH", 255.0, 0},
        {"1.2.3", 1.2, 1},
        {"0.001 ms", 0.001, 3},
        {"7.", 7.0, 0},
        {"0." + std::string(400, '0') + "1", 0.0, 401},
    };
    for (const auto& c : cases) {
        int decimals = -1;
        EXPECT_DOUBLE_EQ(text_to_real(c.text, decimals), c.value) << c.text;
        EXPECT_EQ(decimals, c.decimals) << c.text;
    }
    int decimals = -1;
    const double huge = text_to_real(std::string(500, '9') + ".5", decimals);
    // 500 nines exceed the largest double, about 1.8e308, and must still give a finite value.
    EXPECT_TRUE(std::isfinite(huge));
    EXPECT_EQ(decimals, 1);
    const double long_fraction = text_to_real("1." + std::string(500, '5'), decimals);
    // 1.555... tends to 1 + 5/9. Scaling by a plain double power of ten would fail here, since 10
    // to the 500th is infinite, and the count must still take in all 500 decimals.
    EXPECT_DOUBLE_EQ(long_fraction, 1.0 + 5.0 / 9.0);
    EXPECT_EQ(decimals, 500);
}

TEST(TextIntToText, BasesAndComplementDigits) {
    struct Case {
        long long value;
        // 0 writes hexadecimal with a closing H, 1 decimal, 2 binary with a closing B.
        int base;
        const char* expected;
    };
    // A hexadecimal number that would begin with a letter gets a 0 in front: 0FFH, but 1234H.
    // Negative values are written as complements in the width they need: -2 takes 8 binary digits
    // and -129 takes 16; -256 takes 8 hexadecimal digits and -0x100000000 takes 16.
    const Case cases[] = {
        {255, 0, "0FFH"},
        {-1, 0, "0FFFFFFFFH"},
        {5, 2, "101B"},
        {-2, 2, "11111110B"},
        {0, 1, "0"},
        {0, 0, "0H"},
        {0, 2, "0B"},
        {0x1234, 0, "1234H"},
        {-256, 0, "0FFFFFF00H"},
        {-129, 2, "1111111101111111B"},
        {-42, 1, "-42"},
        {LLONG_MIN, 1, "-9223372036854775808"},
        {LLONG_MIN, 0, "8000000000000000H"},
        {-0x100000000LL, 0, "0FFFFFFFF00000000H"},
    };
    for (const auto& c : cases) EXPECT_EQ(int_to_text(c.value, c.base), c.expected) << c.value << " " << c.base;
    EXPECT_EQ(u64_to_text(0), "0");
    // All 64 bits set: read as signed, this would come out as -1.
    EXPECT_EQ(u64_to_text(UINT64_MAX), "18446744073709551615");
}

TEST(TextRealToText, RoundingHalfUpAndFixedDecimals) {
    struct Case {
        double value;
        int decimals;
        std::string expected;
    };
    // Halves round away from zero: 2.5 gives 3 and -1.25 gives -1.3, where rounding to even would
    // give 2 and -1.2. A carry may run through the point, as from 0.999 to 1.00, and not-a-number
    // is written as zero.
    const Case cases[] = {
        {7, 0, "7"},
        {2.5, 0, "3"},
        {3.5, 1, "3.5"},
        {-1.25, 1, "-1.3"},
        {0.05, 2, "0.05"},
        {12.5, 3, "12.500"},
        {0.999, 2, "1.00"},
        {1e20, 0, "100000000000000000000"},
        {1.5, 25, "1.5" + std::string(24, '0')},
        {std::nan(""), 1, "0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(real_to_text(c.value, c.decimals), c.expected) << c.value;
    const std::string biggest = real_to_text(std::numeric_limits<double>::infinity(), 0);
    // Infinity is written as a number of 309 digits, as many as the largest finite double has
    // before its point.
    EXPECT_EQ(biggest.size(), 309u);
}

TEST(TextListValue, ElementsAndShortLists) {
    struct Case {
        const char* text;
        int n;
        int language;
        const char* out;
        int result;
    };
    // Elements count from 1. A text without both brackets is returned trimmed with result 1
    // whatever n is, so an empty text succeeds where the empty list below fails.
    const Case cases[] = {
        {"", 1, kC, "", 1},
        {"  abc ", 3, kC, "abc", 1},      // not a list: the text itself
        {"[a, b ,c]", 2, kC, "b", 1},
        {"[a,b]", 1, kC, "a", 1},
        {"[a,b,]", 3, kC, "", 1},         // the empty value after the final comma
        {"[,x]", 1, kC, "", 1},
        {"[a,,c]", 3, kC, "c", 1},
        {"[f(1,2), 'x,y']", 2, kC, "'x,y'", 1},
        {"['x,y', z]", 2, kAda, "y'", 1},  // Ada: the ticks open nothing here
    };
    for (const auto& c : cases) {
        std::string out = "stale";
        EXPECT_EQ(list_value(c.text, c.n, out, c.language), c.result) << c.text;
        EXPECT_EQ(out, c.out) << c.text;
    }
    const std::pair<const char*, int> short_lists[] = {{"[a,b,]", 4}, {"[a]", 2}, {"[]", 1}};
    for (const auto& [text, n] : short_lists) {
        std::string out;
        int result = -1;
        // A lambda cannot capture a structured binding in C++17: copied by name.
        const auto run = run_captured([&, text = text, n = n] { result = list_value(text, n, out, kC); });
        EXPECT_EQ(result, 0) << text;
        EXPECT_FALSE(run.ended);
        EXPECT_TRUE(reported(run, "E-ELEMLISTE")) << text << run.err;
        // The message must quote the list, so that the reader can find it.
        EXPECT_NE(run.err.find(text), std::string::npos) << run.err;
    }
}

// list_value as the list is cut element by element by split_top_level, messages included.
int list_value_by_splits(std::string_view text, int n, std::string& out, int language) {
    const std::string trimmed = trim_text(text);
    if (trimmed.empty() || trimmed.front() != '[' || trimmed.back() != ']') {
        out = trimmed;
        return 1;
    }
    // A lone bracket cannot be both first and last as tested above, so there are at least two
    // characters and size - 2 cannot wrap.
    std::string rest = trim_text(std::string_view(trimmed).substr(1, trimmed.size() - 2));
    // Noted before the loop, which eats rest from the front and would lose the comma.
    const bool final_comma = !rest.empty() && rest.back() == ',';
    std::string value, next;
    int count = 0;
    for (; count < n && !rest.empty(); ++count) {
        // A comma in front means an empty element. For [a,,c] the first split leaves ,c; this
        // branch counts the empty second element and leaves c for the third.
        if (rest.front() == ',') {
            value.clear();
            rest.erase(0, 1);
        } else {
            split_top_level(rest, ",", value, next, language);
            rest.swap(next);
        }
    }
    // A final comma adds one empty value. For [a,b,] and n = 3 the loop stops at count 2 with b in
    // value, which has to be cleared.
    if (count == n - 1 && final_comma) value.clear();
    if (count != n && !(count == n - 1 && final_comma)) msg_report(MessageSeverity::ERROR, "ELEMLISTE", trimmed);
    // After a failure out still holds the last element read: [a] with n = 2 gives a and result 0.
    // list_value must match that too.
    out = trim_text(value);
    return count == n || (count == n - 1 && final_comma) ? 1 : 0;
}

TEST(TextListValue, AgreesWithSplittingElementByElement) {
    // The fixed seed gives the same lists on each run, so a failure can be repeated.
    std::mt19937 random(31);
    // Some atoms hold commas inside brackets or quotes, and some leave a bracket open or close one
    // never opened, so the error paths are compared as well.
    const std::vector<std::string> atoms = {"0", "12", " -3 ", "0x1F", "", " ", "a b", "f(1,2)", "[4,5]",
                                            "[[6],[7,8]]", "{9, 10}", "'x,y'", "\"p,q\"", "(1", "2)", "%"};
    for (int round = 0; round < 3000; ++round) {
        std::string list = random() % 8 == 0 ? " [" : "[";
        const int elements = static_cast<int>(random() % 7);
        for (int e = 0; e < elements; ++e) {
            if (e > 0) list += random() % 5 == 0 ? " , " : ",";
            list += atoms[random() % atoms.size()];
        }
        if (random() % 6 == 0) list += ",";
        list += random() % 8 == 0 ? "] " : "]";
        for (int language : {kAda, kC}) {
            // n starts at 0, which names no element, and goes past the atoms put in, so that lists
            // too short for n are met as well as the empty value after a final comma.
            for (int n = 0; n <= elements + 2; ++n) {
                std::string fast = "stale", slow = "stale";
                int fast_result = -1, slow_result = -1;
                const auto fast_run = run_captured([&] { fast_result = list_value(list, n, fast, language); });
                const auto slow_run = run_captured([&] { slow_result = list_value_by_splits(list, n, slow, language); });
                ASSERT_EQ(fast, slow) << list << " n " << n;
                ASSERT_EQ(fast_result, slow_result) << list << " n " << n;
                // Comparing the whole error text also fixes the number and order of the messages.
                ASSERT_EQ(fast_run.err, slow_run.err) << list << " n " << n;
            }
        }
    }
}

TEST(TextConcatenation, BoundedAndSafeWithItself) {
    std::string out = "old";
    const std::string cd = "cd";
    EXPECT_EQ(xstrcpy(out, "ab", cd, std::string_view("ef")), "abcdef");
    EXPECT_EQ(xstrcat(out, "-", cd), "abcdef-cd");
    // Each argument means out as it was before the call, so the old nine characters are added
    // once, then the mark.
    EXPECT_EQ(xstrcat(out, out, "!"), "abcdef-cdabcdef-cd!");
    // The view points into the string being replaced; clearing that first would lose abc.
    EXPECT_EQ(xstrcpy(out, "<", std::string_view(out).substr(0, 3), ">"), "<abc>");

    xstrcpy(out, std::string(20000, 'a'), std::string(10000, 'b'));
    EXPECT_EQ(out.size(), kConcatMax);
    // The bound cuts the 30,000 characters somewhere among the b's, so the first part is whole and
    // the second is cut short.
    EXPECT_EQ(out.back(), 'b');
    xstrcat(out, "more");
    EXPECT_EQ(out.size(), kConcatMax);
    // Adding a full text to itself must neither grow it nor disturb its length.
    xstrcat(out, out);
    EXPECT_EQ(out.size(), kConcatMax);
}

}  // namespace
}  // namespace vorne
