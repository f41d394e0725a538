// Fast paths of the quote-aware splits for the fields of description and trace lines.
// Most fields hold no quote and no bracket; for them the top-level split is a plain search,
// done here on views without copying. A field with a quote or a bracket before the point of
// the split is left to the full splitters of the text library, which these paths match
// byte for byte on every field they accept.
#pragma once

#include <string_view>

#include "support/text.h"

namespace vorne {

// split_top_level on text: blanks trimmed, then cut at the first separator. False (views
// untouched) when a quote, percent sign or bracket comes before the first separator.
bool plain_split(std::string_view text, std::string_view separators, std::string_view& before,
                 std::string_view& after);

// find_top_level of one stop character: its position, or -1 when absent. False when a
// quote, percent sign or bracket comes before it.
bool plain_find(std::string_view text, char stop, long& position);

// text.find(pattern, pos) for the short fields of a line, where a plain loop is cheaper
// than the library search.
inline std::size_t find_in_field(std::string_view text, std::string_view pattern, std::size_t pos = 0) {
    const std::size_t n = pattern.size();
    if (n == 0) return pos <= text.size() ? pos : std::string_view::npos;
    if (text.size() < n) return std::string_view::npos;
    for (std::size_t i = pos; i + n <= text.size(); ++i) {
        if (text[i] != pattern[0]) continue;
        std::size_t k = 1;
        while (k < n && text[i + k] == pattern[k]) ++k;
        if (k == n) return i;
    }
    return std::string_view::npos;
}

// The text without its leading and trailing blanks.
inline std::string_view trimmed_view(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && is_blank(text[begin])) ++begin;
    while (end > begin && is_blank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace vorne
