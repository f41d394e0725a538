// The expression analyser of every tested language. The input is five bytes — language,
// target kind, image format, width (signed), secondary kind — then the expression text. A
// text that parses is rendered; the text is also parsed as an array bound and re-displayed
// as a trace number.
#include "fuzz_common.h"

#include "expression/parser.h"
#include "expression/values.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorne;
    if (size < 5) return 0;
    const int language = data[0] % 8;
    const int target_kind = data[1] % 12;
    const int format_code = data[2] % 9;
    const int width = static_cast<signed char>(data[3]);
    const int secondary_kind = data[4] % 8;
    // Values and descriptions hold at most 8191 characters (the readers cut them there).
    std::string_view text(reinterpret_cast<const char*>(data) + 5, size - 5);
    if (text.size() > 8191) text = text.substr(0, 8191);

    fuzz::run_guarded([&] {
        ExprValue value;
        if (parse_expression(text, language, secondary_kind, target_kind, width, value)) {
            bool ok = true;
            render_value(value, language, target_kind, format_code, width, &ok);
            render_value(value, language, target_kind, format_code, width, &ok, secondary_kind);
            operand_image(value, language, target_kind);
        }
        ExprValue bound;
        parse_bound(text, language, bound);
        std::string shown;
        redisplay_number(text, target_kind == TARGET_REEL ? TARGET_REEL : TARGET_ENTIER, format_code, width, shown);
    });
    return 0;
}
