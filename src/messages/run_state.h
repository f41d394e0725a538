// The state of one run of the program. Every module keeps its state in one context type and
// reaches it through the run in progress; a run that starts creates each context anew the
// first time it is asked for, and the end of the run destroys them. Runs that follow one
// another in one process (tests, fuzz targets) therefore share nothing, and a module that
// adds a context changes nothing outside itself.
#pragma once

#include <cstddef>

namespace vorne {

class RunState {
public:
    // More context types than the program has; a type past them is refused at start-up.
    static constexpr std::size_t kMaxContexts = 64;

    // The new run is the run in progress until it ends; the one before it then is again.
    RunState();
    ~RunState();
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // The run in progress.
    static RunState& current() { return *current_; }

    // The run's context of a type, created (value-initialised) the first time it is asked for.
    // In line, and as cheap as a plain object: contexts are reached for every line read and
    // every record written, through the pointer kept for the run in progress.
    template <class Context>
    static Context& of_current_run() {
        if (void* object = Slot<Context>::current) [[likely]]
            return *static_cast<Context*>(object);
        return *static_cast<Context*>(current_->create(Slot<Context>::index, &make<Context>, &unmake<Context>));
    }

private:
    static std::size_t register_slot(void** current);
    // Per context type: its slot number, given when the program starts, and its context in the
    // run in progress (kept by the runs as they start and end).
    template <class Context>
    struct Slot {
        static inline void* current = nullptr;
        static inline const std::size_t index = RunState::register_slot(&current);
    };
    template <class Context>
    static void* make() {
        return new Context();
    }
    template <class Context>
    static void unmake(void* object) {
        delete static_cast<Context*>(object);
    }
    void* create(std::size_t slot, void* (*make)(), void (*destroy)(void*));
    void show_contexts() const;  // this run's contexts become the ones in progress

    // The process's run, made before anything else runs (it needs no code to be made) and
    // never ended: the last exit handlers of the process may still use its contexts.
    struct ProcessRun {};
    constexpr explicit RunState(ProcessRun) : previous_(nullptr) {}
    static RunState process_run_;
    static RunState* current_;

    void* objects_[kMaxContexts] = {};
    void (*destroy_[kMaxContexts])(void*) = {};
    std::size_t created_[kMaxContexts] = {};  // slots in the order their contexts were created
    std::size_t created_count_ = 0;
    RunState* previous_;
};

// The context of a type in the run in progress.
template <class Context>
Context& run_context() {
    return RunState::of_current_run<Context>();
}

}  // namespace vorne
