// Helpers shared by the unit tests: in-process runs that end through the process-end hook,
// captured standard error, scratch directories and file contents.
#pragma once

#include <functional>
#include <string>

namespace vorne::testing {

struct Outcome {
    bool ended = false;   // the body ended the run (fatal, internal or end of execution)
    int status = -1;      // exit status when ended
    std::string err;      // everything written to stderr
};

// Runs body with a throwing process-end hook and stderr captured.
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
