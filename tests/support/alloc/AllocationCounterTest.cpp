// The counter must see every form of operator new, or a test that shows a path allocating
// nothing could miss an allocation made through a form it does not replace.

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>

namespace {

// 64 is above the default alignment of operator new on the usual 64-bit platforms (16), so `new
// Wide()` goes through the align_val_t form.
struct alignas(64) Wide {
    char bytes[64];
};

TEST(AllocationCounterTest, EveryFormOfOperatorNewIsCounted) {
    constexpr auto kAlign = std::align_val_t{64};
    struct Case {
        const char* name;
        std::function<void*()> allocate;
        std::function<void(void*)> release;
    };
    // Most cases call ::operator new by name, because the compiler may leave out the allocation of
    // a new-expression but not that of a direct call. Each release matches its allocate in array
    // and alignment form.
    const Case cases[] = {
        {"plain", [] { return ::operator new(24); }, [](void* p) { ::operator delete(p); }},
        {"array", [] { return ::operator new[](24); }, [](void* p) { ::operator delete[](p); }},
        {"nothrow", [] { return ::operator new(24, std::nothrow); }, [](void* p) { ::operator delete(p); }},
        {"nothrow array", [] { return ::operator new[](24, std::nothrow); },
         [](void* p) { ::operator delete[](p); }},
        {"aligned", [=] { return ::operator new(24, kAlign); },
         [=](void* p) { ::operator delete(p, kAlign); }},
        {"aligned array", [=] { return ::operator new[](24, kAlign); },
         [=](void* p) { ::operator delete[](p, kAlign); }},
        {"aligned nothrow", [=] { return ::operator new(24, kAlign, std::nothrow); },
         [=](void* p) { ::operator delete(p, kAlign); }},
        {"aligned nothrow array", [=] { return ::operator new[](24, kAlign, std::nothrow); },
         [=](void* p) { ::operator delete[](p, kAlign); }},
        {"over-aligned new-expression", [] { return static_cast<void*>(new Wide()); },
         [](void* p) { delete static_cast<Wide*>(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Read after the std::function objects and the trace message are built, so that their own
        // allocations stay out of the difference.
        const long before = testing_support::AllocationCount();
        void* p = c.allocate();
        const long counted = testing_support::AllocationCount() - before;
        ASSERT_NE(p, nullptr);
        // Exactly 1: 0 would mean a form that bypasses the counter, 2 a form that forwards to
        // another counted one.
        EXPECT_EQ(counted, 1);
        c.release(p);
    }
}

TEST(AllocationCounterTest, AlignedBlocksKeepTheirAlignmentWhateverTheSize) {
    // 0, 1 and 65 are not usable sizes for aligned_alloc as they stand. With alignment 64, size 0
    // becomes 64 and 65 becomes (65 + 63) / 64 * 64 = 128.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65}, std::size_t{1000}}) {
        for (std::size_t alignment : {std::size_t{32}, std::size_t{64}, std::size_t{4096}}) {
            void* p = ::operator new (size, std::align_val_t{alignment});
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % alignment, 0u) << size << " " << alignment;
            ::operator delete (p, std::align_val_t{alignment});
        }
    }
}

} // namespace
