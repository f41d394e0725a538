// Recursive-descent parser of the expressions of the tested languages: integer and real
// constants are folded, anything naming a program object is kept as an irreducible text
// rebuilt in a normal form.
#pragma once

#include "expression/values.h"

#include <string>
#include <string_view>

namespace vorne {

// Parses one expression. On failure (SYNTAXERO through the error echo, or an error of an
// operation) value has the kind TOK_ERROR and the result is false; an empty text fails
// without a message. The target kind and the width shape the images of constants that end
// up inside irreducible texts.
bool parse_expression(std::string_view text, int language, int secondary_kind, int target_kind, int width,
                      ExprValue& value);

// An array bound: parsed in the tested language with the value kind unknown (INCONNU).
bool parse_bound(std::string_view text, int language, ExprValue& value);

// The re-display of a number of a trace or description value: parsed and rendered with the
// rules of the language AUTAN and secondary kind 5, in the target kind (TARGET_ENTIER or
// TARGET_REEL), image format and width. False (out untouched) when the text does not parse
// or the value cannot be shown; the caller then keeps the text as it stands.
bool redisplay_number(std::string_view text, int target_kind, int format_code, int width, std::string& out);

}  // namespace vorne
