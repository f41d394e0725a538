#include "messages/run_state.h"

#include <cstdio>
#include <cstdlib>

namespace vorne {

namespace {

// Where each context type keeps its context of the run in progress, by slot.
void** g_slot_pointers[RunState::kMaxContexts];
std::size_t g_slot_count = 0;

}  // namespace

// Both constant-initialised: the process's run exists before any code runs.
RunState RunState::process_run_{ProcessRun{}};
RunState* RunState::current_ = &RunState::process_run_;

RunState::RunState() : previous_(current_) {
    current_ = this;
    show_contexts();
}

// Contexts go in the reverse order of their creation: one created while another was being made
// may be used by it, never the other way round. A context is still the run's while it ends, so
// that what its destructor calls reaches it rather than a new one. The process's run is never
// ended.
RunState::~RunState() {
    if (this == &process_run_) return;
    while (created_count_ > 0) {
        const std::size_t slot = created_[--created_count_];
        destroy_[slot](objects_[slot]);
        objects_[slot] = nullptr;
        *g_slot_pointers[slot] = nullptr;
    }
    current_ = previous_;
    current_->show_contexts();
}

void RunState::show_contexts() const {
    for (std::size_t slot = 0; slot < g_slot_count; ++slot) *g_slot_pointers[slot] = objects_[slot];
}

std::size_t RunState::register_slot(void** current) {
    if (g_slot_count == kMaxContexts) {
        std::fputs("internal error: more context types than RunState::kMaxContexts\n", stderr);
        std::abort();
    }
    g_slot_pointers[g_slot_count] = current;
    // A type registered while a run is in progress starts with that run's context, none yet.
    *current = nullptr;
    return g_slot_count++;
}

void* RunState::create(std::size_t slot, void* (*make)(), void (*destroy)(void*)) {
    void* object = make();
    objects_[slot] = object;
    destroy_[slot] = destroy;
    created_[created_count_++] = slot;
    *g_slot_pointers[slot] = object;
    return object;
}

}  // namespace vorne
