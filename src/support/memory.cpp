#include "support/memory.h"

#include "messages/reporter.h"
#include "messages/run_state.h"
#include "messages/translation.h"

#include <cstdlib>
#include <new>

namespace vorne {

namespace {

// Kept aside so that the report of an exhausted memory can still format its line.
constexpr std::size_t kReserveSize = 64 * 1024;

struct MemoryContext {
    void* reserve = nullptr;
    MemoryContext() = default;
    MemoryContext(const MemoryContext&) = delete;
    MemoryContext& operator=(const MemoryContext&) = delete;
    ~MemoryContext() { std::free(reserve); }
};

MemoryContext& memory_context() { return run_context<MemoryContext>(); }

[[noreturn]] void report_memory_overflow() {
    MemoryContext& context = memory_context();
    std::free(context.reserve);
    context.reserve = nullptr;
    // A failure while the report itself allocates then throws instead of coming back here.
    std::set_new_handler(nullptr);
    msg_report(MessageSeverity::INTERNAL, "ERRINTFCT",
               error_parameter("memory overflow", "Used as a parameter for 'ERRINTFCT' error message"));
    std::abort();  // an internal report never returns
}

void* checked(void* memory) {
    if (!memory) report_memory_overflow();
    return memory;
}

}  // namespace

// A request of 0 bytes still gets memory of its own, so that a null result always means failure.
void* xmalloc(std::size_t size) { return checked(std::malloc(size ? size : 1)); }

void* xcalloc(std::size_t count, std::size_t size) {
    if (count == 0 || size == 0) count = size = 1;
    return checked(std::calloc(count, size));
}

void* xrealloc(void* memory, std::size_t size) { return checked(std::realloc(memory, size ? size : 1)); }

void xfree(void* memory) { std::free(memory); }

void install_memory_handler() {
    MemoryContext& context = memory_context();
    if (!context.reserve) context.reserve = std::malloc(kReserveSize);
    std::set_new_handler(report_memory_overflow);
}

}  // namespace vorne
