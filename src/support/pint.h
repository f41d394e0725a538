// 168-bit two's-complement integers (pint) and decimal reals built on them (pdec).
// Byte 0 is the most significant byte (signed); bytes 1..20 hold bits 0..159, least first.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vorne {

struct pint {
    std::array<std::uint8_t, 21> b{};
};

pint pint_zero();
pint pint_one();
pint pint_from_int(std::int32_t value);
// Results wrap modulo 2^168; OVERFLOW (error) is reported exactly when the true result
// leaves -2^167 .. 2^167-1. Either operand of pint_mul_small may be negative.
pint pint_add(const pint& a, const pint& b);
pint pint_add_small(const pint& a, int n);
pint pint_sub(const pint& a, const pint& b);
pint pint_mul(const pint& a, const pint& b);
pint pint_mul_small(const pint& a, int n);
pint pint_negate(const pint& a);
// Unsigned division of the 168-bit pattern by n in 1..255 (ERRINTFCT otherwise).
pint div_euclid_pint(const pint& a, int n, int& remainder);
// Quotient rounded toward minus infinity; remainder = a - quotient * b (the sign of b).
// Division by zero: DIVBYZERO and both results zero.
void pint_divmod(const pint& a, const pint& b, pint& quotient, pint& remainder);
int pint_compare(const pint& a, const pint& b);
bool pint_is_zero(const pint& a);
bool pint_is_negative(const pint& a);
std::int32_t pint_to_int(const pint& a);            // OVERFLOW and 0 beyond 31 bits
bool pint_fits(const pint& a, int n);
pint pint_sign_extend(const pint& a, int n);
pint pint_truncate(const pint& a, int n);
// Notation codes: 0 hex "H", 1/3/6 decimal, 2 binary "B", 7 "0b" binary, 8 "0x" hex.
std::string pint_image(const pint& a, int notation, int bits);
// The hex or binary image (notations 0, 2, 7, 8) of a 64-bit value, exactly as pint_image
// shows it widened to a pint, for widths of 0 to 64 bits; false (out untouched) otherwise.
bool int64_image(std::int64_t value, int notation, int bits, std::string& out);

struct pdec {
    int negative = 0;
    pint mantissa;   // fixed point, 160 fractional bits
    int exponent = 0;
};

pdec pdec_zero();
pdec pdec_from_pint(const pint& a);
pdec pdec_normalize(const pdec& x);
pdec pdec_add(const pdec& a, const pdec& b);
pdec pdec_sub(const pdec& a, const pdec& b);
pdec pdec_mul(const pdec& a, const pdec& b);
pdec pdec_div(const pdec& a, const pdec& b);        // DIVBYZERO and zero
pdec pdec_scale10(const pdec& x, int k);
bool pdec_is_zero(const pdec& x);
// Positive values truncated, negative ones rounded toward minus infinity; a value within
// 10^-44 (relative) of a whole number is that number. False (and zero) when exponent > 48.
bool pdec_to_pint(const pdec& x, pint& result);
std::string pdec_image(const pdec& x, int digits);
std::string pdec_fixed_image(const pdec& x, int decimals);

}  // namespace vorne
