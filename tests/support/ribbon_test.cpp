/*
 * Checks a store that keeps each distinct text once and hands out a handle to it. A text goes in
 * by ribbon_intern, which gives back a RibbonText with its start and length, and comes out by
 * ribbon_copy_out, which needs the same ribbon. Handles of one bucket are linked by next, so a
 * test can walk them to see their order. The starts expected are counted from the texts stored
 * before, so adding or moving an intern call changes the numbers after it.
 */
#include "support/ribbon.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorne {
namespace {

using testing::run_captured;

// Texts of a bucket in list order.
std::vector<std::string> bucket_texts(const RibbonText* first, const Ribbon* ribbon) {
    std::vector<std::string> texts;
    for (const RibbonText* t = first; t; t = t->next) texts.push_back(ribbon_copy_out(t, ribbon));
    return texts;
}

class RibbonTest : public ::testing::Test {
protected:
    void TearDown() override { ribbon_destroy(ribbon); }
    // Starts null: ribbon_intern takes it by reference, and the first call of a test creates the
    // store.
    Ribbon* ribbon = nullptr;
};

TEST_F(RibbonTest, TextsAreStoredOnce) {
    RibbonText* alpha = ribbon_intern("alpha", ribbon);
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(alpha->start, 0);
    EXPECT_EQ(alpha->length, 5);
    RibbonText* beta = ribbon_intern("beta", ribbon);
    EXPECT_EQ(beta->start, 5);
    EXPECT_EQ(ribbon_intern(std::string("alp") + "ha", ribbon), alpha);
    EXPECT_EQ(ribbon_length(ribbon), 9);

    RibbonText* empty = ribbon_intern("", ribbon);
    EXPECT_EQ(empty->length, 0);
    EXPECT_EQ(ribbon_intern("", ribbon), empty);
    EXPECT_EQ(ribbon_intern(std::string_view(), ribbon), empty);  // no characters to point at
    EXPECT_EQ(ribbon_copy_out(empty, ribbon), "");
    EXPECT_EQ(ribbon_length(ribbon), 9);

    // Bytes above 127 and embedded zeros are plain characters.
    const std::string odd("caf\xE9\0x", 6);
    RibbonText* stored = ribbon_intern(odd, ribbon);
    EXPECT_EQ(ribbon_copy_out(stored, ribbon), odd);
    // Differs only after the zero byte, where a comparison of C strings would already have
    // stopped.
    EXPECT_NE(ribbon_intern(std::string("caf\xE9\0y", 6), ribbon), stored);
}

TEST_F(RibbonTest, BucketsAreOrderedByLengthThenCodes) {
    for (const char* text : {"pear", "fig", "apple", "kiwi", "date", "\xE9t\xE9s"}) ribbon_intern(text, ribbon);
    // A bucket's first text is the handle of the smallest text of that length.
    RibbonText* four = ribbon_intern("date", ribbon);
    // fig and apple have other lengths and stay out. The byte 0xE9 sorts last, as 233; read as a
    // signed char it would be negative and come first.
    EXPECT_EQ(bucket_texts(four, ribbon), (std::vector<std::string>{"date", "kiwi", "pear", "\xE9t\xE9s"}));

    const std::string a60(60, 'a');
    const std::string b55(55, 'b');
    const std::string a55(55, 'a');
    for (const std::string& text : {b55, a60, a55}) ribbon_intern(text, ribbon);
    // Lengths 55 and 60 share one list, the longer text first and equal lengths by their codes.
    EXPECT_EQ(bucket_texts(ribbon_intern(a60, ribbon), ribbon), (std::vector<std::string>{a60, a55, b55}));
}

TEST_F(RibbonTest, LongTextsSpanChunksAndBlocks) {
    std::string long_text;
    for (int i = 0; i < 2500; ++i) long_text.push_back(static_cast<char>('a' + i % 26));
    ribbon_intern("x", ribbon);
    RibbonText* handle = ribbon_intern(long_text, ribbon);
    EXPECT_EQ(handle->start, 1);
    EXPECT_EQ(ribbon_copy_out(handle, ribbon), long_text);
    // Texts differing only in a later chunk are distinct; the same text is found again.
    std::string other = long_text;
    other[2100] = '#';
    EXPECT_NE(ribbon_intern(other, ribbon), handle);
    EXPECT_EQ(ribbon_intern(long_text, ribbon), handle);

    // Texts across a chunk end and texts within one chunk are ordered and found alike.
    const std::string m700(700, 'm');
    std::string n700 = m700;
    n700[699] = 'n';
    RibbonText* in_one = ribbon_intern(m700, ribbon);
    RibbonText* across_chunks = ribbon_intern(n700, ribbon);
    // x and the two texts of 2500 fill 5001 characters, so m700 starts at 5001 and stays within
    // its chunk (1 + 700), while n700 starts at 5701 and runs over the end (701 + 700). Both
    // checks guard the layout the next lines rely on.
    ASSERT_LE(in_one->start % 1000 + 700, 1000);
    ASSERT_GT(across_chunks->start % 1000 + 700, 1000);
    EXPECT_EQ(in_one->next, across_chunks);
    EXPECT_EQ(ribbon_intern(n700, ribbon), across_chunks);
    EXPECT_EQ(ribbon_intern(m700, ribbon), in_one);

    // Past the first block of 1,000,000 characters.
    const std::string big(1'000'000 - 5001 - 1500, 'z');
    ribbon_intern(big, ribbon);
    std::string across(3000, 'q');
    across[1500] = 'r';
    // The store holds 6401 characters before big and 999,900 after it, so 100 characters of this
    // text lie in the first block and 2900 in the next.
    RibbonText* spanning = ribbon_intern(across, ribbon);
    EXPECT_LT(spanning->start, 1'000'000);
    EXPECT_GT(spanning->start + spanning->length, 1'000'000);
    EXPECT_EQ(ribbon_copy_out(spanning, ribbon), across);
}

TEST_F(RibbonTest, ResetReusesTheStoreFromZero) {
    ribbon_intern("first", ribbon);
    ribbon_intern(std::string(1500, 'k'), ribbon);
    ribbon_reset(ribbon);
    EXPECT_EQ(ribbon_length(ribbon), 0);
    RibbonText* again = ribbon_intern("second", ribbon);
    EXPECT_EQ(again->start, 0);
    EXPECT_EQ(ribbon_copy_out(again, ribbon), "second");
    // second takes 0 to 5. A start of 0 here would mean that the old entry had outlived the reset.
    EXPECT_EQ(ribbon_intern("first", ribbon)->start, 6);
}

TEST(Ribbon, RunWideRibbon) {
    testing::TestRun run;
    RibbonText* label = ribbon_make("Test 1");
    EXPECT_EQ(ribbon_make("Test 1"), label);
    EXPECT_EQ(ribbon_text(label), "Test 1");
    run.restart();  // a new run starts its ribbon from zero
    EXPECT_EQ(ribbon_make("other")->start, 0);
}

TEST(Ribbon, BadHandlesEndTheRun) {
    Ribbon* ribbon = nullptr;
    RibbonText* handle = ribbon_intern("abc", ribbon);
    RibbonText beyond{nullptr, 2, 10};
    struct Case {
        const RibbonText* handle;
        const Ribbon* ribbon;
    };
    for (const Case& c : {Case{nullptr, ribbon}, Case{handle, nullptr}, Case{&beyond, ribbon}}) {
        std::string out = "stale";
        // The bad read ends the run; run_captured turns that into an outcome, so the loop can go
        // on to the next handle.
        const auto run = run_captured([&] { out = ribbon_copy_out(c.handle, c.ribbon); });
        EXPECT_TRUE(run.ended);
        EXPECT_EQ(run.status, 9);
        EXPECT_NE(run.err.find("Korvex-S-DEBORUBAN,"), std::string::npos) << run.err;
    }
    ribbon_destroy(ribbon);
}

}  // namespace
}  // namespace vorne
