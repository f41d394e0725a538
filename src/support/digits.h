// The run of decimal digits that starts a field, read a word at a time: every description
// line begins with its sequence number, and most numbers have at most eight digits.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace vorne {

// The leading digits of the eight bytes at p (0 to 8 of them) and their value.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte of a word is its lowest");
[[gnu::always_inline]] inline int eight_digits(const char* p, std::uint64_t& value) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    word ^= 0x3030303030303030ULL;  // a digit byte becomes its value
    // A byte's high bit marks a byte that is no digit. A carry runs only upward, from a
    // byte already marked, so the lowest mark is exact.
    const std::uint64_t marks = ((word + 0x7676767676767676ULL) | word) & 0x8080808080808080ULL;
    const int count = marks ? __builtin_ctzll(marks) / 8 : 8;
    if (count == 0) {
        value = 0;
        return 0;
    }
    word <<= 8 * (8 - count);  // the digits as the low end of eight, after leading zeros
    word = word * 10 + (word >> 8);
    value = (((word & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
             (((word >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >> 32;
    return count;
}

// The run of decimal digits at pos (0 when there is none, pos past the end included).
// Digits past the eighteenth are read but no longer counted, so that no input overflows.
[[gnu::always_inline]] inline long long read_decimal_run(std::string_view text, std::size_t pos) {
    long long value = 0;
    if (pos + 8 <= text.size()) {
        std::uint64_t first = 0;
        const int count = eight_digits(text.data() + pos, first);
        value = static_cast<long long>(first);
        pos += static_cast<std::size_t>(count);
        if (count < 8) return value;
    }
    for (; pos < text.size() && static_cast<unsigned>(text[pos] - '0') < 10; ++pos) {
        if (value < 100000000000000000LL) value = value * 10 + (text[pos] - '0');
    }
    return value;
}

}  // namespace vorne
