// The in-line copies and comparisons of short texts must give what the library's assign and
// == give, whatever the string held before and wherever the text lies.
#include "support/short_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vorne {
namespace {

std::string text_of(std::size_t n, char first) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += static_cast<char>(first + i % 26);
    return text;
}

TEST(ShortText, AssignAgreesWithTheLibrary) {
    for (std::size_t before = 0; before <= 40; ++before) {
        for (std::size_t after = 0; after <= 40; ++after) {
            const std::string text = text_of(after, 'a');
            std::string out = text_of(before, 'A');
            assign_text(out, text);
            ASSERT_EQ(out, text) << before << " then " << after;
            ASSERT_EQ(out.c_str()[out.size()], '\0');
            // A string that once held a long text keeps its buffer, and takes short texts into it.
            std::string grown = text_of(64, 'A');
            grown = text_of(before, 'A');
            assign_text(grown, text);
            ASSERT_EQ(grown, text) << "grown, " << before << " then " << after;
        }
    }
}

TEST(ShortText, AssignTakesAPartOfItself) {
    for (std::size_t size = 0; size <= 40; ++size) {
        for (std::size_t start = 0; start <= size; ++start) {
            for (std::size_t length = 0; start + length <= size; length += 3) {
                std::string out = text_of(size, 'a');
                const std::string expected = out.substr(start, length);
                assign_text(out, std::string_view(out).substr(start, length));
                ASSERT_EQ(out, expected) << size << " " << start << " " << length;
            }
        }
    }
}

TEST(ShortText, SameTextAgreesWithEquality) {
    const std::string texts[] = {"", "a", "ab", "ba", "600", "601", "-32768", "0x01D2", "0x01D3",
                                 text_of(16, 'a'), text_of(17, 'a'), text_of(17, 'b'), text_of(30, 'a')};
    for (const std::string& a : texts)
        for (const std::string& b : texts) EXPECT_EQ(same_text(a, b), a == b) << a << " / " << b;
}

// The comparison reads short texts by overlapping words: a difference in any one character,
// of any length up to past the in-line limit, must show. The texts lie at odd places in a
// larger buffer, as views of a line do.
TEST(ShortText, SameTextSeesADifferenceAtEveryPosition) {
    const std::string line = text_of(64, 'a');
    for (std::size_t n = 0; n <= 18; ++n) {
        for (std::size_t offset : {std::size_t{0}, std::size_t{3}, std::size_t{7}}) {
            const std::string_view a = std::string_view(line).substr(offset, n);
            std::string changed(a);
            ASSERT_TRUE(same_text(a, changed)) << n;
            for (std::size_t at = 0; at < n; ++at) {
                changed[at] = '#';
                ASSERT_FALSE(same_text(a, changed)) << n << " at " << at;
                ASSERT_FALSE(same_text(changed, a)) << n << " at " << at;
                changed[at] = a[at];
            }
        }
    }
}

}  // namespace
}  // namespace vorne
