// The shortcut for plain decimal integers must show every value exactly as the expression
// analyser does, warnings included.
#include "evaluation/scalars.h"
#include "expression/parser.h"
#include "expression/values.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vorne {
namespace {

struct Shown {
    bool taken;
    std::string image;
    std::string messages;
};

// Runs the integer shortcut and keeps the messages it gives beside the image. A false taken means
// that the shortcut left the text to the analyser.
Shown shortcut(const std::string& text, int code, int width) {
    Shown shown{};
    const auto outcome = testing::run_captured([&] { shown.taken = redisplay_plain_integer(text, code, width, shown.image); });
    shown.messages = outcome.err;
    return shown;
}

// Same capture around the full analyser, so that the two results can be compared field by field.
Shown analyser(const std::string& text, int code, int width) {
    Shown shown{};
    const auto outcome = testing::run_captured([&] {
        shown.taken = redisplay_number(text, TARGET_ENTIER, code, width, shown.image);
    });
    shown.messages = outcome.err;
    return shown;
}

TEST(PlainIntegerRedisplay, AgreesWithTheAnalyser) {
    std::mt19937_64 random(12345);
    // Several of the fixed values sit on both sides of the 8-, 16- and 32-bit limits, such as 255
    // and 256; the last two are 2^60 - 1 and -2^60.
    std::vector<std::string> texts = {"0", "-0", "1", "-1", "5", "127", "128", "200", "255", "256", "300",
                                      "-128", "-129", "65535", "65536", "4294967295", "4294967296",
                                      "-2147483648", "999999999999999999", "-999999999999999999",
                                      "1152921504606846975", "-1152921504606846976"};
    for (int i = 0; i < 300; ++i) {
        const int digits = 1 + static_cast<int>(random() % 18);
        std::string text = random() % 3 == 0 ? "-" : "";
        // The first digit runs from 1 to 9 because a text with a leading zero, such as 017, is not
        // one the shortcut takes.
        text += static_cast<char>('1' + random() % 9);
        for (int d = 1; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
        texts.push_back(text);
    }
    const int codes[] = {0, 1, 2, 3, 6, 7, 8};
    const int widths[] = {0, 1, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 59, 60, 61, 62, 63, 64, 65, 100, 160, 161, 168, 169, 200};
    for (const std::string& text : texts) {
        for (int code : codes) {
            for (int width : widths) {
                for (int w : {width, -width}) {
                    const Shown fast = shortcut(text, code, w);
                    // The shortcut may decline a combination, and then there is nothing to
                    // compare. Once it takes one, the analyser must accept it too and give the
                    // same image and the same messages.
                    if (!fast.taken) continue;
                    const Shown slow = analyser(text, code, w);
                    ASSERT_TRUE(slow.taken) << text << " code " << code << " width " << w;
                    ASSERT_EQ(fast.image, slow.image) << text << " code " << code << " width " << w;
                    ASSERT_EQ(fast.messages, slow.messages) << text << " code " << code << " width " << w;
                }
            }
        }
    }
}

TEST(PlainIntegerRedisplay, LeavesOtherTextsToTheAnalyser) {
    std::string out;
    // Each text breaks the plain form in its own way: no digit, a leading zero, a base, an
    // exponent, a blank, a suffix or an operator. The last one has nineteen digits, one more than
    // the longest random text above.
    for (const char* text : {"", "-", "017", "0x1F", "1E5", "1.5", " 5", "5 ", "12UL", "X+1", "1234567890123456789"})
        EXPECT_FALSE(redisplay_plain_integer(text, 8, 8, out)) << text;
}

}  // namespace
}  // namespace vorne
