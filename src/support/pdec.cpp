/*
 * Decimal floating-point arithmetic built on the pint big integers. A value is its sign times
 * mantissa times 10^(exponent - 1), the mantissa being fixed-point: b[0] holds the integer digit
 * and the other twenty bytes a binary fraction, so 12 is about 1.2 with exponent 2. Integers enter
 * through pdec_from_pint and leave through pdec_to_pint, while the image functions give text. The
 * four operations normalize their non-zero operands before calculating, since their loops and
 * exponent formulas count on a mantissa from 1 to below 10. Nothing is kept between calls.
 */
#include "support/pint.h"

#include "messages/reporter.h"
#include "support/limits.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace vorne {

namespace {

constexpr int kBytes = 21;
constexpr int kMaxExponent = 48;  // beyond 10^48 an integer part no longer fits the mantissa

// Byte of significance i (0 = least significant, 20 = the top byte, the integer part).
inline int at(int i) { return i < 20 ? i + 1 : 0; }

pint times10(const pint& m) { return pint_mul_small(m, 10); }

pint div10(const pint& m, int& rest) { return div_euclid_pint(m, 10, rest); }

pint div10(const pint& m) {
    int rest = 0;
    return div_euclid_pint(m, 10, rest);
}

// Sets the top byte, so the result is the digit as a mantissa (5 means 5.0), not the small integer
// 5.
pint digit_unit(int digit) {
    pint u;
    u.b[0] = static_cast<std::uint8_t>(digit);
    return u;
}

// Exponents stay far from the int range whatever a long product of constants asks.
constexpr long long kExponentLimit = 999999999;

int clamp_exponent(long long e) {
    if (e > kExponentLimit) return static_cast<int>(kExponentLimit);
    if (e < -kExponentLimit) return static_cast<int>(-kExponentLimit);
    return static_cast<int>(e);
}

// Flips the flag without looking at the value; pdec_sub returns before calling it on a zero, so no
// zero gets a minus sign here.
pdec negated(const pdec& x) {
    pdec r = x;
    r.negative = x.negative ? 0 : 1;
    return r;
}

}  // namespace

pdec pdec_zero() { return pdec{}; }

bool pdec_is_zero(const pdec& x) { return pint_is_zero(x.mantissa); }

// Brings the mantissa to 1 up to below 10 and moves any sign of the mantissa into the flag. Zero
// is replaced first: its top byte would stay 0 and the last loop would never end.
pdec pdec_normalize(const pdec& x) {
    pdec r = x;
    if (pint_is_zero(r.mantissa)) return pdec_zero();
    if (pint_is_negative(r.mantissa)) {
        r.mantissa = pint_negate(r.mantissa);
        r.negative = r.negative ? 0 : 1;
    }
    while (r.mantissa.b[0] > 9) {
        r.mantissa = div10(r.mantissa);
        ++r.exponent;
    }
    while (r.mantissa.b[0] == 0) {
        r.mantissa = times10(r.mantissa);
        --r.exponent;
    }
    return r;
}

// Takes the digits from the last to the first, each pushing the earlier ones one place into the
// fraction: 12 gives 2.0, then 1.2 with exponent 2.
pdec pdec_from_pint(const pint& a) {
    pdec r;
    r.negative = pint_is_negative(a) ? 1 : 0;
    pint m = r.negative ? pint_negate(a) : a;
    while (!pint_is_zero(m)) {
        int dropped = 0;
        r.mantissa = div10(r.mantissa, dropped);
        // Rounds the lowest bit instead of cutting it, so the error does not always lean downwards
        // over many digits.
        if (dropped >= 5) r.mantissa = pint_add_small(r.mantissa, 1);
        int digit = 0;
        m = div10(m, digit);
        r.mantissa.b[0] = static_cast<std::uint8_t>(digit);
        ++r.exponent;
    }
    return pdec_normalize(r);
}

pdec pdec_add(const pdec& a, const pdec& b) {
    if (pdec_is_zero(a)) return pdec_normalize(b);
    if (pdec_is_zero(b)) return pdec_normalize(a);
    pdec x = pdec_normalize(a);
    pdec y = pdec_normalize(b);
    pdec& smaller = x.exponent < y.exponent ? x : y;
    const int target = x.exponent < y.exponent ? y.exponent : x.exponent;
    // Stopping at a zero mantissa keeps a huge gap between exponents from costing one division per
    // power of ten.
    while (smaller.exponent < target && !pint_is_zero(smaller.mantissa)) {
        smaller.mantissa = div10(smaller.mantissa);
        ++smaller.exponent;
    }
    smaller.exponent = target;
    pdec r;
    r.exponent = target;
    if (x.negative == y.negative) {
        r.negative = x.negative;
        r.mantissa = pint_add(x.mantissa, y.mantissa);
    } else {
        // The difference may come out negative, and pdec_normalize turns that into the flag: 12 -
        // 15 gives 1.2 - 1.5 = -0.3, then 3.0 with the minus flag and exponent 1.
        const pdec& positive = x.negative ? y : x;
        const pdec& negative = x.negative ? x : y;
        r.negative = 0;
        r.mantissa = pint_sub(positive.mantissa, negative.mantissa);
    }
    return pdec_normalize(r);
}

pdec pdec_sub(const pdec& a, const pdec& b) {
    if (pdec_is_zero(b)) return a;
    return pdec_add(a, negated(b));
}

pdec pdec_mul(const pdec& x, const pdec& y) {
    if (pdec_is_zero(x) || pdec_is_zero(y)) return pdec_zero();
    const pdec a = pdec_normalize(x);
    const pdec b = pdec_normalize(y);
    unsigned product[2 * kBytes] = {};
    for (int i = 0; i < kBytes; ++i) {
        unsigned carry = 0;
        for (int j = 0; j < kBytes; ++j) {
            const unsigned t = product[i + j] + static_cast<unsigned>(a.mantissa.b[at(i)]) * b.mantissa.b[at(j)] + carry;
            product[i + j] = t & 0xFF;
            carry = t >> 8;
        }
        product[i + kBytes] = carry;
    }
    pdec r;
    // Both factors carry 160 fraction bits, so dropping the low 20 bytes restores the scale. The
    // product is below 100 and fits the top byte; the exponent loses 1 because each factor's
    // counts one too many.
    for (int i = 0; i < kBytes; ++i) r.mantissa.b[at(i)] = static_cast<std::uint8_t>(product[i + 20]);
    r.exponent = clamp_exponent(static_cast<long long>(a.exponent) + b.exponent - 1);
    r.negative = a.negative != b.negative ? 1 : 0;
    return pdec_normalize(r);
}

// Division by zero reports DIVBYZERO and gives zero.
pdec pdec_div(const pdec& x, const pdec& y) {
    if (pdec_is_zero(y)) {
        msg_report(MessageSeverity::ERROR, "DIVBYZERO", std::string_view(""));
        return pdec_zero();
    }
    if (pdec_is_zero(x)) return pdec_zero();
    const pdec a = pdec_normalize(x);  // a mantissa below 1 would make the first loop endless
    const pdec b = pdec_normalize(y);
    // Long division by repeated subtraction: q collects the quotient's decimal digits as a plain
    // integer, and s records whether the first one, before any shift, is non-zero.
    pint q;
    pint r = a.mantissa;
    int s = 0;
    while (pint_compare(r, b.mantissa) >= 0) {
        r = pint_sub(r, b.mantissa);
        q = pint_add_small(q, 1);
        s = 1;
    }
    // Digits are added until q reaches the top byte, about 49 of them, which fills the mantissa's
    // precision.
    while (q.b[0] == 0) {
        r = times10(r);
        q = times10(q);
        while (pint_compare(r, b.mantissa) >= 0) {
            r = pint_sub(r, b.mantissa);
            q = pint_add_small(q, 1);
        }
    }
    pdec result = pdec_from_pint(q);
    // The exponent from pdec_from_pint only counts the digits of q, so it is replaced. For 15 / 4,
    // 1.5 is below 4, s is 0 and the digits 375... get exponent 2 + 0 - 1 = 1, that is 3.75.
    result.exponent = clamp_exponent(static_cast<long long>(a.exponent) + s - b.exponent);
    result.negative = a.negative != b.negative ? 1 : 0;
    return result;
}

pdec pdec_scale10(const pdec& x, int k) {
    pdec r = x;
    if (!pdec_is_zero(x)) r.exponent = clamp_exponent(static_cast<long long>(x.exponent) + k);
    return r;
}

// The mantissa of a decimal value is a binary fraction, so 12 is held as 11.999...
// (some 48 correct digits). A remainder within 10^-44 of the value from a whole number is
// taken as that number; otherwise 12.0 would be cut to 11.
bool pdec_to_pint(const pdec& value, pint& result) {
    result = pint_zero();
    const pdec x = pdec_normalize(value);
    if (x.exponent > kMaxExponent) return false;
    pdec rest = x;
    const int start_exponent = x.exponent;
    // Moves the integer digits one by one from the top byte into result; what stays in rest is the
    // fraction times ten, hence the comparison with 10 below.
    while (rest.exponent > 0) {
        result = pint_add_small(pint_mul_small(result, 10), rest.mantissa.b[0]);
        rest.mantissa.b[0] = 0;
        rest.mantissa = times10(rest.mantissa);
        --rest.exponent;
    }
    bool fraction_zero = false;
    if (start_exponent > 0 && !pint_is_zero(x.mantissa)) {
        pint tolerance;
        // With this many integer digits the tolerance is half a unit, so the value goes to the
        // nearest whole number.
        if (start_exponent > 44) {
            tolerance = digit_unit(5);
        } else {
            tolerance = x.mantissa;
            for (int k = start_exponent; k < 44; ++k) tolerance = div10(tolerance);
        }
        const pint whole = digit_unit(10);
        if (pint_compare(rest.mantissa, pint_sub(whole, tolerance)) >= 0) {
            result = pint_add_small(result, 1);
            fraction_zero = true;
        } else if (pint_compare(rest.mantissa, tolerance) <= 0) {
            fraction_zero = true;
        }
    }
    // Also covers values below 1, which skip the tolerance test: only a remainder under about
    // 10^-48 counts as nothing.
    if (!fraction_zero) {
        const pdec fraction = pdec_normalize(rest);
        fraction_zero = pdec_is_zero(fraction) || fraction.exponent <= -kMaxExponent;
    }
    if (x.negative) {
        // Rounds towards minus infinity: -2.5 gives -3, while 2.5 gives 2.
        if (!fraction_zero) result = pint_add_small(result, 1);
        result = pint_negate(result);
    }
    return true;
}

// Writes 0.ddd with an exponent left out when it is 0; a digit count outside 1 to 19 means 19.
std::string pdec_image(const pdec& value, int digits) {
    if (digits <= 0 || digits >= 20) digits = 19;
    if (pdec_is_zero(value)) return "0.0";
    const pdec x = pdec_normalize(value);
    std::string out = x.negative ? "-0." : "0.";
    const std::size_t point = out.size();
    pint m = x.mantissa;
    int exponent = x.exponent;
    int written = 0;
    while (!pint_is_zero(m) && written < digits) {
        out += static_cast<char>('0' + m.b[0]);
        m.b[0] = 0;
        m = times10(m);
        ++written;
    }
    // Hides the tail left by the binary fraction when digits were cut off: 12, held as 1.1999...,
    // loses its nines and its last kept digit goes up, giving 0.12E2. If only nines were written,
    // they become a 1 with the exponent raised.
    if (written == digits && !pint_is_zero(m) && written >= 2) {
        const char last = out.back();
        const char before = out[out.size() - 2];
        if (last >= '7' && before == '9') {
            out.pop_back();
            while (out.size() > point && out.back() == '9') out.pop_back();
            if (out.size() == point) {
                out += '1';
                ++exponent;
            } else {
                ++out.back();
            }
        } else if (last <= '3' && before == '0') {
            out.pop_back();
            while (out.size() > point + 1 && out.back() == '0') out.pop_back();
        }
    }
    if (exponent != 0) out += "E" + std::to_string(static_cast<long>(exponent));
    return out;
}

// The value passes through single precision, as the fixed form always did: about seven
// significant digits. Conversions are done without the C locale's decimal separator.
std::string pdec_fixed_image(const pdec& x, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > static_cast<int>(kTextMax)) decimals = static_cast<int>(kTextMax);  // longer fits no text
    const std::string text = pdec_image(x, 19);
    float value = 0.0f;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves value unchanged when out of range, so the exponent decides between
    // infinity and zero.
    if (parsed.ec == std::errc::result_out_of_range) {
        value = x.exponent > 0 ? HUGE_VALF : 0.0f;
        if (x.negative) value = -value;
    }
    // The 64 extra bytes hold the sign, the point and the 39 integer digits of the largest float.
    std::vector<char> buffer(static_cast<std::size_t>(decimals) + 64);
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, decimals);
    return std::string(buffer.data(), written.ptr);
}

}  // namespace vorne
