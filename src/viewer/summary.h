// The summary on standard output: one line per result file (module, tests, correct,
// incorrect, empty, and whether the run stopped) as each file is read, then a total line.
#pragma once

#include "viewer/outcome.h"
#include "viewer/rod_reader.h"

#include <ostream>
#include <string>

namespace vorne::viewer {

class Summary : public RodConsumer {
public:
    explicit Summary(std::ostream& out) : out_(out) {}
    void begin_run(const RunInfo& run) override;
    void service(const RunInfo& run, const Service& service) override;
    void end_run(const RunInfo& run) override;
    void write_total();
    // Some test failed (incorrect, stopped, with a problem) or some run stopped.
    bool failing() const { return total_.failing > 0 || stopped_ > 0 || problems_ > 0; }
    bool unreadable() const { return unreadable_ > 0; }

private:
    std::ostream& out_;
    Counts run_;
    Counts total_;
    unsigned long files_ = 0;
    unsigned long stopped_ = 0;
    unsigned long problems_ = 0;
    unsigned long unreadable_ = 0;
};

// "1 test", "2 tests".
std::string count_of(unsigned long long n, const char* singular, const char* plural);

}  // namespace vorne::viewer
