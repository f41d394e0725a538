// Pass 1 over the trace(s): at every structural description line the trace is read forward
// to the line that answers it; the verdicts and the TestEntry records of the test model are
// decided on the way. The TDC reader calls these operations through synchronisation_hooks().
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "command/options.h"
#include "description/tdc_reader.h"
#include "description/test_model.h"

namespace vorne {

constexpr int kMaxRecordedRepetitions = 16;

struct TraceCursor {
    // Current line of the RIO and of the RIO2: views of their slots, valid during pass 1.
    std::string_view line1, line2;
    int pending1 = 0, pending2 = 0;  // the current line is still to be consumed
    int ended1 = 0, ended2 = 0;
    int abort = 0;  // never cleared once set
    long long last_test_number = 0;
    long long last_line_number = 0;
    int stub_seen = 0;
    int exception_point = 0;
    int repetition_index = 0;
    std::array<long long, kMaxRecordedRepetitions + 1> repetition_counts1{};  // positions 1..16
    std::array<long long, kMaxRecordedRepetitions + 1> repetition_counts2{};
    long long count1 = 0, count2 = 0;
    double duration_total = -1.0;
    int duration_decimals = 0;
    int duration_unit = 0;
    int strict_array_noted = 0, strict_stub_noted = 0;
    // The value trace 1 gave in the current synchronisation, for the strict comparison only.
    // Kept here rather than per walk: its buffer outlives the walks.
    std::string strict_value1;
    // Sizing maxima of the evaluation pass's work tables.
    long long max_index_number = 0;
    long long max_index_commas = 0;
    long long max_index_line_length = 0;

    // Settings of the run.
    int two_traces = 0;
    int strict = 0;
    int straight_walks = 1;  // the common check taken straight (off: by the general walk)
    int message_language = 2;  // pass labels: FR 0, FA 1, GB 2
    TdcHeader* header = nullptr;
    TdcHeader scratch_header;  // updated by the walks when no header is set

    // The last answer was stood in for because trace 1 had ended.
    int last_synthesised = 0;
    // The last synchronisation failed because trace 1 ended before a test or service line.
    int ended_before_structure = 0;

    // Every field, to compare two cursors whole; of the scratch header, the fields the walks
    // write. A field added above goes here too (a size check in synchronise.cpp reminds).
    auto tie() const {
        return std::tie(line1, line2, pending1, pending2, ended1, ended2, abort, last_test_number,
                        last_line_number, stub_seen, exception_point, repetition_index, repetition_counts1,
                        repetition_counts2, count1, count2, duration_total, duration_decimals, duration_unit,
                        strict_array_noted, strict_stub_noted, strict_value1, max_index_number, max_index_commas,
                        max_index_line_length, two_traces, strict, straight_walks, message_language, header,
                        scratch_header.execution_date, scratch_header.execution_date_from_trace, last_synthesised,
                        ended_before_structure);
    }
};

inline bool operator==(const TraceCursor& a, const TraceCursor& b) { return a.tie() == b.tie(); }
inline bool operator!=(const TraceCursor& a, const TraceCursor& b) { return !(a == b); }

// The cursor of the run.
TraceCursor& trace_cursor();

// expected: "O", "T", "R", "V", "A", "VAR" or "" (end of description). 1 when synchronised.
int SYNCHRO_RIO(std::string_view expected, int any_number, long long number, int two_traces,
                int counted, TdcHeader& header, int& incorrect, int& exception1, int& exception2);

void start_service(long long number, const std::string& text);
void start_test(long long number);
void add_repetition(long long number, long long count);
// Both return 1 when the check of the line failed in a trace.
int check_variable(TdcReadState& state, long long number, std::string_view line);
int check_array(TdcReadState& state, long long number, std::string_view line);
void close_test();
void walk_repetitions(TestEntry* first, const ElementBlock* blocks, std::uint64_t product,
                      long long variable_count);
void end_of_description();
void measure_index_line(std::string_view line);
// duration_total, duration_decimals, duration_unit, then resets them.
void take_duration(double& total, std::uint32_t& decimals, std::int32_t& unit);

// The operations above as the TDC reader's hooks.
const Pass1Hooks& synchronisation_hooks();

// Pass 1 of the run: settings from the options, then read_tdc with the hooks.
void run_pass1(const OptionSet& options, TdcHeader& header);

}  // namespace vorne
