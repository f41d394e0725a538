/*
 * Checks the functions that interpret a single record or its text, with no reader or file
 * involved: durations, verdict words, stub headings, the language in the option echo, and record
 * codes. The calls are independent of each other, so every case is a plain input and its expected
 * result.
 */
#include "viewer/rod_records.h"

#include <gtest/gtest.h>

namespace vorne::viewer {
namespace {

// picoseconds is compared for Duration::Time only; in the other rows the 0 is a filler.
struct DurationCase {
    const char* text;
    Duration::Kind kind;
    std::int64_t picoseconds;
};

TEST(RodRecords, DurationsInTheirUnits) {
    // Times are whole picoseconds: 2.25 micro sec. is 2,250,000. Signs and exponents are refused,
    // and so is a value too large for 64 bits: Unknown is expected, not a wrapped number.
    const DurationCase cases[] = {
        {"0.002 ms", Duration::Time, 2'000'000},
        {"12.5 ms", Duration::Time, 12'500'000'000},
        {"2.25 micro sec.", Duration::Time, 2'250'000},
        {"3.75 nano sec.", Duration::Time, 3'750},
        {"0.0005 nano sec.", Duration::Time, 1},  // below a picosecond: rounded
        {"0.0004 nano sec.", Duration::Time, 0},
        {"7 ms", Duration::Time, 7'000'000'000},
        {"1500 cycles", Duration::Count, 0},
        {"12 tops", Duration::Count, 0},
        {"not measured", Duration::NotMeasured, 0},
        {"non mesuree", Duration::NotMeasured, 0},
        {"non mesur\xE9" "e", Duration::NotMeasured, 0},
        {"-1 ms", Duration::Unknown, 0},
        {"1e3 ms", Duration::Unknown, 0},
        {"99999999999999999999 ms", Duration::Unknown, 0},
        {"soon", Duration::Unknown, 0},
    };
    for (const DurationCase& c : cases) {
        const Duration d = parse_duration(c.text);
        EXPECT_EQ(d.kind, c.kind) << c.text;
        if (c.kind == Duration::Time) {
            EXPECT_EQ(d.picoseconds, c.picoseconds) << c.text;
        }
    }
    EXPECT_EQ(seconds_text(2'000'000), "0.000002");
    // The picoseconds are the twelve decimals of a second, 0.012500000000, with the trailing zeros
    // dropped. A whole number loses its point as well.
    EXPECT_EQ(seconds_text(12'500'000'000), "0.0125");
    EXPECT_EQ(seconds_text(3'000'000'000'000), "3");
    EXPECT_EQ(seconds_text(1), "0.000000000001");
    EXPECT_EQ(seconds_text(0), "0");
}

TEST(RodRecords, ReportTextsOfTheThreeLanguages) {
    EXPECT_EQ(verdict_word("CORRECT"), VerdictWord::Correct);
    EXPECT_EQ(verdict_word("INCORRECT"), VerdictWord::Incorrect);
    EXPECT_EQ(verdict_word("*** E M P T Y ***"), VerdictWord::Empty);
    EXPECT_EQ(verdict_word("*** V I D E ***"), VerdictWord::Empty);
    EXPECT_EQ(verdict_word("correct"), VerdictWord::None);

    std::string_view number;
    EXPECT_TRUE(is_stub_call_header("..... parameters of call number 12", number));
    EXPECT_EQ(number, "12");
    EXPECT_TRUE(is_stub_call_header("..... parametres de l'appel num\xE9ro 3", number));
    EXPECT_EQ(number, "3");
    // The wording alone is not enough: without a number after it the text is no call header.
    EXPECT_FALSE(is_stub_call_header("..... parameters of call number ", number));
    EXPECT_FALSE(is_stub_call_header("f int f(int)", number));
    EXPECT_TRUE(is_number_of_calls("nombre d'appels"));

    EXPECT_EQ(language_of_option_echo("/RA /VA=EVAL /LE=GB  /PORTRAIT"), 2);
    EXPECT_EQ(language_of_option_echo("/RA=ERR /VA=COMBINE /LE=FR /COMPARE=STRICT /LANDSCAPE"), 0);
    // The first /LE= decides, so the one in the /CIO= value does not turn 1 into 2.
    EXPECT_EQ(language_of_option_echo("/RA /VA=EVAL /LE=FA  /PORTRAIT /CIO=x/LE=GB"), 1);
    EXPECT_EQ(language_of_option_echo("/RA /VA=EVAL /UNKNOWN "), -1);
    EXPECT_EQ(language_of_option_echo(""), -1);
}

TEST(RodRecords, CodesAndTheirNames) {
    EXPECT_EQ(record_of('V', '2'), Record::V2);
    EXPECT_EQ(record_of('F', 'P'), Record::FP);
    EXPECT_EQ(record_of('v', 'a'), Record::Unknown);
    EXPECT_EQ(record_of('Q', 'Q'), Record::Unknown);
    // Where char is signed, 0xFF is negative, so this covers codes outside the range of letters
    // and digits.
    EXPECT_EQ(record_of('\0', '\xFF'), Record::Unknown);
    EXPECT_EQ(record_name(Record::VA), "VA (expected value)");
    // A round trip over the enum from 1 up to Count: a record whose code is missing, or shared
    // with another one, fails here.
    for (int r = 1; r < static_cast<int>(Record::Count); ++r) {
        const char* code = record_code(static_cast<Record>(r));
        EXPECT_EQ(record_of(code[0], code[1]), static_cast<Record>(r)) << code;
    }
    EXPECT_TRUE(is_header_line("VORNE Plexar ROD:1.1.2 generated result file."));
    EXPECT_FALSE(is_header_line("VORNE Plexar ROD: generated"));
}

}  // namespace
}  // namespace vorne::viewer
