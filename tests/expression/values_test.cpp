/*
 * Tests the two operations on expression values without the parser: render_value, which writes a
 * value for a given target type and language, and combine_values, which applies an operator to two
 * values. Small helpers build the operands, and tables list the expected image, success flag and
 * messages. A conversion can succeed silently, succeed with a warning or be refused with an empty
 * image, and the cases keep these outcomes apart. Calls whose messages matter run inside
 * run_captured, which also lets a test observe a fatal error.
 */
#include "expression/values.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace vorne {
namespace {

using testing::run_captured;

ExprValue integer(int n) { return make_integer_value(pint_from_int(n)); }

// The value is digits times ten to the exponent, so real(25, -1) is 2.5 and real(1, 60) is a one
// followed by 60 zeros.
ExprValue real(int digits, int exponent) {
    return make_real_value(pdec_scale10(pdec_from_pint(pint_from_int(digits)), exponent));
}

// The text is the bare content, without quotes; the quotes in an expected image come from the
// rendering.
ExprValue string(const std::string& text) { return make_text_value(TOK_STRING_CST, text); }

struct RenderCase {
    ExprValue value;
    int language, target, format, width;
    std::string expected;
    std::string err;  // the messages, in the not-found form
};

// The flag starts as the opposite of what is expected, so the check fails if render_value does not
// write it.
void check_render(const RenderCase& c, bool expected_ok = true) {
    std::string image;
    bool ok = !expected_ok;
    const auto out = run_captured([&] {
        image = render_value(c.value, c.language, c.target, c.format, c.width, &ok, 0);
    });
    EXPECT_EQ(image, c.expected) << c.expected;
    EXPECT_EQ(ok, expected_ok) << c.expected;
    EXPECT_EQ(out.err, c.err) << c.expected;
}

// A value too large for its field is cut to the low bits with a warning: 300 in 8 bits is 300 -
// 256 = 44. The binary image cuts silently, and 0x1234 shows just 0x34 as 00110100B. The
// hexadecimal H form puts a 0 before a leading letter, as in 0FFFFH. A width of 200 reports an
// overflow and leaves the bare prefix, yet the flag stays true.
TEST(RenderValue, Integers) {
    const RenderCase cases[] = {
        {integer(255), EXPR_AUTAN, TARGET_ENTIER, IMAGE_HEX_0X, 0, "0x00FF", ""},
        {integer(200), EXPR_AUTAN, TARGET_ENTIER, IMAGE_SIGNED, -8, "-56", ""},
        {integer(300), EXPR_AUTAN, TARGET_ENTIER, IMAGE_SIGNED, -8, "44", "Korvex-W-BITIGNORE,   8\n"},
        {integer(300), EXPR_AUTAN, TARGET_ENTIER, IMAGE_UNSIGNED, 8, "44", "Korvex-W-BITIGNORE,   8\n"},
        {integer(-1), EXPR_AUTAN, TARGET_ENTIER, IMAGE_UNSIGNED, 8, "255", ""},
        {integer(-200), EXPR_AUTAN, TARGET_ENTIER, IMAGE_UNSIGNED, 8, "56", ""},  // fits 8 signed bits
        {integer(255), EXPR_AUTAN, TARGET_ENTIER, IMAGE_DECIMAL, -8, "-1", ""},
        {integer(255), EXPR_AUTAN, TARGET_ENTIER, IMAGE_DECIMAL, 8, "255", ""},
        {integer(-5), EXPR_AUTAN, TARGET_ENTIER, IMAGE_SIGNED, 0, "-5", ""},
        {integer(0x1234), EXPR_AUTAN, TARGET_ENTIER, IMAGE_BINARY_B, 8, "00110100B", ""},  // no BITIGNORE
        {integer(-1), EXPR_AUTAN, TARGET_ENTIER, IMAGE_HEX_H, 16, "0FFFFH", ""},
        {integer(5), EXPR_C, TARGET_INCONNU, IMAGE_BINARY_0B, 8, "0b00000101", ""},
        {integer(5), EXPR_C, TARGET_POINTEUR, IMAGE_SIGNED, 0, "5", ""},
        {integer(1), EXPR_C, TARGET_BOOLEEN, IMAGE_SIGNED, 0, "1", ""},
        {integer(5), EXPR_AUTAN, TARGET_ENTIER, IMAGE_HEX_0X, 200, "0x", "Korvex-E-OVERFLOW,   \n"},
        {integer(7), EXPR_ASM, TARGET_CHAINE, IMAGE_SIGNED, 0, "7", ""},  // every target in ASM
        {integer(12), EXPR_C, TARGET_REEL, IMAGE_EXPONENT, 0, "0.12E2",
         "Korvex-W-CONVERTYP,   INTEGER_CST -> REAL_CST (0.12E2)\n"},
    };
    for (const auto& c : cases) check_render(c);
    // Outside the assembler an integer is refused for a string target: the image is empty and the
    // flag false.
    check_render({integer(12), EXPR_C, TARGET_CHAINE, IMAGE_SIGNED, 0, "",
                  "Korvex-E-TYPESMISM,   INTEGER_CST,CHAINE (12)\n"},
                 false);
}

// For the exponent form the width counts digits, with 0 for as many as needed; for the fixed form
// it counts decimals. Conversion to an integer rounds down: 2.5 gives 2, but -2.5 gives -3, which
// is 0xFD in 8 bits. The value 1E60 turns into 0 with no more than the usual conversion warning,
// while a boolean target leaves it a real.
TEST(RenderValue, Reals) {
    const RenderCase cases[] = {
        {real(25, -1), EXPR_AUTAN, TARGET_REEL, IMAGE_EXPONENT, 0, "0.25E1", ""},
        {real(25, -1), EXPR_AUTAN, TARGET_REEL, IMAGE_EXPONENT, 1, "0.2E1", ""},
        {real(123456, 0), EXPR_AUTAN, TARGET_REEL, IMAGE_EXPONENT, 3, "0.123E6", ""},
        {real(25, -1), EXPR_AUTAN, TARGET_INCONNU, IMAGE_FIXED, 2, "2.50", ""},
        {real(-5, -1), EXPR_AUTAN, TARGET_REEL, IMAGE_SIGNED, 0, "-0.5", ""},
        {real(0, 0), EXPR_AUTAN, TARGET_REEL, IMAGE_EXPONENT, 0, "0.0", ""},
        {real(25, -1), EXPR_AUTAN, TARGET_ENTIER, IMAGE_SIGNED, 0, "2",
         "Korvex-W-CONVERTYP,   REAL_CST -> INTEGER_CST (2)\n"},
        {real(-25, -1), EXPR_AUTAN, TARGET_ENTIER, IMAGE_HEX_0X, 8, "0xFD",
         "Korvex-W-CONVERTYP,   REAL_CST -> INTEGER_CST (0xFD)\n"},
        {real(1, 60), EXPR_AUTAN, TARGET_ENTIER, IMAGE_SIGNED, 0, "0",
         "Korvex-W-CONVERTYP,   REAL_CST -> INTEGER_CST (0)\n"},
        {real(1, 60), EXPR_AUTAN, TARGET_BOOLEEN, IMAGE_SIGNED, 0, "0.1E61", ""},
    };
    for (const auto& c : cases) check_render(c);
    check_render({real(15, -1), EXPR_C, TARGET_CARACTERE, IMAGE_SIGNED, 0, "",
                  "Korvex-E-TYPESMISM,   REAL_CST,CARACTERE (0.15E1)\n"},
                 false);
}

// With an unknown target the length decides the notation: in Ada "A" gets character quotes and
// "AB" string quotes.
TEST(RenderValue, StringsInTheNotationOfEachLanguage) {
    struct Case {
        std::string text;
        int language, target;
        std::string expected;
    };
    // Ada and Pascal double a quote inside the text, and C puts a backslash before it. Other
    // control characters become three octal digits in C, so 0x7F is \177. The EXPR_AUTAN rows mix
    // both ways: doubled quotes, but backslash escapes for the rest. PL/M writes a string as an
    // address list ending in 0, and @(0) when it is empty; with an unknown target it keeps two
    // characters in plain quotes and uses the list from three on.
    const Case cases[] = {
        {"A", EXPR_ADA, TARGET_CARACTERE, "'A'"},
        {"A", EXPR_ADA, TARGET_INCONNU, "'A'"},
        {"AB", EXPR_ADA, TARGET_INCONNU, "\"AB\""},
        {"A\"B", EXPR_ADA, TARGET_CHAINE, "\"A\"\"B\""},
        {"it's", EXPR_PASCAL, TARGET_CHAINE, "'it''s'"},
        {"A", EXPR_PASCAL, TARGET_INCONNU, "'A'"},
        {"'", EXPR_C, TARGET_CARACTERE, "'\\''"},
        {"\"", EXPR_CPP, TARGET_CARACTERE, "'\\\"'"},
        {"\n", EXPR_C, TARGET_CARACTERE, "'\\n'"},
        {"\x01", EXPR_C, TARGET_INCONNU, "'\\001'"},
        {"", EXPR_C, TARGET_CARACTERE, "''"},
        {"a\"b\\c'\n\t\r\f\x7f", EXPR_C, TARGET_CHAINE, "\"a\\\"b\\\\c'\\n\\t\\r\\f\\177\""},
        {"ab", EXPR_C, TARGET_POINTEUR, "\"ab\""},
        {"ab", EXPR_CPP, TARGET_FUNCPOINTEUR, "\"ab\""},
        {"a\"b\\\t", EXPR_AUTAN, TARGET_CHAINE, "\"a\"\"b\\\\t\""},
        {"A", EXPR_AUTAN, TARGET_CARACTERE, "\"A\""},
        {"\xE9t\xE9", EXPR_MODULA2, TARGET_PTR_CHAINE, "'\xE9t\xE9'"},
        {"", EXPR_PLM, TARGET_CHAINE, "@(0)"},
        {"A", EXPR_PLM, TARGET_CHAINE, "@('A',0)"},
        {"AB", EXPR_PLM, TARGET_INCONNU, "'AB'"},
        {"ABC", EXPR_PLM, TARGET_INCONNU, "@('ABC',0)"},
        {"ABC", EXPR_ASM, TARGET_CARACTERE, "'ABC'"},
        {"A", EXPR_ASM, TARGET_CARACTERE, "'A'"},
    };
    for (const auto& c : cases) check_render({string(c.text), c.language, c.target, IMAGE_SIGNED, 0, c.expected, ""});

    struct Refused {
        std::string text;
        int language, target;
        const char* err;
    };
    // A character target takes one character at most in C, and Pascal refuses a string for a
    // pointer where C accepts it. These messages name the target first, unlike the integer and
    // real refusals.
    const Refused refused[] = {
        {"AB", EXPR_C, TARGET_CARACTERE, "Korvex-E-TYPESMISM,   CARACTERE,CHAINE\n"},
        {"AB", EXPR_PASCAL, TARGET_POINTEUR, "Korvex-E-TYPESMISM,   POINTEUR,CHAINE\n"},
        {"A", EXPR_ADA, TARGET_ENTIER, "Korvex-E-TYPESMISM,   ENTIER,CHAINE\n"},
    };
    for (const auto& r : refused) check_render({string(r.text), r.language, r.target, IMAGE_SIGNED, 0, "", r.err}, false);
}

TEST(RenderValue, NamesAsTheyStandAndAsmCharacterCodes) {
    // Names and unfolded expressions ignore target, format and width, since there is no number to
    // convert.
    check_render({make_text_value(TOK_IDENTIFIER, "Count"), EXPR_C, TARGET_ENTIER, IMAGE_HEX_0X, 8, "Count", ""});
    check_render({make_text_value(TOK_IRREDUCTIBLE_EXPRESSION, "N-1"), EXPR_C, TARGET_REEL, IMAGE_FIXED, 2, "N-1", ""});
    std::string image;
    // For an integer target the assembler packs the character codes, first character highest: A is
    // 41 and B is 42 in hexadecimal, giving 0x4142. The null pointer shows that the success flag
    // is optional.
    run_captured([&] { image = render_value(string("AB"), EXPR_ASM, TARGET_ENTIER, IMAGE_HEX_0X, 16, nullptr, 2); });
    EXPECT_EQ(image, "0x4142");
    run_captured([&] { image = render_value(string("AB"), EXPR_ASM, TARGET_CHAINE, IMAGE_HEX_0X, 16, nullptr, 1); });
    EXPECT_EQ(image, "'AB'");

    ExprValue end;
    // An end marker is not a value. Rendering one is treated as an internal fault and ends the run
    // with status 9 instead of returning an error.
    end.kind = TOK_END_LEX;
    const auto out = run_captured([&] { render_value(end, EXPR_C, TARGET_ENTIER, IMAGE_SIGNED, 0); });
    EXPECT_EQ(out.status, 9);
    EXPECT_NE(out.err.find("Korvex-S-ANAEXPERR,"), std::string::npos);
}

// The inner braces end the first run before the next one is created; otherwise the check could not
// show that the setting is dropped with its run.
TEST(RenderValue, KindNamesFollowTheMessageLanguage) {
    {
        testing::TestRun run;
        set_expression_message_language(0);
        check_render({integer(3), EXPR_C, TARGET_REEL, IMAGE_EXPONENT, 0, "0.3E1",
                      "Korvex-W-CONVERTYP,   CST_ENTIERE -> CST_REELLE (0.3E1)\n"});
    }
    // The language is the run's: the next run starts in English.
    testing::TestRun next;
    EXPECT_EQ(expression_message_language(), 2);
}

struct CombineCase {
    ExprValue left, right;
    const char* op;
    int language;
    int kind;
    std::string expected;  // decimal, 19-digit real image or text
};

// Strings come without quotes or brackets here, so the separate check of the kind is what tells
// the string ABCD from an expression text.
std::string shown(const ExprValue& v) {
    switch (v.kind) {
    case TOK_INTEGER_CST: return pint_image(v.integer, 1, 0);
    case TOK_REAL_CST: return pdec_image(v.real, 19);
    default: return v.text;
    }
}

// The operand kinds and the operator together decide the kind of the result.
TEST(CombineValues, KindTable) {
    const ExprValue a = make_text_value(TOK_IDENTIFIER, "A");
    const ExprValue irr = make_text_value(TOK_IRREDUCTIBLE_EXPRESSION, "B[1]");
    // Two numbers fold under the arithmetic operators, and one real makes the result real; 7 / -2
    // rounds down to -4. Under "," or "&" numbers are just joined as text. With a name nothing is
    // simplified, so A+0 keeps its zero. Either "+" or "&" next to a string is rewritten in the
    // language's own sign: & in Ada, + in Pascal, a comma in C. Two string constants fold to one
    // string, but "-" between them leaves an expression.
    const CombineCase cases[] = {
        {integer(7), integer(-2), "/", EXPR_C, TOK_INTEGER_CST, "-4"},
        {integer(7), integer(2), "*", EXPR_C, TOK_INTEGER_CST, "14"},
        {integer(7), integer(2), "-", EXPR_C, TOK_INTEGER_CST, "5"},
        {integer(1), real(5, -1), "+", EXPR_C, TOK_REAL_CST, "0.15E1"},
        {real(5, -1), integer(2), "/", EXPR_C, TOK_REAL_CST, "0.25"},
        {real(5, -1), real(5, -1), "-", EXPR_C, TOK_REAL_CST, "0.0"},
        {integer(1), integer(2), ",", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "1,2"},
        {integer(1), real(25, -1), "&", EXPR_ADA, TOK_IRREDUCTIBLE_EXPRESSION, "1&0.25E1"},
        {a, integer(1), "+", EXPR_ADA, TOK_IRREDUCTIBLE_EXPRESSION, "A+1"},
        {a, integer(0), "+", EXPR_ADA, TOK_IRREDUCTIBLE_EXPRESSION, "A+0"},
        {integer(-3), a, "-", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "-3-A"},
        {irr, a, "*", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "B[1]*A"},
        {a, string("xy"), "+", EXPR_ADA, TOK_IRREDUCTIBLE_EXPRESSION, "A&\"xy\""},
        {string("xy"), irr, "&", EXPR_PASCAL, TOK_IRREDUCTIBLE_EXPRESSION, "'xy'+B[1]"},
        {string("xy"), a, "+", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "\"xy\",A"},
        {string("AB"), string("CD"), "&", EXPR_ADA, TOK_STRING_CST, "ABCD"},
        {string("AB"), string("CD"), "+", EXPR_C, TOK_STRING_CST, "ABCD"},
        {string("AB"), string("CD"), "-", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "\"AB\"-\"CD\""},
    };
    for (const auto& c : cases) {
        ExprValue v;
        const auto out = run_captured([&] { v = combine_values(c.left, c.right, c.op, c.language, TARGET_INCONNU, 0); });
        EXPECT_EQ(v.kind, c.kind) << c.expected;
        EXPECT_EQ(shown(v), c.expected);
        EXPECT_EQ(out.err, "") << c.expected;
    }
}

// A number and a string constant have no common result, so the value becomes TOK_ERROR and the
// message names both kinds in operand order.
TEST(CombineValues, MismatchesAndMissingOperator) {
    ExprValue end;
    end.kind = TOK_END_LEX;
    const struct {
        ExprValue left, right;
        const char* err;
    } cases[] = {
        {integer(1), string("A"), "Korvex-E-TYPESMISM,   INTEGER_CST,STRING_CST\n"},
        {string("A"), real(1, 0), "Korvex-E-TYPESMISM,   STRING_CST,REAL_CST\n"},
        {integer(1), end, "Korvex-E-TYPESMISM,   INTEGER_CST,END_LEX\n"},
    };
    for (const auto& c : cases) {
        ExprValue v;
        const auto out = run_captured([&] { v = combine_values(c.left, c.right, "+", EXPR_C, TARGET_INCONNU, 0); });
        EXPECT_EQ(v.kind, TOK_ERROR);
        EXPECT_EQ(out.err, c.err);
    }
    // An empty operator is a fault of the caller, not of the expression, and ends the run with
    // status 7.
    const auto out = run_captured([] { combine_values(integer(1), integer(2), "", EXPR_C, TARGET_INCONNU, 0); });
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(out.status, 7);
    EXPECT_NE(out.err.find("Korvex-F-SIGNEINCO,"), std::string::npos);
}

// Two names of 8000 characters and the sign would make 16001; the joined text is cut to 8191 and
// the result stays an expression, not an error.
TEST(CombineValues, LongTextsAreCut) {
    const ExprValue long_name = make_text_value(TOK_IDENTIFIER, std::string(8000, 'N'));
    const ExprValue v = combine_values(long_name, long_name, "+", EXPR_C, TARGET_INCONNU, 0);
    EXPECT_EQ(v.kind, TOK_IRREDUCTIBLE_EXPRESSION);
    EXPECT_EQ(v.text.size(), 8191u);
}

}  // namespace
}  // namespace vorne
