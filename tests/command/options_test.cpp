/*
 * Feeds argument lists to analyse_command_line and checks the OptionSet it fills, the error text
 * it writes and whether it ends the run. A command line goes through analyse, which builds a
 * writable argv and captures the run, and then through summary, which flattens the options into
 * one string so that a single comparison covers them. Message catalogues have to be registered
 * before a line is analysed, because the expected errors are compared as full text. The first test
 * covers accepted lines and their warnings, the second covers lines that end the run.
 */
#include "command/options.h"

#include "command/decoder.h"
#include "messages/catalogues.h"
#include "messages/reporter.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorne {
namespace {

using testing::EnvVar;
using testing::Outcome;
using testing::run_captured;
using testing::TestRun;

// Compared for equality, so the trailing space before the newline counts as much as the words.
const std::string kErrRoOpt =
    "Korvex-W-ERRROOOPT,  The \"-RO\" option is deprecated, export results in HTML from the \"File/Export\" "
    "menu within the User Interface. \n";
const std::string kLandPort = "Korvex-W-LANDPORT,  The PORTRAIT and LANDSCAPE options are incompatible.\n";
const std::string kCmdFatal = "Korvex-F-CMDFATALE,  Wrong command line \n";

struct Analysed {
    OptionSet options;
    Outcome outcome;
};

// The arguments are taken by value because argv needs writable characters that live as long as the
// call. The program name goes in before the pointers are collected: an insertion afterwards would
// move the strings and leave argv pointing at old storage.
Analysed analyse(std::vector<std::string> arguments, int env_language = 2) {
    arguments.insert(arguments.begin(), "vornepostpro");
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    Analysed result;
    // The environment language is an input of the analysis, so it is set before the call. With no
    // -LE it comes out as the language: 0 stays 0, while -LE=GB turns 0 into 2.
    result.options.env_language = env_language;
    result.outcome = run_captured([&] {
        analyse_command_line(static_cast<int>(argv.size()), argv.data(), result.options);
    });
    return result;
}

// rio_root|ro_file|ra|va|language|compare|strict|ro|rod|portrait|coverage|studio_log
std::string summary(const OptionSet& o) {
    // "x.rio|out.rod|1|1|2|0|0|0|1|1||" reads as RA 1, VA 1, language 2, no compare, not strict,
    // no RO, ROD on, portrait on, and two empty file names. A field added here shifts every
    // expected string in the table.
    return o.rio_root + "|" + o.ro_file + "|" + std::to_string(o.ra_mode) + "|" + std::to_string(o.va_mode) + "|" +
           std::to_string(o.language) + "|" + std::to_string(o.compare) + "|" + std::to_string(o.compare_strict) +
           "|" + std::to_string(o.ro_output) + "|" + std::to_string(o.rod_output) + "|" +
           std::to_string(o.portrait) + "|" + o.coverage_file + "|" + o.studio_log_file;
}

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override { register_message_catalogues(); }
    // A new run, its catalogues registered.
    void new_run() {
        // SetUp runs once per test, not once per loop turn, so a test that analyses several lines
        // has to repeat the registration after the restart.
        run_.restart();
        register_message_catalogues();
    }
    TestRun run_;
};

TEST_F(OptionsTest, CommandLineToOptionSet) {
    struct Case {
        std::vector<std::string> options;  // after "x.rio" "out.rod"
        int env_language;
        const char* option_ro;  // VORNE_OPTION_RO, nullptr when unset
        std::string expected;   // summary()
        std::string err;
    };
    // Option values match in either case and may be shortened: "col" gives 3 like COLLAPSE, and
    // "erreur" and "ERROR" both give 4. The RO output follows VORNE_OPTION_RO being set, even to
    // "" or "no"; -RO merely warns and -NORO does not clear it. -NOPORTRAIT alone leaves portrait
    // at 1, and -LANDSCAPE with -PORTRAIT warns and falls back to 1. -XT=3,7 is accepted without a
    // trace in the summary.
    const std::vector<Case> cases = {
        {{}, 2, nullptr, "x.rio|out.rod|1|1|2|0|0|0|1|1||", ""},
        {{}, 0, nullptr, "x.rio|out.rod|1|1|0|0|0|0|1|1||", ""},
        {{"-RA"}, 2, nullptr, "x.rio|out.rod|1|1|2|0|0|0|1|1||", ""},
        {{"-RA=TEST"}, 2, nullptr, "x.rio|out.rod|2|1|2|0|0|0|1|1||", ""},
        {{"-RA=col"}, 2, nullptr, "x.rio|out.rod|3|1|2|0|0|0|1|1||", ""},
        {{"-RA=erreur"}, 2, nullptr, "x.rio|out.rod|4|1|2|0|0|0|1|1||", ""},
        {{"-RA=ERROR"}, 2, nullptr, "x.rio|out.rod|4|1|2|0|0|0|1|1||", ""},
        {{"-VA=NOEVAL"}, 2, nullptr, "x.rio|out.rod|1|0|2|0|0|0|1|1||", ""},
        {{"-VA=EVAL"}, 2, nullptr, "x.rio|out.rod|1|1|2|0|0|0|1|1||", ""},
        {{"-VA=COMBINE"}, 0, nullptr, "x.rio|out.rod|1|2|0|0|0|0|1|1||", ""},
        {{"-VA=COMBINED"}, 1, nullptr, "x.rio|out.rod|1|2|1|0|0|0|1|1||", ""},
        {{"-LE"}, 0, nullptr, "x.rio|out.rod|1|1|0|0|0|0|1|1||", ""},
        {{"-LE=GB"}, 0, nullptr, "x.rio|out.rod|1|1|2|0|0|0|1|1||", ""},
        {{"-LE=fa"}, 2, nullptr, "x.rio|out.rod|1|1|1|0|0|0|1|1||", ""},
        {{"-COMPARE"}, 2, nullptr, "x.rio|out.rod|1|1|2|1|0|0|1|1||", ""},
        {{"-COMPARE=strict"}, 2, nullptr, "x.rio|out.rod|1|1|2|1|1|0|1|1||", ""},
        {{"-NOROD"}, 2, nullptr, "x.rio|out.rod|1|1|2|0|0|0|0|1||", ""},
        {{"-RO"}, 2, nullptr, "x.rio|out.rod|1|1|2|0|0|0|1|1||", kErrRoOpt},
        {{"-NORO"}, 2, nullptr, "x.rio|out.rod|1|1|2|0|0|0|1|1||", ""},
        {{}, 2, "", "x.rio|out.rod|1|1|2|0|0|1|1|1||", ""},
        {{"-NORO"}, 2, "no", "x.rio|out.rod|1|1|2|0|0|1|1|1||", ""},
        {{"-LANDSCAPE"}, 2, nullptr, "x.rio|out.rod|1|1|2|0|0|0|1|0||", ""},
        {{"-LANDSCAPE", "-NOPORTRAIT"}, 2, nullptr, "x.rio|out.rod|1|1|2|0|0|0|1|0||", ""},
        {{"-NOPORTRAIT"}, 2, nullptr, "x.rio|out.rod|1|1|2|0|0|0|1|1||", ""},
        {{"-PORTRAIT", "-NOLANDSCAPE"}, 2, nullptr, "x.rio|out.rod|1|1|2|0|0|0|1|1||", ""},
        {{"-LANDSCAPE", "-PORTRAIT"}, 2, nullptr, "x.rio|out.rod|1|1|2|0|0|0|1|1||", kLandPort},
        {{"-CIO=cov.txt", "-STUDIO_LOG=studio.log"}, 2, nullptr, "x.rio|out.rod|1|1|2|0|0|0|1|1|cov.txt|studio.log", ""},
        {{"-XT=3,7"}, 2, nullptr, "x.rio|out.rod|1|1|2|0|0|0|1|1||", ""},
    };
    for (const Case& c : cases) {
        new_run();  // the warning counter starts at 0
        std::vector<std::string> arguments = {"x.rio", "out.rod"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        // Set before the analysis and kept alive until the end of this turn, so that the next case
        // starts from its own value.
        EnvVar option_ro("VORNE_OPTION_RO", c.option_ro);
        const Analysed run = analyse(arguments, c.env_language);
        // The label is the first option alone, so the three cases that begin with -LANDSCAPE share
        // it; the expected summary in the failure text tells them apart.
        const std::string label = c.options.empty() ? std::string("(none)") : c.options.front();
        EXPECT_FALSE(run.outcome.ended) << label;
        EXPECT_EQ(summary(run.options), c.expected) << label;
        EXPECT_EQ(run.outcome.err, c.err) << label;
        EXPECT_EQ(warning_count(), c.err.empty() ? 0u : 1u) << label;
    }
}

TEST_F(OptionsTest, InvalidCommandLineEndsTheRunWithCmdFatale) {
    const Analysed none = analyse({});
    EXPECT_TRUE(none.outcome.ended);
    EXPECT_EQ(none.outcome.status, 7);
    // The whole text is compared here once: the reason, the usage, then the fatal message. The
    // loop below can therefore limit itself to how the text ends.
    EXPECT_EQ(none.outcome.err,
              "Norvane(R) Korvex Command analysis : Argument missing, RIO_file_root\n"
              "Usage vornepostpro:\n\t<RIO_file_root>\n\t<RO_file>\n\t[-RA[=<TEST|COLLAPSE|ERROR>]]\n"
              "\t[-VA[=<EVAL|NOEVAL|COMBINED>]]\n\t[-LE[=<GB|FA|FR>]]\n\t[-COMPARE[=<STRICT>]]\n\t[-RO|-NORO]\n"
              "\t[-ROD|-NOROD]\n\t[-PORTRAIT|-NOPORTRAIT]\n\t[-LANDSCAPE|-NOLANDSCAPE]\n\t[-CIO=<coverage_file>]\n"
              "\t[-STUDIO_LOG=<studio_log_file>]\n\n" +
                  kCmdFatal);

    // A value -COMPARE does not know, two options lacking their value, and an @ argument. Their
    // reasons differ, but the usage and the fatal message must close all four.
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"x.rio", "out.rod", "-COMPARE=X"}, {"x.rio", "out.rod", "-XT"}, {"x.rio", "out.rod", "-CIO"},
             {"@missing.args"}}) {
        new_run();
        const Analysed run = analyse(arguments);
        EXPECT_TRUE(run.outcome.ended) << arguments.back();
        EXPECT_EQ(run.outcome.status, 7) << arguments.back();
        const std::string& err = run.outcome.err;
        // The sizes are unsigned: on a shorter text the subtraction below would wrap and substr
        // would throw, so the test stops here instead. The 3 is the length of "]\n\n", the end of
        // the usage.
        ASSERT_GE(err.size(), kCmdFatal.size() + 3);
        EXPECT_EQ(err.substr(err.size() - kCmdFatal.size() - 3), "]\n\n" + kCmdFatal) << arguments.back();
    }
}

}  // namespace
}  // namespace vorne
