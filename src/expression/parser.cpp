/*
 * Evaluates one expression by recursive descent: parse_expr handles sums, parse_term products,
 * parse_factor a sign, and parse_primary operands, names and brackets. Each level returns an
 * ExprValue, either a constant or a text rebuilt from the tokens, and combine joins two of them.
 * Tokens come from the lexer as needed and stay in a shared state, so that a C cast can be tried
 * and given up by moving the cursor back. A syntax error is thrown by fail as ParseFailure up to
 * parse_expression, which sets up the state, starts the lexer and turns the exception into false.
 */
#include "expression/parser.h"

#include "expression/lexer.h"
#include "messages/run_state.h"

#include <vector>

namespace vorne {

namespace {

// clang-format off
// Expected items named by SYNTAXERO.
constexpr const char* kExpectEnd        = "<fin d'expression>";
constexpr const char* kExpectTerm       = "<TERME>";
constexpr const char* kExpectFactor     = "<FACTEUR>";
constexpr const char* kExpectOperand    = "'(' ou <CONSTANTE> ou <IDENTIFICATEUR>";
constexpr const char* kExpectPrimary    = "'(' ou '[' ou '@' ou <CONSTANTE> ou <IDENTIFICATEUR>";
constexpr const char* kExpectAddressed  = "'(' ou <IDENTIFICATEUR>";
constexpr const char* kExpectScoped     = "':' ou <CONSTANTE> ou <IDENTIFICATEUR>";
constexpr const char* kExpectIdentifier = "<IDENTIFICATEUR>";
constexpr const char* kExpectRp         = "')'";
constexpr const char* kExpectRsb        = "']'";
constexpr const char* kExpectSuperior   = "'>'";
constexpr const char* kExpectRBracket   = "'}'";

// Words that start a type name in C and C++.
const char* const kTypeWords[] = {"struct", "union", "unsigned", "signed", "short", "long"};
// clang-format on

// Unwinds the parse of one expression; never leaves this module.
struct ParseFailure {};

struct ParserState {
    int language = EXPR_ADA;
    int target = TARGET_INCONNU;
    int width = 0;
    std::vector<Token> tokens;  // read so far; a cast attempt may give some back
    std::size_t cursor = 0;
    int trial = 0;              // inside a cast attempt: syntax errors are not reported
    int depth = 0;              // nesting of expressions
};

// Deeper nesting than this is refused rather than risking the stack on an 8191-character text.
constexpr int kMaxDepth = 200;

ParserState& state() { return run_context<ParserState>(); }

bool c_family() { return state().language == EXPR_C || state().language == EXPR_CPP; }

// Reads tokens up to index. Once the end token is in the list it is repeated, because asking the
// lexer again would be a fatal LEXNOTINI. The reference points into a vector that may grow, so it
// must not be used after a call that can read another token.
const Token& token_at(std::size_t index) {
    ParserState& s = state();
    while (s.tokens.size() <= index) {
        if (!s.tokens.empty() && s.tokens.back().kind == TOK_END_LEX) {
            s.tokens.push_back(s.tokens.back());
        } else {
            s.tokens.push_back(next_token());
        }
    }
    return s.tokens[index];
}

const Token& current() { return token_at(state().cursor); }
const Token& following() { return token_at(state().cursor + 1); }
void advance() { ++state().cursor; }

bool is_operator(const Token& t, int op) { return t.kind == TOK_OPERATOR && t.op == op; }

// Silent during a cast attempt, since the tokens may still parse another way, but the exception is
// thrown either way. Lexical errors do not pass through here and are reported even during an
// attempt.
[[noreturn]] void fail(const char* expected) {
    if (state().trial == 0) report_syntax_error("SYNTAXERO", expected);
    throw ParseFailure{};
}

// A combination that yields TOK_ERROR ends the parse like a syntax error, but no SYNTAXERO is
// added.
ExprValue checked(ExprValue v) {
    if (v.kind == TOK_ERROR) throw ParseFailure{};
    return v;
}

// The written form of a value, used wherever it becomes part of an irreducible text.
std::string image(const ExprValue& v) { return operand_image(v, state().language, state().target); }

ExprValue irreducible(const std::string& text) { return make_text_value(TOK_IRREDUCTIBLE_EXPRESSION, text); }

ExprValue combine(const ExprValue& left, const ExprValue& right, const std::string& op) {
    const ParserState& s = state();
    return checked(combine_values(left, right, op, s.language, s.target, s.width));
}

// The comparison is case-sensitive. int and char are not in the list and are read as ordinary
// identifiers.
bool is_type_word(const std::string& word) {
    for (const char* w : kTypeWords)
        if (word == w) return true;
    return false;
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

ExprValue parse_expr();
ExprValue parse_factor();

// Arguments of a call, an index or a set, up to the closing token; each shown as in INCONNU.
void parse_arguments(std::string& text, int closing, const char* closing_text, const char* expected) {
    for (;;) {
        // At least one argument is needed here; callers that allow an empty list test for the
        // closing token first.
        const ExprValue arg = parse_expr();
        text += operand_image(arg, state().language, TARGET_INCONNU);
        const Token& t = current();
        // Commas and ranges rank alike, so 1,3..5 is read as one flat list.
        if (t.kind == TOK_COMMA || t.kind == TOK_DOT_DOT) {
            text += t.kind == TOK_COMMA ? "," : "..";
            advance();
            continue;
        }
        if (t.kind != closing) fail(expected);
        text += closing_text;
        advance();
        return;
    }
}

// Selectors after a name or a parenthesised text; any selector makes the result irreducible.
ExprValue parse_selectors(const ExprValue& base, bool& selected) {
    const int lang = state().language;
    // Built in advance but used only if a selector follows. Without one the base is returned as it
    // is, so a constant keeps its value.
    std::string text = image(base);
    selected = false;
    for (;;) {
        const Token& t = current();
        const char* member = nullptr;
        switch (t.kind) {
        case TOK_LP:
            advance();
            text += "(";
            // Only C and C++ accept an empty argument list, as in f().
            if (c_family() && current().kind == TOK_RP) {
                advance();
                text += ")";
            } else {
                parse_arguments(text, TOK_RP, ")", kExpectRp);
            }
            break;
        case TOK_LSB:
            advance();
            text += "[";
            parse_arguments(text, TOK_RSB, "]", kExpectRsb);
            break;
        case TOK_DOT: member = "."; break;
        case TOK_QUOTE: member = "'"; break;
        case TOK_STR_POINT: member = "->"; break;
        case TOK_ARROW_STAR: member = "->*"; break;
        case TOK_DOT_STAR: member = ".*"; break;
        case TOK_SCOPE_RESOLUTION_OERATOR: member = "::"; break;
        case TOK_POINTER:
            advance();
            text += "^";
            break;
        // Occurs only in C++, the one language for which the lexer makes this token. The brackets
        // may be empty.
        case TOK_INFERIOR:
            advance();
            text += "<";
            if (current().kind != TOK_SUPERIOR) text += image(parse_expr());
            if (current().kind != TOK_SUPERIOR) fail(kExpectSuperior);
            advance();
            text += ">";
            break;
        case TOK_L_BRACKET:
            // Braces continue a name only in Modula-2, as in S{1,3..5}; in other languages they
            // end it.
            if (lang != EXPR_MODULA2) return selected ? irreducible(text) : base;
            advance();
            text += "{";
            if (current().kind == TOK_R_BRACKET) {
                advance();
                text += "}";
            } else {
                parse_arguments(text, TOK_R_BRACKET, "}", kExpectRBracket);
            }
            break;
        default:
            return selected ? irreducible(text) : base;
        }
        // Shared by all the member forms: an identifier must follow the mark, and both are added
        // to the text.
        if (member) {
            advance();
            if (current().kind != TOK_IDENTIFIER) fail(kExpectIdentifier);
            text += member + current().text;
            advance();
        }
        selected = true;
    }
}

// "(" already current.
ExprValue parse_parenthesised() {
    advance();
    const ExprValue first = parse_expr();
    ExprValue v;
    // A list such as (1,2) has no single value, so it becomes a text with its parentheses.
    if (current().kind == TOK_COMMA) {
        std::string text = "(" + image(first);
        while (current().kind == TOK_COMMA) {
            advance();
            text += "," + image(parse_expr());
        }
        if (current().kind != TOK_RP) fail(kExpectRp);
        advance();
        v = irreducible(text + ")");
    } else {
        if (current().kind != TOK_RP) fail(kExpectRp);
        advance();
        // Parentheses stay around a name or a text and disappear around a constant: (A) is the
        // text (A), while (3) is just 3.
        const bool named = first.kind == TOK_IDENTIFIER || first.kind == TOK_IRREDUCTIBLE_EXPRESSION;
        v = named ? irreducible("(" + first.text + ")") : first;
    }
    bool selected = false;
    v = parse_selectors(v, selected);
    // Only a parenthesised text without selectors is considered as a cast, so (3) and (A).B return
    // here.
    if (!c_family() || selected || v.kind != TOK_IRREDUCTIBLE_EXPRESSION) return v;
    // A cast: "(type)" followed by an operand; when none parses the tokens are given back.
    const int next = current().kind;
    // After these tokens no cast is tried: (A)-1 is read as a subtraction and (A)*B as a product.
    if (next == TOK_OPERATOR || next == TOK_END_LEX || next == TOK_RP || next == TOK_RSB ||
        next == TOK_COMMA || next == TOK_DOT_DOT || next == TOK_SUPERIOR || next == TOK_R_BRACKET)
        return v;
    ParserState& s = state();
    const std::size_t saved = s.cursor;
    ++s.trial;
    try {
        // The operand is a whole expression: in (T)x+1 the attempt takes x+1, not only x.
        const ExprValue operand = parse_expr();
        --s.trial;
        return irreducible(v.text + image(operand));
    } catch (const ParseFailure&) {
        --s.trial;
        // The lexer cannot step back, but the tokens read are still in the list, so moving the
        // cursor is enough. The depth was already restored by DepthGuard as the exception passed.
        s.cursor = saved;
        return v;
    }
}

// "[" already current.
ExprValue parse_bracketed() {
    const int lang = state().language;
    const bool set_language = lang == EXPR_PASCAL || lang == EXPR_MODULA2;
    advance();
    ExprValue v;
    // Only the set languages accept empty brackets.
    if (set_language && current().kind == TOK_RSB) {
        advance();
        v = irreducible("[]");
    } else {
        const ExprValue first = parse_expr();
        if (current().kind == TOK_COMMA) {
            std::string text = "[" + image(first);
            while (current().kind == TOK_COMMA) {
                advance();
                text += "," + image(parse_expr());
            }
            if (current().kind != TOK_RSB) fail(kExpectRsb);
            advance();
            v = irreducible(text + "]");
        } else {
            if (current().kind != TOK_RSB) fail(kExpectRsb);
            advance();
            // A set keeps its brackets even around one element. In the other languages they stay
            // only around irreducible text, so [3] is just 3.
            v = (first.kind == TOK_IRREDUCTIBLE_EXPRESSION || set_language) ? irreducible("[" + image(first) + "]")
                                                                              : first;
        }
    }
    bool selected = false;
    return parse_selectors(v, selected);
}

ExprValue parse_primary() {
    const ParserState& s = state();
    const Token& t = current();
    switch (t.kind) {
    case TOK_OPERATOR:
        // A leading * or & in C and C++ takes the rest of the expression with it: in *p+1 the star
        // is put before the text of p+1.
        if (c_family() && (t.op == OP_TIMES || t.op == OP_AMPERSAND)) {
            const std::string prefix = operator_text(t.op);
            advance();
            return irreducible(prefix + image(parse_expr()));
        }
        fail(kExpectPrimary);
    case TOK_IDENTIFIER: {
        if (c_family() && is_type_word(t.text)) {
            std::string name = t.text;
            bool type_word = true;
            advance();
            // Takes further type words and the first other identifier, then stops: unsigned long
            // int is taken whole, while struct S x leaves x unread.
            while (type_word && current().kind == TOK_IDENTIFIER) {
                name += " " + current().text;
                type_word = is_type_word(current().text);
                advance();
            }
            return irreducible(name);
        }
        std::string name = t.text;
        const std::string folded = upper(name);
        // These two names are recognised in any case and passed on in capitals, even in languages
        // that keep the case of names.
        if (folded == "VA" || folded == "INIT") name = folded;
        advance();
        bool selected = false;
        return parse_selectors(make_text_value(TOK_IDENTIFIER, name), selected);
    }
    case TOK_INTEGER_CST: {
        const ExprValue v = make_integer_value(t.integer);
        advance();
        return v;
    }
    case TOK_REAL_CST: {
        const ExprValue v = make_real_value(t.real);
        advance();
        return v;
    }
    case TOK_STRING_CST: {
        const ExprValue v = make_text_value(TOK_STRING_CST, t.text);
        advance();
        return v;
    }
    case TOK_LP: return parse_parenthesised();
    case TOK_LSB: return parse_bracketed();
    case TOK_AROBASQUE: {
        advance();
        const int next = current().kind;
        // Only one factor belongs to the @: in @X+1 the +1 is left to the levels above.
        if (next == TOK_IDENTIFIER) return irreducible("@" + image(parse_factor()));
        if (next != TOK_LP) fail(kExpectAddressed);
        const ExprValue located = parse_parenthesised();
        const bool kept = located.kind == TOK_IRREDUCTIBLE_EXPRESSION;  // a constant lost its parentheses
        return irreducible("@" + (kept ? located.text : "(" + image(located) + ")"));
    }
    case TOK_SHARP:
        if (s.language != EXPR_ASM) fail(kExpectPrimary);
        advance();
        return irreducible("#" + image(parse_expr()));
    case TOK_SCOPE_RESOLUTION_OERATOR:
        if (s.language != EXPR_CPP) fail(kExpectScoped);
        advance();
        return irreducible("::" + image(parse_expr()));
    // The end is returned as a value so that the caller can say what it expected, for instance ')'
    // when the text is a lone open parenthesis.
    case TOK_END_LEX: {
        ExprValue end;
        end.kind = TOK_END_LEX;
        return end;
    }
    default:
        fail(kExpectPrimary);
    }
}

ExprValue parse_factor() {
    // At most one sign is taken: in --A the second minus reaches parse_primary and is refused. A
    // plus, or an & outside C and C++, is skipped without effect.
    bool negate = false;
    const Token& t = current();
    // In C and C++ "&" is the address operator, not a sign to skip.
    if (is_operator(t, OP_PLUS) || is_operator(t, OP_MINUS) || (is_operator(t, OP_AMPERSAND) && !c_family())) {
        negate = t.op == OP_MINUS;
        advance();
    }
    ExprValue v = parse_primary();
    if (!negate) return v;
    switch (v.kind) {
    case TOK_IDENTIFIER:
    case TOK_IRREDUCTIBLE_EXPRESSION: return irreducible("-" + v.text);
    case TOK_INTEGER_CST: return make_integer_value(pint_negate(v.integer));
    case TOK_REAL_CST:
        // Zero gets no sign, so -0.0 gives the same value as 0.0.
        if (!pdec_is_zero(v.real)) v.real.negative = v.real.negative ? 0 : 1;
        return v;
    // A minus before a string, or with nothing after it, ends here.
    default: fail(kExpectOperand);
    }
}

ExprValue parse_term() {
    ExprValue v = parse_factor();
    for (;;) {
        const Token& t = current();
        if (!(is_operator(t, OP_TIMES) || is_operator(t, OP_DIVIDE) || is_operator(t, OP_AMPERSAND))) return v;
        // Copied before following() is called, because reading one more token may move the list
        // that t points into.
        const int op = t.op;
        if (op == OP_TIMES && c_family() &&
            (v.kind == TOK_IDENTIFIER || v.kind == TOK_IRREDUCTIBLE_EXPRESSION) &&
            (following().kind == TOK_RP || is_operator(following(), OP_TIMES))) {
            // A star counts as a declarator only if ')' or another star comes next: in (char **)
            // both do, and the text becomes char * *.
            v = irreducible(v.text + " *");  // pointer declarator of a cast
            advance();
            continue;
        }
        advance();
        // Tested here because parse_factor would return the end as a value and not refuse it.
        if (current().kind == TOK_END_LEX) fail(kExpectFactor);
        const ExprValue right = parse_factor();
        // The result becomes the new left side, so 8/4/2 combines 8 and 4 first, then that result
        // with 2.
        v = combine(v, right, operator_text(op));
    }
}

// Counts the parse_expr calls in progress. Every recursion among these functions passes through
// parse_expr, so guarding that one function bounds the stack.
struct DepthGuard {
    DepthGuard() {
        if (++state().depth > kMaxDepth) {
            // A destructor does not run for an object whose constructor throws, so the count is
            // taken back by hand.
            --state().depth;
            fail(kExpectPrimary);
        }
    }
    ~DepthGuard() { --state().depth; }
};

ExprValue parse_expr() {
    const DepthGuard guard;
    const int lang = state().language;
    ExprValue v = parse_term();
    // A value that is a string starts a concatenation, in which a minus is not accepted. An &
    // right after the first string was already handled by parse_term.
    if (v.kind == TOK_STRING_CST) {
        const bool commas = lang == EXPR_C || lang == EXPR_CPP || lang == EXPR_PLM;
        while (is_operator(current(), OP_PLUS) || is_operator(current(), OP_AMPERSAND)) {
            std::string op = operator_text(current().op);
            advance();
            if (current().kind == TOK_END_LEX) fail(kExpectTerm);
            // Reads a factor and not a term, so that + and & rank alike here and join from left to
            // right: 'A' + 'B' & 'C' joins the first two before the third.
            const ExprValue right = parse_factor();
            // In C, C++ and PLM a name or a text among the parts makes the joint a comma: for "AB"
            // + X, combine receives "," in place of "+".
            if (commas && (v.kind == TOK_IRREDUCTIBLE_EXPRESSION || right.kind == TOK_IDENTIFIER ||
                           right.kind == TOK_IRREDUCTIBLE_EXPRESSION))
                op = ",";
            v = combine(v, right, op);
        }
        return v;
    }
    // Terms are also joined from the left: 10-4-3 combines 10-4 first and then takes 3 from the
    // result.
    while (is_operator(current(), OP_PLUS) || is_operator(current(), OP_MINUS)) {
        const std::string op = operator_text(current().op);
        advance();
        if (current().kind == TOK_END_LEX) fail(kExpectTerm);
        const ExprValue right = parse_term();
        v = combine(v, right, op);
    }
    return v;
}

bool blank_text(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

}  // namespace

// True with the value, or false with an empty one. A blank text is refused before the state is
// touched, without a message.
bool parse_expression(std::string_view text, int language, int secondary_kind, int target_kind, int width,
                      ExprValue& value) {
    value = ExprValue{};
    if (blank_text(text)) return false;
    ParserState& s = state();
    s.language = language;
    s.target = target_kind;
    s.width = width;
    // The kept tokens and the cursor must be reset together with the lexer, or the tokens of the
    // last expression would be read again.
    s.tokens.clear();
    s.cursor = 0;
    s.trial = 0;
    s.depth = 0;
    start_expression(text, language, secondary_kind);
    try {
        ExprValue v = parse_expr();
        // parse_expr stops at the first token it cannot use: A B gives the value A and then fails
        // here on B.
        if (current().kind != TOK_END_LEX) fail(kExpectEnd);
        // Only a plus or a skipped & gets this far; a lone minus has already failed in
        // parse_factor.
        if (v.kind == TOK_END_LEX) fail(kExpectPrimary);  // a lone sign: no operand at all
        value = std::move(v);
        return true;
    } catch (const ParseFailure&) {
        value = ExprValue{};
        return false;
    }
}

// Reads the bound with secondary kind 0, no known target and width 0.
bool parse_bound(std::string_view text, int language, ExprValue& value) {
    return parse_expression(text, language, 0, TARGET_INCONNU, 0, value);
}

// Parses the text and renders the value in the format asked for. out is written only if both steps
// succeed, so on failure the caller's string is unchanged.
bool redisplay_number(std::string_view text, int target_kind, int format_code, int width, std::string& out) {
    ExprValue value;
    if (!parse_expression(text, EXPR_AUTAN, 5, target_kind, width, value)) return false;
    bool ok = true;
    std::string image = render_value(value, EXPR_AUTAN, target_kind, format_code, width, &ok, 5);
    if (!ok) return false;
    out = std::move(image);
    return true;
}

}  // namespace vorne
