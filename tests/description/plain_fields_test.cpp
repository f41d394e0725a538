/*
 * Checks quick field routines against slower references on the same input: plain_split against
 * split_top_level, plain_find against find_top_level, and find_in_field against the library's own
 * find. The first two may refuse a field, and results are compared only when they accept it. Their
 * input comes from fields(), which mixes written cases with random ones.
 */
#include "description/plain_fields.h"

#include "support/text.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace vorne {
namespace {

using vorne::testing::run_captured;

// The fast paths must give what the full splitters give on every field they accept, and
// refuse every field whose split depends on a quote, or on brackets the full split reports.
const char* const kWrittenFields[] = {
    "",
    "   ",
    "207",
    "  75 RA=T MI=75 MA=75",
    "head FORM=SB8, INIT = 207, VA = 75.",
    "\tvalue\t RA=F",
    "x,y",
    "a, b ,c",
    "\"a b\" RA=T",
    "'x' RA=T",
    "f(1, 2) RA=T",
    "a[1] b",
    "{1,2} RA=T",
    "50% off",
    "a) b",
    "1,(2,3)",
    "name, \"q,uoted\"",
    "tail,",
    "samples[1..4][1..2] FORM=SU8",
    "[[0,0],[1,2]], VA = x",
    "f(a[1), b) c",
    "(a b",
    "a(b) c)",
    "({[ ]}) x",
};
const int kLanguages[] = {0, 3};  // the two quoting rules: Ada, C

// The written fields, then random ones over the characters that matter to the splits.
std::vector<std::string> fields() {
    std::vector<std::string> all(std::begin(kWrittenFields), std::end(kWrittenFields));
    const std::string alphabet = "ab ,!()[]{}\t\"'%";
    // The fixed seed gives the same 4000 fields on every run, so a failure can be repeated.
    std::mt19937 random(11);
    for (int i = 0; i < 4000; ++i) {
        // Lengths run from 0 to 13, so empty fields occur too.
        std::string field(random() % 14, ' ');
        for (char& c : field) c = alphabet[random() % alphabet.size()];
        all.push_back(field);
    }
    all.push_back(std::string(40, '(') + " x" + std::string(40, ')'));  // deeper than the fast path goes
    return all;
}

TEST(PlainFields, SplitAgreesWithTheFullSplitWhereverItApplies) {
    int accepted = 0;
    int accepted_with_brackets = 0;
    int refused = 0;
    for (const std::string& field : fields()) {
        for (std::string_view separators : {" ", " \t", ",", "!"}) {
            std::string_view before, after;
            if (!plain_split(field, separators, before, after)) {
                ++refused;
                continue;
            }
            ++accepted;
            if (field.find_first_of("([{") != std::string::npos) ++accepted_with_brackets;
            // plain_split is not told the language, so its one answer has to hold under both
            // quoting rules.
            for (int language : kLanguages) {
                std::string full_before, full_after;
                int result = 0;
                // Captured so that a message from the full split is noticed: an accepted field
                // must be one it has nothing to report on.
                const auto out = run_captured(
                    [&] { result = split_top_level(field, separators, full_before, full_after, language); });
                EXPECT_EQ(result, 1) << field;
                EXPECT_EQ(out.err, "") << field;
                EXPECT_EQ(before, full_before) << "[" << field << "] on [" << separators << "]";
                EXPECT_EQ(after, full_after) << "[" << field << "] on [" << separators << "]";
            }
        }
    }
    // Both outcomes occur, so neither path is tested by nothing.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(accepted_with_brackets, 0);
    EXPECT_GT(refused, 0);
}

TEST(PlainFields, FindAgreesWithTheFullSearchWhereverItApplies) {
    for (const std::string& field : fields()) {
        for (char stop : {',', ' ', '!', ')'}) {
            // The start value is no valid index, so a call that accepts without setting it is not
            // mistaken for a match.
            long position = -2;
            if (!plain_find(field, stop, position)) {
                // Refusal is allowed only for a field with a quote, a percent sign or an opening
                // bracket. A lone closing bracket, as in "a) b", must be accepted.
                EXPECT_TRUE(field.find_first_of("\"'%([{") != std::string::npos) << field;
                continue;
            }
            for (int language : kLanguages)
                EXPECT_EQ(position, find_top_level(field, std::string(1, stop), language)) << field;
        }
    }
}

// The start positions include the end of the text and one past it, where an empty pattern behaves
// differently: in "RA" it is found at 2 from 2, but from 3 the result is npos.
TEST(PlainFields, FieldSearchAgreesWithTheLibrarySearch) {
    const std::string_view texts[] = {"", "V7 75 RA=T MI=75 MA=75", "RA", "xRA=RA=", "MIMI=", "aaa"};
    const std::string_view patterns[] = {"", " ", "RA=", "MI=", "a", "aaaa", "="};
    for (std::string_view text : texts)
        for (std::string_view pattern : patterns)
            for (std::size_t pos : {std::size_t{0}, std::size_t{1}, std::size_t{3}, text.size(), text.size() + 1})
                EXPECT_EQ(find_in_field(text, pattern, pos), text.find(pattern, pos))
                    << "[" << text << "] [" << pattern << "] from " << pos;
}

TEST(PlainFields, TrimmedViewDropsBlanksOnly) {
    EXPECT_EQ(trimmed_view(" \t a b\t "), "a b");
    EXPECT_EQ(trimmed_view("\t\t"), "");
    // A newline is not a blank here, so it stays; only spaces and tabs at the ends go.
    EXPECT_EQ(trimmed_view("x\n"), "x\n");
}

}  // namespace
}  // namespace vorne
