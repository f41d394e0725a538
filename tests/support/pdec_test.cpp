/*
 * Checks the decimal floating type through its normal form, its text images, its arithmetic and
 * its conversion to pint. Most operands come from real, which builds them from integer digits and
 * a power of ten, and results are mostly compared as text from image. Quotients such as 1/3 and
 * values held slightly off, such as 12, show where the images and conversions have to absorb small
 * errors.
 */
#include "support/pint.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace vorne {
namespace {

using testing::run_captured;

// digits × 10^exponent
pdec real(long long digits, int exponent) {
    // The sign is split off first, because the loop takes every character for a digit. For
    // real(25, -1) p grows from 0 to 2 to 25, and scaling by 10^-1 then gives 2.5.
    pint p;
    const bool negative = digits < 0;
    for (char c : std::to_string(negative ? -digits : digits)) p = pint_add_small(pint_mul_small(p, 10), c - '0');
    if (negative) p = pint_negate(p);
    return pdec_scale10(pdec_from_pint(p), exponent);
}

std::string image(const pdec& x) { return pdec_image(x, 19); }

TEST(PdecRepresentation, FromIntegerAndNormalisation) {
    const pdec twelve = pdec_from_pint(pint_from_int(12));
    EXPECT_EQ(twelve.negative, 0);
    // The exponent counts the digits before the decimal point, as in 0.12E2, while the top
    // mantissa byte holds the leading digit, here 1.
    EXPECT_EQ(twelve.exponent, 2);
    EXPECT_EQ(twelve.mantissa.b[0], 1);
    const pdec zero = pdec_from_pint(pint_zero());
    EXPECT_TRUE(pdec_is_zero(zero));
    EXPECT_EQ(zero.exponent, 0);
    // Scaling leaves the exponent of zero at 0, so zero keeps a single form.
    EXPECT_EQ(pdec_scale10(zero, 5).exponent, 0);

    pdec raw;  // mantissa -123 (as a fraction 123 / 2^160), exponent 0
    raw.mantissa = pint_from_int(-123);
    const pdec n = pdec_normalize(raw);
    // Normalising moves the sign out of the mantissa into the flag and brings the leading digit
    // into 1 to 9.
    EXPECT_EQ(n.negative, 1);
    EXPECT_GE(n.mantissa.b[0], 1);
    EXPECT_LE(n.mantissa.b[0], 9);
    EXPECT_EQ(image(pdec_normalize(pdec{0, pint_from_int(0), 7})), "0.0");
}

TEST(PdecImage, DigitsAndRounding) {
    struct Case {
        pdec value;
        int digits;
        const char* expected;
    };
    const pdec third = pdec_div(real(1, 0), real(3, 0));
    // A run of nines at the cut is carried upward, so 1.999999 at 5 digits becomes 0.2E1, whereas
    // 1234567 at 6 digits just loses its 7. An exponent of 0 is left out of the text, as in 0.5.
    const Case cases[] = {
        {real(12, 0), 19, "0.12E2"},       // held as 11.99..., rounded back
        {real(5, -1), 0, "0.5"},
        {real(-25, -3), 19, "-0.25E-1"},
        {real(259, 0), 19, "0.259E3"},     // held as 259.00...01, zeros dropped
        {real(0, 0), 19, "0.0"},
        {real(1, 0), 19, "0.1E1"},
        {real(12345, 0), 3, "0.123E5"},
        {real(12345, 0), 25, "0.12345E5"},  // out of range: 19 digits
        {third, 19, "0.3333333333333333333"},
        {pdec_mul(third, real(3, 0)), 19, "0.1E1"},   // nineteen 9s rounded up
        {pdec_mul(third, real(-3, 0)), 19, "-0.1E1"},
        {real(1999999, -6), 5, "0.2E1"},
        {real(1234567, 0), 6, "0.123456E7"},  // other digits are cut, not rounded
        {real(1000001, 0), 6, "0.1E7"},
        {real(1, 30), 19, "0.1E31"},
    };
    for (const auto& c : cases) EXPECT_EQ(pdec_image(c.value, c.digits), c.expected);
}

TEST(PdecArithmetic, Operations) {
    EXPECT_EQ(image(pdec_add(real(15, -1), real(1, 0))), "0.25E1");
    // With mixed signs the operand of larger magnitude decides the sign: 0.5 - 2 is -1.5.
    EXPECT_EQ(image(pdec_add(real(5, -1), real(-2, 0))), "-0.15E1");
    EXPECT_EQ(image(pdec_add(real(-5, -1), real(2, 0))), "0.15E1");
    EXPECT_EQ(image(pdec_add(real(-5, -1), real(-2, 0))), "-0.25E1");
    // The added 1 lies 30 places below the leading digit, out of reach of a 19-digit image.
    EXPECT_EQ(image(pdec_add(real(1, 30), real(1, 0))), "0.1E31");
    EXPECT_EQ(image(pdec_add(real(1, 0), real(1, -80))), "0.1E1");
    EXPECT_TRUE(pdec_is_zero(pdec_sub(real(7, 0), real(7, 0))));
    EXPECT_EQ(image(pdec_sub(real(1, 0), real(25, -1))), "-0.15E1");
    EXPECT_EQ(image(pdec_sub(real(3, 0), real(0, 0))), "0.3E1");
    EXPECT_EQ(image(pdec_mul(real(15, -1), real(4, 0))), "0.6E1");
    EXPECT_EQ(image(pdec_mul(real(-25, -1), real(2, -1))), "-0.5");
    EXPECT_EQ(image(pdec_mul(real(12345, 0), real(6789, 0))), "0.83810205E8");
    EXPECT_EQ(image(pdec_div(real(7, 0), real(2, 0))), "0.35E1");
    EXPECT_EQ(image(pdec_div(real(6, 0), real(-3, 0))), "-0.2E1");
    EXPECT_EQ(image(pdec_div(real(1, 0), real(8, 3))), "0.125E-3");
    EXPECT_TRUE(pdec_is_zero(pdec_div(real(0, 0), real(8, 0))));

    // Starting from one shows that the division by zero itself stored the zero.
    pdec result = real(1, 0);
    const auto out = run_captured([&] { result = pdec_div(real(5, 0), real(0, 0)); });
    EXPECT_TRUE(pdec_is_zero(result));
    EXPECT_NE(out.err.find("Korvex-E-DIVBYZERO,"), std::string::npos);
}

TEST(PdecToPint, TruncatesPositiveAndFloorsNegative) {
    struct Case {
        pdec value;
        const char* expected;
    };
    // Fractions go toward minus infinity, so 2.5 gives 2 and -2.5 gives -3. Values held just below
    // an integer, such as 12, must still give that integer.
    const Case cases[] = {
        {real(259, 0), "259"},
        {real(-25, -1), "-3"},
        {real(25, -1), "2"},
        {real(12, 0), "12"},       // 11.99... in the mantissa
        {real(120, -1), "12"},
        {real(-12, 0), "-12"},
        {real(999, 0), "999"},
        {real(5, -1), "0"},
        {real(-5, -1), "-1"},
        {real(1, -60), "0"},
        {real(-1, -60), "0"},      // a fraction of 10^-48 or less counts as zero
        {real(123456789, 5), "12345678900000"},
        {real(1, 47), "100000000000000000000000000000000000000000000000"},
        {pdec_div(real(22, 0), real(7, 0)), "3"},
    };
    for (const auto& c : cases) {
        pint result;
        ASSERT_TRUE(pdec_to_pint(c.value, result));
        EXPECT_EQ(pint_image(result, 1, 0), c.expected);
    }
    // 10^47 above is the largest power of ten accepted. A refused value overwrites the result with
    // zero, which the starting one makes visible.
    pint result = pint_one();
    EXPECT_FALSE(pdec_to_pint(real(1, 48), result));  // exponent 49
    EXPECT_TRUE(pint_is_zero(result));
}

TEST(PdecFixedImage, PassesThroughSinglePrecision) {
    EXPECT_EQ(pdec_fixed_image(real(25, -1), 3), "2.500");
    // The nearest single-precision value to 0.1 is about 0.10000000149, which shows at ten places.
    // Near 123456789 such values lie 8 apart, hence 123456792 below.
    EXPECT_EQ(pdec_fixed_image(real(1, -1), 10), "0.1000000015");
    // -1.25 is held exactly in single precision, and the tie goes to the even digit 2.
    EXPECT_EQ(pdec_fixed_image(real(-125, -2), 1), "-1.2");
    EXPECT_EQ(pdec_fixed_image(real(12, 0), 0), "12");
    EXPECT_EQ(pdec_fixed_image(real(0, 0), 2), "0.00");
    EXPECT_EQ(pdec_fixed_image(real(123456789, 0), 1), "123456792.0");
}

}  // namespace
}  // namespace vorne
