/*
 * Checks how init_rep turns a comma-ended list of repetition counts into strides and a product,
 * and how repetition_label turns an execution number into indices and a label. The two work
 * through shared state, so init_rep has to run before labels are asked for, and a new init_rep
 * restarts the counter shown in them. The last test covers the inputs that end the run.
 */
#include "description/repetition.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace vorne {
namespace {

using vorne::testing::run_captured;

class RepetitionTest : public ::testing::Test {
protected:
    vorne::testing::TestRun run_;
};

// Digits are joined without a separator, which stays readable while the indices are below 10.
// Slots without a factor show as 0.
std::string indices_text(const RepetitionIndices& indices) {
    std::string out;
    for (int i : indices) out += std::to_string(i);
    return out;
}

TEST_F(RepetitionTest, LabelsCountLikeACounterWithTheLastFactorFastest) {
    init_rep("3,2,");
    EXPECT_EQ(repetition_state().product_text, "6");
    // A stride is the product of the factors to its right: 2 for the first of 3,2 and 1 for the
    // last.
    EXPECT_EQ(repetition_state().factors[0].stride, 2u);
    EXPECT_EQ(repetition_state().factors[1].stride, 1u);
    RepetitionIndices indices;
    std::string label;
    struct Step {
        std::uint64_t a;
        const char* indices;
        const char* label;
    };
    // The counter in the label runs with the calls, not with the execution asked for.
    const Step steps[] = {
        {1, "1100000000000000", "T1_1_1  (1/6)"},
        {2, "1200000000000000", "T1_1_2  (2/6)"},
        {3, "2100000000000000", "T1_2_1  (3/6)"},
        {4, "2200000000000000", "T1_2_2  (4/6)"},
        {6, "3200000000000000", "T1_3_2  (5/6)"},
    };
    // Execution 6 gives (6-1)/2 = 2, hence index 3, and remainder 1, hence index 2. Execution 5 is
    // skipped, so this fifth call is labelled 5/6.
    for (const Step& step : steps) {
        repetition_label("T1", step.a, indices, label);
        EXPECT_EQ(indices_text(indices), step.indices) << step.a;
        EXPECT_EQ(label, step.label) << step.a;
    }

    init_rep("5,");
    for (int a = 1; a <= 5; ++a) repetition_label("T", static_cast<std::uint64_t>(a), indices, label);
    EXPECT_EQ(label, "T_5  (5/5)");
}

TEST_F(RepetitionTest, MoreThanSixteenFactorsAreNotComputed) {
    std::string text;
    // One factor more than the sixteen index slots.
    for (int i = 0; i < 17; ++i) text += "2,";
    init_rep(text);
    EXPECT_EQ(repetition_state().factor_count, 17);
    EXPECT_EQ(repetition_state().product_text, "");
    RepetitionIndices indices;
    std::string label;
    repetition_label("T9", 3, indices, label);
    // The label carries the reason in place of numbers, and the run is not ended.
    EXPECT_EQ(label, "T9 NON CALCULE - NB FACT REP = 17 > 16 !");
    EXPECT_EQ(indices_text(indices), "0000000000000000");
}

TEST_F(RepetitionTest, ACountTheTraceDidNotGiveCountsAsOne) {
    // The 0 is replaced by 1: the product is 1*3, and execution 3 falls on indices 1 and 3.
    init_rep("0,3,");
    EXPECT_EQ(repetition_state().product_text, "3");
    RepetitionIndices indices;
    std::string label;
    repetition_label("T", 3, indices, label);
    EXPECT_EQ(label, "T_1_3  (1/3)");
}

TEST_F(RepetitionTest, Failures) {
    // 65536*65536 is 4294967296, one above the limit.
    auto out = run_captured([] { init_rep("65536,65536,"); });
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("OVER_PROD"), std::string::npos);
    EXPECT_NE(out.err.find("4294967296 max allowed : 4294967295"), std::string::npos);

    // A product far beyond 64 bits is reported without wrapping to a small number.
    out = run_captured([] { init_rep("4294967295,4294967295,4294967295,"); });
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("OVER_PROD"), std::string::npos);

    out = run_captured([] { init_rep("65535,65537,"); });  // exactly the maximum
    EXPECT_FALSE(out.ended);
    // 65535*65537 is 65536 squared minus 1, so the limit itself is accepted.
    EXPECT_EQ(repetition_state().product_text, "4294967295");

    out = run_captured([] { init_rep(""); });
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("ERRINTERN"), std::string::npos);

    // Commas without digits yield no factor at all, and the message gives that count of 0.
    out = run_captured([] {
        init_rep(",,");
        RepetitionIndices indices;
        std::string label;
        repetition_label("T", 1, indices, label);
    });
    EXPECT_TRUE(out.ended);
    EXPECT_NE(out.err.find("nbr_var_rep=0, in nom_tst"), std::string::npos);
}

}  // namespace
}  // namespace vorne
