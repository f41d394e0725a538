#include "support/wrap.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vorne
