// Fast paths of the quote-aware splits for the fields of description and trace lines.
// Most fields hold no quote and no bracket; for them the top-level split is a plain search,
// done here on views without copying. A field with a quote or a bracket before the point of
// the split is left to the full splitters of the text library, which these paths match
// byte for byte on every field they accept. Inline, so that the constant separators of the
// callers fold into the scan.
#pragma once

#include <array>
#include <string_view>

#include "support/text.h"

namespace vorne {

namespace plain_fields_detail {

// Character classes: the characters that open or close a level in the splitters of the
// text library (a percent sign opens an Ada string), and the two blanks.
constexpr unsigned char kSpecial = 1;
constexpr unsigned char kSpace = 2;
constexpr unsigned char kTab = 4;

constexpr std::array<unsigned char, 256> class_table() {
    std::array<unsigned char, 256> table{};
    for (char c : {'"', '\'', '%', '(', ')', '[', ']', '{', '}'}) table[static_cast<unsigned char>(c)] = kSpecial;
    table[' '] = kSpace;
    table['\t'] = kTab;
    return table;
}
inline constexpr std::array<unsigned char, 256> kClass = class_table();

inline unsigned char class_of(char c) { return kClass[static_cast<unsigned char>(c)]; }

// Index of the first separator in t, npos when there is none; false at a special character
// before it. The separators are blanks (given by their classes) or any other characters.
inline bool first_separator(std::string_view t, std::string_view separators, std::size_t& position) {
    unsigned char blank_classes = 0;
    bool others = false;
    for (char s : separators) {
        if (s == ' ') blank_classes |= kSpace;
        else if (s == '\t') blank_classes |= kTab;
        else others = true;
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const unsigned char k = class_of(c);
        bool separator = (k & blank_classes) != 0;
        if (others && !separator) {
            for (char s : separators) separator = separator || s == c;
        }
        if (separator) {
            position = i;
            return true;
        }
        if (k & kSpecial) return false;
    }
    position = std::string_view::npos;
    return true;
}

}  // namespace plain_fields_detail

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

// split_top_level on text: blanks trimmed, then cut at the first separator. False (views
// untouched) when a quote, percent sign or bracket comes before the first separator.
inline bool plain_split(std::string_view text, std::string_view separators, std::string_view& before,
                        std::string_view& after) {
    const std::string_view t = trimmed_view(text);
    std::size_t i = 0;
    if (!plain_fields_detail::first_separator(t, separators, i)) return false;
    if (i == std::string_view::npos) {
        before = t;
        after = std::string_view();
    } else {
        before = t.substr(0, i);
        after = t.substr(i + 1);
    }
    return true;
}

// find_top_level of one stop character: its position, or -1 when absent. False when a
// quote, percent sign or bracket comes before it.
inline bool plain_find(std::string_view text, char stop, long& position) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == stop) {
            position = static_cast<long>(i);
            return true;
        }
        if (plain_fields_detail::class_of(c) & plain_fields_detail::kSpecial) return false;
    }
    position = -1;
    return true;
}

}  // namespace vorne
