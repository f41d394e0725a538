#include "support/wrap.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace vorne {
namespace {

struct WrapCase {
    const char* text;
    const char* before;
    const char* after;
    int width;
    int language;
    const char* piece;
    const char* rest;
};

constexpr int kAda = 0, kPascal = 1, kC = 3;

TEST(WrapSplitTest, Cases) {
    const WrapCase cases[] = {
        // fits: whole text
        {"abc", "", "", 3, kC, "abc", ""},
        {"", ".", ".", 5, kC, "", ""},
        // no break set: hard cut
        {"abcdef", "", "", 4, kC, "abcd", "ef"},
        // last break inside the width; before vs after
        {"a.b.c.d", ".", ".", 5, kC, "a.b", ".c.d"},  // in both sets: cut before
        {"ab,cd,ef", "", ",", 6, kC, "ab,cd,", "ef"},
        {"ab(cd(ef", "(", "", 6, kC, "ab(cd", "(ef"},
        // no break within the width: the first one after it, then hard cut to width
        {"abcdef,gh", "", ",", 4, kC, "abcd", "ef,gh"},
        // a break at position 0 gives way to a later one
        {",abcd,ef", "", ",", 6, kC, ",abcd,", "ef"},
        // break set only at 0 and the piece would be... empty with break_before: hard cut
        {"(abcdef", "(", "", 4, kC, "(abc", "def"},
        // the rest would be empty: hard cut
        {"abcde,", "", ",", 5, kC, "abcde", ","},
        // breaks inside literals are ignored
        {"x\"a,b\",cdef", "", ",", 8, kC, "x\"a,b\",", "cdef"},
        {"x'a,b',cdef", "", ",", 8, kPascal, "x'a,b',", "cdef"},
        // C: a backslash skips the quote after it inside a literal
        {"\"a\\\",b\",c,d", "", ",", 9, kC, "\"a\\\",b\",", "c,d"},
        {"\"a\\\",b\",c,d", "", ",", 9, kPascal, "\"a\\\",", "b\",c,d"},
        // Ada: a tick opens a literal only for a character literal 'x'
        {"T'First,b,c", "", ",", 9, kAda, "T'First,", "b,c"},
        {"T'First,b,c", "", ",", 9, kPascal, "T'First,b", ",c"},
        {"a',',bbbbb", "", ",", 6, kAda, "a',',", "bbbbb"},
    };
    for (const WrapCase& c : cases) {
        WrapSplit s = wrap_split(c.text, c.before, c.after, c.width, c.language);
        EXPECT_EQ(s.piece, c.piece) << c.text << " / " << c.width;
        EXPECT_EQ(s.rest, c.rest) << c.text << " / " << c.width;
    }
}

TEST(WrapSplitTest, RepeatedSplittingAlwaysProgresses) {
    WrapSplit s = wrap_split("abc", "", "", 0, kC);
    EXPECT_EQ(s.piece, "a");
    EXPECT_EQ(s.rest, "bc");
}

// The cut read character by character to the end, breaks looked up in their sets: what the
// table and the reading that stops at the width must agree with.
std::size_t reference_cut(std::string_view text, std::string_view before, std::string_view after, int width,
                          int language) {
    const auto in = [](std::string_view set, char c) { return set.find(c) != std::string_view::npos; };
    if (width < 1) width = 1;
    const long length = static_cast<long>(text.size());
    if (length <= width) return text.size();
    long chosen = -1;
    char quote = 0;
    for (long i = 0; i < length; ++i) {
        if (i > width - 1 && chosen > 0) break;
        const char c = text[static_cast<std::size_t>(i)];
        if (quote == 0) {
            if (in(before, c) || in(after, c)) {
                if (chosen <= 0 || i <= width - 1) chosen = i;
            } else if (c == '"') {
                quote = c;
            } else if (c == '\'') {
                if (language != kAda || (i + 2 < length && text[static_cast<std::size_t>(i + 2)] == '\'')) quote = c;
            }
        } else if (c == quote) {
            quote = 0;
        } else if (c == '\\' && (language == kC || language == 6)) {
            ++i;
        }
    }
    if (chosen >= 0) {
        const std::size_t p = static_cast<std::size_t>(chosen);
        const std::size_t end = in(before, text[p]) ? p : p + 1;
        if (end > 0 && end < text.size() && end <= static_cast<std::size_t>(width)) return end;
    }
    return static_cast<std::size_t>(width);
}

TEST(WrapCutTest, AgreesWithTheFullReadingForEveryBreakSetAndLanguage) {
    std::mt19937_64 random(2718);
    const std::string alphabet = "ab9 _[]()],,.'\"\\/";
    std::vector<std::string> texts = {"", "[0,0,0,0,0,0,0,0]", "\"overheat alarm\"", "'a','b','c','d','e'",
                                      "x'Length,y'First", "\"a\\\"b\",(c)", "[[1,2],[3,4]]", ",abcdefgh,ij"};
    for (int i = 0; i < 2000; ++i) {
        std::string text;
        const std::size_t length = random() % 40;
        for (std::size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
        texts.push_back(text);
    }
    const struct {
        const char *before, *after;
    } sets[] = {{"[(", "]),"}, {".", "."}, {"", "/"}, {"", ""}, {"(", "\"'"}, {"\\", ","}};
    for (const auto& set : sets) {
        const WrapBreaks breaks(set.before, set.after);
        for (int language = 0; language < 8; ++language) {
            for (const std::string& text : texts) {
                for (int width = -1; width <= 25; ++width) {
                    ASSERT_EQ(wrap_cut(text, breaks, width, language),
                              reference_cut(text, set.before, set.after, width, language))
                        << '"' << text << "\" width " << width << " language " << language << " sets "
                        << set.before << " " << set.after;
                }
            }
        }
    }
}

}  // namespace
}  // namespace vorne
