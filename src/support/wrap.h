// Cutting a long text into a piece that fits a width and the rest, preferably at a break
// character that stands outside quoted literals. Used by every wrapped report column.
#pragma once

#include <string>
#include <string_view>

namespace vorne {

struct WrapSplit {
    std::string piece;
    std::string rest;
};

// break_before: the piece ends before such a character (it starts the rest);
// break_after: the piece ends with it. A character of both sets is cut before.
// language: tested-language index (0 ADA, 3 C, 6 C++ change how quotes are read).
// A width below 1 is taken as 1, so that repeated splitting always makes progress.
WrapSplit wrap_split(std::string_view text, std::string_view break_before,
                     std::string_view break_after, int width, int language);
// The length of the piece wrap_split would cut (the rest is what follows it): for callers
// that keep working on views of the text.
std::size_t wrap_cut(std::string_view text, std::string_view break_before,
                     std::string_view break_after, int width, int language);

}  // namespace vorne
