// Decimal numbers read from the front of a text: the sequence number that starts every
// description and trace line, the numbers of stubs, calls and element indices, and the values
// the text conversions read. Most numbers have at most eight digits: those are read a word
// at a time.
#pragma once

#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vorne {

inline bool is_digit(char c) { return static_cast<unsigned>(c - '0') < 10; }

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

// A run of decimal digits: its value and the position just past its last digit.
struct DigitRun {
    long long value;
    std::size_t end;
};

namespace digits_detail {

constexpr long long power_of_ten(int n) { return n == 0 ? 1 : 10 * power_of_ten(n - 1); }

// The digits from pos on, counted on top of the value of those before it.
template <int Kept>
[[gnu::always_inline]] inline DigitRun count_on(std::string_view text, std::size_t pos, long long value) {
    static_assert(Kept >= 1 && Kept <= 18, "a counted number fits a long long");
    constexpr long long kStillCounted = power_of_ten(Kept - 1);
    for (; pos < text.size() && is_digit(text[pos]); ++pos)
        if (value < kStillCounted) value = value * 10 + (text[pos] - '0');
    return {value, pos};
}

}  // namespace digits_detail

// The run of decimal digits at pos (value 0 and end pos when there is none, pos past the end
// included). Past the first Kept significant digits the digits are passed over but no longer
// counted: no input overflows, and a longer number keeps its leading digits, which is what a
// report shows of it. Eighteen, the most a 64-bit number always holds, for the sequence
// numbers and index lists; a reader that keeps fewer says why.
// read_digit_run and read_digit_run_general give the same run for every text and Kept:
// DigitRun.FastReadAgreesWithTheGeneralOne proves it.
template <int Kept = 18>
[[gnu::always_inline]] inline DigitRun read_digit_run_general(std::string_view text, std::size_t pos) {
    return digits_detail::count_on<Kept>(text, pos, 0);
}

template <int Kept = 18>
[[gnu::always_inline]] inline DigitRun read_digit_run(std::string_view text, std::size_t pos) {
    if constexpr (Kept >= 8) {  // the first eight digits always count
        if (pos + 8 <= text.size()) {
            std::uint64_t first = 0;
            const int count = eight_digits(text.data() + pos, first);
            pos += static_cast<std::size_t>(count);
            if (count < 8) return {static_cast<long long>(first), pos};
            return digits_detail::count_on<Kept>(text, pos, static_cast<long long>(first));
        }
    }
    return read_digit_run_general<Kept>(text, pos);
}

// The value of the run of digits at pos, read as read_digit_run reads it.
template <int Kept = 18>
[[gnu::always_inline]] inline long long read_digits(std::string_view text, std::size_t pos = 0) {
    return read_digit_run<Kept>(text, pos).value;
}

// The leading digits of a value written as text, in base 10 or 16 (either case). A value too
// large for a long long saturates at LLONG_MAX rather than keeping its leading digits: it stays
// out of the range of every format it is checked against.
inline long long read_saturated_digits(std::string_view digits, int base) {
    const auto digit_value = [base](char c) {
        if (is_digit(c)) return c - '0';
        if (base != 16) return -1;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    long long value = 0;
    for (char c : digits) {
        const int d = digit_value(c);
        if (d < 0) break;
        if (value > (LLONG_MAX - d) / base) return LLONG_MAX;
        value = value * base + d;
    }
    return value;
}

}  // namespace vorne
