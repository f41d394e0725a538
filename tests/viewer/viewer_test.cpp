/*
 * Drives the command-line viewer inside the test process and checks its exit status, its output
 * and its exact error texts. The tests build small result files from the fixture's text pieces,
 * write them to disk, and pass their names through run(), which captures both streams. Status 0
 * stands for success, 1 for files that were read but hold an incorrect or stopped test, and 2 for
 * bad arguments, unreadable input or failed output. One check calls the argument parser directly,
 * to see the options it fills in.
 */
#include "rod_fixture.h"

#include "test_support.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vorne::viewer {
namespace {

using fixture::head;
using fixture::lines;
using fixture::tail;
using vorne::testing::file_exists;
using vorne::testing::read_file;
using vorne::testing::ScratchDir;
using vorne::testing::write_file;

struct Invocation {
    int status;
    std::string out, err;
};

Invocation run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = run_viewer(args, out, err);
    return {status, out.str(), err.str()};
}

// Gives a file with one test and its result rt, each line of after ending in CR LF. The global
// conclusion is left out: callers append tail() for a complete file, or omit it to get one that
// stops early.
std::string file_with(const std::string& rt, const std::vector<std::string>& after = {}) {
    std::string text = head() + lines({"NS svc", "TS x", "NT t", "RT " + rt});
    for (const std::string& line : after) text += line + "\r\n";
    return text;
}

TEST(Vornerod, ExitStatusTellsWhetherEveryTestWasCorrectOrEmpty) {
    ScratchDir dir;
    write_file("correct.rod", file_with("CORRECT", {"DT 1 ms", "VI 0"}) + tail());
    write_file("empty.rod", file_with("*** E M P T Y ***", {"DT 1 ms", "VI 0"}) + tail());
    write_file("incorrect.rod", file_with("INCORRECT", {"DT 1 ms", "VI 1"}) + tail());
    write_file("stopped.rod", file_with("CORRECT", {"AS t svc"}));
    write_file("cut.rod", file_with("CORRECT"));
    struct Case {
        std::vector<std::string> files;
        int status;
    };
    // Status 2 outranks 1: the fourth case mixes an incorrect file with a cut one and expects 2. A
    // file ended by an AS line counts as stopped, not unreadable, so it gives 1 with no error
    // text.
    for (const Case& c : {Case{{"correct.rod", "empty.rod"}, 0}, Case{{"correct.rod", "incorrect.rod"}, 1},
                          Case{{"stopped.rod"}, 1}, Case{{"incorrect.rod", "cut.rod", "correct.rod"}, 2},
                          Case{{"nowhere.rod"}, 2}}) {
        const Invocation r = run(c.files);
        // With three files, four lines are expected, even though the second cannot be read to its
        // end; a missing file still gets its line.
        EXPECT_EQ(r.status, c.status) << c.files[0] << " " << r.err;
        // One line per file, read whatever came before, and the total.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), static_cast<long>(c.files.size()) + 1) << r.out;
        EXPECT_EQ(r.err.empty(), c.status != 2) << r.err;
    }
    EXPECT_EQ(run({"."}).err, "vornerod: .: cannot read: Is a directory\n");
    const Invocation cut = run({"cut.rod"});
    // 19 is the last line of cut.rod: the lines of head() plus the four from file_with(), so a
    // longer head() changes this number.
    EXPECT_EQ(cut.err, "vornerod: cut.rod:19: the file ends after this line, before its global conclusion: expected DB "
                       "(start of the conclusions)\n");
    // The test read before the cut still counts as correct, while the file itself counts as
    // unreadable.
    EXPECT_EQ(cut.out, "m: 1 test, 1 correct, 0 incorrect, 0 empty, unreadable (cut.rod)\n"
                       "total: 1 result file, 1 test, 1 correct, 0 incorrect, 0 empty, 0 stopped, 1 unreadable\n");
}

TEST(Vornerod, UsageErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    for (const Case& c : {Case{{}, "no result file (ROD) given"},
                          Case{{"--junit"}, "option --junit needs a file name"},
                          Case{{"--html=", "a.rod"}, "option --html needs a file name"},
                          Case{{"--checks", "some", "a.rod"}, "--checks takes all, incorrect or none, not \"some\""},
                          Case{{"--xml", "a.rod"}, "unknown option --xml"},
                          Case{{"-j", "a.rod"}, "unknown option -j"},
                          Case{{"--junit", "a.rod", "a.rod"}, "the output a.rod would overwrite the result file a.rod"},
                          Case{{"--junit", "x", "--html", "x", "a.rod"}, "--junit and --html name the same file: x"}}) {
        const Invocation r = run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, std::string("vornerod: ") + c.message + "\nTry 'vornerod --help'.\n");
        EXPECT_EQ(r.out, "");
    }
    ViewerOptions options;
    std::string error;
    // After "--", the word --junit is taken as a file name, not as an option lacking its value.
    ASSERT_TRUE(parse_arguments({"--checks=all", "--title", "", "--", "--junit"}, options, error)) << error;
    EXPECT_EQ(options.checks, ChecksShown::All);
    EXPECT_EQ(options.rods, std::vector<std::string>{"--junit"});
    const Invocation help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usage_text());
}

TEST(Vornerod, OutputsThatCannotBeWrittenFailWithoutHarm) {
    ScratchDir dir;
    const std::string text = file_with("CORRECT", {"DT 1 ms", "VI 0"}) + tail();
    write_file("a.rod", text);
    Invocation r = run({"--junit", "no/such/dir/out.xml", "a.rod"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("vornerod: cannot create the JUnit file no/such/dir/out.xml: "), std::string::npos) << r.err;
    // On Linux /dev/full opens normally but refuses writes, so this reaches the write error, where
    // the case above fails at creation.
    r = run({"--html", "/dev/full", "a.rod"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("vornerod: cannot write the HTML file /dev/full: "), std::string::npos) << r.err;
    // Another name of the input is refused before anything is read or written.
    ASSERT_EQ(::symlink("a.rod", "link.xml"), 0);
    r = run({"--junit", "link.xml", "a.rod"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(read_file("a.rod"), text);

    r = run({"--junit", "out.xml", "--html", "out.html", "a.rod"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(file_exists("out.xml"));
    // Finding the closing tag shows the page was written through to its end.
    EXPECT_NE(read_file("out.html").find("</html>\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vorne::viewer
