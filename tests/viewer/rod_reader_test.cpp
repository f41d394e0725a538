#include "rod_fixture.h"

#include "viewer/rod_reader.h"

#include <gtest/gtest.h>

namespace vorne::viewer {
namespace {

using fixture::Collected;
using fixture::head;
using fixture::lines;
using fixture::read_text;
using fixture::tail;

// Opens a service but no test, so that each case can append its own records, starting with NT or
// with lines that come before one.
const std::string kService = lines({"NS svc", "TS int svc(void)"});

TEST(RodReader, ReadsHeaderServicesTestsAndIncorrectChecks) {
    const Collected c = read_text(head() + kService +
                                  lines({"KL service block", "NT t1", "RT CORRECT", "KL  branch a", "FT nominal", "NB 1",
                                         "NV x", "IN 0", "VA 1", "V1 1", "RV CORRECT", "NV y", "IN 0", "VA 2", "V1 3",
                                         "RV INCORRECT", "CO a comment", "DT 0.5 ms", "VI 1"}) +
                                  tail());
    ASSERT_FALSE(c.run.unreadable) << c.run.error;
    EXPECT_TRUE(c.run.viewer_mode);
    EXPECT_TRUE(c.run.conclusions);
    EXPECT_EQ(c.run.module, "m");
    EXPECT_EQ(c.run.language, 2);
    ASSERT_NE(c.run.field("CI"), nullptr);
    EXPECT_EQ(*c.run.field("CI"), "host");
    ASSERT_EQ(c.services.size(), 1u);
    const Service& s = c.services[0];
    EXPECT_EQ(s.text(s.name), "svc");
    EXPECT_EQ(s.text(s.type), "int svc(void)");
    // The KL line before the first NT belongs to the service; the one after the test's header
    // becomes an item of that test.
    ASSERT_EQ(s.coverage.size(), 1u);
    const viewer::Test& t = c.test(0, 0);
    // The header said CORRECT; an incorrect line makes the test incorrect.
    EXPECT_EQ(t.verdict, Verdict::Incorrect);
    // Both result lines are counted, although only the incorrect one is kept as an item.
    EXPECT_EQ(t.checks, 2u);
    EXPECT_EQ(t.incorrect_checks, 1u);
    EXPECT_TRUE(t.concluded);
    EXPECT_EQ(t.duration.kind, Duration::Time);
    // 0.5 ms is 0.0005 s, and a second has 10^12 picoseconds.
    EXPECT_EQ(t.duration.picoseconds, 500'000'000);
    // Correct lines are not kept unless asked for; the incorrect one is, with its texts.
    std::vector<ItemKind> kinds;
    const Item* check = nullptr;
    // Tests own no items. They mark a half-open range, first_item up to but not including
    // end_item, in the vector of their service.
    for (std::uint32_t i = t.first_item; i < t.end_item; ++i) {
        kinds.push_back(s.items[i].kind);
        if (s.items[i].kind == ItemKind::Check) check = &s.items[i];
    }
    EXPECT_EQ(kinds, (std::vector<ItemKind>{ItemKind::Coverage, ItemKind::Family, ItemKind::ElementBlock, ItemKind::Check,
                                            ItemKind::Comment}));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(s.text(check->text[CHECK_NAME]), "y");
    EXPECT_EQ(s.text(check->text[CHECK_OBTAINED]), "3");
    EXPECT_EQ(s.text(s.items[t.first_item].text[0]), " branch a");  // KL lines keep their blanks

    const Collected all = read_text(head() + kService + lines({"NT t1", "RT CORRECT", "NV x", "IN 0", "VA 1", "V1 1",
                                                               "RV CORRECT", "DT not measured", "VI 0"}) + tail(),
                                    true);
    // With correct checks kept, the single result line is the only item; the NT, RT, DT and VI
    // records fill fields of the test and add none.
    EXPECT_EQ(all.services[0].items.size(), 1u);
    EXPECT_EQ(all.test(0, 0).verdict, Verdict::Correct);
}

// The same stub call is written in two ways. Viewer mode has records of its own (MC, MP, MN); the
// plain form says it with NB and NV lines whose texts must be recognised, such as ".....
// parameters of call number 2" for MC 2. Both must give the same five items, so that consumers
// need not know which form was read.
TEST(RodReader, ViewerAndNonViewerStubBlocksGiveTheSameItems) {
    const std::string viewer = head() + kService +
                               lines({"NT t", "RT INCORRECT", "MC 2", "MP len", "VA 4", "V1 5", "RV INCORRECT", "MN f int f(int)",
                                      "VA 1", "V1 1", "RV CORRECT", "NV ret", "IN 0", "VA 0", "V1 0", "RV CORRECT",
                                      "DT not measured", "VI 1"}) +
                               tail();
    // Spelled out in full because head() starts with the VORNE line, which this form does not
    // have.
    std::string plain = lines({"MO m", "VM 1.0", "TG C functions", "SO m.c", "VS 1.0", "PT test_m", "VP 1", "VO vtc 8.0",
                               "CI host", "DE 2026-12-01 09:30:00", "CP vtc m.ptu", "OP /RA /VA=EVAL /LE=GB  /PORTRAIT",
                               "DI", "FO NORMAL"}) +
                        kService +
                        lines({"NT t", "RT INCORRECT", "NB ..... parameters of call number 2", "NV len", "IN -", "VA 4",
                               "V1 5", "RV INCORRECT", "NB f int f(int)", "NV number of calls", "IN -", "VA 1", "V1 1",
                               "RV CORRECT", "NV ret", "IN 0", "VA 0", "V1 0", "RV CORRECT", "DT not measured", "VI 1"}) +
                        tail();
    for (const std::string& text : {viewer, plain}) {
        // Correct checks are kept here, otherwise the call count and the check of ret, both
        // CORRECT, would be missing from the list.
        const Collected c = read_text(text, true);
        ASSERT_FALSE(c.run.unreadable) << c.run.error;
        const Service& s = c.services[0];
        std::vector<std::pair<ItemKind, std::string>> items;
        // text[0] is the call number, the parameter, the stub or the variable, depending on the
        // kind. It is empty for the call count, so the plain form's "number of calls" must not be
        // handed on as a name.
        for (const Item& item : s.items) items.emplace_back(item.kind, std::string(s.text(item.text[0])));
        EXPECT_EQ(items, (std::vector<std::pair<ItemKind, std::string>>{{ItemKind::StubCall, "2"},
                                                                       {ItemKind::StubParameter, "len"},
                                                                       {ItemKind::StubCount, "f int f(int)"},
                                                                       {ItemKind::CallCount, ""},
                                                                       {ItemKind::Check, "ret"}}))
            << (&text == &viewer ? "viewer mode" : "without viewer mode");
        // A stub parameter has no initial value: MP is followed directly by VA, and the plain form
        // writes "IN -". The check of ret has "IN 0", which is a real value.
        EXPECT_FALSE(s.items[1].has_initial);
        EXPECT_TRUE(s.items[4].has_initial);
    }
}

TEST(RodReader, LinesOutsideATestGoWithTheNextTestOrStayWithTheService) {
    // Comment lines of a collapsed group come before the group's header; a comment after the
    // last test's conclusion has no test.
    const Collected c = read_text(head() + kService +
                                  lines({"CO before the group", "NT r1 .. r2", "RT CORRECT", "DT not measured", "VI 0",
                                         "CO after the last test"}) +
                                  tail());
    ASSERT_FALSE(c.run.unreadable) << c.run.error;
    const Service& s = c.services[0];
    const viewer::Test& t = c.test(0, 0);
    // The range of the test takes in the comment that was read before its NT line.
    ASSERT_EQ(t.end_item - t.first_item, 1u);
    EXPECT_EQ(s.text(s.items[t.first_item].text[0]), "before the group");
    // Notes are also a range in the service's item vector, for lines that no test follows.
    ASSERT_EQ(s.notes_end - s.notes_first, 1u);
    EXPECT_EQ(s.text(s.items[s.notes_first].text[0]), "after the last test");
}

TEST(RodReader, BannersNameTheirTest) {
    // The stop names the last test with a header, here of the service before (the header of
    // the next service was written, and the stop came at its first test line).
    Collected c = read_text(head() + kService +
                            lines({"NT a", "RT CORRECT", "DT not measured", "VI 0", "AT a svc", "NT b", "RT CORRECT",
                                   "DT not measured", "VI 0", "NS next", "TS NOT INFORMED", "AS b next"}));
    // A file that ends with AS is complete without its conclusions, so the missing DB and BG
    // records are no error here.
    ASSERT_FALSE(c.run.unreadable) << c.run.error;
    EXPECT_TRUE(c.run.stopped);
    EXPECT_TRUE(c.run.test_problem);
    EXPECT_FALSE(c.run.stop_on_run);
    ASSERT_EQ(c.services.size(), 2u);
    // The AT line comes after the test has been concluded with DT and VI, so the problem is set on
    // a test already stored.
    EXPECT_EQ(c.test(0, 0).problem, Problem::TestProblem);
    // The banner says "b next", but b ran in svc: the stop has to be set on a test of the service
    // before, and next stays without tests.
    EXPECT_EQ(c.test(0, 1).problem, Problem::Stop);
    EXPECT_TRUE(c.services[1].tests.empty());

    // A test stopped before its header, with a label holding blanks.
    c = read_text(head() + kService + lines({"AS rep_2  (2/3) svc"}));
    // No NT line was read, so the banner itself creates the test. Its label is the text before the
    // service name, with both inner blanks kept.
    ASSERT_EQ(c.services.at(0).tests.size(), 1u);
    EXPECT_EQ(c.label(0, 0), "rep_2  (2/3)");
    EXPECT_FALSE(c.test(0, 0).has_header);
    EXPECT_EQ(c.test(0, 0).verdict, Verdict::Aborted);

    // Before the first service: the stop belongs to the run.
    c = read_text(head() + lines({"AS"}));
    // With no service to attach it to, the stop is recorded on the run, and the consumer still
    // gets one begin_run and one end_run.
    EXPECT_TRUE(c.run.stop_on_run);
    EXPECT_TRUE(c.services.empty());
    EXPECT_EQ(c.begun, 1);
    EXPECT_EQ(c.ended, 1);
}

TEST(RodReader, TwoExecutionFilesNeedTheSecondValue) {
    // head(true) puts COMPARE in both OP and FO. Each result line then needs a V2 record between
    // V1 and RV.
    const Collected good = read_text(head(true) + kService +
                                     lines({"NT t", "RT CORRECT", "NV x", "IN 0", "VA 1", "V1 1", "V2 2", "RV INCORRECT",
                                            "DT not measured", "VI 1"}) +
                                     tail());
    ASSERT_FALSE(good.run.unreadable) << good.run.error;
    EXPECT_TRUE(good.run.compare);
    const Service& s = good.services[0];
    EXPECT_EQ(s.text(s.items[0].text[CHECK_OBTAINED2]), "2");

    // The same lines without V2: the reader meets RV in its place and gives up there, so the
    // missing conclusions play no part.
    const Collected bad = read_text(head(true) + kService + lines({"NT t", "RT CORRECT", "NV x", "IN 0", "VA 1", "V1 1", "RV CORRECT"}));
    EXPECT_TRUE(bad.run.unreadable);
    EXPECT_NE(bad.run.error.find("expected V2"), std::string::npos) << bad.run.error;
}

struct Fault {
    // Also the source of the test's name, see the generator below the table.
    const char* what;
    std::string text;
    // Counted from 1; 0 is used for the empty file, which has no line to point at.
    long long line;
    const char* message;  // part of the message
};

class RodReaderFaults : public ::testing::TestWithParam<Fault> {};

// Runs once for each row of the table. Only part of the message is compared, so its other wording
// may change.
TEST_P(RodReaderFaults, NameTheLineAndWhatWasExpected) {
    const Fault& fault = GetParam();
    const Collected c = read_text(fault.text);
    EXPECT_TRUE(c.run.unreadable);
    EXPECT_EQ(c.run.error_line, fault.line) << c.run.error;
    EXPECT_NE(c.run.error.find(fault.message), std::string::npos) << c.run.error;
    EXPECT_EQ(c.begun, 1);  // the outputs still hear of the file
    EXPECT_EQ(c.ended, 1);
}

// 21 lines with one complete test, lacking only the conclusions. It is built from kService at
// start-up and so must stay below it: objects in one source file are initialised in the order they
// are defined.
const std::string kBody = head() + kService + lines({"NT t", "RT CORRECT", "DT not measured", "VI 0"});

// A wrong record is reported at its own line, a file that ends too early at the last line read.
// "value without a name" has NT on 18, RT on 19 and the stray VA on 20; "ends before the
// conclusions" stops at 21, the length of kBody; tail() adds 12 lines, so the record after it is
// 34. The binary row passes its length because the text holds NUL bytes, and splits the literal
// because the E would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Table, RodReaderFaults,
    ::testing::Values(
        Fault{"empty", "", 0, "empty file"},
        Fault{"text", "hello\r\n", 1, "not a result file"},
        Fault{"binary", std::string("\x7f" "ELF\0\0\n\1", 8), 1, "not a result file"},
        Fault{"no line end at all", "MO m", 1, "no line end"},
        Fault{"header out of order", lines({"MO m", "TG x"}), 2, "expected VM (module version), found TG"},
        Fault{"header cut", lines({"MO m", "VM 1"}), 2, "expected TG"},
        Fault{"unknown record", head() + lines({"ZZ what"}), 16, "unknown record \"ZZ\""},
        Fault{"no blank after the code", head() + lines({"NSsvc"}), 16, "expected a blank after the record code NS"},
        Fault{"include cut", lines({"MO m", "VM", "TG", "SO", "VS", "PT", "VP", "VO", "CI", "DP", "CP", "OP", "DI", "FI a.h", "FO NORMAL"}), 15,
              "expected NI"},
        Fault{"bad execution mode", lines({"MO m", "VM", "TG", "SO", "VS", "PT", "VP", "VO", "CI", "DP", "CP", "OP", "DI", "FO BOTH"}), 14,
              "COMPARE or NORMAL"},
        Fault{"test before a service", head() + lines({"NT t"}), 16, "expected NS (service name) before it"},
        Fault{"no type after the service", head() + lines({"NS svc", "NT t"}), 17, "expected TS (service type) after NS"},
        Fault{"value without a name", head() + kService + lines({"NT t", "RT CORRECT", "VA 1"}), 20, "found VA"},
        Fault{"result line cut", head() + kService + lines({"NT t", "RT CORRECT", "NV x", "IN 0", "RV CORRECT"}), 22,
              "expected VA (expected value), found RV"},
        Fault{"unknown test verdict", head() + kService + lines({"NT t", "RT MAYBE"}), 19, "test verdict in RT"},
        Fault{"unknown line verdict", head() + kService + lines({"NT t", "RT CORRECT", "NV x", "IN 0", "VA 1", "V1 1", "RV SO-SO"}), 24,
              "CORRECT or INCORRECT in RV"},
        Fault{"no number in VI", head() + kService + lines({"NT t", "RT CORRECT", "DT 1 ms", "VI x"}), 21, "number in VI"},
        Fault{"conclusion without a test", head() + kService + lines({"DT 1 ms"}), 18, "expected NT (test header) before it"},
        Fault{"ends before the conclusions", kBody, 21, "before its global conclusion: expected DB"},
        Fault{"ends inside a result line", head() + kService + lines({"NT t", "RT CORRECT", "NV x"}), 20, "expected IN"},
        Fault{"cut inside a line", kBody + "D", 22, "the file was cut"},
        Fault{"summary out of order", kBody + lines({"DB", "NS svc", "TV 0"}), 24, "expected TE"},
        Fault{"family without a count", kBody + lines({"DB", "NS svc", "TE 1", "TF nominal"}), 25, "family name and a number in TF"},
        Fault{"global conclusion cut", kBody + lines({"DB", "BG", "TE 1"}), 24, "expected TV"},
        Fault{"records after the end", kBody + tail() + lines({"MO again"}), 34, "end of the file after the global conclusion"},
        Fault{"records after a stop", head() + lines({"AS", "NS svc"}), 17, "end of the file after AS"}),
    [](const ::testing::TestParamInfo<Fault>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "no line end at all" becomes "no_line_end_at_all", so two rows must not differ
        // in punctuation alone.
        std::string name;
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(RodReader, RefusesALineLongerThanItsLimitWithoutReadingOn) {
    // The three characters of "CO " push the line over the limit, since the x's alone already fill
    // it.
    const Collected c = read_text(head() + kService + "CO " + std::string(kMaxLineBytes, 'x') + "\r\n");
    EXPECT_TRUE(c.run.unreadable);
    EXPECT_EQ(c.run.error_line, 18);
    EXPECT_NE(c.run.error.find("line longer than"), std::string::npos) << c.run.error;
}

// A source that hands out a few bytes at a time: result lines cross every buffer boundary.
class TrickleSource : public ByteSource {
public:
    explicit TrickleSource(std::string text) : text_(std::move(text)) {}
    // Gives at most 7 bytes a call, fewer if the caller's buffer or the rest of the text is
    // smaller, and 0 once everything has been read.
    long read(char* buffer, std::size_t size) override {
        // The template argument is spelled out because 7 is an int and the list must have one
        // type.
        const std::size_t n = std::min<std::size_t>({size, 7, text_.size() - at_});
        std::copy(text_.data() + at_, text_.data() + at_ + n, buffer);
        at_ += n;
        return static_cast<long>(n);
    }
private:
    std::string text_;
    std::size_t at_ = 0;
};

TEST(RodReader, ServicesAreHandedOnOneByOneAsTheyEnd) {
    // Many services in a file larger than the reader's buffer, read in small pieces: each
    // service comes complete, with only its own tests, and the texts of results read across
    // a refill of the buffer stay right.
    std::string text = head();
    const int kServices = 90;
    for (int s = 0; s < kServices; ++s) {
        // The type text carries the service's number, which lets the checker see a lost, repeated
        // or misplaced service.
        text += lines({"NS svc"}) + "TS " + std::to_string(s) + "\r\n";
        for (int t = 0; t < 200; ++t)
            text += lines({"NT t", "RT INCORRECT", "NV " + std::string(60, 'n'), "IN 0", "VA 1",
                           "V1 " + std::to_string(s * 1000 + t), "RV INCORRECT", "DT not measured", "VI 1"});
    }
    text += lines({"DB", "BG", "TE 1", "TV 0", "TC 0", "TI 1"});
    // Guards the premise of the test: with a shorter text the buffer might never be refilled.
    ASSERT_GT(text.size(), 2 * kMaxLineBytes);

    // Replaces service() so that nothing is stored; each service is checked while it is handed
    // over. begin_run and end_run are still those of Collected.
    struct Checker : Collected {
        std::size_t largest = 0;
        int seen = 0;
        // One flag for all 18,000 tests, so that a fault gives one failure and not thousands.
        bool right = true;
        void service(const RunInfo&, const Service& s) override {
            largest = std::max(largest, s.arena.size());
            if (s.tests.size() != 200 || s.text(s.type) != std::to_string(seen)) right = false;
            for (std::size_t t = 0; t < s.tests.size(); ++t) {
                const Item& item = s.items[s.tests[t].first_item];
                // The obtained value is unique in the file: service 3, test 7 has 3007. Text taken
                // from another test or overwritten by a refill would therefore show.
                if (s.text(item.text[CHECK_OBTAINED]) != std::to_string(seen * 1000 + static_cast<int>(t)) ||
                    s.text(item.text[CHECK_NAME]) != std::string(60, 'n'))
                    right = false;
            }
            ++seen;
        }
    } checker;
    checker.run.path = "t.rod";
    // The source gets a copy, as the size of text is needed again at the end.
    TrickleSource source(text);
    EXPECT_TRUE(read_rod(source, checker.run, checker, ReadOptions())) << checker.run.error;
    EXPECT_EQ(checker.seen, kServices);
    EXPECT_TRUE(checker.right);
    // One service is about a ninetieth of the text. A twentieth leaves room for that, but not for
    // an arena that keeps growing from service to service.
    EXPECT_LT(checker.largest, text.size() / 20);
}

TEST(RodReader, LanguageOfAFileFromItsHeader) {
    const std::string french_text =
        lines({"MO m", "VM", "TG", "SO", "VS", "PT", "VP", "VO", "CI", "DP", "CP", "OP /RA /VA=EVAL /LE=FA  /PORTRAIT /CIO=/LE=GB"});
    MemorySource french(french_text);
    // The text ends at OP, so the scan must manage without the rest of the header. The first /LE=
    // counts; the one inside the /CIO= value is ignored.
    EXPECT_EQ(scan_language(french), 1);
    const std::string other_text = lines({"hello"});
    MemorySource none(other_text);
    EXPECT_EQ(scan_language(none), -1);
    EXPECT_EQ(file_stem_of("dir.d/name.rod"), "name");
    // Dropping the extension here would leave an empty stem, so the name stays whole.
    EXPECT_EQ(file_stem_of(".rod"), ".rod");
}

}  // namespace
}  // namespace vorne::viewer
