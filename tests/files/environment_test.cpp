/*
 * Checks what the program takes from its environment: file suffixes, the stem of temporary file
 * names, and plain variables. file_suffix() reads the variable at the call, whereas
 * stored_suffix() answers from what compute_file_suffixes() last saved, so the order of setting
 * and computing matters. EnvVar objects hold a variable for one scope, which keeps the cases
 * apart.
 */
#include "files/environment.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace vorne {
namespace {

using testing::EnvVar;

struct SuffixCase {
    FileKind kind;
    const char* variable;
    const char* value;  // nullptr: not set
    const char* suffix;
};

// An unset variable gives the default, but one set to nothing gives an empty suffix. Values are
// cut to three characters, and to two for KIND_RIO2, where rio2 becomes ri.
TEST(EnvironmentTest, FileSuffixes) {
    const SuffixCase cases[] = {
        {KIND_TDC, "VORNETDC", nullptr, "tdc"},
        {KIND_TDC, "VORNETDC", "xyz1", "xyz"},
        {KIND_RIO, "VORNERIO", "r", "r"},
        {KIND_RIO2, "VORNERIO2", nullptr, "ri2"},
        {KIND_RIO2, "VORNERIO2", "abc", "ab"},
        {KIND_RIO2, "VORNERIO2", "rio2", "ri"},
        {KIND_RIO2, "VORNERIO2", "x", "x"},
        {KIND_RO, "VORNERO", "", ""},
        {KIND_ROD, "VORNEROD", nullptr, "rod"},
        {KIND_EXC, "VORNEEXC", nullptr, "c"},
        {KIND_EXH, "VORNEEXH", nullptr, "h"},
        {KIND_CPP, "VORNECPP", nullptr, "cc"},
        {KIND_CPP, "VORNECPP", "cpp4", "cpp"},
        {KIND_EXI, "VORNEEXI", nullptr, "i"},
        {KIND_PTU, "VORNEPTU", nullptr, "ptu"},
        {KIND_DEF, "VORNEDEF", nullptr, "def"},
    };
    for (const SuffixCase& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + "=" + (c.value ? c.value : "(unset)"));
        EnvVar variable(c.variable, c.value);
        EXPECT_EQ(file_suffix(c.kind), c.suffix);
    }
}

// The inner block ends the two settings before the checks, so .xyz can only come from the saved
// copy. Stored suffixes carry the dot that file_suffix() leaves out. The second computation also
// leaves the defaults in place for later tests.
TEST(EnvironmentTest, StoredSuffixesAreFixedWhenComputed) {
    {
        EnvVar tdc("VORNETDC", "xyz1");
        EnvVar rio2("VORNERIO2", "abc");
        compute_file_suffixes();
    }
    EXPECT_EQ(stored_suffix(KIND_TDC), ".xyz");  // the variable changed afterwards: kept
    EXPECT_EQ(stored_suffix(KIND_RIO2), ".ab");
    EXPECT_EQ(stored_suffix(KIND_RIO), ".rio");
    EXPECT_EQ(stored_suffix(KIND_RO), ".ro");
    EXPECT_EQ(stored_suffix(KIND_ROD), ".rod");
    compute_file_suffixes();
    EXPECT_EQ(stored_suffix(KIND_TDC), ".tdc");
    EXPECT_EQ(stored_suffix(KIND_RIO2), ".ri2");
}

std::string hex(long value) {
    char text[32];
    std::snprintf(text, sizeof text, "%lx", value);
    return text;
}

// The stem is the directory, then vn, the time modulo 43200 and the process number, both in
// hexadecimal. A slash is added to TEMP only if it has none at the end, and dots in the directory
// name are left alone.
TEST(EnvironmentTest, TemporaryStem) {
    struct {
        const char* temp;
        const char* prefix;
    } cases[] = {
        {nullptr, ""},
        {"", ""},  // empty counts as unset, never the root directory
        {"/var/tmp", "/var/tmp/"},
        {"/var/tmp/", "/var/tmp/"},
        {"/a.b/c.d", "/a.b/c.d/"},
    };
    const std::string pid = hex(static_cast<long>(::getpid()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.temp ? c.temp : "(unset)");
        EnvVar temp("TEMP", c.temp);
        // The clock may tick during the call, so the time is taken on both sides of it and a stem
        // built from either is accepted.
        const long before = static_cast<long>(std::time(nullptr)) % 43200;
        const std::string stem = temporary_stem();
        const long after = static_cast<long>(std::time(nullptr)) % 43200;
        const std::string tail = "_" + pid;
        EXPECT_TRUE(stem == c.prefix + ("vn" + hex(before) + tail) ||
                    stem == c.prefix + ("vn" + hex(after) + tail))
            << stem;
    }
}

// env_value() gives an empty string both for an unset and for an empty variable; only env_exists()
// tells them apart.
TEST(EnvironmentTest, VariablesAndServiceHook) {
    {
        EnvVar set("VORNE_TEST_SWITCH", "");
        EXPECT_TRUE(env_exists("VORNE_TEST_SWITCH"));
        EXPECT_EQ(env_value("VORNE_TEST_SWITCH"), "");
    }
    {
        EnvVar set("VORNE_TEST_SWITCH", "on");
        EXPECT_EQ(env_value("VORNE_TEST_SWITCH"), "on");
    }
    EnvVar unset("VORNE_TEST_SWITCH", nullptr);
    EXPECT_FALSE(env_exists("VORNE_TEST_SWITCH"));
    EXPECT_EQ(env_value("VORNE_TEST_SWITCH"), "");

    int count = 0;
    std::vector<std::string> lines;
    // The call answers 1 here and leaves both outputs as they were: a count of 0 and no lines.
    EXPECT_EQ(call_service("DIFF", "a.tab b.tab", count, lines), 1);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace vorne
