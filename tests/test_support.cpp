/*
 * Lets a test run code that would end the process, and gives it surroundings that are put back
 * afterwards. run_captured receives the end of the process as an exception and turns it into an
 * Outcome. ScratchDir and EnvVar save the old state when built and restore it when destroyed, so
 * nested objects must go in reverse order, as scopes ensure.
 */
#include "test_support.h"

#include "messages/reporter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace vorne::testing {

Outcome run_captured(const std::function<void()>& body) {
    Outcome outcome;
    use_throwing_process_end();
    std::fflush(stderr);
    ::testing::internal::CaptureStderr();
    try {
        body();
    } catch (const ProcessEnded& ended) {
        outcome.ended = true;
        outcome.status = ended.status;
    }
    std::fflush(stderr);
    outcome.err = ::testing::internal::GetCapturedStderr();
    return outcome;
}

ScratchDir::ScratchDir() {
    namespace fs = std::filesystem;
    previous_ = fs::current_path().string();
    char pattern[] = "scratch-XXXXXX";
    fs::path base = fs::temp_directory_path();
    std::string templ = (base / pattern).string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer.
    char* made = ::mkdtemp(templ.data());
    path_ = made ? made : templ;
    fs::current_path(path_);
}

ScratchDir::~ScratchDir() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Leaves the directory before removing it; the error_code forms keep the destructor from
    // throwing.
    fs::current_path(previous_, ec);
    fs::remove_all(path_, ec);
}

void write_file(const std::string& name, const std::string& content) {
    std::ofstream out(name, std::ios::binary);
    out << content;
}

std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool file_exists(const std::string& name) { return std::filesystem::exists(name); }

EnvVar::EnvVar(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    // Tells an unset variable from one set to an empty text.
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
}

EnvVar::~EnvVar() {
    if (had_) ::setenv(name_.c_str(), old_.c_str(), 1);
    else ::unsetenv(name_.c_str());
}

}  // namespace vorne::testing
