// The sequence number of a description line, taken eight digits at a time, must be the
// number read a digit at a time.
#include "evaluation/pass.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vorne {
namespace {

// Reference reading for the tests. It skips the kind letter at index 0 and stops at the first
// character that is not a digit, so an empty line or a lone letter gives 0.
long long digit_by_digit(const std::string& line) {
    long long number = 0;
    // Digits are appended only while the number is below 10^17, which caps it at eighteen
    // significant digits; later ones are passed over. Leading zeros leave the number at 0 and so
    // use up none of the eighteen.
    for (std::size_t i = 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        if (number < 100000000000000000LL) number = number * 10 + (line[i] - '0');
    return number;
}

TEST(DescriptionLineNumber, ReadsTheDigitsAfterTheKind) {
    const struct {
        const char* line;
        long long number;
    } cases[] = {
        {"", 0},
        {"V", 0},
        {"V7 ctx.count FORM=SU32", 7},
        {"V x", 0},
        {"T12345678", 12345678},
        {"T12345678 name", 12345678},
        {"T123456789 name", 123456789},
        {"O00000042 s", 42},
        {"V99999999999999999", 99999999999999999LL},
        {"V123456789012345678", 123456789012345678LL},
        {"V1234567890123456789012", 123456789012345678LL},  // past the eighteenth: read, not counted
        {"V0000000000000000000000012", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(description_line_number(c.line), c.number) << c.line;
}

TEST(DescriptionLineNumber, AgreesWithADigitAtATime) {
    std::mt19937_64 random(2026);
    // Slash and colon are the ASCII neighbours of '0' and '9', where a digit test that is off by
    // one would show.
    const std::string others = " ,=.:/!-+;AZaz\x7f";
    for (int n = 0; n < 200000; ++n) {
        std::string line(1, "TOBVANGPFCQXDUM"[random() % 15]);
        // Zero to 23 digits give ends before, at and after the eight-digit steps and the
        // eighteen-digit limit.
        const int digits = static_cast<int>(random() % 24);
        for (int i = 0; i < digits; ++i) line += static_cast<char>('0' + random() % (random() % 4 ? 10 : 2));
        const int tail = static_cast<int>(random() % 10);
        for (int i = 0; i < tail; ++i) {
            switch (random() % 4) {
            case 0: line += others[random() % others.size()]; break;
            case 1: line += static_cast<char>('0' + random() % 10); break;
            default: line += static_cast<char>(random() % 256); break;  // any byte, the high ones too
            }
        }
        ASSERT_EQ(description_line_number(line), digit_by_digit(line)) << line;
    }
}

}  // namespace
}  // namespace vorne
