// Fast paths of the quote-aware splits for the fields of description and trace lines.
// Most fields hold no quote; for them the top-level split is a search that only counts
// brackets, done here on views without copying. A field with a quote or a percent sign
// before the point of the split, or with brackets the full splitter would report, is left
// to the full splitters of the text library, which these paths match byte for byte on
// every field they accept. Inline, so that the constant separators of the callers fold
// into the scan.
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
constexpr unsigned char kOpening = 8;   // with kSpecial: a bracket
constexpr unsigned char kClosing = 16;

constexpr std::array<unsigned char, 256> class_table() {
    std::array<unsigned char, 256> table{};
    for (char c : {'"', '\'', '%'}) table[static_cast<unsigned char>(c)] = kSpecial;
    for (char c : {'(', '[', '{'}) table[static_cast<unsigned char>(c)] = kSpecial | kOpening;
    for (char c : {')', ']', '}'}) table[static_cast<unsigned char>(c)] = kSpecial | kClosing;
    table[' '] = kSpace;
    table['\t'] = kTab;
    return table;
}
inline constexpr std::array<unsigned char, 256> kClass = class_table();

inline unsigned char class_of(char c) { return kClass[static_cast<unsigned char>(c)]; }

inline char closer_of(char opening) { return opening == '(' ? ')' : opening == '[' ? ']' : '}'; }

// Deeper nesting is left to the full splitters.
constexpr std::size_t kMaxDepth = 32;

// Index of the first separator in t outside brackets, npos when there is none; false at a
// quote or a percent sign before it, and at nesting deeper than kMaxDepth. strict (the
// split): also false at a closer that closes no open bracket, and when brackets stay open,
// which the full split reports; otherwise such a closer is passed over, as the full search
// does. The separators are blanks (given by their classes) or any other characters.
[[gnu::always_inline]] inline bool first_separator(std::string_view t, std::string_view separators, bool strict, std::size_t& position) {
    unsigned char blank_classes = 0;
    bool others = false;
    for (char s : separators) {
        if (s == ' ') blank_classes |= kSpace;
        else if (s == '\t') blank_classes |= kTab;
        else others = true;
    }
    char closers[kMaxDepth];
    std::size_t depth = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        const unsigned char k = class_of(c);
        if (depth == 0) {
            bool separator = (k & blank_classes) != 0;
            if (others && !separator) {
                for (char s : separators) separator = separator || s == c;
            }
            if (separator) {
                position = i;
                return true;
            }
        }
        if (!(k & kSpecial)) continue;
        if (k & kOpening) {
            if (depth == kMaxDepth) return false;
            closers[depth++] = closer_of(c);
        } else if (k & kClosing) {
            if (depth > 0 && closers[depth - 1] == c) --depth;
            else if (strict) return false;
        } else {
            return false;
        }
    }
    if (strict && depth > 0) return false;
    position = std::string_view::npos;
    return true;
}

}  // namespace plain_fields_detail

// text.find(pattern, pos) for a keyword or separator expected within the next few
// characters (the bounds of a trace line, the end of a format, the first blank of a line):
// a plain loop, forced inline, is cheaper there than the library's memchr.
[[gnu::always_inline]] inline std::size_t find_in_field(std::string_view text, std::string_view pattern, std::size_t pos = 0) {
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

// split_top_level on text: blanks trimmed, then cut at the first separator outside brackets.
// False (views untouched) when a quote or percent sign comes before that separator, or when
// the brackets do not pair up.
[[gnu::always_inline]] inline bool plain_split(std::string_view text, std::string_view separators, std::string_view& before,
                        std::string_view& after) {
    const std::string_view t = trimmed_view(text);
    std::size_t i = 0;
    if (!plain_fields_detail::first_separator(t, separators, true, i)) return false;
    if (i == std::string_view::npos) {
        before = t;
        after = std::string_view();
    } else {
        before = t.substr(0, i);
        after = t.substr(i + 1);
    }
    return true;
}

// find_top_level of one stop character: its position outside brackets, or -1 when absent.
// False when a quote or percent sign comes before it.
[[gnu::always_inline]] inline bool plain_find(std::string_view text, char stop, long& position) {
    std::size_t i = 0;
    if (!plain_fields_detail::first_separator(text, std::string_view(&stop, 1), false, i)) return false;
    position = i == std::string_view::npos ? -1 : static_cast<long>(i);
    return true;
}

}  // namespace vorne
