/*
 * Runs expression texts through parse_expression and compares the kind of the result, its image
 * and the exact messages. Tables of cases cover constants that fold to a value, expressions with
 * names that stay as normalised text, and errors. Each parse runs inside run_captured, so messages
 * can be compared and an ended run can be detected. Apart from one test that registers the
 * catalogues, messages appear with just their code and arguments. The last tests cover nesting
 * depth, division by zero, array bounds and the redisplay of numbers.
 */
#include "expression/parser.h"

#include "messages/catalogues.h"
#include "messages/reporter.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace vorne {
namespace {

using testing::run_captured;

// The folded value shown as the tests compare it: integers in decimal, reals with 19 digits,
// strings between angle brackets, texts as they stand.
std::string shown(const ExprValue& v) {
    switch (v.kind) {
    case TOK_INTEGER_CST: return pint_image(v.integer, 1, 0);
    case TOK_REAL_CST: return pdec_image(v.real, 19);
    case TOK_STRING_CST: return "<" + v.text + ">";
    default: return v.text;
    }
}

struct Case {
    const char* text;
    int language;
    int kind;
    std::string expected;
};

// A case passes only if the parse is silent: a warning beside a correct value fails it too. The
// flag starts as false, so a parse that never ran cannot look like a success.
void check(const Case& c) {
    ExprValue v;
    bool ok = false;
    const auto out = run_captured([&] { ok = parse_expression(c.text, c.language, 0, TARGET_INCONNU, 0, v); });
    EXPECT_TRUE(ok) << c.text << "\n" << out.err;
    EXPECT_EQ(v.kind, c.kind) << c.text;
    EXPECT_EQ(shown(v), c.expected) << c.text;
    EXPECT_EQ(out.err, "") << c.text;
}

// Operators between constants are computed during the parse, with the usual precedence and from
// left to right: 10-2-3 is 5, not 11.
TEST(Parser, FoldsConstants) {
    // Integer division rounds down, so -7/2 is -4 where C itself would give -3. The mixed sum
    // reads 0x10 as 16, 017 as octal 15 and 0101B as binary 5, in all 36. One real operand makes
    // the result real. The product of the two 20-digit numbers has 40 digits, far beyond 64 bits,
    // and must still be exact.
    const Case cases[] = {
        {"2+3*4", EXPR_C, TOK_INTEGER_CST, "14"},
        {"(2+3)*4", EXPR_C, TOK_INTEGER_CST, "20"},
        {"7/2", EXPR_ADA, TOK_INTEGER_CST, "3"},
        {"-7/2", EXPR_ADA, TOK_INTEGER_CST, "-4"},
        {"10-2-3", EXPR_PASCAL, TOK_INTEGER_CST, "5"},
        {"-(2)", EXPR_ADA, TOK_INTEGER_CST, "-2"},
        {"+5", EXPR_ADA, TOK_INTEGER_CST, "5"},
        {"0x10 + 017 + 0101B", EXPR_AUTAN, TOK_INTEGER_CST, "36"},
        {"1.5+1", EXPR_C, TOK_REAL_CST, "0.25E1"},
        {"2*3.5", EXPR_C, TOK_REAL_CST, "0.7E1"},
        {"-1.5E-3", EXPR_C, TOK_REAL_CST, "-0.15E-2"},
        {"1/4.0", EXPR_C, TOK_REAL_CST, "0.25"},
        {"99999999999999999999*99999999999999999999", EXPR_C, TOK_INTEGER_CST,
         "9999999999999999999800000000000000000001"},
        {"\"AB\" & \"CD\"", EXPR_ADA, TOK_STRING_CST, "<ABCD>"},
        {"'AB' + 'CD' + 'E'", EXPR_PASCAL, TOK_STRING_CST, "<ABCDE>"},
        {"(5)", EXPR_C, TOK_INTEGER_CST, "5"},
        {"[5]", EXPR_C, TOK_INTEGER_CST, "5"},
    };
    for (const auto& c : cases) check(c);
}

// An expression that contains a name cannot be folded as a whole, so the result is its text,
// rebuilt from the tokens in the notation of the language.
TEST(Parser, KeepsNamesAsIrreducibleTexts) {
    // Ada, Pascal and PL/M rows put names in capitals; C rows keep their case except for words
    // such as va and Init. Blanks go, save where words would run together, as in "unsigned long".
    // Constant parts are still folded: m[1][2+3] becomes m[1][5] and #5+1 becomes #6. A "+" next
    // to a string takes the language's own joining sign, a comma in C and PL/M. Brackets around 5
    // vanish in C but stay in Pascal, where they form a set.
    const Case cases[] = {
        {"X+1", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "X+1"},
        {"T[I+1].F", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "T[I+1].F"},
        {"t [ i + 1 ] . f", EXPR_ADA, TOK_IRREDUCTIBLE_EXPRESSION, "T[I+1].F"},
        {"-X", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "-X"},
        {"x", EXPR_C, TOK_IDENTIFIER, "x"},
        {"va", EXPR_C, TOK_IDENTIFIER, "VA"},
        {"Init + 1", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "INIT+1"},
        {"N*2", EXPR_ADA, TOK_IRREDUCTIBLE_EXPRESSION, "N*2"},
        {"\"AB\" + X", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "\"AB\",X"},
        {"\"A\" + X", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "'A',X"},  // one character: character quotes
        {"'AB' + X", EXPR_PLM, TOK_IRREDUCTIBLE_EXPRESSION, "'AB',X"},
        {"'AB' + X", EXPR_PASCAL, TOK_IRREDUCTIBLE_EXPRESSION, "'AB'+X"},
        {"X & \"AB\"", EXPR_ADA, TOK_IRREDUCTIBLE_EXPRESSION, "X&\"AB\""},
        {"unsigned long", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "unsigned long"},
        {"struct node", EXPR_CPP, TOK_IRREDUCTIBLE_EXPRESSION, "struct node"},
        {"(int)x", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "(int)x"},
        {"(char *)p", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "(char *)p"},
        {"(int **)p", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "(int * *)p"},
        {"(unsigned long)x + 1", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "(unsigned long)x+1"},
        {"(a)-1", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "(a)-1"},
        {"(a)", EXPR_ADA, TOK_IRREDUCTIBLE_EXPRESSION, "(A)"},
        {"(a, 2, 'x')", EXPR_ADA, TOK_IRREDUCTIBLE_EXPRESSION, "(A,2,'x')"},
        {"f(1, x..2)", EXPR_ADA, TOK_IRREDUCTIBLE_EXPRESSION, "F(1,X..2)"},
        {"f()", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "f()"},
        {"m[1][2+3]", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "m[1][5]"},
        {"*p", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "*p"},
        {"&x", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "&x"},
        {"a->b", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "a->b"},
        {"a->*b", EXPR_CPP, TOK_IRREDUCTIBLE_EXPRESSION, "a->*b"},
        {"a::b", EXPR_CPP, TOK_IRREDUCTIBLE_EXPRESSION, "a::b"},
        {"::g", EXPR_CPP, TOK_IRREDUCTIBLE_EXPRESSION, "::g"},
        {"v<int>", EXPR_CPP, TOK_IRREDUCTIBLE_EXPRESSION, "v<int>"},
        {"f<>()", EXPR_CPP, TOK_IRREDUCTIBLE_EXPRESSION, "f<>()"},
        {"x'Length", EXPR_ADA, TOK_IRREDUCTIBLE_EXPRESSION, "X'LENGTH"},
        {"p^.f", EXPR_PASCAL, TOK_IRREDUCTIBLE_EXPRESSION, "P^.F"},
        {"[]", EXPR_PASCAL, TOK_IRREDUCTIBLE_EXPRESSION, "[]"},
        {"[1, 2]", EXPR_MODULA2, TOK_IRREDUCTIBLE_EXPRESSION, "[1,2]"},
        {"[5]", EXPR_PASCAL, TOK_IRREDUCTIBLE_EXPRESSION, "[5]"},
        {"[a+1]", EXPR_C, TOK_IRREDUCTIBLE_EXPRESSION, "[a+1]"},
        {"s{1, 2}", EXPR_MODULA2, TOK_IRREDUCTIBLE_EXPRESSION, "s{1,2}"},
        {"s{}", EXPR_MODULA2, TOK_IRREDUCTIBLE_EXPRESSION, "s{}"},
        {"@x", EXPR_PLM, TOK_IRREDUCTIBLE_EXPRESSION, "@X"},
        {"@(x)", EXPR_PLM, TOK_IRREDUCTIBLE_EXPRESSION, "@(X)"},
        {"@(0)", EXPR_PLM, TOK_IRREDUCTIBLE_EXPRESSION, "@(0)"},
        {"#5+1", EXPR_ASM, TOK_IRREDUCTIBLE_EXPRESSION, "#6"},
    };
    for (const auto& c : cases) check(c);
}

// The whole message text is compared, including the trailing blanks of the echo, so a changed
// layout shows up here as well as a changed diagnosis.
struct ErrorCase {
    const char* text;
    int language;
    std::string expected_err;
};

// A syntax error gives three messages: the expression, a caret below it and what was expected at
// that point. Both prefixes have the same length, so the caret lines up with the echoed text; for
// "(1" it stands just past the 1. A type mismatch such as 1+'A' fails the parse with its own
// message and no echo.
TEST(Parser, SyntaxErrorsAreEchoedOnce) {
    const ErrorCase cases[] = {
        {"(1", EXPR_C,
         "Korvex-I-EXPERRONE,   (1    \nKorvex-I-POSIT_ERR,     ^\nKorvex-E-SYNTAXERO,   ')'\n"},
        {"1 2", EXPR_C,
         "Korvex-I-EXPERRONE,   1 2    \nKorvex-I-POSIT_ERR,      ^\n"
         "Korvex-E-SYNTAXERO,   <fin d'expression>\n"},
        {"1+", EXPR_C,
         "Korvex-I-EXPERRONE,   1+    \nKorvex-I-POSIT_ERR,     ^\nKorvex-E-SYNTAXERO,   <TERME>\n"},
        {"2*", EXPR_C,
         "Korvex-I-EXPERRONE,   2*    \nKorvex-I-POSIT_ERR,     ^\nKorvex-E-SYNTAXERO,   <FACTEUR>\n"},
        {"-'A'", EXPR_ADA,
         "Korvex-I-EXPERRONE,   -'A'    \nKorvex-I-POSIT_ERR,     ^\n"
         "Korvex-E-SYNTAXERO,   '(' ou <CONSTANTE> ou <IDENTIFICATEUR>\n"},
        {"a.", EXPR_C,
         "Korvex-I-EXPERRONE,   a.    \nKorvex-I-POSIT_ERR,     ^\nKorvex-E-SYNTAXERO,   <IDENTIFICATEUR>\n"},
        {"f(1", EXPR_ADA,
         "Korvex-I-EXPERRONE,   f(1    \nKorvex-I-POSIT_ERR,      ^\nKorvex-E-SYNTAXERO,   ')'\n"},
        {"*p", EXPR_ADA,
         "Korvex-I-EXPERRONE,   *p    \nKorvex-I-POSIT_ERR,    ^\n"
         "Korvex-E-SYNTAXERO,   '(' ou '[' ou '@' ou <CONSTANTE> ou <IDENTIFICATEUR>\n"},
        {"#1", EXPR_C,
         "Korvex-I-EXPERRONE,   #1    \nKorvex-I-POSIT_ERR,    ^\n"
         "Korvex-E-SYNTAXERO,   '(' ou '[' ou '@' ou <CONSTANTE> ou <IDENTIFICATEUR>\n"},
        {"@1", EXPR_PLM,
         "Korvex-I-EXPERRONE,   @1    \nKorvex-I-POSIT_ERR,     ^\nKorvex-E-SYNTAXERO,   '(' ou <IDENTIFICATEUR>\n"},
        // A cast attempt that fails gives its tokens back silently.
        {"(a) b.", EXPR_C,
         "Korvex-I-EXPERRONE,   (a) b.    \nKorvex-I-POSIT_ERR,         ^\n"
         "Korvex-E-SYNTAXERO,   <fin d'expression>\n"},
        // A lexical error is the first error: the syntax error after it is not echoed.
        {"1 ? 2", EXPR_C,
         "Korvex-I-EXPERRONE,   1 ? 2    \nKorvex-I-POSIT_ERR,      ^\nKorvex-E-CHARINVAL,   3F\n"},
        {"1+'A'", EXPR_ADA, "Korvex-E-TYPESMISM,   INTEGER_CST,STRING_CST\n"},
        {"+", EXPR_C,
         "Korvex-I-EXPERRONE,   +    \nKorvex-I-POSIT_ERR,    ^\n"
         "Korvex-E-SYNTAXERO,   '(' ou '[' ou '@' ou <CONSTANTE> ou <IDENTIFICATEUR>\n"},
    };
    for (const auto& c : cases) {
        ExprValue v;
        // Kind and flag start with the values of a success, so the failing parse has to overwrite
        // both.
        v.kind = TOK_INTEGER_CST;
        bool ok = true;
        const auto out = run_captured([&] { ok = parse_expression(c.text, c.language, 0, TARGET_INCONNU, 0, v); });
        EXPECT_FALSE(ok) << c.text;
        EXPECT_EQ(v.kind, TOK_ERROR) << c.text;
        EXPECT_EQ(out.err, c.expected_err) << c.text;
        EXPECT_FALSE(out.ended);
    }
}

// Feeds 3000 random texts of 0 to 23 characters to each language. The seed is fixed, so every run
// of the test tries the same texts and a failure can be repeated. Results are not compared: the
// one requirement is that no input ends the run.
TEST(Parser, ArbitraryTextNeverEndsTheRun) {
    const std::string alphabet = "0123456789abcxXhHbBeE.+-*/&'\"\\()[]{}<>:@^#,$_ \t\xE9?";
    unsigned seed = 12345;
    // Unsigned arithmetic wraps by definition, which this generator relies on. The low 16 bits are
    // dropped because they vary the least in a generator of this kind.
    auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    const auto out = run_captured([&] {
        for (int n = 0; n < 3000; ++n) {
            std::string text;
            const unsigned length = next() % 24;
            for (unsigned i = 0; i < length; ++i) text += alphabet[next() % alphabet.size()];
            for (int language = EXPR_ADA; language <= EXPR_MODULA2; ++language) {
                ExprValue v;
                if (!parse_expression(text, language, next() % 6, TARGET_INCONNU, 0, v)) continue;
                // Whatever parses is also rendered for several targets, so odd values reach the
                // conversions and their refusals too.
                for (int target : {TARGET_ENTIER, TARGET_REEL, TARGET_CHAINE, TARGET_INCONNU})
                    render_value(v, language, target, IMAGE_HEX_0X, 16);
            }
        }
    });
    // Thousands of refused texts fill the error output, so a failure shows just its last 2000
    // characters.
    EXPECT_FALSE(out.ended) << out.err.substr(out.err.size() > 2000 ? out.err.size() - 2000 : 0);
}

TEST(Parser, EchoWithTheCatalogueTexts) {
    testing::TestRun run;  // the catalogues registered here go with it
    register_message_catalogues();
    ExprValue v;
    // The same failure as the f(1 row of the error table, now with the registered wording around
    // the same arguments.
    const auto out = run_captured([&] { parse_expression("f(1", EXPR_ADA, 0, TARGET_INCONNU, 0, v); });
    EXPECT_EQ(out.err,
              "Korvex-I-EXPERRONE,  Bad expression f(1    \n"
              "Korvex-I-POSIT_ERR,  Error    ^\n"
              "Korvex-E-SYNTAXERO,  ')' expected\n");
}

// Blanks alone count as empty. The caller learns of the failure from the return value and
// TOK_ERROR, since there is nothing to echo. One capture covers both parses.
TEST(Parser, EmptyTextFailsSilently) {
    ExprValue v;
    const auto out = run_captured([&] {
        EXPECT_FALSE(parse_expression("", EXPR_C, 0, TARGET_ENTIER, 0, v));
        EXPECT_FALSE(parse_expression("  \t ", EXPR_C, 0, TARGET_ENTIER, 0, v));
    });
    EXPECT_EQ(out.err, "");
    EXPECT_EQ(v.kind, TOK_ERROR);
}

TEST(Parser, DeepNestingIsRefusedNotOverflowed) {
    // 5000 open parentheses must give an ordinary syntax error instead of exhausting the stack.
    const std::string deep = std::string(5000, '(') + "1" + std::string(5000, ')');
    ExprValue v;
    bool ok = true;
    const auto out = run_captured([&] { ok = parse_expression(deep, EXPR_C, 0, TARGET_INCONNU, 0, v); });
    EXPECT_FALSE(ok);
    EXPECT_NE(out.err.find("Korvex-E-SYNTAXERO,"), std::string::npos);
    // The limit must not hurt real expressions: 50 levels still parse. Each level adds 1 to the
    // starting 1, which makes 51.
    std::string nested = "1";
    for (int i = 0; i < 50; ++i) nested = "(" + nested + "+1)";
    ASSERT_TRUE(parse_expression(nested, EXPR_C, 0, TARGET_INCONNU, 0, v));
    EXPECT_EQ(shown(v), "51");
}

// The quotient counts as 0 and the parse continues, so 10/0+1 gives 1. The call still returns true
// although an error was reported; the message is the only sign of it.
TEST(Parser, DivisionByZeroIsReportedAndTheParseGoesOn) {
    ExprValue v;
    bool ok = false;
    const auto out = run_captured([&] { ok = parse_expression("10/0+1", EXPR_C, 0, TARGET_ENTIER, 0, v); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(shown(v), "1");
    EXPECT_NE(out.err.find("Korvex-E-DIVBYZERO,"), std::string::npos);
}

TEST(Parser, BoundsAndRedisplay) {
    ExprValue v;
    // A bound may be a name expression, kept as text, or a constant. A C character such as 'a'
    // comes back as a string constant.
    ASSERT_TRUE(parse_bound("N-1", EXPR_ADA, v));
    EXPECT_EQ(v.kind, TOK_IRREDUCTIBLE_EXPRESSION);
    EXPECT_EQ(v.text, "N-1");
    ASSERT_TRUE(parse_bound("'a'", EXPR_C, v));
    EXPECT_EQ(v.kind, TOK_STRING_CST);
    ASSERT_TRUE(parse_bound("10", EXPR_C, v));
    EXPECT_EQ(shown(v), "10");

    struct Case {
        const char* text;
        int target, format, width;
        const char* expected;
    };
    // A negative width asks for a signed field: 200 in -8 bits is 200 - 256 = -56, and 0FFH is -1.
    // A positive one reads the same bits unsigned, so -1 in 16 bits is 65535. For fixed reals the
    // width counts decimals instead. A null expected text marks a refused input.
    const Case cases[] = {
        {"200", TARGET_ENTIER, IMAGE_SIGNED, -8, "-56"},
        {"255", TARGET_ENTIER, IMAGE_HEX_0X, 0, "0x00FF"},
        {"255", TARGET_ENTIER, IMAGE_HEX_H, 0, "00FFH"},
        {"5", TARGET_ENTIER, IMAGE_BINARY_0B, 8, "0b00000101"},
        {"12", TARGET_ENTIER, IMAGE_UNSIGNED, 16, "12"},
        {"-1", TARGET_ENTIER, IMAGE_UNSIGNED, 16, "65535"},
        {"0FFH", TARGET_ENTIER, IMAGE_SIGNED, -8, "-1"},
        {"1.5", TARGET_REEL, IMAGE_EXPONENT, 0, "0.15E1"},
        {"1.5+1", TARGET_REEL, IMAGE_EXPONENT, 0, "0.25E1"},
        {"1.5", TARGET_REEL, IMAGE_FIXED, 3, "1.500"},
        {"3 ABC", TARGET_ENTIER, IMAGE_SIGNED, 0, nullptr},
    };
    for (const auto& c : cases) {
        // The marker shows that a refused text leaves the caller's string untouched.
        std::string out = "unchanged";
        bool ok = false;
        run_captured([&] { ok = redisplay_number(c.text, c.target, c.format, c.width, out); });
        if (c.expected) {
            EXPECT_TRUE(ok) << c.text;
            EXPECT_EQ(out, c.expected) << c.text;
        } else {
            EXPECT_FALSE(ok) << c.text;
            EXPECT_EQ(out, "unchanged");
        }
    }
}

}  // namespace
}  // namespace vorne
