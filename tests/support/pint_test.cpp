/*
 * Checks the 168-bit signed integer: its byte layout, text images, arithmetic, division and
 * conversions. Operands are built by bit_pattern from a single bit or by big from decimal text,
 * and dec turns results back into text for comparison. Calls expected to report something run
 * inside run_captured, with results written through captured references and read afterwards. An
 * overflow or a division by zero in pint_divmod is reported while the run goes on, whereas an
 * unknown notation or a bad small divisor ends it with status 9.
 */
#include "support/pint.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace vorne {
namespace {

using testing::run_captured;

// 2^n as a raw bit pattern (n = 167 gives the most negative value).
pint bit_pattern(int n) {
    pint p;
    // Byte b[1] is the lowest and b[20] the second highest, while b[0] holds the top eight bits
    // with the sign. So n = 31 sets the high bit of b[4], and n = 160 sets the low bit of b[0]. n
    // must lie in 0 to 167.
    const int i = n / 8;
    p.b[i < 20 ? i + 1 : 0] = static_cast<std::uint8_t>(1u << (n % 8));
    return p;
}

pint big(const std::string& text) {
    // Only a leading minus is recognised; the characters after it are taken as decimal digits
    // without a check.
    const bool negative = text[0] == '-';
    pint p;
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i)
        p = pint_add_small(pint_mul_small(p, 10), text[i] - '0');
    return negative ? pint_negate(p) : p;
}

// Notation 1 is signed decimal, in which the bit width of 0 plays no part.
std::string dec(const pint& p) { return pint_image(p, 1, 0); }

const std::string kMax = "187072209578355573530071658587684226515959365500927";  // 2^167 - 1
const std::string kMin = "-187072209578355573530071658587684226515959365500928";

bool overflowed(const testing::Outcome& out) { return out.err.find("Korvex-E-OVERFLOW,") != std::string::npos; }

TEST(PintLayout, ConstantsAndSignExtension) {
    const pint minus_one = pint_from_int(-1);
    // Sign extension has to reach every byte, b[0] included.
    for (auto byte : minus_one.b) EXPECT_EQ(byte, 0xFF);
    const pint v = pint_from_int(0x01020304);
    EXPECT_EQ(v.b[0], 0);
    EXPECT_EQ(v.b[1], 0x04);
    EXPECT_EQ(v.b[4], 0x01);
    EXPECT_EQ(pint_one().b[1], 1);
    EXPECT_TRUE(pint_is_zero(pint_zero()));
    EXPECT_EQ(dec(bit_pattern(167)), kMin);
    pint wrapped;
    // -2^167 - 1 lies one below the range and wraps round to 2^167 - 1, with a report.
    const auto out = run_captured([&] { wrapped = pint_sub(bit_pattern(167), pint_one()); });
    EXPECT_EQ(dec(wrapped), kMax);
    EXPECT_TRUE(overflowed(out));
}

// One row of the image table. A bits value of 0 lets the number decide its own length, and a
// negative width works like its positive counterpart, as -16 shows.
struct ImageCase {
    pint value;
    int notation;
    int bits;
    std::string expected;
};

TEST(PintImage, NotationsAndWidths) {
    // At width 0 a positive number gets a leading zero byte, so 5 is 0005H, while -1 needs just
    // one FF byte. Widths are rounded up to whole bytes, which makes -2 at 12 bits sixteen digits
    // long. The H form puts a 0 before a leading letter, giving 0A0H.
    const ImageCase cases[] = {
        {pint_from_int(-1), 0, 0, "0FFH"},
        {pint_from_int(-1), 0, 16, "0FFFFH"},
        {pint_from_int(-1), 8, 16, "0xFFFF"},
        {pint_from_int(-1), 8, -16, "0xFFFF"},
        {pint_from_int(5), 0, 0, "0005H"},
        {pint_from_int(5), 2, 8, "00000101B"},
        {pint_from_int(255), 8, 0, "0x00FF"},
        {pint_from_int(255), 0, 0, "00FFH"},
        {pint_from_int(255), 7, 0, "0b0000000011111111"},
        {pint_from_int(255), 2, 0, "0000000011111111B"},
        {pint_from_int(0), 0, 0, "00H"},
        {pint_from_int(0x1234), 0, 8, "1234H"},      // more bytes than the width when needed
        {pint_from_int(0x1234), 2, 8, "00110100B"},  // binary: exactly the width
        {pint_from_int(0x1234), 8, 32, "0x00001234"},
        {pint_from_int(0xA0), 0, 8, "0A0H"},
        {pint_from_int(-128), 0, 8, "80H"},         // 0xFF skipped above a byte with its top bit set
        {pint_from_int(-129), 0, 8, "0FF7FH"},
        {pint_from_int(-2), 2, 12, "1111111111111110B"},
        {bit_pattern(160), 0, 0, "01" + std::string(40, '0') + "H"},
        {bit_pattern(160), 8, 16, "0x01" + std::string(40, '0')},  // needs more than the width
        {pint_negate(bit_pattern(160)), 0, 16, "0FF" + std::string(40, '0') + "H"},
        {pint_from_int(5), 8, 168, "0x" + std::string(41, '0') + "5"},
        {pint_from_int(255), 1, 0, "255"},
        {pint_from_int(-255), 3, 16, "-255"},
        {pint_from_int(0), 6, 0, "0"},
        {bit_pattern(167), 1, 0, kMin},
        {pint_sub(bit_pattern(64), pint_one()), 1, 0, "18446744073709551615"},  // 64-bit boundary
        {bit_pattern(64), 1, 0, "18446744073709551616"},
        {pint_negate(bit_pattern(64)), 3, 0, "-18446744073709551616"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pint_image(c.value, c.notation, c.bits), c.expected)
            << "notation " << c.notation << " bits " << c.bits;
    }
}

TEST(PintImage, WidthBeyond168BitsOverflowsWithThePrefixOnly) {
    std::string hex;
    std::string plain;
    const auto out = run_captured([&] {
        // 168 bits, the full size of a pint, is still accepted in the table above. One bit more
        // drops the digits, and for notation 0 the H suffix as well, leaving an empty text.
        hex = pint_image(pint_from_int(5), 8, 169);
        plain = pint_image(pint_from_int(5), 0, 200);
    });
    EXPECT_EQ(hex, "0x");
    EXPECT_EQ(plain, "");
    EXPECT_TRUE(overflowed(out));
    EXPECT_FALSE(out.ended);
}

TEST(PintImage, UnknownNotationIsAnInternalError) {
    // 5 lies between notations 3 and 6, both decimal, but has no meaning of its own.
    const auto out = run_captured([] { pint_image(pint_one(), 5, 0); });
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(out.status, 9);
    EXPECT_NE(out.err.find("Korvex-S-TRFSTRINT,   gfmath pint_image"), std::string::npos);
}

pint widened(std::int64_t value) {
    pint p;
    // The sign fills all bytes first, then the loop overwrites b[1] to b[8] with the 64 bits,
    // lowest byte first. For -2 only b[1] ends up different from 0xFF, as 0xFE.
    p.b.fill(value < 0 ? 0xFF : 0x00);
    auto bits = static_cast<std::uint64_t>(value);
    for (int byte = 1; byte <= 8; ++byte, bits >>= 8) p.b[byte] = static_cast<std::uint8_t>(bits & 0xFF);
    return p;
}

// The 64-bit images are a shortcut of pint_image: the same text for every value and width taken.
TEST(PintImage, SixtyFourBitImagesAgreeWithThePint) {
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(2026);
    std::vector<std::int64_t> values = {0, 1, -1, 127, 128, -128, -129, 255, 256, 0x7FFF, -0x8000, 0xFFFF,
                                        INT64_MAX, INT64_MIN, INT64_MIN + 1, 0x80, 0x8000, 0x800000, 0xFF80, 0xFF7F, 0xFFFF80};
    // Built in unsigned arithmetic, so that the values next to the 64-bit limits wrap as wanted.
    const auto as_signed = [](std::uint64_t bits) { return static_cast<std::int64_t>(bits); };
    // Each power of two enters with its neighbour and their negatives: shift 8 adds 256, 255, -256
    // and -255. These are the places where a byte more or less is needed.
    for (int shift = 0; shift < 64; ++shift) {
        const std::uint64_t bit = std::uint64_t{1} << shift;
        values.insert(values.end(), {as_signed(bit), as_signed(bit - 1), as_signed(0 - bit), as_signed(1 - bit)});
    }
    for (int i = 0; i < 400; ++i) {
        // The random shift spreads the magnitudes; unshifted numbers would nearly all need the
        // full 64 bits.
        const std::uint64_t bits = random() >> (random() % 64);
        values.push_back(as_signed(i % 2 ? 0 - bits : bits));
    }
    for (std::int64_t value : values) {
        for (int notation : {0, 2, 7, 8}) {
            for (int bits = 0; bits <= 64; ++bits) {
                std::string fast;
                // ASSERT stops at the first mismatch, since 677 values in 4 notations and 65
                // widths make 176,020 comparisons.
                ASSERT_TRUE(int64_image(value, notation, bits, fast));
                ASSERT_EQ(fast, pint_image(widened(value), notation, bits))
                    << "value " << value << " notation " << notation << " bits " << bits;
            }
        }
    }
}

TEST(PintImage, SixtyFourBitImagesLeaveOtherWidthsAndNotationsToThePint) {
    // A refusal must leave the output untouched, so the caller can turn to pint_image instead. The
    // negative width is refused here although pint_image takes one.
    std::string out = "kept";
    EXPECT_FALSE(int64_image(5, 0, 65, out));
    EXPECT_FALSE(int64_image(5, 8, -8, out));
    for (int notation : {1, 3, 5, 6}) EXPECT_FALSE(int64_image(5, notation, 8, out));
    EXPECT_EQ(out, "kept");
}

// Operands are decimal texts for big. An empty expected text means that only the overflow report
// is checked, not the wrapped value.
struct ArithCase {
    char op;
    std::string a, b, expected;
    bool overflow;
};

TEST(PintArithmetic, ResultsAndOverflowReports) {
    const std::string two160 = "1461501637330902918203684832716283019655932542976";
    // The range has one more negative value than positive ones. So 2^84 × 2^83 = 2^167 overflows
    // and wraps to kMin, but the same product with a minus sign is kMin itself and fits. Likewise
    // -1 - kMax fits, while 0 - kMin does not. The last row gives 2^320, whose low 168 bits are
    // zero.
    const ArithCase cases[] = {
        {'+', "123456789012345678901234567890", "987654321098765432109876543210",
         "1111111110111111111011111111100", false},
        {'+', "-5", "3", "-2", false},
        {'+', kMax, "1", kMin, true},
        {'+', kMin, "-1", kMax, true},
        // A top byte of 0 against one close to the limit still overflows.
        {'+', dec(pint_sub(bit_pattern(160), pint_one())), kMax, "", true},
        {'-', kMin, "1", kMax, true},
        {'-', "0", kMin, kMin, true},
        {'-', "-1", kMax, kMin, false},
        {'*', "-12345678901234567890", "98765432109876543210",
         "-1219326311370217952237463801111263526900", false},
        {'*', dec(bit_pattern(84)), dec(bit_pattern(83)), kMin, true},
        {'*', "-" + dec(bit_pattern(84)), dec(bit_pattern(83)), kMin, false},
        {'*', two160, two160, "0", true},
    };
    for (const auto& c : cases) {
        pint result;
        const auto out = run_captured([&] {
            // Parsing belongs inside the capture too, because the digits of kMin pass through
            // 2^167 before the sign is applied.
            const pint a = big(c.a);
            const pint b = big(c.b);
            result = c.op == '+' ? pint_add(a, b) : c.op == '-' ? pint_sub(a, b) : pint_mul(a, b);
        });
        if (!c.expected.empty()) {
            EXPECT_EQ(dec(result), c.expected) << c.a << c.op << c.b;
        }
        EXPECT_EQ(overflowed(out), c.overflow) << c.a << c.op << c.b;
    }
}

TEST(PintArithmetic, SmallOperands) {
    struct Case {
        bool multiply;
        std::string a;
        int n;
        std::string expected;
        bool overflow;
    };
    // Doubling -2^166 lands exactly on kMin and fits, while doubling 2^166 is one too many. 255 ×
    // (2^160 - 1) still fits into 168 unsigned bits, so no carry leaves the top byte and the sign
    // bit has to reveal the overflow.
    const Case cases[] = {
        {false, "256", -1, "255", false},
        {false, "0", -1, "-1", false},
        {false, "-1", 1, "0", false},
        {false, "1000", -100000, "-99000", false},
        {false, kMax, 1, kMin, true},
        {false, kMin, -1, kMax, true},
        {true, "123", 10, "1230", false},
        {true, "-5", 3, "-15", false},         // negative operands give the true product
        {true, "5", -3, "-15", false},
        {true, "-" + dec(bit_pattern(166)), 2, kMin, false},
        {true, "-" + dec(bit_pattern(166)), 3, "", true},
        {true, dec(pint_sub(bit_pattern(160), pint_one())), 255, "", true},
        {true, dec(bit_pattern(166)), 2, kMin, true},
    };
    for (const auto& c : cases) {
        pint result;
        const auto out = run_captured([&] {
            result = c.multiply ? pint_mul_small(big(c.a), c.n) : pint_add_small(big(c.a), c.n);
        });
        if (!c.expected.empty()) {
            EXPECT_EQ(dec(result), c.expected) << c.a << " " << c.n;
        }
        EXPECT_EQ(overflowed(out), c.overflow) << c.a << " " << c.n;
    }
}

TEST(PintDivision, SignCombinationsKeepTheIdentity) {
    struct Case {
        int a, b, q, r;
    };
    // Quotients are rounded toward minus infinity; remainders take the divisor's sign.
    const Case cases[] = {
        {7, 2, 3, 1}, {-7, 2, -4, 1}, {7, -2, -4, -1}, {-7, -2, 3, -1},
        {6, -2, -3, 0}, {-6, 2, -3, 0}, {0, 5, 0, 0}, {1, 7, 0, 1},
    };
    // Each row satisfies a = q × b + r: for -7 and 2 that is 2 × -4 + 1, and for 7 and -2 it is -2
    // × -4 - 1.
    for (const auto& c : cases) {
        pint q, r;
        pint_divmod(pint_from_int(c.a), pint_from_int(c.b), q, r);
        EXPECT_EQ(pint_to_int(q), c.q) << c.a << "/" << c.b;
        EXPECT_EQ(pint_to_int(r), c.r) << c.a << "%" << c.b;
    }
    pint q, r;
    // Divisor, quotient and remainder here all exceed 64 bits.
    pint_divmod(big(kMax), big("1000000000000000000000007"), q, r);
    EXPECT_EQ(dec(q), "187072209578355573530070349");
    EXPECT_EQ(dec(r), "82217178026944655008484");
}

TEST(PintDivision, ByZeroGivesZerosAndAnError) {
    // Both start as one, so the zeros checked below must have been written by the failed division.
    pint q = pint_one(), r = pint_one();
    const auto out = run_captured([&] { pint_divmod(pint_from_int(9), pint_zero(), q, r); });
    EXPECT_TRUE(pint_is_zero(q));
    EXPECT_TRUE(pint_is_zero(r));
    EXPECT_NE(out.err.find("Korvex-E-DIVBYZERO,"), std::string::npos);
    EXPECT_FALSE(out.ended);
}

TEST(PintDivision, SmallDivisor) {
    int rest = -1;
    const pint q = div_euclid_pint(big("1000000000000000000000000000000000000000001"), 10, rest);
    EXPECT_EQ(dec(q), "100000000000000000000000000000000000000000");
    EXPECT_EQ(rest, 1);
    // The pattern is divided as an unsigned number: 2^168 - 1 is a multiple of 255.
    div_euclid_pint(pint_from_int(-1), 255, rest);
    EXPECT_EQ(rest, 0);
    // The small divisor must be positive and fit into one byte: 255 works above, whereas 0, 256
    // and -3 end the run.
    for (int n : {0, 256, -3}) {
        const auto out = run_captured([&] { div_euclid_pint(pint_one(), n, rest); });
        EXPECT_EQ(out.status, 9);
        EXPECT_NE(out.err.find("Korvex-S-ERRINTFCT,   gfmath div_euclid_pint"), std::string::npos);
    }
}

TEST(PintConversions, CompareAndToInt) {
    EXPECT_EQ(pint_compare(pint_from_int(-1), pint_one()), -1);
    // The top bytes are 1 and 0 and must decide, although the lower bytes of the smaller number
    // are all 0xFF.
    EXPECT_EQ(pint_compare(bit_pattern(160), pint_sub(bit_pattern(160), pint_one())), 1);
    // Here both top bytes are 0xFF, so the result comes from the bytes below.
    EXPECT_EQ(pint_compare(pint_negate(bit_pattern(160)), pint_from_int(-1)), -1);
    EXPECT_EQ(pint_compare(big("300"), pint_from_int(300)), 0);
    EXPECT_EQ(pint_compare(bit_pattern(8), pint_from_int(255)), 1);  // lower bytes unsigned

    EXPECT_EQ(pint_to_int(pint_from_int(2147483647)), 2147483647);
    EXPECT_EQ(pint_to_int(pint_from_int(-2147483647)), -2147483647);
    EXPECT_EQ(pint_to_int(pint_from_int(-5)), -5);
    std::int32_t value = 1;
    // 2^31 is the first value too large for 32 signed bits. The result is 0, not the wrapped
    // pattern.
    const auto out = run_captured([&] { value = pint_to_int(bit_pattern(31)); });
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(overflowed(out));
}

TEST(PintConversions, BitWidths) {
    // Here n does not count the sign: the accepted range is -2^n to 2^n - 1, so n = 7 takes -128
    // to 127. The list stops at 166 because 2^167 is no longer a positive pint.
    for (int n : {1, 7, 8, 31, 100, 160, 166}) {
        const pint p = bit_pattern(n);
        EXPECT_TRUE(pint_fits(pint_negate(p), n)) << n;
        EXPECT_FALSE(pint_fits(p, n)) << n;
        EXPECT_TRUE(pint_fits(pint_sub(p, pint_one()), n)) << n;
        EXPECT_FALSE(pint_fits(pint_sub(pint_negate(p), pint_one()), n)) << n;
    }
    EXPECT_TRUE(pint_fits(bit_pattern(167), 168));
    EXPECT_EQ(pint_to_int(pint_sign_extend(pint_from_int(0xFF), 8)), -1);
    // Only the low 8 bits count, with bit 7 as the sign. 0x17F loses its bit 8 and gives 127, and
    // 200 becomes 200 - 256 = -56.
    EXPECT_EQ(pint_to_int(pint_sign_extend(pint_from_int(0x17F), 8)), 127);
    EXPECT_EQ(pint_to_int(pint_sign_extend(pint_from_int(200), 8)), -56);
    EXPECT_EQ(pint_to_int(pint_truncate(pint_from_int(-1), 8)), 255);
    // Truncation clears the upper bits without looking at the sign, so 300 keeps 300 - 256 = 44.
    // At 168 bits nothing is cleared and -1 stays -1.
    EXPECT_EQ(pint_to_int(pint_truncate(pint_from_int(300), 8)), 44);
    EXPECT_EQ(dec(pint_truncate(pint_from_int(-1), 168)), "-1");
}

}  // namespace
}  // namespace vorne
