// The straight walk of a check against the general walk: generated descriptions and traces
// (answers matching, missing, extra, out of order, repeated, of another number or kind, in
// forms the straight walk leaves to the general one; one trace and two) run through pass 1
// both ways, and every check must leave the same verdict and the same state.
#include "trace/synchronise.h"

#include "description/model_dump.h"
#include "pass1_fixture.h"
#include "test_support.h"
#include "walk_generator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vorne {
namespace {

using vorne::testing::dump_model;
using vorne::testing::Outcome;

// What pass 1 leaves after each operation of the description, in one text.
std::string& walk_log() {
    static std::string log;
    return log;
}

void log_state(const char* operation, long long number, int result) {
    const TraceCursor& c = trace_cursor();
    const TdcReadState& r = tdc_read_state();
    std::string& log = walk_log();
    log += std::string(operation) + " " + std::to_string(number) + " -> " + std::to_string(result);
    log += " | " + std::string(c.line1) + " | " + std::string(c.line2);
    for (long long v : {static_cast<long long>(c.pending1), static_cast<long long>(c.pending2),
                        static_cast<long long>(c.ended1), static_cast<long long>(c.ended2),
                        static_cast<long long>(c.abort), c.last_test_number, c.last_line_number,
                        static_cast<long long>(c.stub_seen), static_cast<long long>(c.exception_point),
                        static_cast<long long>(c.repetition_index), c.count1, c.count2,
                        static_cast<long long>(c.duration_decimals), static_cast<long long>(c.duration_unit),
                        static_cast<long long>(c.last_synthesised), static_cast<long long>(c.ended_before_structure),
                        c.max_index_number, c.max_index_commas, c.max_index_line_length,
                        static_cast<long long>(r.test_pending), static_cast<long long>(r.test_incorrect),
                        r.variable_count, static_cast<long long>(r.repetition_product),
                        static_cast<long long>(r.current_service ? r.current_service->correct : -1),
                        static_cast<long long>(r.last_element ? r.last_element->exception_code1 : -2),
                        static_cast<long long>(r.last_element ? r.last_element->exception_code2 : -2)})
        log += " " + std::to_string(v);
    log += " " + std::to_string(c.duration_total) + " " + c.strict_value1 + " " + r.repetition_text;
    for (std::size_t i = 1; i < c.repetition_counts1.size(); ++i)
        log += " " + std::to_string(c.repetition_counts1[i]) + "/" + std::to_string(c.repetition_counts2[i]);
    log += "\n";
}

int logged_variable(long long number, std::string_view line) {
    const int result = synchronisation_hooks().check_variable(number, line);
    log_state("V", number, result);
    return result;
}
int logged_array(long long number, std::string_view line) {
    const int result = synchronisation_hooks().check_array(number, line);
    log_state("A", number, result);
    return result;
}
void logged_service(long long number, const std::string& text) {
    synchronisation_hooks().start_service(number, text);
    log_state("O", number, 0);
}
void logged_test(long long number) {
    synchronisation_hooks().start_test(number);
    log_state("T", number, 0);
}
void logged_repetition(long long number, long long count) {
    synchronisation_hooks().add_repetition(number, count);
    log_state("R", number, 0);
}
void logged_end() {
    synchronisation_hooks().end_of_description();
    log_state("end", 0, 0);
}

struct WalkRun {
    Outcome outcome;
    std::string log;
    std::string model;
};

class WalksTest : public vorne::testing::Pass1Test {
protected:
    // Pass 1 as the run does it, with the state logged after every operation.
    WalkRun walk(const testing::GeneratedWalk& g, bool straight) {
        testing::reset_pass1();
        testing::write_file("run.tdc", g.tdc);
        testing::write_file("run.rio", g.rio);
        if (!g.rio2.empty()) testing::write_file("run.ri2", g.rio2);
        walk_log().clear();
        straight_walks = straight;
        Pass1Hooks hooks = synchronisation_hooks();
        hooks.check_variable = &logged_variable;
        hooks.check_array = &logged_array;
        hooks.start_service = &logged_service;
        hooks.start_test = &logged_test;
        hooks.add_repetition = &logged_repetition;
        hooks.end_of_description = &logged_end;
        TraceCursor& c = trace_cursor();
        const int compare = g.rio2.empty() ? 0 : 1;
        c.two_traces = compare;
        c.strict = g.strict;
        c.header = &test_model().header;
        WalkRun run;
        run.outcome = testing::run_captured([&] { read_tdc("run", test_model().header, compare, hooks); });
        straight_walks = true;
        run.log = walk_log();
        run.model = dump_model();
        return run;
    }
};

TEST_F(WalksTest, StraightChecksLeaveWhatTheGeneralWalkLeaves) {
    std::mt19937 random(7);
    int completed = 0;
    for (int n = 0; n < 1000; ++n) {
        const testing::GeneratedWalk g = testing::generate_walk(random, n % 3 == 0, n % 7 == 0);
        const WalkRun general = walk(g, false);
        const WalkRun straight = walk(g, true);
        const std::string shown = "description:\n" + g.tdc + "trace:\n" + g.rio + "trace 2:\n" + g.rio2;
        ASSERT_EQ(straight.log, general.log) << shown;
        ASSERT_EQ(straight.model, general.model) << shown;
        ASSERT_EQ(straight.outcome.err, general.outcome.err) << shown;
        ASSERT_EQ(straight.outcome.ended, general.outcome.ended) << shown;
        ASSERT_EQ(straight.outcome.status, general.outcome.status) << shown;
        if (!general.outcome.ended) ++completed;
    }
    // Most runs must get through to the end, or the comparison would say little.
    EXPECT_GT(completed, 800) << completed;
}

}  // namespace
}  // namespace vorne
