// Helpers shared by the unit tests: runs of their own, in-process runs that end through the
// process-end hook, captured standard error, scratch directories and file contents.
#pragma once

#include "messages/run_state.h"

#include <functional>
#include <optional>
#include <string>

namespace vorne::testing {

struct Outcome {
    bool ended = false;   // the body ended the run (fatal, internal or end of execution)
    int status = -1;      // exit status when ended
    std::string err;      // everything written to stderr
};

// A run of a test's own, in progress from its construction; restart() ends it and starts
// another, for a test that makes several runs. A fixture member, declared after any scratch
// directory so that the run closes its files before the directory goes.
class TestRun {
public:
    TestRun() { run_.emplace(); }
    void restart() {
        run_.reset();  // the run ends before the next one starts: runs would nest otherwise
        run_.emplace();
    }
private:
    std::optional<RunState> run_;
};

// Runs body with a throwing process-end hook (installed in the run in progress) and stderr
// captured.
Outcome run_captured(const std::function<void()>& body);

// A fresh directory under the build's test directory, removed by the destructor; the
// current directory is moved into it for the lifetime of the object.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    const std::string& path() const { return path_; }
private:
    std::string path_;
    std::string previous_;
};

void write_file(const std::string& name, const std::string& content);
std::string read_file(const std::string& name);
bool file_exists(const std::string& name);

// Sets or unsets an environment variable for the lifetime of the object.
class EnvVar {
public:
    EnvVar(const char* name, const char* value);  // value nullptr: unset
    ~EnvVar();
private:
    std::string name_;
    bool had_;
    std::string old_;
};

}  // namespace vorne::testing
