// Whole runs of generated walks with the straight walks on and off: the report, the result
// file, the messages and the exit status must be the same to the byte, through both passes.
#include "driver/run.h"
#include "messages/run_state.h"
#include "test_support.h"
#include "trace/walk_generator.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace vorne {
namespace {

struct RunOutput {
    testing::Outcome outcome;
    std::string out;
    std::string report;
    std::string results;
};

RunOutput run_whole(const testing::GeneratedWalk& g, bool straight) {
    for (const char* name : {"t.ri2", "t.ro", "t.rod"}) std::remove(name);
    testing::write_file("t.tdc", "C0 tc -lang=C t.ptu\nH0 2026-01-05 10:00:00\nE1 walks\nE2 1.0\nE6 run\nE9 C\n" + g.tdc);
    testing::write_file("t.rio", g.rio);
    std::vector<std::string> words = {"vornepostpro", "t", "t.rod"};
    if (!g.rio2.empty()) {
        testing::write_file("t.ri2", g.rio2);
        words.emplace_back(g.strict ? "-COMPARE=STRICT" : "-COMPARE");
    }
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    RunOutput run;
    {
        RunState state;  // ended before the files are read
        ::testing::internal::CaptureStdout();
        run.outcome = testing::run_captured(
            [&] { run_generator(static_cast<int>(words.size()), argv.data(), straight); });
        run.out = ::testing::internal::GetCapturedStdout();
    }
    run.report = testing::read_file("t.ro");
    run.results = testing::read_file("t.rod");
    return run;
}

TEST(RunWalks, StraightWalksWriteWhatTheGeneralWalksWrite) {
    testing::ScratchDir dir;
    testing::EnvVar ro("VORNE_OPTION_RO", "1");
    std::mt19937 random(11);
    int reported = 0;
    for (int n = 0; n < 600; ++n) {
        const testing::GeneratedWalk g = testing::generate_walk(random, n % 4 == 0, n % 8 == 0);
        const RunOutput general = run_whole(g, false);
        const RunOutput straight = run_whole(g, true);
        const std::string shown = "description:\n" + g.tdc + "trace:\n" + g.rio + "trace 2:\n" + g.rio2;
        ASSERT_EQ(straight.report, general.report) << shown;
        ASSERT_EQ(straight.results, general.results) << shown;
        ASSERT_EQ(straight.outcome.err, general.outcome.err) << shown;
        ASSERT_EQ(straight.out, general.out) << shown;
        ASSERT_EQ(straight.outcome.status, general.outcome.status) << shown;
        if (!general.report.empty()) ++reported;
    }
    // Most runs must get through to their report, or the comparison would say little.
    EXPECT_GT(reported, 450) << reported;
}

}  // namespace
}  // namespace vorne
