#include "support/pint.h"

#include "messages/reporter.h"
#include "support/short_text.h"

#include <algorithm>
#include <cstring>

namespace vorne {

namespace {

constexpr int kBytes = 21;
constexpr int kBits = 168;

// Byte of significance i (0 = least significant, 20 = the signed top byte).
inline int at(int i) { return i < 20 ? i + 1 : 0; }

inline std::uint8_t sig(const pint& a, int i) { return a.b[at(i)]; }
inline void set_sig(pint& a, int i, std::uint8_t v) { a.b[at(i)] = v; }

inline int top(const pint& a) { return static_cast<std::int8_t>(a.b[0]); }

void report_overflow() { msg_report(MessageSeverity::ERROR, "OVERFLOW", std::string_view("")); }

pint raw_add(const pint& a, const pint& b) {
    pint r;
    int carry = 0;
    for (int i = 0; i < kBytes; ++i) {
        carry += sig(a, i) + sig(b, i);
        set_sig(r, i, static_cast<std::uint8_t>(carry & 0xFF));
        carry >>= 8;
    }
    return r;
}

pint raw_sub(const pint& a, const pint& b) {
    pint r;
    int borrow = 0;
    for (int i = 0; i < kBytes; ++i) {
        int d = sig(a, i) - sig(b, i) - borrow;
        borrow = d < 0;
        set_sig(r, i, static_cast<std::uint8_t>(d & 0xFF));
    }
    return r;
}

// The pattern 2^167: the largest magnitude, that of the most negative value.
pint top_bit_pattern() {
    pint m;
    m.b[0] = 0x80;
    return m;
}

// Magnitude of a as an unsigned 168-bit pattern (2^167 for the most negative value).
pint magnitude(const pint& a) { return pint_is_negative(a) ? pint_negate(a) : a; }

bool bit(const pint& a, int n) { return (sig(a, n / 8) >> (n % 8)) & 1; }

void set_bit(pint& a, int n, bool v) {
    std::uint8_t byte = sig(a, n / 8);
    const std::uint8_t mask = static_cast<std::uint8_t>(1u << (n % 8));
    byte = v ? (byte | mask) : (byte & ~mask);
    set_sig(a, n / 8, byte);
}

// Unsigned compare of the 168-bit patterns.
int raw_compare(const pint& a, const pint& b) {
    for (int i = kBytes - 1; i >= 0; --i) {
        if (sig(a, i) != sig(b, i)) return sig(a, i) < sig(b, i) ? -1 : 1;
    }
    return 0;
}

}  // namespace

pint pint_zero() { return pint{}; }

pint pint_one() {
    pint r;
    r.b[1] = 1;
    return r;
}

pint pint_from_int(std::int32_t value) {
    pint r;
    const std::uint8_t fill = value < 0 ? 0xFF : 0x00;
    r.b.fill(fill);
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) set_sig(r, i, static_cast<std::uint8_t>((u >> (8 * i)) & 0xFF));
    return r;
}

bool pint_is_zero(const pint& a) {
    for (auto byte : a.b)
        if (byte) return false;
    return true;
}

bool pint_is_negative(const pint& a) { return top(a) < 0; }

pint pint_negate(const pint& a) {
    pint inverted;
    for (int i = 0; i < kBytes; ++i) inverted.b[i] = static_cast<std::uint8_t>(~a.b[i]);
    return raw_add(inverted, pint_one());
}

// Overflow is reported exactly when the true result leaves the 168-bit range, which the signs
// of the operands and of the sum tell; a test on the top bytes alone would miss some wraps (a
// top byte of 0 against one near the limit).
pint pint_add(const pint& a, const pint& b) {
    const pint r = raw_add(a, b);
    const bool na = pint_is_negative(a);
    if (na == pint_is_negative(b) && pint_is_negative(r) != na) report_overflow();
    return r;
}

pint pint_sub(const pint& a, const pint& b) {
    const pint r = raw_sub(a, b);
    const bool na = pint_is_negative(a);
    if (na != pint_is_negative(b) && pint_is_negative(r) != na) report_overflow();
    return r;
}

pint pint_add_small(const pint& a, int n) {
    pint r;
    long long carry = n;
    for (int i = 0; i < kBytes; ++i) {
        carry += sig(a, i);
        set_sig(r, i, static_cast<std::uint8_t>(carry & 0xFF));
        carry >>= 8;  // arithmetic: a negative n borrows through the bytes
    }
    const bool na = pint_is_negative(a);
    if (n != 0 && (n < 0) == na && pint_is_negative(r) != na) report_overflow();
    return r;
}

pint pint_mul(const pint& a, const pint& b) {
    const bool negative = pint_is_negative(a) != pint_is_negative(b);
    const pint ma = magnitude(a);
    const pint mb = magnitude(b);
    unsigned product[2 * kBytes] = {};
    for (int i = 0; i < kBytes; ++i) {
        unsigned carry = 0;
        for (int j = 0; j < kBytes; ++j) {
            const unsigned t = product[i + j] + static_cast<unsigned>(sig(ma, i)) * sig(mb, j) + carry;
            product[i + j] = t & 0xFF;
            carry = t >> 8;
        }
        product[i + kBytes] += carry;
    }
    bool high = false;
    for (int k = kBytes; k < 2 * kBytes; ++k) high = high || product[k] != 0;
    pint r;
    for (int i = 0; i < kBytes; ++i) set_sig(r, i, static_cast<std::uint8_t>(product[i]));
    // The magnitude may reach 2^167 only when the product is negative (the most negative value).
    const int limit = raw_compare(r, top_bit_pattern());
    if (high || limit > 0 || (limit == 0 && !negative)) report_overflow();
    return negative ? pint_negate(r) : r;
}

// A negative operand is allowed: the two's-complement byte product is the wrapped result, and
// OVERFLOW is reported exactly when the true product leaves the 168-bit range.
pint pint_mul_small(const pint& a, int n) {
    const bool negative = pint_is_negative(a) != (n < 0);
    const pint ma = magnitude(a);
    const unsigned long long mn = n < 0 ? 0ULL - static_cast<unsigned long long>(static_cast<long long>(n))
                                        : static_cast<unsigned long long>(n);
    pint r;
    unsigned long long carry = 0;
    for (int i = 0; i < kBytes; ++i) {
        const unsigned long long t = static_cast<unsigned long long>(sig(ma, i)) * mn + carry;
        set_sig(r, i, static_cast<std::uint8_t>(t & 0xFF));
        carry = t >> 8;
    }
    const int against = raw_compare(r, top_bit_pattern());
    if (carry != 0 || against > 0 || (against == 0 && !negative)) report_overflow();
    return negative ? pint_negate(r) : r;
}

pint div_euclid_pint(const pint& a, int n, int& remainder) {
    remainder = 0;
    if (n <= 0 || n >= 256) {
        msg_report(MessageSeverity::INTERNAL, "ERRINTFCT", std::string_view("gfmath div_euclid_pint"));
        return pint_zero();
    }
    pint q;
    unsigned rest = 0;
    for (int i = kBytes - 1; i >= 0; --i) {
        const unsigned cur = rest * 256 + sig(a, i);
        set_sig(q, i, static_cast<std::uint8_t>(cur / static_cast<unsigned>(n)));
        rest = cur % static_cast<unsigned>(n);
    }
    remainder = static_cast<int>(rest);
    return q;
}

// The quotient is rounded toward minus infinity for every sign combination (the only result
// the expression evaluator uses); the remainder is a - quotient * b, so it takes the sign of b.
void pint_divmod(const pint& a, const pint& b, pint& quotient, pint& remainder) {
    quotient = pint_zero();
    remainder = pint_zero();
    if (pint_is_zero(b)) {
        msg_report(MessageSeverity::ERROR, "DIVBYZERO", std::string_view(""));
        return;
    }
    const pint ma = magnitude(a);
    const pint mb = magnitude(b);
    pint q;
    pint r;
    for (int n = kBits - 1; n >= 0; --n) {
        r = raw_add(r, r);
        set_bit(r, 0, bit(ma, n));
        if (raw_compare(r, mb) >= 0) {
            r = raw_sub(r, mb);
            set_bit(q, n, true);
        }
    }
    const bool na = pint_is_negative(a);
    const bool nb = pint_is_negative(b);
    if (na != nb) {
        if (pint_is_zero(r)) {
            q = pint_negate(q);
        } else {
            r = raw_sub(mb, r);
            q = raw_sub(pint_negate(q), pint_one());
        }
        if (nb) r = pint_negate(r);  // a = q * b + r with 0 >= r > b
    } else {
        if (na) r = pint_negate(r);
        if (na && pint_is_negative(q)) report_overflow();  // -2^167 / -1
    }
    quotient = q;
    remainder = r;
}

int pint_compare(const pint& a, const pint& b) {
    if (top(a) != top(b)) return top(a) < top(b) ? -1 : 1;
    for (int i = 19; i >= 0; --i) {
        if (sig(a, i) != sig(b, i)) return sig(a, i) < sig(b, i) ? -1 : 1;
    }
    return 0;
}

std::int32_t pint_to_int(const pint& a) {
    const pint m = magnitude(a);
    long long value = sig(m, 20);
    for (int i = 19; i >= 0; --i) {
        if (value >= (1LL << 23)) {
            report_overflow();
            return 0;
        }
        value = (value << 8) + sig(m, i);
    }
    return static_cast<std::int32_t>(pint_is_negative(a) ? -value : value);
}

bool pint_fits(const pint& a, int n) {
    if (n < 0) n = 0;
    if (n >= kBits) return true;
    const bool first = bit(a, n);
    for (int k = n + 1; k < kBits; ++k)
        if (bit(a, k) != first) return false;
    return true;
}

pint pint_sign_extend(const pint& a, int n) {
    if (n >= kBits) return a;
    if (n <= 0) return pint_zero();
    pint r = a;
    const bool s = bit(a, n - 1);
    for (int k = n; k < kBits; ++k) set_bit(r, k, s);
    return r;
}

pint pint_truncate(const pint& a, int n) {
    if (n >= kBits) return a;
    if (n <= 0) return pint_zero();
    pint r = a;
    for (int k = n; k < kBits; ++k) set_bit(r, k, false);
    return r;
}

namespace {

// Images are built in a buffer on the stack: 21 bytes of 8 binary digits, a leading "0" and
// a two-character prefix or a one-character suffix at most.
constexpr std::size_t kImageMax = 2 + 1 + kBytes * 8 + 1;

// The binary digits of each half byte, highest first.
const char kNibbleBits[16][4] = {
    {'0', '0', '0', '0'}, {'0', '0', '0', '1'}, {'0', '0', '1', '0'}, {'0', '0', '1', '1'},
    {'0', '1', '0', '0'}, {'0', '1', '0', '1'}, {'0', '1', '1', '0'}, {'0', '1', '1', '1'},
    {'1', '0', '0', '0'}, {'1', '0', '0', '1'}, {'1', '0', '1', '0'}, {'1', '0', '1', '1'},
    {'1', '1', '0', '0'}, {'1', '1', '0', '1'}, {'1', '1', '1', '0'}, {'1', '1', '1', '1'},
};

// The two hex digits of every byte, highest first: one move per byte of an image.
constexpr std::array<char, 512> kHexPairs = [] {
    constexpr char digits[] = "0123456789ABCDEF";
    std::array<char, 512> pairs{};
    for (int byte = 0; byte < 256; ++byte) {
        pairs[2 * byte] = digits[byte >> 4];
        pairs[2 * byte + 1] = digits[byte & 0xF];
    }
    return pairs;
}();

char* put_byte(char* out, std::uint8_t byte, bool hex) {
    if (hex) {
        std::memcpy(out, &kHexPairs[2 * byte], 2);
        return out + 2;
    }
    std::memcpy(out, kNibbleBits[byte >> 4], 4);
    std::memcpy(out + 4, kNibbleBits[byte & 0xF], 4);
    return out + 8;
}

std::string decimal_image(const pint& a) {
    pint m = magnitude(a);
    const bool negative = pint_is_negative(a);
    char digits[64];
    char* const end = digits + sizeof digits;
    char* first = end;
    bool wide = false;
    for (int i = 8; i < kBytes && !wide; ++i) wide = sig(m, i) != 0;
    if (!wide) {
        // Within 64 bits the digits come from machine arithmetic.
        unsigned long long value = 0;
        for (int i = 7; i >= 0; --i) value = value << 8 | sig(m, i);
        do {
            *--first = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
    } else {
        while (!pint_is_zero(m)) {
            int rest = 0;
            m = div_euclid_pint(m, 10, rest);
            *--first = static_cast<char>('0' + rest);
        }
    }
    if (negative) *--first = '-';
    return std::string(first, end);
}

}  // namespace

std::string pint_image(const pint& a, int notation, int bits) {
    bool hex = false;
    const char* prefix = "";
    char suffix = 0;
    switch (notation) {
    case 1: case 3: case 6: return decimal_image(a);
    case 0: hex = true; suffix = 'H'; break;
    case 8: hex = true; prefix = "0x"; break;
    case 2: suffix = 'B'; break;
    case 7: prefix = "0b"; break;
    default:
        msg_report(MessageSeverity::INTERNAL, "TRFSTRINT", std::string_view("gfmath pint_image"));
        return std::string();
    }
    const long magnitude_bits = bits < 0 ? -static_cast<long>(bits) : bits;
    const long w = (magnitude_bits + 7) / 8;
    if (w > kBytes) {
        report_overflow();
        return prefix;
    }
    char image[kImageMax];
    char* out = image;
    for (const char* p = prefix; *p; ++p) *out++ = *p;
    char* const digits = out;
    if (notation == 0) ++out;  // room for a leading "0", dropped below when not needed
    char* const first_digit = out;
    if (w == 0 || w == kBytes) {
        const std::uint8_t first = a.b[0];
        out = put_byte(out, first, hex);
        int i = 19;
        if (w == 0 && (first == 0 || first == 0xFF)) {
            while (i >= 0 && sig(a, i) == first) --i;
        }
        for (; i >= 0; --i) out = put_byte(out, sig(a, i), hex);
    } else if (hex) {
        // The top byte is a candidate like the others, so a value beyond 160 bits keeps its
        // high digits instead of losing them.
        int i = 20;
        while (i >= w && (sig(a, i) == 0 || (sig(a, i) == 0xFF && (sig(a, i - 1) & 0x80)))) --i;
        for (; i >= 0; --i) out = put_byte(out, sig(a, i), hex);
    } else {
        for (int i = static_cast<int>(w) - 1; i >= 0; --i) out = put_byte(out, sig(a, i), hex);
    }
    if (suffix) *out++ = suffix;
    if (notation != 0) return std::string(image, out);
    if (*first_digit >= 'A') {
        *digits = '0';
        return std::string(image, out);
    }
    return std::string(first_digit, out);
}

namespace {

// The fewest bytes that hold a value: in two's complement for a negative one, without a sign
// bit for a positive one. The bytes above them all repeat the sign.
int significant_bytes(std::int64_t value) {
    if (value == 0) return 0;
    const int bits = value > 0 ? 64 - __builtin_clzll(static_cast<unsigned long long>(value)) : 64 - __builtin_clrsbll(value);
    return (bits + 7) / 8;
}

}  // namespace

// The layout rules of pint_image, for a value whose bytes beyond the eighth all repeat its sign:
// no byte beyond the eighth is ever shown, since each width taken here is at most 8 bytes.
bool int64_image(std::int64_t value, int notation, int bits, std::string& out) {
    bool hex = true;
    char prefix = 0;  // after a "0"
    char suffix = 0;
    switch (notation) {
    case 0: suffix = 'H'; break;
    case 8: prefix = 'x'; break;
    case 2: hex = false; suffix = 'B'; break;
    case 7: hex = false; prefix = 'b'; break;
    default: return false;
    }
    if (bits < 0 || bits > 64) return false;
    const int w = (bits + 7) / 8;
    const auto u = static_cast<std::uint64_t>(value);
    const std::uint8_t fill = value < 0 ? 0xFF : 0x00;
    const auto byte = [u](int i) { return static_cast<std::uint8_t>(u >> (8 * i)); };

    char image[kImageMax];
    char* end = image;
    if (prefix) {
        end[0] = '0';
        end[1] = prefix;
        end += 2;
    }
    char* const digits = end;
    if (notation == 0) ++end;  // room for a leading "0", as in pint_image
    char* const first_digit = end;
    int i = 7;
    if (w == 0) {
        end = put_byte(end, fill, hex);
        while (i >= 0 && byte(i) == fill) --i;
    } else if (hex) {
        // Beyond the width, the bytes that only repeat the sign are left out, and so is a 0xFF
        // byte above a byte with its high bit set; the first are skipped at once.
        i = std::max(significant_bytes(value), w) - 1;
        while (i >= w && (byte(i) == 0 || (byte(i) == 0xFF && (byte(i - 1) & 0x80)))) --i;
    } else {
        i = w - 1;
    }
    for (; i >= 0; --i) end = put_byte(end, byte(i), hex);
    if (suffix) *end++ = suffix;
    if (notation == 0 && *first_digit >= 'A') *digits = '0';
    const char* const start = notation == 0 && *first_digit < 'A' ? first_digit : image;
    assign_text(out, std::string_view(start, static_cast<std::size_t>(end - start)));
    return true;
}

}  // namespace vorne
