#include "viewer/rod_text.h"

#include <gtest/gtest.h>

namespace vorne::viewer {
namespace {

struct Clean {
    std::string raw;
    std::string clean;
};

TEST(RodText, TextsComeOutAsUtf8WithoutForbiddenCharacters) {
    const Clean cases[] = {
        {"plain ASCII, a tab\there", "plain ASCII, a tab\there"},
        {"d\xC3\xA9" "bit", "d\xC3\xA9" "bit"},                       // valid UTF-8 stays
        {"d\xE9" "bit", "d\xC3\xA9" "bit"},                           // else Latin-1
        {"\xE9t\xC3\xA9", "\xC3\xA9t\xC3\x83\xC2\xA9"},               // one invalid byte: the whole text is Latin-1
        {std::string("nul\0here", 8), "nul\xEF\xBF\xBDhere"},
        {"esc\x1B[0m cr\r lf\n", "esc\xEF\xBF\xBD[0m cr\xEF\xBF\xBD lf\xEF\xBF\xBD"},
        {"\xEF\xBF\xBE\xEF\xBF\xBF", "\xEF\xBF\xBD\xEF\xBF\xBD"},     // U+FFFE, U+FFFF
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},                 // an encoded surrogate is no UTF-8
        {"\xC0\xAF", "\xC3\x80\xC2\xAF"},                             // nor an overlong form
        {"\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},     // nor a value above U+10FFFF
        {"\xF0\x9F\x98\x80 \x7F", "\xF0\x9F\x98\x80 \x7F"},           // four bytes, and DEL, are allowed
    };
    for (const Clean& c : cases) {
        EXPECT_EQ(clean_text(c.raw), c.clean) << quoted_for_message(c.raw);
        EXPECT_TRUE(is_valid_utf8(clean_text(c.raw)));
    }
    std::string scratch;
    const std::string plain = "no change";
    EXPECT_EQ(clean_text(plain, scratch).data(), plain.data());  // no copy when nothing changes
}

TEST(RodText, MarkupAndScriptEndsAreEscaped) {
    std::string html;
    append_html_escaped(html, "<img src=x onerror=\"alert('1')\">&amp;");
    EXPECT_EQ(html, "&lt;img src=x onerror=&quot;alert(&#39;1&#39;)&quot;&gt;&amp;amp;");

    std::string json;
    append_json_string(json, "</script><!-- \"q\" \\ \t & \xE2\x80\xA8\xE2\x80\xA9 \xC3\xA9");
    EXPECT_EQ(json, "\"\\u003c/script\\u003e\\u003c!-- \\\"q\\\" \\\\ \\t \\u0026 \\u2028\\u2029 \xC3\xA9\"");

    EXPECT_EQ(quoted_for_message(std::string("a\"\\\0\xE9", 5)), "\"a\\x22\\x5C\\x00\\xE9\"");
    EXPECT_EQ(quoted_for_message(std::string(50, 'x'), 3), "\"xxx...\"");
}

}  // namespace
}  // namespace vorne::viewer
