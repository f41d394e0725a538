#include "expression/values.h"

#include "messages/reporter.h"
#include "messages/run_state.h"
#include "support/languages.h"
#include "support/limits.h"

#include <cstdio>

namespace vorne {

namespace {

// One row per tested language, indexed by ExprLanguage, so the row order must follow that
// enumeration. concatenation is the sign written between a string and a name, whichever joining
// operator was typed.
struct LanguageTexts {
    const char* concatenation;
    char string_quote;
    char character_quote;
};

// clang-format off
const LanguageTexts kLanguageTexts[kTestedLanguageCount] = {
    //               concatenation  string quote  character quote
    /* ADA     */ {  "&",           '"',          '\''  },
    /* PASCAL  */ {  "+",           '\'',         '\''  },
    /* PLM     */ {  ",",           '\'',         '\''  },
    /* C       */ {  ",",           '"',          '\''  },
    /* ASM     */ {  "+",           '\'',         '\''  },
    /* AUTAN   */ {  "+",           '"',          '"'   },
    /* C++     */ {  ",",           '"',          '\''  },
    /* MODULA2 */ {  "+",           '\'',         '\''  },
};

// Indexed by the target kind; target_kind_name takes TARGET_FUNCPOINTEUR as the last valid index,
// so the table and that bound must change together.
const char* const kTargetNames[] = {
    "ENTIER", "BOOLEEN", "CARACTERE", "REEL", "CHAINE", "ENUM",
    "POINTEUR", "BIT", "INCONNU", "PTR_CHAINE", "PRIVATE", "FUNCPOINTEUR",
};
// clang-format on

struct ValuesContext {
    // 2 selects the English token names; reset_expression_values restores it.
    int message_language = 2;
};

ValuesContext& context() { return run_context<ValuesContext>(); }

void report(MessageSeverity severity, std::string_view code, std::string_view text) {
    msg_report(severity, code, text);
}

const LanguageTexts& texts(int language) {
    return kLanguageTexts[language >= 0 && language < kTestedLanguageCount ? language : 0];
}

bool is_c_family(int language) { return language == EXPR_C || language == EXPR_CPP; }

// Shortens without a message. It is applied when a text value is made, not to the rendered output.
std::string cut(std::string text) {
    if (text.size() > kTextMax) text.resize(kTextMax);
    return text;
}

std::string kind_name(int kind) { return token_kind_name(kind, context().message_language); }

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

// Controls without a letter form become three octal digits: 0x1B is written \033 and 0x7F is
// written \177.
void append_control(std::string& out, unsigned char c) {
    switch (c) {
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    case '\f': out += "\\f"; break;
    default: {
        char octal[8];
        std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(c));
        out += octal;
    }
    }
}

bool escapes_controls(int language) { return is_c_family(language) || language == EXPR_AUTAN; }

// The targets for which quoted_image takes the string quote from the table; for the rest it uses a
// double quote in AUTAN and a single quote elsewhere.
bool uses_string_quote(int target) {
    return target == TARGET_CHAINE || target == TARGET_POINTEUR || target == TARGET_INCONNU ||
           target == TARGET_PTR_CHAINE || target == TARGET_FUNCPOINTEUR;
}

// A string constant written back in the notation of the language, for the target kind.
std::string quoted_image(const std::string& text, int language, int target) {
    // At most one character is written as a character constant, and with an unknown target just in
    // ADA, C and C++. In C the text a gives 'a' for INCONNU but "a" for CHAINE.
    const bool character_form =
        text.size() <= 1 &&
        ((target == TARGET_CARACTERE && language != EXPR_ASM) ||
         (target == TARGET_INCONNU && (language == EXPR_ADA || is_c_family(language))));
    std::string out;
    if (character_form) {
        const char q = texts(language).character_quote;
        out += q;
        if (!text.empty()) {
            const auto c = static_cast<unsigned char>(text[0]);
            // Both kinds of quote are escaped in this form, while the string form below escapes
            // the quote in use and the backslash.
            if (is_c_family(language) && (c == '\'' || c == '\\' || c == '"')) {
                out += '\\';
                out += static_cast<char>(c);
            } else if (escapes_controls(language) && is_control(c)) {
                append_control(out, c);
            } else {
                out += static_cast<char>(c);
            }
        }
        out += q;
        return out;
    }
    // Must come before the quoting, which would give two bare quotes for an empty text.
    if (text.empty() && language == EXPR_PLM) return "@(0)";
    const char q = uses_string_quote(target) ? texts(language).string_quote
                                             : (language == EXPR_AUTAN ? '"' : '\'');
    out += q;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (is_c_family(language) && (ch == q || ch == '\\')) {
            out += '\\';
            out += ch;
        } else if (!is_c_family(language) && ch == q) {
            out += q;
            out += q;
        } else if (escapes_controls(language) && is_control(c)) {
            append_control(out, c);
        } else {
            out += ch;
        }
    }
    out += q;
    // The size counts the quotes: with an unknown target 'ab' has 4 characters and stays, while
    // 'abc' has 5 and becomes @('abc',0). For CHAINE the wrapping does not depend on the length.
    if (language == EXPR_PLM &&
        ((target == TARGET_INCONNU && out.size() > 4) || (target == TARGET_CHAINE && !text.empty())))
        out = "@(" + out + ",0)";
    return out;
}

std::string decimal(const pint& value) { return pint_image(value, IMAGE_SIGNED, 0); }

std::string first_21(const std::string& text) { return text.substr(0, 21); }

bool is_operand_kind(int kind) {
    return kind == TOK_IDENTIFIER || kind == TOK_INTEGER_CST || kind == TOK_REAL_CST ||
           kind == TOK_STRING_CST || kind == TOK_IRREDUCTIBLE_EXPRESSION;
}

bool is_number(int kind) { return kind == TOK_INTEGER_CST || kind == TOK_REAL_CST; }

// Expects a number; the other kinds would be read through their integer field.
pdec as_real(const ExprValue& v) { return v.kind == TOK_REAL_CST ? v.real : pdec_from_pint(v.integer); }

ExprValue error_value() { return ExprValue{}; }

// Two integers give an integer, division included, so 7/2 is 3 and the remainder is dropped. If
// either side is real, both are taken as reals. The default branches stand for "/", because
// combine_values lets just the four arithmetic signs through.
ExprValue computed(const ExprValue& left, const ExprValue& right, char op) {
    if (left.kind == TOK_INTEGER_CST && right.kind == TOK_INTEGER_CST) {
        switch (op) {
        case '+': return make_integer_value(pint_add(left.integer, right.integer));
        case '-': return make_integer_value(pint_sub(left.integer, right.integer));
        case '*': return make_integer_value(pint_mul(left.integer, right.integer));
        default: {
            pint quotient, remainder;
            pint_divmod(left.integer, right.integer, quotient, remainder);
            return make_integer_value(quotient);
        }
        }
    }
    const pdec a = as_real(left);
    const pdec b = as_real(right);
    switch (op) {
    case '+': return make_real_value(pdec_add(a, b));
    case '-': return make_real_value(pdec_sub(a, b));
    case '*': return make_real_value(pdec_mul(a, b));
    default: return make_real_value(pdec_div(a, b));
    }
}

// In ASM an integer is accepted for any target, so the REEL conversion in render_integer is not
// reached there.
bool integer_target(int target, int language) {
    return language == EXPR_ASM || target == TARGET_ENTIER || target == TARGET_BOOLEEN ||
           target == TARGET_POINTEUR || target == TARGET_BIT || target == TARGET_INCONNU ||
           target == TARGET_FUNCPOINTEUR;
}

// Strips spaces only; a text made of nothing but spaces becomes empty.
std::string trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Sets ok to false on a mismatch and otherwise leaves it alone, so the caller must start it at
// true. A REEL target is shown with up to 19 digits and ignores format and width.
std::string render_integer(const pint& value, int language, int target, int format, int width, bool& ok) {
    if (integer_target(target, language)) return integer_image(value, format, width);
    if (target == TARGET_REEL) {
        const std::string text = pdec_image(pdec_from_pint(value), 19);
        report(MessageSeverity::WARNING, "CONVERTYP",
               kind_name(TOK_INTEGER_CST) + " -> " + kind_name(TOK_REAL_CST) + " (" + first_21(text) + ")");
        return text;
    }
    report(MessageSeverity::ERROR, "TYPESMISM",
           kind_name(TOK_INTEGER_CST) + "," + target_kind_name(target) + " (" + decimal(value) + ")");
    ok = false;
    return std::string();
}

std::string render_real(const pdec& value, int target, int format, int width, bool& ok) {
    if (target == TARGET_REEL || target == TARGET_INCONNU) {
        if (format == IMAGE_FIXED) return trimmed(pdec_fixed_image(value, width));
        // width counts digits only for the exponent format and only from 1 to 19; any other
        // combination uses 19.
        const int digits = (format == IMAGE_EXPONENT && width >= 1 && width <= 19) ? width : 19;
        return trimmed(pdec_image(value, digits));
    }
    if (target == TARGET_ENTIER || target == TARGET_POINTEUR || target == TARGET_FUNCPOINTEUR ||
        target == TARGET_BOOLEEN) {
        pint whole;
        // When pdec_to_pint returns false, a BOOLEEN target shows the real number itself and no
        // CONVERTYP warning is given.
        if (!pdec_to_pint(value, whole) && target == TARGET_BOOLEEN) return pdec_image(value, 19);
        const std::string text = integer_image(whole, format, width);
        report(MessageSeverity::WARNING, "CONVERTYP",
               kind_name(TOK_REAL_CST) + " -> " + kind_name(TOK_INTEGER_CST) + " (" + first_21(text) + ")");
        return text;
    }
    report(MessageSeverity::ERROR, "TYPESMISM",
           kind_name(TOK_REAL_CST) + "," + target_kind_name(target) + " (" + pdec_image(value, 19) + ")");
    ok = false;
    return std::string();
}

std::string render_string(const std::string& text, int language, int target, bool& ok) {
    // Pointer targets take a string in C and C++ only, whereas PTR_CHAINE takes one in any
    // language.
    const bool allowed = target == TARGET_CARACTERE || target == TARGET_CHAINE || target == TARGET_INCONNU ||
                         target == TARGET_PTR_CHAINE ||
                         ((target == TARGET_POINTEUR || target == TARGET_FUNCPOINTEUR) && is_c_family(language));
    // A character target holds at most one character except in ASM; the empty string passes and is
    // shown as two quotes.
    const bool too_long = target == TARGET_CARACTERE && language != EXPR_ASM && text.size() >= 2;
    if (!allowed || too_long) {
        report(MessageSeverity::ERROR, "TYPESMISM", std::string(target_kind_name(target)) + ",CHAINE");
        ok = false;
        return std::string();
    }
    return quoted_image(text, language, target);
}

}  // namespace

const char* target_kind_name(int target_kind) {
    return target_kind >= 0 && target_kind <= TARGET_FUNCPOINTEUR ? kTargetNames[target_kind] : "?";
}

ExprValue make_integer_value(const pint& value) {
    ExprValue v;
    v.kind = TOK_INTEGER_CST;
    v.integer = value;
    return v;
}

ExprValue make_real_value(const pdec& value) {
    ExprValue v;
    v.kind = TOK_REAL_CST;
    v.real = value;
    return v;
}

// The text is cut to kTextMax, so an irreducible text built from long operands can lose its end.
ExprValue make_text_value(int kind, std::string_view text) {
    ExprValue v;
    v.kind = kind;
    v.text = cut(std::string(text));
    return v;
}

// Gives the form an operand takes inside a larger text. No format, width or conversion applies,
// and a kind that is not an operand yields an empty string without a message.
std::string operand_image(const ExprValue& value, int language, int target_kind) {
    switch (value.kind) {
    case TOK_IDENTIFIER:
    case TOK_IRREDUCTIBLE_EXPRESSION: return value.text;
    case TOK_INTEGER_CST: return decimal(value.integer);
    case TOK_REAL_CST: return pdec_image(value.real, 19);
    case TOK_STRING_CST: return quoted_image(value.text, language, target_kind);
    default: return std::string();
    }
}

ExprValue combine_values(const ExprValue& left, const ExprValue& right, std::string_view op_text,
                         int language, int target_kind, int /*width*/) {
    if (op_text.empty()) {
        report(MessageSeverity::FATAL, "SIGNEINCO", "");
        return error_value();
    }
    const int l = left.kind;
    const int r = right.kind;
    // A string never combines with a number, while a name or an irreducible text goes with either.
    // This test also stops an end marker that reached here as an operand.
    if (!is_operand_kind(l) || !is_operand_kind(r) ||
        (is_number(l) && r == TOK_STRING_CST) || (l == TOK_STRING_CST && is_number(r))) {
        report(MessageSeverity::ERROR, "TYPESMISM", kind_name(l) + "," + kind_name(r));
        return error_value();
    }
    const bool joining = op_text == "+" || op_text == "&";
    if (is_number(l) && is_number(r)) {
        // Two numbers under another sign are not folded and fall through to the text form: 3 & 4
        // becomes 3&4.
        if (op_text.size() == 1 && std::string_view("+-*/").find(op_text[0]) != std::string_view::npos)
            return computed(left, right, op_text[0]);
    } else if (l == TOK_STRING_CST && r == TOK_STRING_CST && joining) {
        return make_text_value(TOK_STRING_CST, left.text + right.text);
    }
    std::string op(op_text);
    // The typed sign gives way to that of the language: in PASCAL 'ab' & x becomes 'ab'+x. An
    // operator passed in as "," is not a joining sign and is kept.
    if ((l == TOK_STRING_CST || r == TOK_STRING_CST) && joining) op = texts(language).concatenation;
    return make_text_value(TOK_IRREDUCTIBLE_EXPRESSION, operand_image(left, language, target_kind) + op +
                                                            operand_image(right, language, target_kind));
}

// A width of 0 leaves the value uncut. Otherwise its magnitude is the number of bits to keep, and
// for IMAGE_DECIMAL its sign picks the reading: 8 goes to pint_truncate and -8 to
// pint_sign_extend, both with n = 8.
std::string integer_image(const pint& value, int format_code, int width) {
    pint v = value;
    if ((format_code == IMAGE_SIGNED || format_code == IMAGE_UNSIGNED || format_code == IMAGE_DECIMAL) && width != 0) {
        const long magnitude = width < 0 ? -static_cast<long>(width) : width;
        // The cut works on at most 1000 bits, but the warning below names the width as it was
        // given.
        const int n = magnitude > 1000 ? 1000 : static_cast<int>(magnitude);
        if (!pint_fits(v, n)) report(MessageSeverity::WARNING, "BITIGNORE", std::to_string(magnitude));
        const bool unsigned_cut = format_code == IMAGE_UNSIGNED || (format_code == IMAGE_DECIMAL && width > 0);
        v = unsigned_cut ? pint_truncate(v, n) : pint_sign_extend(v, n);
    }
    return pint_image(v, format_code, width);
}

std::string render_value(const ExprValue& value, int language, int target_kind, int format_code, int width,
                         bool* ok, int secondary_kind) {
    bool success = true;
    // A negative secondary kind means that of the expression last started, so the result then
    // depends on the lexer's state.
    const int secondary = secondary_kind >= 0 ? secondary_kind : lexer_secondary_kind();
    std::string out;
    ExprValue v = value;
    if (language == EXPR_ASM && v.kind == TOK_STRING_CST && (secondary == 2 || secondary == 4)) {
        pint code;
        // The characters are read as base-256 digits, the first being the most significant: AB
        // gives 65 * 256 + 66 = 16706. The number then goes through render_integer like a typed
        // constant.
        for (char c : v.text) code = pint_add_small(pint_mul_small(code, 256), static_cast<unsigned char>(c));
        v = make_integer_value(code);
    }
    switch (v.kind) {
    case TOK_IDENTIFIER:
    case TOK_IRREDUCTIBLE_EXPRESSION: out = v.text; break;
    case TOK_INTEGER_CST: out = render_integer(v.integer, language, target_kind, format_code, width, success); break;
    case TOK_REAL_CST: out = render_real(v.real, target_kind, format_code, width, success); break;
    case TOK_STRING_CST: out = render_string(v.text, language, target_kind, success); break;
    default:
        // An error or end value should have been stopped by the caller, hence the internal
        // severity; the returned text is empty.
        report(MessageSeverity::INTERNAL, "ANAEXPERR", std::to_string(v.kind));
        success = false;
        break;
    }
    // ok may be null; the caller then learns of a failure only through the message.
    if (ok) *ok = success;
    return out;
}

void set_expression_message_language(int message_language) { context().message_language = message_language; }
int expression_message_language() { return context().message_language; }

}  // namespace vorne
