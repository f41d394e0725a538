// What the outputs of the viewer agree on: how a test counts (its verdict, and its status for
// a CI server), the run's header fields in the order they are shown, the ROD date as an
// ISO 8601 time stamp, and the one-line reading of an incorrect check.
#pragma once

#include "viewer/rod_model.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorne::viewer {

// The status of a test for a CI server: a banner that names the test wins over its
// verdict, then INCORRECT, then EMPTY.
enum class Outcome : std::uint8_t { Passed, Failed, Errored, Skipped };
Outcome outcome_of(const Test& test);
// Failing for the page's filter and the exit status: incorrect, stopped or with a problem.
bool is_failing(const Test& test);

struct Counts {
    std::uint64_t tests = 0;
    std::uint64_t correct = 0;
    std::uint64_t incorrect = 0;
    std::uint64_t empty = 0;
    std::uint64_t aborted = 0;   // named by a stop banner before their header
    std::uint64_t failing = 0;
    std::uint64_t failures = 0;  // by outcome
    std::uint64_t errors = 0;
    std::uint64_t skipped = 0;
    void add(const Test& test);
    void add(const Counts& other);
};

// A header record with the name of its JUnit property and the key of its page label.
struct HeaderRow {
    const char* code;
    const char* property;
    int label;  // PageText key, see html_texts.h
};
const std::vector<HeaderRow>& header_rows();

// "2026-12-18 15:33:27" (and a few other common forms) as "2026-12-18T15:33:27"; "" when
// the text is no date.
std::string iso_timestamp(std::string_view raw);

// One line per incorrect item of a test, in file order: "x: initial 0, expected 1, obtained 2",
// with "stub call 2, parameter p", "stub S, number of calls" and "table T, field" as names.
// Texts are clean UTF-8.
std::vector<std::string> incorrect_check_lines(const Service& service, const Test& test, bool compare);

// "dir/t.rod:12: expected ..." (or "dir/t.rod: cannot open: ..." without a line), clean UTF-8.
std::string error_location(const RunInfo& run);

}  // namespace vorne::viewer
