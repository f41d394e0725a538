// The decimal readers: a run of digits keeps its leading digits, read a word at a time as a
// digit at a time; a value saturates.
#include "support/digits.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <random>
#include <string>

namespace vorne {
namespace {

// The readers are templates of the digits they keep; the tests pick one at run time.
template <bool Fast>
DigitRun read_run(std::string_view text, std::size_t pos, int kept) {
    switch (kept) {
    case 18: return Fast ? read_digit_run<18>(text, pos) : read_digit_run_general<18>(text, pos);
    case 12: return Fast ? read_digit_run<12>(text, pos) : read_digit_run_general<12>(text, pos);
    case 8: return Fast ? read_digit_run<8>(text, pos) : read_digit_run_general<8>(text, pos);
    case 7: return Fast ? read_digit_run<7>(text, pos) : read_digit_run_general<7>(text, pos);
    default: return Fast ? read_digit_run<6>(text, pos) : read_digit_run_general<6>(text, pos);
    }
}

TEST(DigitRun, KeepsTheLeadingDigitsOfALongNumber) {
    const struct {
        const char* text;
        std::size_t pos;
        int kept;
        long long value;
        std::size_t end;
    } cases[] = {
        {"", 0, 18, 0, 0},
        {"V", 1, 18, 0, 1},
        {"V", 5, 18, 0, 5},  // a position past the end reads nothing
        {"V7 x", 1, 18, 7, 2},
        {"K12x5", 1, 18, 12, 3},
        {"T12345678", 1, 18, 12345678, 9},
        {"T123456789 name", 1, 18, 123456789, 10},
        {"V123456789012345678", 1, 18, 123456789012345678LL, 19},
        {"V1234567890123456789012 x", 1, 18, 123456789012345678LL, 23},  // read, not counted
        {"V0000000000000000000000012", 1, 18, 12, 26},                   // zeros count for nothing
        {"M1234567890123 4", 1, 12, 123456789012LL, 14},
        {"M0000000000001234567890123", 1, 12, 123456789012LL, 26},
        {"R12345678 x", 1, 7, 1234567, 9},
        {"R1234567", 1, 7, 1234567, 8},
        {"IS1234567", 2, 6, 123456, 9},
        {"IS99", 2, 6, 99, 4},
    };
    for (const auto& c : cases) {
        const DigitRun fast = read_run<true>(c.text, c.pos, c.kept);
        EXPECT_EQ(fast.value, c.value) << c.text;
        EXPECT_EQ(fast.end, c.end) << c.text;
    }
    EXPECT_EQ(read_digits("K42 x", 1), 42);
    EXPECT_EQ(read_digits("42"), 42);
}

// Texts of every length up to past two words, with runs of zeros and any other byte after
// the digits, in a buffer of their exact size (a read past it is a fault the sanitizer sees).
TEST(DigitRun, FastReadAgreesWithTheGeneralOne) {
    std::mt19937_64 random(2026);
    const std::string others = " ,=.:/!-+;AZaz\x7f";
    for (int n = 0; n < 100000; ++n) {
        std::string text;
        const int lead = static_cast<int>(random() % 3);
        for (int i = 0; i < lead; ++i) text += 'V';
        const int digits = static_cast<int>(random() % 24);
        for (int i = 0; i < digits; ++i) text += static_cast<char>('0' + random() % (random() % 4 ? 10 : 2));
        const int tail = static_cast<int>(random() % 10);
        for (int i = 0; i < tail; ++i) {
            switch (random() % 4) {
            case 0: text += others[random() % others.size()]; break;
            case 1: text += static_cast<char>('0' + random() % 10); break;
            default: text += static_cast<char>(random() % 256); break;  // the high bytes too
            }
        }
        const std::unique_ptr<char[]> exact(new char[text.size()]);
        text.copy(exact.get(), text.size());
        const std::string_view view(exact.get(), text.size());
        const std::size_t pos = random() % (text.size() + 2);
        for (int kept : {18, 12, 8, 7, 6}) {
            const DigitRun fast = read_run<true>(view, pos, kept);
            const DigitRun general = read_run<false>(view, pos, kept);
            ASSERT_EQ(fast.value, general.value) << text << " at " << pos << ", " << kept;
            ASSERT_EQ(fast.end, general.end) << text << " at " << pos << ", " << kept;
        }
    }
}

TEST(SaturatedDigits, ReadTheLeadingDigitsOfTheBaseAndSaturate) {
    const struct {
        const char* text;
        int base;
        long long value;
    } cases[] = {
        {"", 10, 0},
        {"12abc", 10, 12},
        {"0FF", 10, 0},
        {"0FF", 16, 255},
        {"1aG5", 16, 26},
        {"9223372036854775806", 10, LLONG_MAX - 1},
        {"9223372036854775807", 10, LLONG_MAX},
        {"9223372036854775808", 10, LLONG_MAX},
        {"99999999999999999999999", 10, LLONG_MAX},  // no leading digits kept, unlike a line number
        {"7FFFFFFFFFFFFFFF", 16, LLONG_MAX},
        {"0FFFFFFFFFFFFFFFFFFFFFF", 16, LLONG_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(read_saturated_digits(c.text, c.base), c.value) << c.text;
}

}  // namespace
}  // namespace vorne
