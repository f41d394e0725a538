// Lexical layer of the expression analyser: one expression at a time, in the notation of a
// tested language, handed out as tokens; the three-message error echo of an expression.
#pragma once

#include "support/languages.h"
#include "support/pint.h"

#include <string>
#include <string_view>

namespace vorne {

// The notation of an expression: its tested language.
enum ExprLanguage : int {
    EXPR_ADA = LANGUAGE_ADA, EXPR_PASCAL = LANGUAGE_PASCAL, EXPR_PLM = LANGUAGE_PLM, EXPR_C = LANGUAGE_C,
    EXPR_ASM = LANGUAGE_ASM, EXPR_AUTAN = LANGUAGE_AUTAN, EXPR_CPP = LANGUAGE_CPP, EXPR_MODULA2 = LANGUAGE_MODULA2
};

// Token kinds; the numbers are those shown in messages (TYPEBORNE) and stored in values.
enum TokenKind : int {
    TOK_OPERATOR = 0, TOK_IDENTIFIER = 1, TOK_INTEGER_CST = 2, TOK_REAL_CST = 3,
    TOK_STRING_CST = 4, TOK_IRREDUCTIBLE_EXPRESSION = 5, TOK_LP = 6, TOK_RP = 7,
    TOK_LSB = 8, TOK_RSB = 9, TOK_DOT = 10, TOK_DOT_DOT = 11, TOK_POINTER = 12,
    TOK_QUOTE = 13, TOK_STR_POINT = 14, TOK_AROBASQUE = 15, TOK_COMMA = 16,
    TOK_END_LEX = 17, TOK_ERROR = 18, TOK_SHARP = 19, TOK_ARROW_STAR = 20,
    TOK_DOT_STAR = 21, TOK_SCOPE_RESOLUTION_OERATOR = 22, TOK_INFERIOR = 23,
    TOK_SUPERIOR = 24, TOK_L_BRACKET = 25, TOK_R_BRACKET = 26
};
constexpr int kTokenKindCount = 27;

// Operator codes of TOK_OPERATOR.
enum OperatorCode : int { OP_PLUS = 0, OP_MINUS = 1, OP_TIMES = 2, OP_DIVIDE = 3, OP_AMPERSAND = 4 };

struct Token {
    int kind = TOK_END_LEX;
    int op = 0;          // TOK_OPERATOR
    std::string text;    // identifier, string without quotes
    pint integer;        // TOK_INTEGER_CST
    pdec real;           // TOK_REAL_CST
};

// Name of a token kind for messages; message_language 2 (GB) gives the English names,
// 0 and 1 (FR, FA) the French ones.
const char* token_kind_name(int kind, int message_language);

// "+", "-", "*", "/", "&".
const char* operator_text(int op);

void start_expression(std::string_view text, int language, int secondary_kind);
// LEXNOTINI (fatal) when no expression is active.
Token next_token();
// The first error of an expression: EXPERRONE with the buffer, POSIT_ERR with a caret under
// the current token, then the error; later errors of the same expression are not reported.
void report_syntax_error(std::string_view code, std::string_view parameter);

// Language and secondary kind of the expression last started.
int lexer_language();
int lexer_secondary_kind();


}  // namespace vorne
