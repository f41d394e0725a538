/*
 * Feeds small result texts, held in memory, through the reader into the HTML writer and checks the
 * finished page as a plain string. Each test that needs a page builds its input from a head, some
 * lines and a tail, gets the page from one helper, then counts markup fragments or cuts out a part
 * to compare. No browser or HTML parser is involved, so expected fragments must match the writer's
 * output character for character, including attribute order and escapes. The tests share no
 * changing state and can run in any order.
 */
#include "rod_fixture.h"

#include "viewer/html.h"
#include "viewer/html_assets.h"
#include "viewer/html_texts.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace vorne::viewer {
namespace {

using fixture::head;
using fixture::lines;
using fixture::tail;

// Reads the text with settings that fit the page options and returns the page written. A failed
// finish is recorded with the writer's error, but the text collected so far is still returned, so
// the caller's own checks run too.
std::string page_of(const std::string& text, HtmlOptions options = HtmlOptions()) {
    // Taken before the options are moved into the writer, because the reader's setting below
    // depends on it.
    const ChecksShown checks = options.checks;
    HtmlWriter writer(std::move(options));
    RunInfo run;
    run.path = "t.rod";
    run.file_stem = "t";
    MemorySource source(text);
    ReadOptions reading;
    reading.keep_correct_checks = checks == ChecksShown::All;
    read_rod(source, run, writer, reading);
    StringSink sink;
    EXPECT_TRUE(writer.finish(sink)) << writer.error();
    return sink.text;
}

// The search resumes one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The text between the first open and the next close after it.
std::string between(const std::string& text, const std::string& open, const std::string& close) {
    // An absent open text gives an empty result, while an absent close text gives everything after
    // open, since substr cuts the oversized length at the end. The search for close starts behind
    // open, which matters when open itself contains it, as with the quotes in the policy test.
    const std::size_t start = text.find(open);
    if (start == std::string::npos) return {};
    const std::size_t end = text.find(close, start + open.size());
    return text.substr(start + open.size(), end - start - open.size());
}

// Both strings change the tag counts if they reach the page unescaped: the second alone would add
// one script start and two script ends.
const std::string kMarkup = "<img src=x onerror=alert(1)>";
const std::string kScriptEnd = "</script><script>document.title='owned'</script>";

TEST(HtmlWriter, TextsOfTheResultFileAreDataNeverMarkup) {
    const std::string page = page_of(head(false, "MO <b>" + kScriptEnd) +
                                     lines({"NS " + kScriptEnd, "TS </style><style>*{display:none}</style>", "NT " + kMarkup,
                                            "RT INCORRECT", "NV " + kMarkup, "IN " + kScriptEnd, "VA <!--", "V1 ]]>&amp;",
                                            "RV INCORRECT", "CO <svg onload=alert(2)>", "DT 1 ms", "VI 1"}) +
                                     tail());
    // The page's own elements only: one style sheet, the inert data block and the script.
    EXPECT_EQ(count(page, "<script"), 2u);
    EXPECT_EQ(count(page, "</script"), 2u);
    EXPECT_EQ(count(page, "<style"), 1u);
    EXPECT_EQ(count(page, "</style"), 1u);
    EXPECT_EQ(count(page, "<img"), 0u);
    EXPECT_EQ(count(page, "<svg onload"), 0u);
    EXPECT_EQ(count(page, "<!--"), 0u);
    // Absence of the raw tag is not enough: the text must still be shown, escaped, both as the
    // test's label and in the name cell of the grid.
    EXPECT_NE(page.find("<span class=\"label\">&lt;img src=x onerror=alert(1)&gt;</span>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"n\">&lt;img src=x onerror=alert(1)&gt;</td>"), std::string::npos);

    // The data block reads back the service's suite name exactly.
    const std::string json = between(page, "<script type=\"application/json\" id=\"vr-data\">", "</script>");
    // The cut ends at the first script end tag, so a raw one inside a JSON string would truncate
    // the data and make the parse fail.
    const QJsonDocument data = QJsonDocument::fromJson(QByteArray::fromStdString(json));
    ASSERT_TRUE(data.isObject()) << json;
    // The suite name is the MO text and the NS text joined by a dot, and both carry the script end
    // here.
    EXPECT_EQ(data.object()["suites"].toObject()["s1"].toString().toStdString(), "<b>" + kScriptEnd + "." + kScriptEnd);
}

TEST(HtmlWriter, TheSecurityPolicyAllowsExactlyThePageOwnStyleAndScript) {
    const std::string page = page_of(head() + lines({"NS svc", "TS x"}) + tail());
    // Builds a policy source as browsers expect it: the SHA-256 digest in base64, with its prefix,
    // inside single quotes.
    const auto hash = [](std::string_view text) {
        return "'sha256-" +
               QCryptographicHash::hash(QByteArray(text.data(), static_cast<qsizetype>(text.size())), QCryptographicHash::Sha256)
                   .toBase64()
                   .toStdString() +
               "'";
    };
    const std::string policy = between(page, "Content-Security-Policy\" content=\"", "\"");
    EXPECT_EQ(policy, "default-src 'none'; style-src " + hash(page_style()) + "; script-src " + hash(page_script()) +
                          "; img-src 'none'");
    // The browser hashes the element's text with its line ends read as LF.
    std::string script = between(page, "<script>", "</script>");
    std::string style = between(page, "<style>", "</style>");
    // Drops only the CR of each CRLF pair. The policy hashes are taken over page_style() and
    // page_script(), so the embedded text must equal those once line ends are read this way.
    for (std::string* text : {&script, &style})
        for (std::size_t at; (at = text->find("\r\n")) != std::string::npos;) text->erase(at, 1);
    EXPECT_EQ(script, page_script());
    EXPECT_EQ(style, page_style());
    EXPECT_EQ(page.find("http:"), page.find("http://www.w3.org/2000/svg"));  // no other address
    EXPECT_EQ(page.find("https:"), std::string::npos);
}

TEST(HtmlWriter, ChecksOptionChoosesTheGridLinesAndTheLanguageTheTexts) {
    const std::string text = head() + lines({"NS svc", "TS x", "NT ok", "RT CORRECT", "NB 1", "NV a", "IN 0", "VA 1",
                                             "V1 1", "RV CORRECT", "DT not measured", "VI 0", "NT bad", "RT INCORRECT",
                                             "NB 1", "NV b", "IN 0", "VA 1", "V1 1", "RV CORRECT", "NB 2", "NV c", "IN 0",
                                             "VA 1", "V1 2", "RV INCORRECT", "CO between", "DT not measured", "VI 1"}) +
                             tail();
    // Expected counts for the text above, which has correct checks a and b and incorrect check c,
    // each under its own NB line. All gives three rows and three block lines; Incorrect leaves c
    // and the block line over it; None leaves no rows at all.
    struct Case {
        ChecksShown checks;
        std::size_t rows, bad_rows, blocks;
    };
    for (const Case& c : {Case{ChecksShown::All, 3, 1, 3}, Case{ChecksShown::Incorrect, 1, 1, 1}, Case{ChecksShown::None, 0, 0, 0}}) {
        HtmlOptions options;
        options.checks = c.checks;
        const std::string page = page_of(text, options);
        // The class value is left unclosed so that this matches the plain rows and the bad ones
        // alike.
        EXPECT_EQ(count(page, "<tr class=\"check"), c.rows);
        EXPECT_EQ(count(page, "<tr class=\"check bad\"><td class=\"m\">==&gt;</td>"), c.bad_rows);
        EXPECT_EQ(count(page, "<tr class=\"ctx\">"), c.blocks);  // a block line only above a line shown
        // The verdict and the failure count of a test must not depend on which checks are shown,
        // even when the reader was told not to keep the correct ones.
        EXPECT_EQ(count(page, "<details class=\"test\" data-v=\"incorrect\" data-f=\"1\">"), 1u);
        EXPECT_EQ(count(page, "<details class=\"test\" data-v=\"correct\" data-f=\"0\">"), 1u);
        EXPECT_EQ(count(page, "between"), 1u);  // in the grid, or in a list without one
    }
    HtmlOptions french;
    french.language = PAGE_FR;
    french.title = "Nuit <1>";
    const std::string page = page_of(text, french);
    EXPECT_NE(page.find("<html lang=\"fr\">"), std::string::npos);
    EXPECT_NE(page.find("<title>Nuit &lt;1&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find(page_text(PT_FILTER_FAILING, PAGE_FR)), std::string::npos);
    EXPECT_EQ(page.find(page_text(PT_FILTER_FAILING, PAGE_EN)), std::string::npos);
}

TEST(HtmlWriter, HeadingLinesOnlyAboveTheLinesTheyHead) {
    // Call 1 has no incorrect line; the stub's count heading does not head the variable after it.
    const std::string page = page_of(head() + lines({"NS svc", "TS x", "NT t", "RT INCORRECT", "NB 1", "MC 1", "MP p",
                                                     "VA 1", "V1 1", "RV CORRECT", "MC 2", "MP p", "VA 1", "V1 2",
                                                     "RV INCORRECT", "MN f int f(int)", "VA 2", "V1 2", "RV CORRECT",
                                                     "NV x", "IN 0", "VA 1", "V1 2", "RV INCORRECT", "DT 1 ms", "VI 1"}) +
                                     tail());
    // Only the grid is searched, so the same words elsewhere on the page cannot affect the counts.
    const std::string rows = between(page, "<table class=\"grid\">", "</table>");
    // The two headings are the element block and stub call 2, whose value 2 differs from the
    // expected 1. The count under MN is correct, so its heading is dropped although the incorrect
    // variable x follows it.
    EXPECT_EQ(count(rows, "<tr class=\"ctx\">"), 2u) << rows;
    EXPECT_NE(rows.find("Element block 1"), std::string::npos);
    EXPECT_NE(rows.find("Stub call 2: parameters"), std::string::npos);
    EXPECT_EQ(rows.find("Stub call 1"), std::string::npos);
    EXPECT_EQ(rows.find("number of calls"), std::string::npos);
}

TEST(HtmlWriter, LinksPointAtTheFailingTestsOfAService) {
    EXPECT_EQ(fragment_encoded("m.svc_1-~"), "m.svc_1-~");
    // Encoding goes byte by byte: the two UTF-8 bytes of the accented letter become two escapes,
    // %C3%A9.
    EXPECT_EQ(fragment_encoded("a b&c=d\xC3\xA9"), "a%20b%26c%3Dd%C3%A9");
    const std::string page = page_of(head() + lines({"NS s&1", "TS x", "NT bad", "RT INCORRECT", "DT 1 ms", "VI 1"}) + tail());
    // Two layers of escaping meet here: the & in the service name becomes %26 so that it cannot
    // split the fragment, while the & that separates the parameters becomes an HTML entity in the
    // attribute.
    EXPECT_NE(page.find("<a href=\"#filter=failing&amp;service=m.s%261\">1</a>"), std::string::npos);
}

}  // namespace
}  // namespace vorne::viewer
