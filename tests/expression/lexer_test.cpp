/*
 * Runs short expression texts through the lexer under the rules of several languages and compares
 * token kinds, texts, values and messages. start_expression loads the text and language into state
 * that the following next_token calls read, so a text must be started before its tokens are taken
 * and may not be read past its end token. Most tests go through lex, which does both steps, and
 * are driven by tables whose rows hold a text, often a language, and the expected result. Messages
 * are captured, so that both their wording and their absence can be checked.
 */
#include "expression/lexer.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vorne {
namespace {

using testing::run_captured;

// Collects the tokens of a whole text, with the end token as the last element. A secondary kind of
// 0 leaves dots in ASM texts as separate tokens.
std::vector<Token> lex(const std::string& text, int language, int secondary = 0) {
    std::vector<Token> tokens;
    start_expression(text, language, secondary);
    for (;;) {
        tokens.push_back(next_token());
        // The size limit stops the loop at 51 tokens if the lexer should fail to reach its end
        // token; a test then fails instead of hanging.
        if (tokens.back().kind == TOK_END_LEX || tokens.size() > 50) break;
    }
    return tokens;
}

std::vector<int> kinds(const std::vector<Token>& tokens) {
    std::vector<int> out;
    for (const auto& t : tokens) out.push_back(t.kind);
    return out;
}

// Compares integers by their image, because a constant may be longer than any built-in type holds,
// such as the thirty-digit one in the table of numbers.
std::string integer(const Token& t) { return pint_image(t.integer, 1, 0); }

struct KindCase {
    const char* text;
    int language;
    std::vector<int> expected;
};

TEST(Lexer, TokenKindsByLanguage) {
    // Longer tokens must win over their prefixes: "->*" is one token in C++, and in "1..5" the
    // first dot must not turn the 1 into a real. Expected lists include the end token, so an extra
    // token also fails the row.
    const KindCase cases[] = {
        {"a->b", EXPR_C, {TOK_IDENTIFIER, TOK_STR_POINT, TOK_IDENTIFIER, TOK_END_LEX}},
        {"a->*b", EXPR_CPP, {TOK_IDENTIFIER, TOK_ARROW_STAR, TOK_IDENTIFIER, TOK_END_LEX}},
        {"a.*b::c", EXPR_CPP, {TOK_IDENTIFIER, TOK_DOT_STAR, TOK_IDENTIFIER, TOK_SCOPE_RESOLUTION_OERATOR,
                               TOK_IDENTIFIER, TOK_END_LEX}},
        {"v<t>", EXPR_CPP, {TOK_IDENTIFIER, TOK_INFERIOR, TOK_IDENTIFIER, TOK_SUPERIOR, TOK_END_LEX}},
        {"x'Length", EXPR_ADA, {TOK_IDENTIFIER, TOK_QUOTE, TOK_IDENTIFIER, TOK_END_LEX}},
        {"1..5", EXPR_ADA, {TOK_INTEGER_CST, TOK_DOT_DOT, TOK_INTEGER_CST, TOK_END_LEX}},
        {"p^.f", EXPR_PASCAL, {TOK_IDENTIFIER, TOK_POINTER, TOK_DOT, TOK_IDENTIFIER, TOK_END_LEX}},
        {"@x", EXPR_PLM, {TOK_AROBASQUE, TOK_IDENTIFIER, TOK_END_LEX}},
        {"#(a,b)[c]{}", EXPR_MODULA2, {TOK_SHARP, TOK_LP, TOK_IDENTIFIER, TOK_COMMA, TOK_IDENTIFIER, TOK_RP,
                                       TOK_LSB, TOK_IDENTIFIER, TOK_RSB, TOK_L_BRACKET, TOK_R_BRACKET,
                                       TOK_END_LEX}},
        {" \t1 + 2*3/4&5 - 6 \t", EXPR_AUTAN, {TOK_INTEGER_CST, TOK_OPERATOR, TOK_INTEGER_CST, TOK_OPERATOR,
                                              TOK_INTEGER_CST, TOK_OPERATOR, TOK_INTEGER_CST, TOK_OPERATOR,
                                              TOK_INTEGER_CST, TOK_OPERATOR, TOK_INTEGER_CST, TOK_END_LEX}},
        {".x.y", EXPR_ASM, {TOK_DOT, TOK_IDENTIFIER, TOK_DOT, TOK_IDENTIFIER, TOK_END_LEX}},
        {"", EXPR_C, {TOK_END_LEX}},
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        const auto out = run_captured([&] { got = kinds(lex(c.text, c.language)); });
        EXPECT_EQ(got, c.expected) << c.text;
        // A correct kind list is not enough: a valid text must not give any message either.
        EXPECT_EQ(out.err, "") << c.text;
    }
    const auto ops = lex("+-*/&", EXPR_ADA);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ops[i].kind, TOK_OPERATOR);
        EXPECT_EQ(ops[i].op, i);
        EXPECT_STREQ(operator_text(ops[i].op), std::string("+-*/&").substr(i, 1).c_str());
    }
}

// Ada, Pascal and PL/M names are folded to upper case, while C and Modula-2 names keep the case
// they were written in.
TEST(Lexer, IdentifiersFoldByLanguage) {
    EXPECT_EQ(lex("abc_1$", EXPR_ADA)[0].text, "ABC_1$");
    EXPECT_EQ(lex("abc", EXPR_PASCAL)[0].text, "ABC");
    EXPECT_EQ(lex("abc", EXPR_PLM)[0].text, "ABC");
    EXPECT_EQ(lex("abc", EXPR_C)[0].text, "abc");
    EXPECT_EQ(lex("aBc", EXPR_MODULA2)[0].text, "aBc");
    // ASM with secondary kind 2 or 4: dots belong to names.
    const auto dotted = lex(".loc.x+1", EXPR_ASM, 2);
    EXPECT_EQ(dotted[0].kind, TOK_IDENTIFIER);
    EXPECT_EQ(dotted[0].text, ".loc.x");
    EXPECT_EQ(lex("a.b", EXPR_ASM, 4)[0].text, "a.b");
}

TEST(Lexer, StringsQuotesAndEscapes) {
    struct Case {
        const char* text;
        int language;
        std::string expected;
    };
    // A doubled quote inside a string stands for one quote, so '''' holds a single character. In C
    // an octal escape takes at most three digits: \7777 is octal 777, cut to the byte 377,
    // followed by the character 7. That row gives its length of 5 because the string contains a
    // zero byte. An unknown escape such as \q keeps its backslash.
    const Case cases[] = {
        {"'it''s'", EXPR_PASCAL, "it's"},
        {"'A'", EXPR_ADA, "A"},
        {"''''", EXPR_ADA, "'"},
        {"\"say \"\"hi\"\"\"", EXPR_ADA, "say \"hi\""},
        {"\"a\\n\"", EXPR_C, "a\n"},
        {"\"\\\"\\'\\?\\\\\\a\\b\\f\\r\\t\\v\"", EXPR_CPP, "\"'?\\\a\b\f\r\t\v"},
        {"\"\\101\\0x\\7777\"", EXPR_C, std::string("A\0x\377" "7", 5)},
        {"\"\\q\"", EXPR_C, "\\q"},
        {"\"a\\n\"", EXPR_PASCAL, "a\\n"},  // no escapes outside C and C++
        {"'\xE9t\xE9'", EXPR_PASCAL, "\xE9t\xE9"},
    };
    for (const auto& c : cases) {
        const auto tokens = lex(c.text, c.language);
        ASSERT_EQ(tokens[0].kind, TOK_STRING_CST) << c.text;
        EXPECT_EQ(tokens[0].text, c.expected) << c.text;
        // The end token right after the string shows that the closing quote was found in the right
        // place and nothing was left over.
        EXPECT_EQ(tokens[1].kind, TOK_END_LEX) << c.text;
    }
}

TEST(Lexer, NumbersAndTheirBases) {
    struct Case {
        const char* text;
        int kind;
        const char* value;  // decimal for integers, exponent image for reals
    };
    // A leading zero means octal only if the digits allow it: 017 is 8 + 7 = 15, but 019 stays 19.
    // A final H makes the E a hexadecimal digit, so 1E5H is 256 + 224 + 5 = 485, while 1E5 is a
    // real. Reals are compared as 0.digits with an exponent, to nineteen digits, so 1.5E2 reads
    // 0.15E3.
    const Case cases[] = {
        {"17", TOK_INTEGER_CST, "17"},
        {"017", TOK_INTEGER_CST, "15"},
        {"019", TOK_INTEGER_CST, "19"},
        {"0", TOK_INTEGER_CST, "0"},
        {"0101B", TOK_INTEGER_CST, "5"},
        {"0FFH", TOK_INTEGER_CST, "255"},
        {"0ffh", TOK_INTEGER_CST, "255"},
        {"0xFF", TOK_INTEGER_CST, "255"},
        {"0X1f", TOK_INTEGER_CST, "31"},
        {"1E5H", TOK_INTEGER_CST, "485"},
        {"12UL", TOK_INTEGER_CST, "12"},
        {"0xFFul", TOK_INTEGER_CST, "255"},
        {"123456789012345678901234567890", TOK_INTEGER_CST, "123456789012345678901234567890"},
        {"1.5E2", TOK_REAL_CST, "0.15E3"},
        {"1E5", TOK_REAL_CST, "0.1E6"},
        {"2.5e-3", TOK_REAL_CST, "0.25E-2"},
        {"1E+2", TOK_REAL_CST, "0.1E3"},
        {"0.125", TOK_REAL_CST, "0.125"},
        {"3.14159265358979323846264338327950288419716939937510582097494459", TOK_REAL_CST,
         "0.3141592653589793238E1"},
        {"123456789012345678901234567890123456789012345678901234567890.5", TOK_REAL_CST,
         "0.1234567890123456789E60"},
    };
    for (const auto& c : cases) {
        std::vector<Token> tokens;
        const auto out = run_captured([&] { tokens = lex(c.text, EXPR_C); });
        EXPECT_EQ(out.err, "") << c.text;
        ASSERT_EQ(tokens[0].kind, c.kind) << c.text;
        const std::string value =
            c.kind == TOK_INTEGER_CST ? integer(tokens[0]) : pdec_image(tokens[0].real, 19);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(tokens[1].kind, TOK_END_LEX) << c.text;
    }
    // Numbers end where an operator or a range starts.
    const auto hex_sum = lex("0x1F+1", EXPR_C);
    EXPECT_EQ(kinds(hex_sum), (std::vector<int>{TOK_INTEGER_CST, TOK_OPERATOR, TOK_INTEGER_CST, TOK_END_LEX}));
    EXPECT_EQ(integer(hex_sum[0]), "31");
    // A minus directly after the E is the sign of the exponent, as in 2.5e-3; here the exponent
    // already has its digit, so the minus is an operator.
    const auto real_sum = lex("1E5-2", EXPR_C);
    EXPECT_EQ(kinds(real_sum), (std::vector<int>{TOK_REAL_CST, TOK_OPERATOR, TOK_INTEGER_CST, TOK_END_LEX}));
}

TEST(Lexer, FailedNumbersAndInvalidCharacters) {
    struct Case {
        const char* text;
        int language;
        const char* code;
    };
    // ERRLEXCAL is for a number or string that starts well but ends badly, such as "1." or an
    // unclosed quote. CHARINVAL is for a character that cannot start a token in the language:
    // "->*" is accepted in C++ but not in C.
    const Case cases[] = {
        {"1.", EXPR_C, "ERRLEXCAL"},
        {"12A", EXPR_C, "ERRLEXCAL"},
        {"1E", EXPR_C, "ERRLEXCAL"},
        {"0FFHX", EXPR_C, "ERRLEXCAL"},
        {"'abc", EXPR_PASCAL, "ERRLEXCAL"},
        {"\"abc\\", EXPR_C, "ERRLEXCAL"},
        {"a>b", EXPR_PASCAL, "CHARINVAL"},
        {"a->*b", EXPR_C, "CHARINVAL"},
        {"a::b", EXPR_C, "CHARINVAL"},
        {"@a", EXPR_C, "CHARINVAL"},
        {"p^", EXPR_C, "CHARINVAL"},
        {"a?b", EXPR_ADA, "CHARINVAL"},
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        const auto out = run_captured([&] { got = kinds(lex(c.text, c.language)); });
        // The error token may stand anywhere in the list, because the lexer goes on after an error
        // until the end of the text.
        EXPECT_NE(std::find(got.begin(), got.end(), TOK_ERROR), got.end()) << c.text;
        EXPECT_NE(out.err.find(std::string("Korvex-E-") + c.code + ","), std::string::npos) << c.text << out.err;
        // Lexical errors are reported without ending the program, unlike a read past the end
        // token.
        EXPECT_FALSE(out.ended);
    }
}

TEST(Lexer, ErrorEchoShowsTheFirstErrorOnly) {
    std::vector<int> got;
    const auto out = run_captured([&] { got = kinds(lex("ab ? c ?", EXPR_ADA)); });
    // The caret stands one column past the character at fault, since the lexer has already read
    // it, and 3F is the hexadecimal code of the question mark. The second question mark still
    // yields an error token but no message.
    EXPECT_EQ(out.err,
              "Korvex-I-EXPERRONE,   ab ? c ?    \n"
              "Korvex-I-POSIT_ERR,       ^\n"
              "Korvex-E-CHARINVAL,   3F\n");
    EXPECT_EQ(std::count(got.begin(), got.end(), TOK_ERROR), 2);

    // A new expression echoes again; report_syntax_error serves the parser the same way.
    const auto again = run_captured([] {
        start_expression("x", EXPR_C, 0);
        next_token();
        // The first report uses up the single echo of this expression, so the one that follows it
        // must stay silent.
        report_syntax_error("SYNTAXERO", "')'");
        report_syntax_error("SYNTAXERO", "']'");
    });
    EXPECT_EQ(again.err,
              "Korvex-I-EXPERRONE,   x    \n"
              "Korvex-I-POSIT_ERR,    ^\n"
              "Korvex-E-SYNTAXERO,   ')'\n");
}

TEST(Lexer, TokensAfterTheEndAreAFatalError) {
    const auto out = run_captured([] {
        // lex has already taken the end token, so the next call finds no expression in progress
        // and ends the run with status 7.
        lex("1", EXPR_C);
        next_token();
    });
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(out.status, 7);
    EXPECT_NE(out.err.find("Korvex-F-LEXNOTINI,"), std::string::npos);
}

TEST(Lexer, KindNamesInBothLanguages) {
    // Language 2 selects the English names, and 0 and 1 both give the French ones.
    EXPECT_STREQ(token_kind_name(TOK_INTEGER_CST, 2), "INTEGER_CST");
    EXPECT_STREQ(token_kind_name(TOK_INTEGER_CST, 0), "CST_ENTIERE");
    EXPECT_STREQ(token_kind_name(TOK_SCOPE_RESOLUTION_OERATOR, 1), "OPER_RESOLUTION_PORTEE");
    EXPECT_STREQ(token_kind_name(TOK_R_BRACKET, 2), "R_BRACKET");
    EXPECT_STREQ(token_kind_name(TOK_ERROR, 0), "ERREUR");
}

}  // namespace
}  // namespace vorne
