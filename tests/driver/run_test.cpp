// Whole runs in-process. Generated walks with the straight walks on and off: the report, the
// result file, the messages and the exit status must be the same to the byte, through both
// passes. And runs that follow one another in one process: each gives what the program gives
// in a process of its own.
#include "driver/run.h"
#include "messages/reporter.h"
#include "messages/run_state.h"
#include "test_support.h"
#include "trace/walk_generator.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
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

// One run's inputs: the files it reads and its command line (program name excluded).
struct RunInputs {
    std::map<std::string, std::string> files;
    std::vector<std::string> arguments;
};

// Every file of a directory, by name, with its contents.
std::map<std::string, std::string> files_in(const std::string& directory) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        files[entry.path().filename().string()] = testing::read_file(entry.path().string());
    return files;
}

struct WholeRun {
    int status = -1;
    std::string err;
    std::string out;
    unsigned errors = 0, warnings = 0;  // the counters at the end of an in-process run
    std::map<std::string, std::string> files;  // the directory afterwards, inputs included
};

std::vector<char*> argv_of(std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return argv;
}

// The generator run in this process, in a run of its own, in a new directory.
WholeRun run_in_process(const RunInputs& inputs, const std::string& directory) {
    std::filesystem::create_directory(directory);
    for (const auto& [name, content] : inputs.files) testing::write_file(directory + "/" + name, content);
    std::vector<std::string> words = {"vornepostpro"};
    words.insert(words.end(), inputs.arguments.begin(), inputs.arguments.end());
    std::vector<char*> argv = argv_of(words);
    const std::filesystem::path back = std::filesystem::current_path();
    std::filesystem::current_path(directory);
    WholeRun run;
    {
        RunState state;
        ::testing::internal::CaptureStdout();
        const testing::Outcome outcome =
            testing::run_captured([&] { run_generator(static_cast<int>(words.size()), argv.data()); });
        run.out = ::testing::internal::GetCapturedStdout();
        run.status = outcome.ended ? outcome.status : -1;
        run.err = outcome.err;
        run.errors = error_count();
        run.warnings = warning_count();
    }
    std::filesystem::current_path(back);
    run.files = files_in(directory);
    return run;
}

// The program run in a process of its own, in a new directory; its output streams go to
// files beside that directory.
WholeRun run_in_own_process(const RunInputs& inputs, const std::string& directory) {
    std::filesystem::create_directory(directory);
    for (const auto& [name, content] : inputs.files) testing::write_file(directory + "/" + name, content);
    std::vector<std::string> words = {VORNE_PROGRAM};
    words.insert(words.end(), inputs.arguments.begin(), inputs.arguments.end());
    std::vector<char*> argv = argv_of(words);
    const std::string out_name = directory + ".out", err_name = directory + ".err";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(out_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(err_name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || ::chdir(directory.c_str()) != 0) ::_exit(126);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int wait_status = 0;
    WholeRun run;
    if (child > 0 && ::waitpid(child, &wait_status, 0) == child && WIFEXITED(wait_status))
        run.status = WEXITSTATUS(wait_status);
    run.out = testing::read_file(out_name);
    run.err = testing::read_file(err_name);
    run.files = files_in(directory);
    return run;
}

void expect_same_run(const WholeRun& in_process, const WholeRun& own, const std::string& label) {
    EXPECT_EQ(in_process.status, own.status) << label;
    EXPECT_EQ(in_process.err, own.err) << label;
    EXPECT_EQ(in_process.out, own.out) << label;
    std::vector<std::string> names, own_names;
    for (const auto& file : in_process.files) names.push_back(file.first);
    for (const auto& file : own.files) own_names.push_back(file.first);
    ASSERT_EQ(names, own_names) << label;
    for (const auto& [name, content] : own.files)
        EXPECT_EQ(in_process.files.at(name), content) << label << ": " << name;
}

// A first run that leaves something in every part of the run (counters, options, the model,
// the report's language and layout, two traces) and a clean second run of another module:
// each run in the process writes, says and returns what a process of its own does.
TEST(RunsInOneProcess, ShareNothing) {
    testing::ScratchDir dir;
    testing::EnvVar ro("VORNE_OPTION_RO", "1");
    const RunInputs warned = {
        {{"alpha.tdc",
          "C0 vornetc -lang=C alpha.ptu\nH0 2026-03-02 08:00:00\nE1 alpha\nE2 1.0\nE6 test_alpha\nE9 C\n"
          "O1 level\nT2 low\nB3 1\nV4 x FORM=SD16, INIT=1, VA=1.\nV5 y FORM=SH8, INIT=0, VA=0x10.\n"
          "C6 the flags follow the level\nO7 limit\nT8 high\nB9 1\nV10 x FORM=SD16, INIT=2, VA=20.\n"},
         {"alpha.rio",
          "H 2026-03-02 08:05:00\nO1\nT2\nV4 1 RA=T MI=1 MA=1\nV5 16 RA=T MI=16 MA=16\nD0 0.010\n"
          "O7\nT8\nV10 21 RA=F MI=20 MA=20\nD0 0.020\n"},
         {"alpha.ri2",
          "H 2026-03-02 08:06:00\nO1\nT2\nV4 1 RA=T MI=1 MA=1\nV5 17 RA=F MI=16 MA=16\nD0 0.011\n"
          "O7\nT8\nV10 20 RA=T MI=20 MA=20\nD0 0.021\n"}},
        {"alpha", "alpha.rod", "-LE=FR", "-COMPARE", "-LANDSCAPE", "-RA=ERROR"}};
    const RunInputs clean = {
        {{"beta.tdc",
          "C0 vornetc -lang=C beta.ptu\nH0 2026-03-03 09:00:00\nE1 beta\nE2 2.0\nE6 test_beta\nE9 C\n"
          "O1 count\nT2 one\nB3 1\nV4 n FORM=SD32, INIT=0, VA=1.\n"},
         {"beta.rio", "H 2026-03-03 09:01:00\nO1\nT2\nV4 1 RA=T MI=1 MA=1\nD0 0.001\n"}},
        {"beta", "beta.rod"}};

    const WholeRun first = run_in_process(warned, "first");
    const WholeRun second = run_in_process(clean, "second");

    // The first run must leave something behind to share, or the check would say little.
    EXPECT_EQ(first.status, 3) << first.err;
    EXPECT_GT(first.warnings, 0u);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.errors + second.warnings, 0u);
    EXPECT_EQ(first.files.count("alpha.ro") + second.files.count("beta.ro"), 2u);

    expect_same_run(first, run_in_own_process(warned, "first-alone"), "first run");
    expect_same_run(second, run_in_own_process(clean, "second-alone"), "second run");
}

}  // namespace
}  // namespace vorne
