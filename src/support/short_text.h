// Copying the short texts that make up most values into strings that already exist.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vorne {

// out = text. The library's assign is an out-of-line call of some eighty instructions, most of
// the cost of a value of a few characters. Strings kept from one value to the next mostly hold
// a text as long as the new one or longer: it is written over in line, and a short text that
// is longer is completed character by character within the string's own buffer. A text that
// lies in out itself, or a long one that does not fit, takes the library's way.
inline void assign_text(std::string& out, std::string_view text) {
    constexpr std::size_t kInline = 15;  // fits the buffer of every string
    const std::size_t n = text.size();
    const std::size_t have = out.size();
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    const auto begin = reinterpret_cast<std::uintptr_t>(out.data());
    if ((at >= begin && at <= begin + out.capacity()) || (n > have && n > kInline)) {
        out.assign(text.data(), n);
    } else if (n <= have) {
        if (n != 0) std::memcpy(&out[0], text.data(), n);
        out.erase(n);
    } else {
        if (have != 0) std::memcpy(&out[0], text.data(), have);
        for (std::size_t i = have; i < n; ++i) out.push_back(text[i]);
    }
}

// a == b, in line for short texts, where a call of memcmp costs more than the comparison.
inline bool same_text(std::string_view a, std::string_view b) {
    constexpr std::size_t kInline = 16;
    if (a.size() != b.size()) return false;
    if (a.size() > kInline) return a == b;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

}  // namespace vorne
