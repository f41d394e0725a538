// Values of the expression analyser: the folded result of an expression, the binary
// operation on two values, and the image of a value in a base, width and target kind, with
// the quoting conventions of the tested language.
#pragma once

#include "expression/lexer.h"
#include "support/pint.h"

#include <string>
#include <string_view>

namespace vorne {

// Kind is a token kind: TOK_IDENTIFIER (text), TOK_INTEGER_CST (integer), TOK_REAL_CST (real),
// TOK_STRING_CST (text without quotes), TOK_IRREDUCTIBLE_EXPRESSION (text), TOK_END_LEX (empty
// operand) or TOK_ERROR. Texts hold at most 8191 characters.
struct ExprValue {
    int kind = TOK_ERROR;
    pint integer;
    pdec real;
    std::string text;
};

// The kind the caller expects (the value-type table's kinds).
enum TargetKind : int {
    TARGET_ENTIER = 0, TARGET_BOOLEEN = 1, TARGET_CARACTERE = 2, TARGET_REEL = 3,
    TARGET_CHAINE = 4, TARGET_ENUM = 5, TARGET_POINTEUR = 6, TARGET_BIT = 7,
    TARGET_INCONNU = 8, TARGET_PTR_CHAINE = 9, TARGET_PRIVATE = 10, TARGET_FUNCPOINTEUR = 11
};

// Image format codes: 0 hexadecimal + "H", 1/3/6 decimal (1 signed, 3 unsigned, 6 by the sign
// of the width), 2 binary + "B", 4 fixed-point real, 5 mantissa and exponent, 7 "0b" binary,
// 8 "0x" hexadecimal.
enum ImageFormat : int {
    IMAGE_HEX_H = 0, IMAGE_SIGNED = 1, IMAGE_BINARY_B = 2, IMAGE_UNSIGNED = 3, IMAGE_FIXED = 4,
    IMAGE_EXPONENT = 5, IMAGE_DECIMAL = 6, IMAGE_BINARY_0B = 7, IMAGE_HEX_0X = 8
};

const char* target_kind_name(int target_kind);  // "ENTIER", "BOOLEEN", ...

ExprValue make_integer_value(const pint& value);
ExprValue make_real_value(const pdec& value);
ExprValue make_text_value(int kind, std::string_view text);  // identifier, string, irreducible

// The binary operation of two values: integers and reals computed, anything naming a program
// object kept as text. TYPESMISM (and kind TOK_ERROR) for kinds that do not combine;
// SIGNEINCO (fatal) for an empty operator text.
ExprValue combine_values(const ExprValue& left, const ExprValue& right, std::string_view op_text,
                         int language, int target_kind, int width);

// The image of a value. *ok (when given) is false when the value cannot be shown in the target
// kind (TYPESMISM; the image is then empty). secondary_kind < 0: that of the last expression.
std::string render_value(const ExprValue& value, int language, int target_kind, int format_code,
                         int width, bool* ok = nullptr, int secondary_kind = -1);

// An integer in a format code and width: with a decimal format and a non-zero width the value
// is checked (BITIGNORE) and cut to |width| bits, signed or unsigned; then pint_image.
std::string integer_image(const pint& value, int format_code, int width);

// The text an operand contributes to an irreducible expression: names as they stand, integers
// in decimal, reals with 19 digits, strings quoted for the target kind; empty for the rest.
std::string operand_image(const ExprValue& value, int language, int target_kind);

// Token kind names in messages follow this language (0 FR, 1 FA, 2 GB; GB at start).
void set_expression_message_language(int message_language);
int expression_message_language();

}  // namespace vorne
