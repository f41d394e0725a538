#include "support/memory.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

// GCC says it builds with AddressSanitizer by __SANITIZE_ADDRESS__, clang by __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define VORNE_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORNE_TEST_ASAN 1
#endif
#endif

#if defined(VORNE_TEST_ASAN)
// Failed allocations must come back as null here, as they do without the sanitizer.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace vorne {
namespace {

using testing::run_captured;

// Far more than any address space can give.
constexpr std::size_t kImpossible = SIZE_MAX / 4;

void expect_memory_overflow(const testing::Outcome& out) {
    EXPECT_TRUE(out.ended);
    EXPECT_EQ(out.status, 9);
    EXPECT_NE(out.err.find("Korvex-S-ERRINTFCT,"), std::string::npos) << out.err;
    EXPECT_NE(out.err.find("memory overflow"), std::string::npos) << out.err;
}

TEST(Memory, AllocationsAndFailures) {
    char* p = static_cast<char*>(xmalloc(0));
    ASSERT_NE(p, nullptr);
    p = static_cast<char*>(xrealloc(p, 16));
    // Four bytes take the terminator along, so the text can still be compared as a string after
    // the block grows.
    std::memcpy(p, "abc", 4);
    p = static_cast<char*>(xrealloc(p, 4096));
    EXPECT_STREQ(p, "abc");
    xfree(p);
    xfree(nullptr);
    const auto* zeros = static_cast<const unsigned char*>(xcalloc(100, 8));
    for (int i = 0; i < 800; ++i) ASSERT_EQ(zeros[i], 0);
    xfree(const_cast<unsigned char*>(zeros));

    expect_memory_overflow(run_captured([] { xmalloc(kImpossible); }));
    expect_memory_overflow(run_captured([] { xcalloc(kImpossible, 16); }));
    void* kept = xmalloc(8);
    // The run ends inside xrealloc before the assignment, so kept still holds the old pointer.
    expect_memory_overflow(run_captured([&] { kept = xrealloc(kept, kImpossible); }));
    xfree(kept);  // a failed resize leaves the memory in place
}

TEST(Memory, NewHandlerReportsExhaustion) {
#if defined(VORNE_TEST_ASAN)
    GTEST_SKIP() << "the sanitizer's operator new never calls the new handler";
#endif
    const std::new_handler previous = std::get_new_handler();
    install_memory_handler();
    char* volatile sink = nullptr;
    // A size known only at run time: clang rejects a constant array size beyond any object.
    volatile std::size_t size = kImpossible;
    const auto out = run_captured([&] { sink = new char[size]; });
    delete[] sink;
    std::set_new_handler(previous);
    expect_memory_overflow(out);
}

}  // namespace
}  // namespace vorne
