// Result records written straight from their code and text, and result lines of a run
// without the report.
#include "report/conclusions.h"
#include "report/grid.h"
#include "report/rod.h"
#include "report/sections.h"
#include "support/text.h"
#include "writer_fixture.h"

#include <algorithm>
#include <random>
#include <utility>

namespace vorne {
namespace {

using testing::service_header;

using Lines = std::vector<std::string>;
using RodRecordTest = testing::WriterTest;

// The record is stripped as the line "code text" would be: only at its two ends, and the
// joining blank goes with a part that is all blank.
TEST_F(RodRecordTest, StrippedAsOneLine) {
    const struct {
        const char *code, *text, *line;
    } cases[] = {
        {"NV", "speed", "NV speed"},
        {"NV", " \t speed \t ", "NV  \t speed"},
        {" NV\t", "speed", "NV\t speed"},
        {"NV", "", "NV"},
        {"NV", " \t ", "NV"},
        {"", "speed ", "speed"},
        {" \t", "\tspeed", "speed"},
        {" ", " ", ""},
        {"VA", "a  b", "VA a  b"},
    };
    start();
    for (const auto& c : cases) rod_record(c.code, c.text);
    finish();
    Lines expected;
    for (const auto& c : cases) expected.push_back(c.line);
    EXPECT_EQ(rod, expected);
}

// Records written together, most of them with nothing to strip, must read as the same
// records stripped one by one, for texts of every length the layout copies differently.
TEST_F(RodRecordTest, BatchesAgreeWithTheStrippingRule) {
    std::mt19937_64 random(4242);
    const std::string alphabet = "ab9 \t-";
    const auto text_of = [&](std::size_t length) {
        std::string text;
        for (std::size_t k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
        return text;
    };
    std::vector<std::pair<std::string, std::string>> records;
    for (int i = 0; i < 3000; ++i) {
        const std::string code = random() % 4 == 0 ? text_of(random() % 4) : "VA";
        records.emplace_back(code, text_of(random() % 40));
    }
    start();
    for (std::size_t first = 0; first < records.size();) {
        const std::size_t end = std::min(records.size(), first + 1 + random() % 6);
        std::size_t room = 0;
        for (std::size_t k = first; k < end; ++k) room += records[k].first.size() + records[k].second.size() + 5;
        RodBatch batch(room);
        for (; first < end; ++first) batch.add(records[first].first, records[first].second);
    }
    finish();
    Lines expected;
    for (const auto& [code, text] : records) expected.push_back(trim_text(code + " " + text));
    EXPECT_EQ(rod, expected);
}

TEST_F(RodRecordTest, ResultLinesWithoutTheReportStillWriteTheirRecords) {
    start(RA, LANG_GB, EXEC, false);
    VariableResult r;
    r.name = std::string(120, 'n');  // would wrap over three report lines
    r.initial = "0";
    r.expected = "5";
    r.obtained = "7";
    r.correct = 0;
    write_result_line(report_writer(), r);
    finish();
    EXPECT_TRUE(ro.empty());
    EXPECT_EQ(rod, (Lines{"NV " + r.name, "IN 0", "VA 5", "V1 7", "RV INCORRECT"}));
    EXPECT_EQ(report_writer().incorrect_variables, 1);
}

// The test header, family and conclusion build their report lines only for the report; their
// records come out as with it.
TEST_F(RodRecordTest, TestRecordsWithoutTheReport) {
    ServiceEntry* service = create_service("S1");
    TestEntry* test = add_test(service, INCORRECT, 3);
    start(RA, LANG_GB, NORM, false);
    service_header(1);
    write_test_header(report_writer(), "T1", test);
    write_family_lines(report_writer(), "");
    write_column_header(report_writer());
    VariableResult r;
    r.name = "x";
    r.initial = "0";
    r.expected = "1";
    r.obtained = "2";
    r.correct = 0;
    write_result_line(report_writer(), r);
    write_test_conclusion(report_writer(), test);
    finish();
    EXPECT_TRUE(ro.empty());
    EXPECT_EQ(rod, (Lines{"NS S1", "TS NOT INFORMED", "NT T1", "RT INCORRECT", "FT NOT INFORMED", "NV x",
                          "IN 0", "VA 1", "V1 2", "RV INCORRECT", "DT not measured", "VI 1"}));
    EXPECT_EQ(report_writer().incorrect_variables, 0);  // counted, then cleared by the conclusion
}

}  // namespace
}  // namespace vorne
