// Cutting a long text into a piece that fits a width and the rest, preferably at a break
// character that stands outside quoted literals. Used by every wrapped report column.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vorne {

struct WrapSplit {
    std::string piece;
    std::string rest;
};

// The break sets of a wrapping as a table of every byte, so that a cut looks each character
// up once: callers that cut often build theirs once, as a constant.
// break_before: the piece ends before such a character (it starts the rest);
// break_after: the piece ends with it. A character of both sets is cut before.
class WrapBreaks {
public:
    enum Kind : unsigned char { PLAIN = 0, AFTER = 1, BEFORE = 2, QUOTING = 4 };

    constexpr WrapBreaks(std::string_view break_before, std::string_view break_after) : kinds_{} {
        for (char c : break_after) kinds_[static_cast<unsigned char>(c)] |= AFTER;
        for (char c : break_before) kinds_[static_cast<unsigned char>(c)] |= BEFORE;
        // The characters that open, end or escape within a literal.
        for (char c : {'"', '\'', '\\'}) kinds_[static_cast<unsigned char>(c)] |= QUOTING;
    }

    unsigned char kind(char c) const { return kinds_[static_cast<unsigned char>(c)]; }

private:
    std::array<unsigned char, 256> kinds_;
};

// language: tested-language index (0 ADA, 3 C, 6 C++ change how quotes are read).
// A width below 1 is taken as 1, so that repeated splitting always makes progress.
WrapSplit wrap_split(std::string_view text, std::string_view break_before,
                     std::string_view break_after, int width, int language);
// The length of the piece wrap_split would cut (the rest is what follows it): for callers
// that keep working on views of the text.
std::size_t wrap_cut(std::string_view text, std::string_view break_before,
                     std::string_view break_after, int width, int language);
std::size_t wrap_cut(std::string_view text, const WrapBreaks& breaks, int width, int language);

}  // namespace vorne
