#include "support/wrap.h"

namespace vorne {

namespace {
constexpr int kAda = 0;
constexpr int kC = 3;
constexpr int kCpp = 6;

bool in_set(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }
}  // namespace

std::size_t wrap_cut(std::string_view text, std::string_view break_before,
                     std::string_view break_after, int width, int language) {
    if (width < 1) width = 1;
    const long length = static_cast<long>(text.size());
    if (length <= width) return text.size();

    long chosen = -1;
    char quote = 0;  // the quote character of the literal being read, 0 outside
    for (long i = 0; i < length; ++i) {
        if (i > width - 1 && chosen > 0) break;
        const char c = text[static_cast<std::size_t>(i)];
        if (quote == 0) {
            if (in_set(break_before, c) || in_set(break_after, c)) {
                if (chosen <= 0 || i <= width - 1) chosen = i;
            } else if (c == '"') {
                quote = c;
            } else if (c == '\'') {
                // An Ada tick is an attribute mark unless it opens a character literal 'x'.
                if (language != kAda || (i + 2 < length && text[static_cast<std::size_t>(i + 2)] == '\''))
                    quote = c;
            }
        } else if (c == quote) {
            quote = 0;
        } else if (c == '\\' && (language == kC || language == kCpp)) {
            ++i;
        }
    }

    if (chosen >= 0) {
        const std::size_t p = static_cast<std::size_t>(chosen);
        const std::size_t end = in_set(break_before, text[p]) ? p : p + 1;
        if (end > 0 && end < text.size() && end <= static_cast<std::size_t>(width)) return end;
    }
    return static_cast<std::size_t>(width);
}

WrapSplit wrap_split(std::string_view text, std::string_view break_before,
                     std::string_view break_after, int width, int language) {
    const std::size_t cut = wrap_cut(text, break_before, break_after, width, language);
    return {std::string(text.substr(0, cut)), std::string(text.substr(cut))};
}

}  // namespace vorne
