// The value images of the evaluation pass: those of one check, read once per format and reused
// for repeated values, must be those format_value gives value by value, with the same messages
// in the same order; the shortcut for plain decimal integers must agree with the analyser.
#include "evaluation/scalars.h"

#include "evaluation/pass.h"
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
    std::vector<std::string> images;
    std::string messages;
};

// A check's values shown one by one with format_value.
Shown one_by_one(const std::string& format, const std::vector<std::string>& values) {
    Shown shown;
    shown.messages = testing::run_captured([&] {
                         for (const std::string& value : values) {
                             shown.images.push_back(format_value(format, value));
                         }
                     }).err;
    return shown;
}

// The same values through one FormatImages; every third one is not remembered.
Shown through_images(const std::string& format, const std::vector<std::string>& values) {
    Shown shown;
    shown.images.resize(values.size());  // never reallocated: the images are remembered
    shown.messages = testing::run_captured([&] {
                         FormatImages images(format);
                         for (std::size_t i = 0; i < values.size(); ++i) {
                             if (i % 3 == 2) {
                                 images.show_once(values[i], shown.images[i]);
                             } else {
                                 images.show(values[i], shown.images[i]);
                             }
                         }
                     }).err;
    return shown;
}

TEST(FormatImages, AgreeWithFormatValueOnRepeatedValues) {
    const std::vector<std::string> formats = {"", "S", "SH8", "SH16", "NH32", "SD8", "SD16", "ND32", "SU8", "SU16",
                                              "SB4", "SB8", "NB16", "SE", "SF3", "SD", "sh8", "SX8", "SH70",
                                              // wider than the largest integer: every image reports
                                              "SH200", "SB169"};
    const std::vector<std::string> pool = {"", "0", "-0", "1", "-1", "5", "127", "128", "-128", "-129", "255", "256",
                                           "300", "-300", "65535", "65536", "-32768", "4294967296", "3.25", "-2.5",
                                           "1E3", "017", "0x1F", "{1,2,300}", "{-1,X}", "\"ready\"", "MODE_IDLE",
                                           "X+1", "!! ? !!", "1234567890123456789"};
    std::mt19937 random(77);
    testing::TestRun run;  // the pass setting goes with it
    for (int keep_initial : {0, 1}) {
        evaluation_pass().keep_initial = keep_initial;
        for (const std::string& format : formats) {
            for (int round = 0; round < 40; ++round) {
                // Mostly a value repeated as its bounds, then other values, as in a check.
                std::vector<std::string> values;
                const std::string& value = pool[random() % pool.size()];
                values.insert(values.end(), {value, value, value});
                for (int extra = random() % 6; extra > 0; --extra)
                    values.push_back(random() % 2 ? value : pool[random() % pool.size()]);
                const Shown slow = one_by_one(format, values);
                const Shown fast = through_images(format, values);
                ASSERT_EQ(fast.images, slow.images) << "format " << format << " value " << value;
                ASSERT_EQ(fast.messages, slow.messages) << "format " << format << " value " << value;
            }
        }
    }
}

// Texts written over a kept string, shorter, as long or longer, of every length around the
// short copies, in a random order as the columns of checks follow one another.
TEST(FormatImages, SeparateTextsAreAssignedAsTheLibraryAssignsThem) {
    std::mt19937 random(5);
    std::string kept;
    std::string reference;
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 40, ' ');
        for (char& c : text) c = static_cast<char>('a' + random() % 26);
        assign_separate_text(kept, text);
        reference.assign(text);
        ASSERT_EQ(kept, reference) << "round " << round;
        ASSERT_EQ(kept.c_str()[kept.size()], '\0');
    }
}

TEST(FormatImages, RepeatTheWarningOfEachValueShown) {
    std::vector<std::string> images(3);
    const auto outcome = testing::run_captured([&] {
        FormatImages shown("SD8");
        for (std::string& image : images) shown.show("300", image);
    });
    EXPECT_EQ(images, std::vector<std::string>(3, "44"));
    std::size_t warnings = 0;
    for (std::size_t at = outcome.err.find("BITIGNORE"); at != std::string::npos; at = outcome.err.find("BITIGNORE", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 3u);
}

TEST(FormatImages, AStringShownIntoAgainNoLongerStandsForItsOldValue) {
    FormatImages images("SH8");
    std::string first, second;
    images.show("10", first);
    images.show_once("11", first);  // first now holds the image of 11
    images.show("10", second);
    EXPECT_EQ(first, "0x0B");
    EXPECT_EQ(second, "0x0A");
}

// The shortcut for plain decimal integers must show every value exactly as the expression
// analyser does, warnings included.
struct Redisplayed {
    bool taken;
    std::string image;
    std::string messages;
};

Redisplayed shortcut(const std::string& text, int code, int width) {
    Redisplayed shown{};
    const auto outcome = testing::run_captured([&] { shown.taken = redisplay_plain_integer(text, code, width, shown.image); });
    shown.messages = outcome.err;
    return shown;
}

Redisplayed analyser(const std::string& text, int code, int width) {
    Redisplayed shown{};
    const auto outcome = testing::run_captured([&] {
        shown.taken = redisplay_number(text, TARGET_ENTIER, code, width, shown.image);
    });
    shown.messages = outcome.err;
    return shown;
}

TEST(PlainIntegerRedisplay, AgreesWithTheAnalyser) {
    std::mt19937_64 random(12345);
    std::vector<std::string> texts = {"0", "-0", "1", "-1", "5", "127", "128", "200", "255", "256", "300",
                                      "-128", "-129", "65535", "65536", "4294967295", "4294967296",
                                      "-2147483648", "999999999999999999", "-999999999999999999",
                                      "1152921504606846975", "-1152921504606846976"};
    for (int i = 0; i < 300; ++i) {
        const int digits = 1 + static_cast<int>(random() % 18);
        std::string text = random() % 3 == 0 ? "-" : "";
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
                    const Redisplayed fast = shortcut(text, code, w);
                    if (!fast.taken) continue;
                    const Redisplayed slow = analyser(text, code, w);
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
    for (const char* text : {"", "-", "017", "0x1F", "1E5", "1.5", " 5", "5 ", "12UL", "X+1", "1234567890123456789"})
        EXPECT_FALSE(redisplay_plain_integer(text, 8, 8, out)) << text;
}

// An R line numbered 0 selects by its second field: the number after the blanks that follow
// its first blank, and that number only. Any other number takes the next selector of the test.
TEST(RepetitionSelector, SecondFieldOrNextCount) {
    struct Case {
        const char* line;
        int selector;
    };
    const Case cases[] = {
        {"R0 5", 5}, {"R0   5", 5}, {"R0 \t 12 3", 12}, {"R0 0 0 7", 0}, {"R0 x7", 0}, {"R0", 0}, {"R0 ", 0},
    };
    testing::TestRun run;
    for (const Case& c : cases) {
        run.restart();
        EvaluationPass& pass = evaluation_pass();
        pass.line = c.line;
        set_repetition_selector(pass);
        EXPECT_EQ(pass.repetition_selector, c.selector) << c.line;
    }
    run.restart();
    EvaluationPass& pass = evaluation_pass();
    for (int expected : {1, 2, 3}) {
        pass.line = "R9 4";
        set_repetition_selector(pass);
        EXPECT_EQ(pass.repetition_selector, expected);
    }
}

}  // namespace
}  // namespace vorne
