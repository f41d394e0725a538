/*
 * Turns result-file texts held in memory into one JUnit document and checks it by parsing it back,
 * so the assertions see what an XML consumer would see. junit_of runs each text through read_rod
 * into a shared writer, parse flattens the XML into elements in document order, and named picks
 * elements by tag. The cases cover unique test names, hostile bytes, and totals over several
 * files, one of them unreadable.
 */
#include "rod_fixture.h"

#include "viewer/junit.h"

#include <QLocale>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

namespace vorne::viewer {
namespace {

using fixture::head;
using fixture::lines;
using fixture::tail;

// Every file through one writer, as one call of the command does.
std::string junit_of(const std::vector<std::pair<std::string, std::string>>& files) {
    JunitWriter writer("night");
    for (const auto& [path, text] : files) {
        RunInfo run;
        run.path = path;
        run.file_stem = file_stem_of(path);
        MemorySource source(text);
        // The result is ignored on purpose: an unreadable file must still reach the writer, which
        // reports it as an error case.
        read_rod(source, run, writer, ReadOptions());
    }
    StringSink sink;
    // Called once, after the last file. It is an EXPECT because GoogleTest's ASSERT macros return
    // without a value and cannot stand in a function that returns a string.
    EXPECT_TRUE(writer.finish(sink)) << writer.error();
    return sink.text;
}

// Nesting is not kept. text holds only the characters directly inside the element:
// <a>x<b>y</b>z</a> gives "xz" for a and "y" for b.
struct Element {
    std::string name;
    std::map<std::string, std::string> attributes;
    std::string text;
};

// The elements of a document in order, or a failure when it does not parse.
std::vector<Element> parse(const std::string& xml) {
    std::vector<Element> elements;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    // Indexes rather than pointers, since elements may reallocate while ancestors are still open.
    std::vector<std::size_t> open;
    // atEnd() also turns true on a parse error, so a malformed document ends the loop and is
    // reported by the hasError() check below.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            Element e;
            e.name = reader.name().toString().toStdString();
            for (const QXmlStreamAttribute& a : reader.attributes())
                e.attributes[a.name().toString().toStdString()] = a.value().toString().toStdString();
            // Taken before the push_back, so the size is the index the new element is about to
            // get.
            open.push_back(elements.size());
            elements.push_back(std::move(e));
        } else if (reader.isCharacters() && !open.empty()) {
            elements[open.back()].text += reader.text().toString().toStdString();
        } else if (reader.isEndElement()) {
            open.pop_back();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return elements;
}

// The pointers refer into the caller's vector, which must outlive them and stay unchanged; passing
// a temporary would leave them dangling.
std::vector<const Element*> named(const std::vector<Element>& elements, const std::string& name) {
    std::vector<const Element*> found;
    for (const Element& e : elements)
        if (e.name == name) found.push_back(&e);
    return found;
}

TEST(UniqueNames, RepeatedLabelsGetANumberWithinTheirClass) {
    UniqueNames names;
    EXPECT_EQ(names.take("m.s", "t"), "t");
    EXPECT_EQ(names.take("m.s", "t"), "t #2");
    EXPECT_EQ(names.take("m.other", "t"), "t");
    EXPECT_EQ(names.take("m.s", "t #3"), "t #3");
    EXPECT_EQ(names.take("m.s", "t"), "t #4");  // " #3" is taken by a label of its own
    // "t #2" was already handed out to the second "t", so a label spelled that way counts as a
    // repeat and gets a suffix of its own.
    EXPECT_EQ(names.take("m.s", "t #2"), "t #2 #2");
    // Many repeats of one label stay linear: each takes the next free number.
    for (int i = 5; i < 3000; ++i) ASSERT_EQ(names.take("m.s", "t"), "t #" + std::to_string(i));
}

TEST(JunitWriter, AnyTextGivesAFileThatParsesAndReadsBackTheSame) {
    std::string hostile;
    for (int c = 1; c < 256; ++c)
        if (c != '\n' && c != '\r') hostile += static_cast<char>(c);  // a record is one line
    const std::string text = head() +
                             lines({"NS svc \"<&>\"", "TS ]]>", "NT <img src=x onerror=alert(1)>", "RT INCORRECT",
                                    "NV " + hostile, "IN \xED\xA0\x80", "VA \xEF\xBF\xBF", "V1 '\"", "RV INCORRECT",
                                    "CO " + hostile, "DT 1 ms", "VI 1"}) +
                             tail();
    const std::vector<Element> xml = parse(junit_of({{"t.rod", text}}));
    const std::vector<const Element*> cases = named(xml, "testcase");
    ASSERT_EQ(cases.size(), 1u);
    EXPECT_EQ(cases[0]->attributes.at("classname"), "m.svc \"<&>\"");
    EXPECT_EQ(cases[0]->attributes.at("name"), "<img src=x onerror=alert(1)>");
    const std::vector<const Element*> failures = named(xml, "failure");
    ASSERT_EQ(failures.size(), 1u);
    // Not valid UTF-8: read as Latin-1; its control characters became U+FFFD.
    EXPECT_EQ(failures[0]->text.find("\xEF\xBF\xBD\xEF\xBF\xBD"), 0u) << failures[0]->text;
    // The three bytes of the encoded surrogate are read as Latin-1 and come out as two bytes each,
    // while U+FFFF is valid UTF-8 but forbidden in XML and becomes U+FFFD.
    EXPECT_NE(failures[0]->text.find("initial \xC3\xAD\xC2\xA0\xC2\x80, expected \xEF\xBF\xBD, obtained '\""),
              std::string::npos)
        << failures[0]->text;
}

TEST(JunitWriter, TotalsAddUpTheSuitesAndNumbersIgnoreTheLocale) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // "0,5" if numbers followed it
    const std::string one = head() + lines({"NS a", "TS x", "NT t1", "RT CORRECT", "DT 0.5 ms", "VI 0", "NT t2",
                                            "RT *** E M P T Y ***", "DT 1500 cycles", "VI 0"}) + tail();
    // The AT banner names t3 of service b, which makes this incorrect test an error instead of a
    // failure.
    const std::string two = head() + lines({"NS b", "TS x", "NT t3", "RT INCORRECT", "NV x", "IN 0", "VA 1", "V1 2",
                                            "RV INCORRECT", "DT 1234.5 micro sec.", "VI 1", "AT t3 b"}) + tail();
    const std::vector<Element> xml = parse(junit_of({{"one.rod", one}, {"two.rod", two}, {"gone.rod", "MO x\r\n"}}));
    // The default locale is process-wide, so it is set back before the first ASSERT, which could
    // leave the test early and pass German on to later tests.
    QLocale::setDefault(QLocale::c());
    const Element& root = xml.at(0);
    EXPECT_EQ(root.name, "testsuites");
    EXPECT_EQ(root.attributes.at("name"), "night");
    std::map<std::string, long> sums;
    for (const Element* suite : named(xml, "testsuite"))
        for (const char* key : {"tests", "failures", "errors", "skipped"}) sums[key] += std::stol(suite->attributes.at(key));
    for (const char* key : {"tests", "failures", "errors", "skipped"})
        EXPECT_EQ(std::stol(root.attributes.at(key)), sums[key]) << key;
    EXPECT_EQ(root.attributes.at("tests"), "4");  // t1, t2, t3 and the unreadable file
    EXPECT_EQ(root.attributes.at("errors"), "2");  // t3 (test problem) and gone.rod
    EXPECT_EQ(root.attributes.at("skipped"), "1");
    // 0.5 ms + 1234.5 micro sec. = 0.0005 + 0.0012345 s. The 1500 cycles of t2 are a count, not a
    // time, and add nothing.
    EXPECT_EQ(root.attributes.at("time"), "0.0017345");
    const std::vector<const Element*> errors = named(xml, "error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0]->attributes.at("type"), "TEST PROBLEM");
    EXPECT_EQ(errors[0]->text, "x: initial 0, expected 1, obtained 2");
    EXPECT_EQ(errors[1]->attributes.at("type"), "UNREADABLE");
    EXPECT_NE(errors[1]->attributes.at("message").find("gone.rod:1: "), std::string::npos);
}

}  // namespace
}  // namespace vorne::viewer
