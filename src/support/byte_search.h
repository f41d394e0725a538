// Searches of a byte or of a few bytes in the lines of the description and the traces, several
// bytes to a step. The bytes looked for mostly lie within a few words of the start, where a
// call of the library's memchr pays more for its setup than the search costs; each fast search
// has a general one beside it, the plain search it must agree with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace vorne {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the first byte of a word is its lowest");

// find_byte and find_byte_general give the same position for every range and byte, and
// find_byte reads no byte outside [begin, end): ByteSearch.FindByteAgreesWithTheGeneralOne
// proves it.

// The first c in [from, end), or end.
inline const char* find_byte_general(const char* from, const char* end, char c) {
    if (from == end) return end;
    const void* found = std::memchr(from, c, static_cast<std::size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
}

// The same, eight bytes at a time, for a c expected within a few words; begin (the start of
// the line, at most from) lets the last word end at end rather than run past it.
[[gnu::always_inline]] inline const char* find_byte(const char* begin, const char* from, const char* end, char c) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    const std::uint64_t pattern = 0x0101010101010101ULL * static_cast<unsigned char>(c);
    // The high bit of every byte equal to c, and of no other (no carry crosses a byte).
    auto matches = [&](const char* at, std::uint64_t ignored) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        word = (word ^ pattern) | ignored;
        return ~(((word & kLow7) + kLow7) | word | kLow7);
    };
    for (; end - from >= 8; from += 8)
        if (const std::uint64_t m = matches(from, 0)) return from + __builtin_ctzll(m) / 8;
    if (from == end) return end;
    if (end - begin >= 8) {
        // The bytes before from, searched already or not to be searched, are made to differ.
        const std::size_t rest = static_cast<std::size_t>(end - from);
        const std::uint64_t m = matches(end - 8, ~0ULL >> (8 * rest));
        return m ? end - 8 + __builtin_ctzll(m) / 8 : end;
    }
    while (from < end && *from != c) ++from;
    return from;
}

// find_three_bytes and find_three_bytes_general give the same position for every range and
// keyword, reading no byte outside [p, end): ByteSearch.FindThreeBytesAgreesWithTheGeneralOne
// proves it.

// The first place in [p, end) where the three bytes a, b, c follow each other, or null.
[[gnu::always_inline]] inline const char* find_three_bytes_general(const char* p, const char* end, char a, char b,
                                                                   char c) {
    for (; end - p >= 3; ++p)
        if (p[0] == a && p[1] == b && p[2] == c) return p;
    return nullptr;
}

// The same for a keyword expected within a few words: eight positions are tried at once while
// the ten bytes they span lie in the range.
[[gnu::always_inline]] inline const char* find_three_bytes(const char* p, const char* end, char a, char b, char c) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    for (; end - p >= 10; p += 8) {
        std::uint64_t first, second, third;
        std::memcpy(&first, p, sizeof first);
        std::memcpy(&second, p + 1, sizeof second);
        std::memcpy(&third, p + 2, sizeof third);
        // A zero byte where the keyword starts; the lowest zero byte found this way is exact.
        const std::uint64_t x = (first ^ (kOnes * static_cast<unsigned char>(a))) |
                                (second ^ (kOnes * static_cast<unsigned char>(b))) |
                                (third ^ (kOnes * static_cast<unsigned char>(c)));
        const std::uint64_t zeros = (x - kOnes) & ~x & (kOnes * 0x80);
        if (zeros) return p + __builtin_ctzll(zeros) / 8;
    }
    return find_three_bytes_general(p, end, a, b, c);
}

// find_line_end and find_line_end_general give the same line end for every range, and
// line_end_bits marks the line ends a byte-by-byte look sees:
// ByteSearch.LineEndsAgreeWithTheGeneralSearch proves it.

// The first line end in [begin, end), or nullptr.
inline const char* find_line_end_general(const char* begin, const char* end) {
    if (begin == end) return nullptr;
    return static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
}

// Lines are short: sixteen bytes compared at once find the end of most of them in a step or
// two, where memchr pays a setup of its own on every call; and without a call the common read
// of a line needs no registers saved.
constexpr std::size_t kLineEndStep = 16;

// The line ends among the kLineEndStep bytes at p, one bit each, the first byte's the lowest.
[[gnu::always_inline]] inline unsigned line_end_bits(const char* p) {
#ifdef __SSE2__
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))));
#else
    unsigned bits = 0;
    for (std::size_t i = 0; i < kLineEndStep; ++i) bits |= static_cast<unsigned>(p[i] == '\n') << i;
    return bits;
#endif
}

// The first line end in [begin, end) found in whole steps, or nullptr, also when it is in the
// bytes after the last whole step.
inline const char* find_line_end_in_steps(const char* begin, const char* end) {
#ifdef __SSE2__
    for (; end - begin >= static_cast<std::ptrdiff_t>(kLineEndStep); begin += kLineEndStep)
        if (const unsigned found = line_end_bits(begin)) return begin + __builtin_ctz(found);
    return nullptr;
#else
    return find_line_end_general(begin, end);
#endif
}

// The first line end in [begin, end), or nullptr: the steps, then the rest they left.
inline const char* find_line_end(const char* begin, const char* end) {
    if (const char* found = find_line_end_in_steps(begin, end)) return found;
#ifdef __SSE2__
    begin += static_cast<std::size_t>(end - begin) / kLineEndStep * kLineEndStep;
    return find_line_end_general(begin, end);
#else
    return nullptr;
#endif
}

}  // namespace vorne
