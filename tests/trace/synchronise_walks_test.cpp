// The straight walk of a check against the general walk: generated descriptions and traces
// (answers matching, missing, extra, out of order, repeated, of another number or kind, in
// forms the straight walk leaves to the general one; one trace and two) run through pass 1
// both ways, and every check must leave the same verdict and the same state: the whole trace
// cursor, the reader's state, the model, the messages and how the run ended.
#include "trace/synchronise.h"

#include "description/model_dump.h"
#include "pass1_fixture.h"
#include "test_support.h"
#include "walk_generator.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

namespace vorne {
namespace {

using vorne::testing::dump_model;
using vorne::testing::Outcome;

// What pass 1 leaves after each operation of the description: the whole trace cursor, and
// what the description reader keeps, in one text.
struct WalkStepState {
    std::string operation;
    TraceCursor cursor;  // its line views point into texts
    std::string read_state;
};

struct WalkSteps {
    std::vector<WalkStepState> steps;
    std::deque<std::string> texts;  // the current lines of the cursors kept, which do not move
};

WalkSteps& walk_steps() {
    static WalkSteps steps;
    return steps;
}

void log_state(const char* operation, long long number, int result) {
    const TdcReadState& r = tdc_read_state();
    WalkSteps& log = walk_steps();
    WalkStepState step;
    step.operation = std::string(operation) + " " + std::to_string(number) + " -> " + std::to_string(result);
    step.cursor = trace_cursor();
    // Left out of the comparison: the setting that tells the two ways apart, and where the
    // run keeps the header (each way is a run of its own).
    step.cursor.straight_walks = 1;
    if (step.cursor.header == &test_model().header) step.cursor.header = nullptr;
    step.cursor.line1 = log.texts.emplace_back(step.cursor.line1);
    step.cursor.line2 = log.texts.emplace_back(step.cursor.line2);
    for (long long v : {static_cast<long long>(r.test_pending), static_cast<long long>(r.test_incorrect),
                        r.variable_count, static_cast<long long>(r.repetition_product),
                        static_cast<long long>(r.current_service ? r.current_service->correct : -1),
                        static_cast<long long>(r.last_element ? r.last_element->exception_code1 : -2),
                        static_cast<long long>(r.last_element ? r.last_element->exception_code2 : -2)})
        step.read_state += std::to_string(v) + " ";
    step.read_state += r.repetition_text;
    log.steps.push_back(std::move(step));
}

int logged_variable(TdcReadState& state, long long number, std::string_view line) {
    const int result = synchronisation_hooks().check_variable(state, number, line);
    log_state("V", number, result);
    return result;
}
int logged_array(TdcReadState& state, long long number, std::string_view line) {
    const int result = synchronisation_hooks().check_array(state, number, line);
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
    WalkSteps log;
    std::string model;
};

class WalksTest : public vorne::testing::Pass1Test {
protected:
    // Pass 1 as the run does it, with the state logged after every operation.
    WalkRun walk(const testing::GeneratedWalk& g, bool straight) {
        new_run();
        testing::write_file("run.tdc", g.tdc);
        testing::write_file("run.rio", g.rio);
        if (!g.rio2.empty()) testing::write_file("run.ri2", g.rio2);
        walk_steps() = WalkSteps();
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
        c.straight_walks = straight;
        c.header = &test_model().header;
        WalkRun run;
        run.outcome = testing::run_captured([&] { read_tdc("run", test_model().header, compare, hooks); });
        run.log = std::move(walk_steps());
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
        ASSERT_EQ(straight.log.steps.size(), general.log.steps.size()) << shown;
        for (std::size_t i = 0; i < general.log.steps.size(); ++i) {
            const WalkStepState& a = straight.log.steps[i];
            const WalkStepState& b = general.log.steps[i];
            ASSERT_EQ(a.operation, b.operation) << shown;
            ASSERT_TRUE(a.cursor == b.cursor) << "cursor after " << b.operation << "\n" << shown;
            ASSERT_EQ(a.read_state, b.read_state) << "after " << b.operation << "\n" << shown;
        }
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
