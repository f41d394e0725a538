// Copying the short texts that make up most values into strings that already exist.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vorne {

// The first and the last sizeof(Word) of n bytes (n at least sizeof(Word)), loaded as two
// words that meet or overlap in the middle: n bytes moved or compared in two fixed-size steps
// instead of the call a variable length costs, with no byte outside the n read or written.
template <class Word>
[[gnu::always_inline]] inline void copy_ends(char* to, const char* from, std::size_t n) {
    Word head, tail;
    std::memcpy(&head, from, sizeof(Word));
    std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
    std::memcpy(to, &head, sizeof(Word));
    std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}

template <class Word>
[[gnu::always_inline]] inline bool same_ends(const char* p, const char* q, std::size_t n) {
    Word p1, p2, q1, q2;
    std::memcpy(&p1, p, sizeof(Word));
    std::memcpy(&p2, p + n - sizeof(Word), sizeof(Word));
    std::memcpy(&q1, q, sizeof(Word));
    std::memcpy(&q2, q + n - sizeof(Word), sizeof(Word));
    return ((p1 ^ q1) | (p2 ^ q2)) == 0;
}

// The n bytes at from (n at most 16) copied to to, which they do not overlap.
[[gnu::always_inline]] inline void copy_short(char* to, const char* from, std::size_t n) {
    if (n >= 8) {
        copy_ends<std::uint64_t>(to, from, n);
    } else if (n >= 4) {
        copy_ends<std::uint32_t>(to, from, n);
    } else if (n >= 2) {
        copy_ends<std::uint16_t>(to, from, n);
    } else if (n == 1) {
        to[0] = from[0];
    }
}

// out = text. The library's assign is an out-of-line call of some eighty instructions, most of
// the cost of a value of a few characters. Strings kept from one value to the next mostly hold
// a text as long as the new one or longer: it is written over in line, and a short text that
// is longer is completed within the string's own buffer. A text that
// lies in out itself, or a long one that does not fit, takes the library's way.
// ShortText.AssignAgreesWithTheLibrary proves it gives what the library's assign gives.
[[gnu::always_inline]] inline void assign_text(std::string& out, std::string_view text) {
    constexpr std::size_t kInline = 15;  // fits the buffer of every string
    constexpr std::size_t kShort = 16;   // copied without a call
    const std::size_t n = text.size();
    const std::size_t have = out.size();
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    const auto begin = reinterpret_cast<std::uintptr_t>(out.data());
    if ((at >= begin && at <= begin + out.capacity()) || (n > have && n > kInline)) {
        out.assign(text.data(), n);
    } else if (n <= have) {
        if (n <= kShort) {
            copy_short(&out[0], text.data(), n);
        } else {
            std::memcpy(&out[0], text.data(), n);
        }
        out.erase(n);
    } else {
        // Growing a string has no in-line way but push_back: beyond a few characters one
        // append costs less.
        constexpr std::size_t kPushed = 2;
        if (n - have <= kPushed) {
            for (std::size_t i = have; i < n; ++i) out.push_back(text[i]);
        } else {
            out.append(text.data() + have, n - have);
        }
        copy_short(&out[0], text.data(), have);
    }
}

// a == b, in line for short texts, where a call of memcmp costs more than the comparison.
// ShortText.SameTextAgreesWithEquality proves it gives what == gives.
[[gnu::always_inline]] inline bool same_text(std::string_view a, std::string_view b) {
    constexpr std::size_t kInline = 16;
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n > kInline) return a == b;
    const char* const p = a.data();
    const char* const q = b.data();
    if (n >= 8) return same_ends<std::uint64_t>(p, q, n);
    if (n >= 4) return same_ends<std::uint32_t>(p, q, n);
    if (n == 0) return true;
    return p[0] == q[0] && p[n / 2] == q[n / 2] && p[n - 1] == q[n - 1];
}

}  // namespace vorne
