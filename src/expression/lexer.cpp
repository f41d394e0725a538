/*
 * Turns the text of one expression into tokens on demand. start_expression copies the trimmed text
 * into a shared state, and each next_token call reads one token at the current position, choosing
 * by its first character and by the tested language. Strings, identifiers and numbers go to
 * readers of their own, numbers through a state table that settles the base before a digit is
 * converted. Unreadable text comes back as TOK_ERROR after a message. The parser reports its
 * errors here too, because this state knows where the current token begins. After TOK_END_LEX,
 * start_expression must come before the next next_token call.
 */
#include "expression/lexer.h"

#include "messages/reporter.h"
#include "messages/run_state.h"
#include "support/digits.h"
#include "support/limits.h"

#include <cstdio>

namespace vorne {

namespace {

// Blanks after the text, so a short look ahead from the last token stays inside the buffer and
// reads a space.
constexpr const char* kPadding = "    ";
constexpr int kRealDigits = 45;  // significant digits of a real literal that are kept

// clang-format off
//                                      GB                            FR and FA
const char* const kKindNames[kTokenKindCount][2] = {
    /*  0 */ {"OPERATOR",                   "OPERATEUR"},
    /*  1 */ {"IDENTIFIER",                 "IDENTIFICATEUR"},
    /*  2 */ {"INTEGER_CST",                "CST_ENTIERE"},
    /*  3 */ {"REAL_CST",                   "CST_REELLE"},
    /*  4 */ {"STRING_CST",                 "CST_STRING"},
    /*  5 */ {"IRREDUCTIBLE_EXPRESSION",    "EXPRESSION_IRREDUCTIBLE"},
    /*  6 */ {"LP",                         "PG"},
    /*  7 */ {"RP",                         "PD"},
    /*  8 */ {"LSB",                        "CG"},
    /*  9 */ {"RSB",                        "CD"},
    /* 10 */ {"DOT",                        "POINT"},
    /* 11 */ {"DOT_DOT",                    "POINT_POINT"},
    /* 12 */ {"POINTER",                    "POINTEUR"},
    /* 13 */ {"QUOTE",                      "QUOTE"},
    /* 14 */ {"STR_POINT",                  "CH_POINT"},
    /* 15 */ {"AROBASQUE",                  "AROBASQUE"},
    /* 16 */ {"COMMA",                      "VIRGULE"},
    /* 17 */ {"END_LEX",                    "END_LEX"},
    /* 18 */ {"ERROR",                      "ERREUR"},
    /* 19 */ {"SHARP",                      "DIESE"},
    /* 20 */ {"ARROW_STAR",                 "FLECHE_ETOILE"},
    /* 21 */ {"DOT_STAR",                   "POINT_ETOILE"},
    /* 22 */ {"SCOPE_RESOLUTION_OERATOR",   "OPER_RESOLUTION_PORTEE"},
    /* 23 */ {"INFERIOR",                   "INFERIEUR"},
    /* 24 */ {"SUPERIOR",                   "SUPERIEUR"},
    /* 25 */ {"L_BRACKET",                  "ACCOLADE_G"},
    /* 26 */ {"R_BRACKET",                  "ACCOLADE_D"},
};

// Indexed by OperatorCode, so the order must follow that enum.
const char* const kOperatorTexts[] = {"+", "-", "*", "/", "&"};

// Character classes and states of the number reader.
enum NumberClass { C_01, C_29, C_ACDF, C_B, C_E, C_SIGN, C_POINT, C_H, C_X, C_OTHER };
// Ends are negative so that one table cell can hold either the next state (0 to 11) or the way the
// number ends.
enum NumberEnd { DEC = -1, BIN = -2, HEX = -3, REAL = -4, FAIL = -5 };

// A row stands for what was read so far: 0 only digits 0 and 1, 1 those and a B, 2 decimal digits,
// 3 digits valid only if an H follows, 4 an E just read, 5 a fraction, 6 the closing H, 7 digits
// after an E, 8 an E after a fraction, 9 the exponent after a sign or a fraction, 10 the point
// just read, 11 after the X. The base may be known only at the end: 1E5 goes through 0, 4 and 7
// and ends REAL, while 1E5H goes from 7 to 6 and ends HEX.
const int kNumberTable[12][10] = {
    //          0/1  2-9  ACDF   B     E    +-    .     H     X    other
    /*  0 */ {   0,   2,   3,    1,    4,   DEC,  10,   6,   11,   DEC},
    /*  1 */ {   1,   3,   3,    3,    3,   BIN,  BIN,  6,   FAIL, BIN},
    /*  2 */ {   2,   2,   3,    3,    4,   DEC,  10,   6,   FAIL, DEC},
    /*  3 */ {   3,   3,   3,    3,    3,   FAIL, FAIL, 6,   FAIL, FAIL},
    /*  4 */ {   7,   7,   3,    3,    3,   9,    FAIL, 6,   FAIL, FAIL},
    /*  5 */ {   5,   5,   REAL, REAL, 8,   REAL, REAL, REAL, REAL, REAL},
    /*  6 */ {   HEX, HEX, HEX,  HEX,  HEX, HEX,  HEX,  HEX, FAIL, HEX},
    /*  7 */ {   7,   7,   3,    3,    3,   REAL, REAL, 6,   REAL, REAL},
    /*  8 */ {   9,   9,   FAIL, FAIL, FAIL, 9,   FAIL, FAIL, FAIL, FAIL},
    /*  9 */ {   9,   9,   REAL, REAL, REAL, REAL, REAL, REAL, REAL, REAL},
    /* 10 */ {   5,   5,   FAIL, FAIL, FAIL, FAIL, FAIL, FAIL, FAIL, FAIL},
    /* 11 */ {   11,  11,  11,   11,   11,  HEX,  FAIL, FAIL, FAIL, HEX},
};
// clang-format on

struct LexerState {
    // Set by start_expression, cleared when the end token is handed out.
    bool active = false;
    int language = EXPR_ADA;
    // Matters here only with EXPR_ASM, where 2 and 4 allow dots in identifiers.
    int secondary_kind = 0;
    std::string buffer;      // trimmed expression + padding
    std::size_t length = 0;  // without the padding
    std::size_t position = 0;
    // Places the caret of POSIT_ERR and begins the text quoted by ERRLEXCAL.
    std::size_t token_start = 0;
    // True until the first syntax error of the expression has been reported.
    bool echo = true;
};

LexerState& state() { return run_context<LexerState>(); }

void report(MessageSeverity severity, std::string_view code, std::string_view text) {
    msg_report(severity, code, text);
}

// A position past the buffer gives a blank, so callers look ahead without a bounds check.
char at(std::size_t i) {
    const LexerState& s = state();
    return i < s.buffer.size() ? s.buffer[i] : ' ';
}

bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_c_family(int language) { return language == EXPR_C || language == EXPR_CPP; }

// In these two assembler notations a dot belongs to the name: A.B is one identifier, not three
// tokens.
bool dotted_identifiers() {
    const LexerState& s = state();
    return s.language == EXPR_ASM && (s.secondary_kind == 2 || s.secondary_kind == 4);
}

Token make(int kind) {
    Token t;
    t.kind = kind;
    return t;
}

Token make_operator(int op) {
    Token t = make(TOK_OPERATOR);
    t.op = op;
    return t;
}

// The message shows the character as two hex digits, '!' as 21. The cast through unsigned char
// keeps a character above 7F from being sign-extended to more digits. Callers have already stepped
// past the character.
Token invalid_character(char c) {
    char code[8];
    std::snprintf(code, sizeof code, "%02X", static_cast<unsigned>(static_cast<unsigned char>(c)));
    report_syntax_error("CHARINVAL", code);
    return make(TOK_ERROR);
}

// Quotes the text from the start of the token up to the position reached, so a reader moves past
// the offending character first if the message is to show it.
Token failed_token() {
    const LexerState& s = state();
    const std::size_t end = s.position < s.length ? s.position : s.length;
    report_syntax_error("ERRLEXCAL", s.buffer.substr(s.token_start, end > s.token_start ? end - s.token_start : 0));
    return make(TOK_ERROR);
}

// Starts on the opening quote and returns the text without its quotes. A text that ends before the
// closing quote gives ERRLEXCAL.
Token read_string(char quote) {
    LexerState& s = state();
    const bool escapes = is_c_family(s.language);
    std::string text;
    ++s.position;
    for (;;) {
        if (s.position >= s.length) return failed_token();
        const char c = s.buffer[s.position];
        if (c == quote) {
            // A doubled quote stands for one quote, whatever the language: "a""b" gives a"b.
            if (s.position + 1 < s.length && s.buffer[s.position + 1] == quote) {
                text += quote;
                s.position += 2;
                continue;
            }
            ++s.position;
            break;
        }
        if (c == '\\' && escapes) {
            if (s.position + 1 >= s.length) return failed_token();
            const char e = s.buffer[s.position + 1];
            s.position += 2;
            switch (e) {
            case '"': case '\'': case '?': case '\\': text += e; break;
            case 'a': text += '\a'; break;
            case 'b': text += '\b'; break;
            case 'f': text += '\f'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case 'v': text += '\v'; break;
            default:
                if (e >= '0' && e <= '7') {
                    int value = e - '0';
                    // At most two more octal digits follow the first: \101 gives 65, the letter A,
                    // and a fourth digit is ordinary text. The mask below keeps the low eight
                    // bits, so \777 gives 255.
                    for (int k = 0; k < 2 && s.position < s.length && at(s.position) >= '0' && at(s.position) <= '7'; ++k)
                        value = value * 8 + (s.buffer[s.position++] - '0');
                    text += static_cast<char>(value & 0xFF);
                } else {
                    // An unknown escape keeps its backslash: \q stays two characters.
                    text += '\\';
                    text += e;
                }
            }
            continue;
        }
        text += c;
        ++s.position;
    }
    Token t = make(TOK_STRING_CST);
    t.text = std::move(text);
    return t;
}

Token read_identifier() {
    LexerState& s = state();
    const bool dots = dotted_identifiers();
    // Names are folded to capitals in these three languages; the others keep the case as written.
    const bool fold = s.language == EXPR_ADA || s.language == EXPR_PASCAL || s.language == EXPR_PLM;
    Token t = make(TOK_IDENTIFIER);
    while (s.position < s.length) {
        const char c = s.buffer[s.position];
        // next_token comes here only on a letter, $, _ or an accepted dot, so a digit is never the
        // first character and at least one character is consumed.
        if (!(is_letter(c) || is_digit(c) || c == '$' || c == '_' || (dots && c == '.'))) break;
        t.text += fold ? upper(c) : c;
        ++s.position;
    }
    return t;
}

int number_class(std::size_t i) {
    const char c = upper(at(i));
    if (c == '0' || c == '1') return C_01;
    if (is_digit(c)) return C_29;
    switch (c) {
    case 'A': case 'C': case 'D': case 'F': return C_ACDF;
    case 'B': return C_B;
    case 'E': return C_E;
    case '+': case '-': return C_SIGN;
    // Two dots are a range and not a decimal point: 1..5 must give 1, TOK_DOT_DOT and 5.
    case '.': return at(i + 1) == '.' ? C_OTHER : C_POINT;
    case 'H': return C_H;
    case 'X': return C_X;
    default: return C_OTHER;
    }
}

// 99 is above any base used, so accumulate refuses a character that is no digit.
int digit_value(char c) {
    c = upper(c);
    if (is_digit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// Digits in a base; a character outside it is an internal inconsistency of the reader.
bool accumulate(pint& value, char c, int base) {
    const int d = digit_value(c);
    if (d >= base) {
        report(MessageSeverity::INTERNAL, "ANAEXPERR", std::string(1, c));
        return false;
    }
    value = pint_add_small(pint_mul_small(value, base), d);
    return true;
}

// Takes the characters gathered by read_number and the end the table reached; that end decides
// between real and integer and, for an integer, the base.
Token convert_number(const std::string& chars, int end) {
    Token t;
    if (end == REAL) {
        pint mantissa;
        // The mantissa is built as an integer with the point ignored, and the counts restore its
        // place through a power of ten: 1.5E-3 gives mantissa 15, after_point 1 and exponent 3
        // with sign -1, so 15 is scaled by -3 - 1 = -4 to 0.0015.
        long after_point = 0;
        long dropped = 0;  // integer digits beyond the precision kept
        int significant = 0;
        bool in_fraction = false;
        long exponent = 0;
        int exponent_sign = 1;
        std::size_t i = 0;
        for (; i < chars.size(); ++i) {
            const char c = chars[i];
            if (c == '.') {
                in_fraction = true;
            } else if (upper(c) == 'E') {
                ++i;
                break;
            } else if (significant >= kRealDigits) {
                // A long literal keeps the digits the mantissa can hold instead of overflowing.
                if (!in_fraction) ++dropped;
            } else {
                if (!accumulate(mantissa, c, 10)) return make(TOK_ERROR);
                if (in_fraction) ++after_point;
                // Leading zeros use up no precision: 0.005 has mantissa 5, after_point 3 and one
                // significant digit.
                if (significant > 0 || c != '0') ++significant;
            }
        }
        for (; i < chars.size(); ++i) {
            const char c = chars[i];
            if (c == '+' || c == '-') {
                exponent_sign = c == '-' ? -1 : 1;
            } else if (is_digit(c)) {
                // Digits are no longer added once the exponent reaches 100000000, so it stays at
                // or below 999999999 and the cast to int below holds it.
                if (exponent < 100000000) exponent = exponent * 10 + (c - '0');
            } else {
                report(MessageSeverity::INTERNAL, "ANAEXPERR", std::string(1, c));
                return make(TOK_ERROR);
            }
        }
        t.kind = TOK_REAL_CST;
        // Each integer digit that was skipped is worth a factor of ten and is added back; skipped
        // fraction digits leave the scale alone.
        t.real = pdec_scale10(pdec_from_pint(mantissa),
                              static_cast<int>(exponent_sign * exponent - after_point + dropped));
        return t;
    }
    t.kind = TOK_INTEGER_CST;
    std::string digits = chars;
    int base = 10;
    if (end == BIN) {
        base = 2;
        // BIN is reached only after exactly one B, so the mark is always found: 101B becomes 101,
        // which is 5.
        digits.erase(digits.find_first_of("bB"), 1);  // the B mark
    } else if (end == HEX) {
        base = 16;
        // Both hex forms come here: 0x1F loses everything up to the X, 1FH loses its last letter,
        // and both leave 1F, which is 31.
        const std::size_t x = digits.find_first_of("xX");
        if (x != std::string::npos) {
            digits.erase(0, x + 1);
        } else if (!digits.empty() && upper(digits.back()) == 'H') {
            digits.pop_back();
        }
    } else if (digits.size() > 1 && digits[0] == '0' && digits.find_first_of("89") == std::string::npos) {
        // A leading zero means octal only if no digit is 8 or 9: 017 is 15, while 089 stays
        // decimal. The language plays no part.
        base = 8;
    }
    for (char c : digits)
        if (!accumulate(t.integer, c, base)) return make(TOK_ERROR);
    return t;
}

// Runs the table one character at a time. Past the end of the text the class is C_OTHER, which
// ends the number in every state, so the loop always stops.
Token read_number() {
    LexerState& s = state();
    std::string chars;  // the number without its L and U letters
    int current = 0;
    for (;;) {
        const char c = upper(at(s.position));
        // L and U are dropped wherever they stand and leave the state alone: 10UL is read as 10.
        if ((c == 'L' || c == 'U') && s.position < s.length) {
            ++s.position;
            continue;
        }
        const int cls = s.position < s.length ? number_class(s.position) : C_OTHER;
        const int next = kNumberTable[current][cls];
        if (next == FAIL) {
            // Includes the character that broke the number in the text of the message.
            if (s.position < s.length) ++s.position;
            return failed_token();
        }
        // The character that ended the number is not consumed; the next token begins with it.
        if (next < 0) return convert_number(chars, next);
        chars += s.buffer[s.position];
        ++s.position;
        current = next;
    }
}

}  // namespace

// The kind is the row of the table, so TokenKind and the rows must keep the same numbering. A kind
// outside it gives "?".
const char* token_kind_name(int kind, int message_language) {
    if (kind < 0 || kind >= kTokenKindCount) return "?";
    return kKindNames[kind][message_language == 2 ? 0 : 1];
}

// A code outside the five operators gives an empty text.
const char* operator_text(int op) { return op >= 0 && op < 5 ? kOperatorTexts[op] : ""; }

// Drops any expression still in progress and copies the text, so the caller's buffer need not
// outlive the call.
void start_expression(std::string_view text, int language, int secondary_kind) {
    LexerState& s = state();
    std::size_t first = 0;
    std::size_t last = text.size();
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    std::string_view trimmed = text.substr(first, last - first);
    // Cut after the trim, so blanks in front do not count against the limit.
    if (trimmed.size() > kTextMax) trimmed = trimmed.substr(0, kTextMax);
    s.buffer.assign(trimmed.data(), trimmed.size());
    s.buffer += kPadding;
    // Leaves out the padding, so the readers stop at the last character of the expression.
    s.length = trimmed.size();
    s.position = 0;
    s.token_start = 0;
    s.language = language;
    s.secondary_kind = secondary_kind;
    s.echo = true;
    s.active = true;
}

Token next_token() {
    LexerState& s = state();
    // The end token is handed out once per expression. A call after it reports the fatal error and
    // returns an end token again, which still stops a loop waiting for one.
    if (!s.active) {
        report(MessageSeverity::FATAL, "LEXNOTINI", "");
        return make(TOK_END_LEX);
    }
    while (s.position < s.length && (s.buffer[s.position] == ' ' || s.buffer[s.position] == '\t')) ++s.position;
    if (s.position >= s.length) {
        s.active = false;
        return make(TOK_END_LEX);
    }
    // Set after the blanks and before the readers run, so that their errors point at the token
    // itself.
    s.token_start = s.position;
    const int lang = s.language;
    const char c = s.buffer[s.position];
    const char c1 = at(s.position + 1);
    auto single = [&](int kind) {
        ++s.position;
        return make(kind);
    };
    switch (c) {
    case '#': return single(TOK_SHARP);
    case '(': return single(TOK_LP);
    case ')': return single(TOK_RP);
    case '[': return single(TOK_LSB);
    case ']': return single(TOK_RSB);
    case ',': return single(TOK_COMMA);
    case '{': return single(TOK_L_BRACKET);
    case '}': return single(TOK_R_BRACKET);
    case '&': ++s.position; return make_operator(OP_AMPERSAND);
    case '*': ++s.position; return make_operator(OP_TIMES);
    case '+': ++s.position; return make_operator(OP_PLUS);
    case '/': ++s.position; return make_operator(OP_DIVIDE);
    case '\'':
        // In Ada a quote opens a literal only if another quote stands two places further on: 'A'
        // is a string token, while the quote in T'First is TOK_QUOTE.
        if (lang == EXPR_ADA && at(s.position + 2) != '\'') return single(TOK_QUOTE);
        return read_string('\'');
    case '"': return read_string('"');
    case '-':
        if (is_c_family(lang) && c1 == '>') {
            if (at(s.position + 2) == '*') {
                if (lang == EXPR_CPP) {
                    s.position += 3;
                    return make(TOK_ARROW_STAR);
                }
                // C has no ->* operator: the arrow is passed over and the star is reported.
                s.position += 2;
                return invalid_character('*');
            }
            s.position += 2;
            return make(TOK_STR_POINT);
        }
        ++s.position;
        return make_operator(OP_MINUS);
    case '.':
        // Tested before ".*" and "..", so in these notations a leading dot starts a name.
        if (dotted_identifiers()) return read_identifier();
        if (lang == EXPR_CPP && c1 == '*') {
            s.position += 2;
            return make(TOK_DOT_STAR);
        }
        if (c1 == '.') {
            s.position += 2;
            return make(TOK_DOT_DOT);
        }
        return single(TOK_DOT);
    case ':':
        if (lang == EXPR_CPP && c1 == ':') {
            s.position += 2;
            return make(TOK_SCOPE_RESOLUTION_OERATOR);
        }
        ++s.position;
        return invalid_character(c);
    case '<':
    case '>':
        ++s.position;
        // Only C++ gets these tokens; the parser reads them as brackets around an argument.
        if (lang == EXPR_CPP) return make(c == '<' ? TOK_INFERIOR : TOK_SUPERIOR);
        return invalid_character(c);
    case '@':
        ++s.position;
        if (lang == EXPR_PLM) return make(TOK_AROBASQUE);
        return invalid_character(c);
    case '^':
        ++s.position;
        if (lang == EXPR_PASCAL || lang == EXPR_MODULA2) return make(TOK_POINTER);
        return invalid_character(c);
    default:
        break;
    }
    if (is_letter(c) || c == '$' || c == '_') return read_identifier();
    if (is_digit(c)) return read_number();
    ++s.position;
    return invalid_character(c);
}

// Uses the state of the current expression, so it must be called before the next start_expression.
// A parser error that follows CHARINVAL or ERRLEXCAL is silent, because the lexical message has
// already cleared echo.
void report_syntax_error(std::string_view code, std::string_view parameter) {
    LexerState& s = state();
    if (!s.echo) return;
    s.echo = false;
    report(MessageSeverity::INFORMATION, "EXPERRONE", s.buffer);
    report(MessageSeverity::INFORMATION, "POSIT_ERR", std::string(s.token_start + 1, ' ') + "^");
    report(MessageSeverity::ERROR, code, parameter);
}

int lexer_language() { return state().language; }
int lexer_secondary_kind() { return state().secondary_kind; }

}  // namespace vorne
