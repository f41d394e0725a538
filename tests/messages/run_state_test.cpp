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

}  // namespace
}  // namespace vorne
