// Text operations on 8-bit strings: cutting, quote-aware splitting by tested language (the
// language index of support/languages.h), trimming, number conversions.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "support/limits.h"

namespace vorne {

inline bool is_blank(char c) { return c == ' ' || c == '\t'; }  // space or tab
bool is_identifier_char(char c);

// Position of the first non-blank character and length up to the last non-blank one
// (an all-blank text gives its size and 0).
inline void blank_bounds(std::string_view text, std::size_t& first, std::size_t& length) {
    std::size_t begin = 0;
    while (begin < text.size() && is_blank(text[begin])) ++begin;
    std::size_t end = text.size();
    while (end > begin && is_blank(text[end - 1])) --end;
    first = begin;
    length = end - begin;
}
std::string trim_text(std::string_view text);
// Start 0 is read as 1; a start past the end gives an empty text.
std::string sub_text(std::string_view text, std::size_t start_1based, std::size_t length);
std::string pad_to(std::string_view text, std::size_t width, char fill);
// 0-based position of the first occurrence, -1 when absent or when the text is empty.
long find_text(std::string_view text, std::string_view pattern);
// before/after at the first occurrence of the separator; absent: before empty, after = text, 0.
int split_at(std::string_view text, std::string_view separator, std::string& before, std::string& after);
// Split at the first separator character outside literals and brackets (ERRPARENT when unbalanced).
// For both splitters the text may lie inside before or after.
int split_top_level(std::string_view text, std::string_view separators, std::string& before,
                    std::string& after, int language);
// Position of the first stop character outside literals and brackets, or -1. Any character may
// be a stop (the closers ")", ",", ";", "]", "}" and also, for names, the blank).
long find_top_level(std::string_view text, std::string_view stops, int language);
std::string compact_blanks(std::string_view text, int language);
void to_upper(std::string& text);
int is_separator_char(char c);
// Decimal, or hexadecimal with a final "H"/"h"; saturates at LLONG_MAX on long digit runs.
// TRFSTRINT (internal, ends the run) when the text does not begin with a digit.
long long text_to_int(std::string_view text);
double text_to_real(std::string_view text, int& decimals);
// Base index 0: hexadecimal with "H", 2: binary with "B", otherwise decimal. A negative value
// gives its two's complement digits in whole groups of 8 ("0FFFFFFFFH" for -1).
std::string int_to_text(long long value, int base_index);
std::string real_to_text(double value, int decimals);
std::string u64_to_text(std::uint64_t value);
// The n-th value of a bracketed list; ELEMLISTE when too short.
int list_value(std::string_view text, int n, std::string& out, int language);
// Keeps at most kTextMax characters (the fixed-field limit).
std::string cut_text(std::string_view text);

// Bounded assembly of texts: the result never exceeds kConcatMax characters, the excess is
// dropped silently. An argument may designate (part of) out itself.
constexpr std::size_t kConcatMax = 24576;
void bounded_append(std::string& out, std::string_view text);
bool points_into(std::string_view text, const std::string& buffer);

template <typename... Texts>
std::string& xstrcat(std::string& out, const Texts&... texts) {
    if ((points_into(std::string_view(texts), out) || ...)) {
        std::string joined(out);
        (bounded_append(joined, std::string_view(texts)), ...);
        out.swap(joined);
    } else {
        (bounded_append(out, std::string_view(texts)), ...);
    }
    return out;
}

template <typename... Texts>
std::string& xstrcpy(std::string& out, const Texts&... texts) {
    if ((points_into(std::string_view(texts), out) || ...)) {
        std::string joined;
        (bounded_append(joined, std::string_view(texts)), ...);
        out.swap(joined);
    } else {
        out.clear();
        (bounded_append(out, std::string_view(texts)), ...);
    }
    return out;
}

}  // namespace vorne
