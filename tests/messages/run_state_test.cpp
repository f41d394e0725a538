// The run's contexts: each run starts with every context new, a run inside another hands the
// outer one back when it ends, and the contexts of a run end in the reverse order of their
// creation.
#include "messages/run_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorne {
namespace {

std::vector<std::string>& ended() {
    static std::vector<std::string> names;
    return names;
}

struct Counter {
    int value = 0;
};
struct First {
    ~First() { ended().push_back("first"); }
};
// Made while it makes another context, as a context that reads another one at its start.
struct Second {
    Second() { run_context<First>(); }
    ~Second() { ended().push_back("second"); }
};

// Ends through a call that reaches the run's context of its type, as a module's functions do
// (the file layer closes its files so).
int g_self_reaching_ends = 0;
struct SelfReaching {
    ~SelfReaching() {
        if (++g_self_reaching_ends > 2) return;  // a new one at every end would never stop
        ended().push_back(&run_context<SelfReaching>() == this ? "itself" : "another");
    }
};

TEST(RunState, EachRunStartsWithNewContexts) {
    {
        RunState outer;
        ++run_context<Counter>().value;
        EXPECT_EQ(run_context<Counter>().value, 1);
        {
            RunState inner;
            EXPECT_EQ(run_context<Counter>().value, 0);
            ++run_context<Counter>().value;
            ++run_context<Counter>().value;
            EXPECT_EQ(&RunState::current(), &inner);
        }
        EXPECT_EQ(&RunState::current(), &outer);
        EXPECT_EQ(run_context<Counter>().value, 1);
    }
    RunState next;
    EXPECT_EQ(run_context<Counter>().value, 0);
}

TEST(RunState, ContextsEndInTheReverseOrderOfTheirCreation) {
    ended().clear();
    {
        RunState run;
        run_context<Second>();  // creates First on the way, which is therefore older
        run_context<Counter>();
    }
    EXPECT_EQ(ended(), (std::vector<std::string>{"second", "first"}));
}

TEST(RunState, AContextEndingReachesItselfAndNoNewOne) {
    ended().clear();
    g_self_reaching_ends = 0;
    {
        RunState run;
        run_context<SelfReaching>();
    }
    EXPECT_EQ(ended(), (std::vector<std::string>{"itself"}));
}

}  // namespace
}  // namespace vorne
