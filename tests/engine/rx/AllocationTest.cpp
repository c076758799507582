// Counts every allocation of this test binary, to show that publishing through
// subscriptions that already exist allocates nothing.

#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

std::vector<int>* g_kept = nullptr;

// The zero counts below mean something only if the counter sees allocations at all.
TEST(RxAllocationTest, TheCounterSeesAnAllocation) {
    const long before = testing_support::AllocationCount();
    g_kept = new std::vector<int>(64, 1);
    EXPECT_GT(testing_support::AllocationCount(), before);
    delete g_kept;
    g_kept = nullptr;
}

TEST(RxAllocationTest, PublishingThroughExistingSubscriptionsAllocatesNothing) {
    engine::CompositeDisposable subs;
    ReactiveProperty<int> p(0);
    Subject<int> s;
    long sum = 0;
    p.Subscribe([&](int v) { sum += v; }).AddTo(subs);
    p.Skip(1)
        .Where([](int v) { return v % 2 == 0; })
        .Select([](int v) { return v * 2; })
        .DistinctUntilChanged()
        .Subscribe([&](int v) { sum += v; })
        .AddTo(subs);
    Observable<int>::Merge({&p, &s}).Take(1000000).Subscribe([&](int v) { sum += v; }).AddTo(subs);
    s.Subscribe([&](int v) { sum -= v; }).AddTo(subs);
    // Nested publishes too: this one sets an even value back on each odd one.
    ReactiveProperty<int> nested(0);
    nested
        .Subscribe([&](int v) {
            if (v % 2 == 1) nested.SetValue(v + 1);
        })
        .AddTo(subs);
    nested.Subscribe([&](int v) { sum += v; }).AddTo(subs);

    const long before = testing_support::AllocationCount();
    for (int i = 1; i <= 1000; ++i) {
        p.SetValue(i);
        s.OnNext(i);
        nested.SetValue(2 * i + 1);
    }
    const long allocated = testing_support::AllocationCount() - before;
    EXPECT_EQ(allocated, 0);
    EXPECT_GT(sum, 0);
    EXPECT_EQ(nested.Value(), 2002);
}

} // namespace
