/*
 * Turns the events of each result file into one line of counts, and keeps totals for the last line
 * and the exit status. begin_run clears the counts of the run, service adds its tests, and end_run
 * adds the run to the total and prints its line. write_total belongs after the last end_run, the
 * one step that updates the total.
 */
#include "viewer/summary.h"

#include "viewer/rod_text.h"

namespace vorne::viewer {

std::string count_of(unsigned long long n, const char* singular, const char* plural) {
    // Zero takes the plural: "0 tests".
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

namespace {

std::string verdict_counts(const Counts& c) {
    return count_of(c.tests, "test", "tests") + ", " + std::to_string(c.correct) + " correct, " +
           std::to_string(c.incorrect) + " incorrect, " + std::to_string(c.empty) + " empty";
}

}  // namespace

void Summary::begin_run(const RunInfo&) { run_ = Counts(); }

void Summary::service(const RunInfo&, const Service& service) {
    for (const Test& test : service.tests) run_.add(test);
}

void Summary::end_run(const RunInfo& run) {
    ++files_;
    total_.add(run_);
    std::string line = clean_text(run.module_name()) + ": " + verdict_counts(run_);
    if (run.stopped) {
        line += ", stopped";
        ++stopped_;
    }
    if (run.test_problem) line += ", test problem";
    // Adds no word to the line, yet makes failing() true.
    if (run.problem_on_run) ++problems_;  // a problem of a test is counted with the test
    if (run.unreadable) {
        line += ", unreadable";
        ++unreadable_;
    }
    out_ << line << " (" << clean_text(run.path) << ")\n";
}

void Summary::write_total() {
    out_ << "total: " << count_of(files_, "result file", "result files") << ", " << verdict_counts(total_) << ", "
         << stopped_ << " stopped, " << unreadable_ << " unreadable\n";
    out_.flush();
}

}  // namespace vorne::viewer
