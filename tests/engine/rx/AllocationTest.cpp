// Counts every allocation of this test binary, to show that publishing through
// subscriptions that already exist allocates nothing.

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
std::atomic<long> g_allocations{0};
}

// Not inlined: GCC would see malloc() paired with operator delete, or free() with
// a new-expression, and call it a mismatch.
[[gnu::noinline]] void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

TEST(RxAllocationTest, PublishingThroughExistingSubscriptionsAllocatesNothing) {
    ReactiveProperty<int> p(0);
    Subject<int> s;
    long sum = 0;
    p.Subscribe([&](int v) { sum += v; });
    p.Skip(1)
        .Where([](int v) { return v % 2 == 0; })
        .Select([](int v) { return v * 2; })
        .DistinctUntilChanged()
        .Subscribe([&](int v) { sum += v; });
    Observable<int>::Merge({&p, &s}).Take(1000000).Subscribe([&](int v) { sum += v; });
    s.Subscribe([&](int v) { sum -= v; });
    // Nested publishes too: this one sets an even value back on each odd one.
    ReactiveProperty<int> nested(0);
    nested.Subscribe([&](int v) {
        if (v % 2 == 1) nested.SetValue(v + 1);
    });
    nested.Subscribe([&](int v) { sum += v; });

    const long before = g_allocations.load();
    for (int i = 1; i <= 1000; ++i) {
        p.SetValue(i);
        s.OnNext(i);
        nested.SetValue(2 * i + 1);
    }
    const long allocated = g_allocations.load() - before;
    EXPECT_EQ(allocated, 0);
    EXPECT_GT(sum, 0);
    EXPECT_EQ(nested.Value(), 2002);
}

} // namespace
