/*
 * Pins down when a ReactiveProperty calls its subscribers: once at subscribe with the current
 * value, then on each set that changes it, until the subscription or the property ends. The usual
 * test lets lambdas record into a local vector or counter, runs a few sets or a dispose, and
 * compares the record with the exact expected order. Handles are kept in a named variable or in a
 * CompositeDisposable, because a dropped handle ends its subscription. The later tests cover the
 * end of a property's life: an explicit Dispose, destruction while a chain or a publish is still
 * active, and callbacks that throw.
 */
#include "engine/rx/ReactiveProperty.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts how many of the sets reach a subscriber. The handle has to stay in sub until the loop
// ends, or counting would stop at once. With initial 1.0 and sets {2.0, 1.0}, n goes 1 at
// subscribe, then 2, then 3, and 2 is returned.
template <class T> int CountPublishes(T initial, const std::vector<T>& sets) {
    ReactiveProperty<T> p(initial);
    int n = 0;
    auto sub = p.Subscribe([&](const T&) { ++n; });
    for (const T& v : sets)
        p.SetValue(v);
    return n - 1; // the delivery at subscribe
}

TEST(ReactivePropertyTest, SubscribeDeliversTheCurrentValueThenEachChange) {
    engine::CompositeDisposable subs;
    ReactiveProperty<int> p(5);
    std::vector<int> seen;
    // AddTo hands the temporary handle to subs; without it the handle would die at the end of this
    // statement and 6 and 7 would never arrive.
    p.Subscribe([&](int v) { seen.push_back(v); }).AddTo(subs);
    EXPECT_EQ(seen, (std::vector<int>{5}));
    p.SetValue(6);
    p.SetValue(7);
    EXPECT_EQ(seen, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(p.Value(), 7);

    std::vector<int> late;
    // A late subscriber gets the value held now, 7, and not the history 5, 6; the read-only view
    // behaves like the property itself here.
    p.AsReadOnly().Subscribe([&](int v) { late.push_back(v); }).AddTo(subs);
    EXPECT_EQ(late, (std::vector<int>{7}));
}

TEST(ReactivePropertyTest, DefaultConstructsToTheValueTypesDefault) {
    // Neither member gets an argument, so the property itself must value-initialise what it holds:
    // 0 for the int, not an indeterminate number.
    struct Holder {
        ReactiveProperty<int> count;
        ReactiveProperty<std::string> name;
    } h{};
    EXPECT_EQ(h.count.Value(), 0);
    EXPECT_EQ(h.name.Value(), "");
}

TEST(ReactivePropertyTest, SetValuePublishesOnlyWhenTheValueDiffers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double initial;
        std::vector<double> sets;
        int publishes;
    };
    // Equality here is not plain ==, under which NaN differs from itself. In "NaN twice" the step
    // 0.0 to NaN publishes and NaN to NaN does not, giving 1; in "a number after NaN" both steps,
    // to 3.0 and back to NaN, publish, giving 2.
    const std::vector<Case> cases = {
        {"equal value", 1.0, {1.0}, 0},
        {"a change and back", 1.0, {2.0, 1.0}, 2},
        {"NaN twice", 0.0, {nan, nan}, 1},
        {"NaN onto NaN", nan, {nan}, 0},
        {"a number after NaN", nan, {3.0, nan}, 2},
        {"negative zero equals zero", 0.0, {-0.0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CountPublishes(c.initial, c.sets), c.publishes);
    }
    // Float is checked apart from double because the NaN rule has to hold for each floating-point
    // type.
    EXPECT_EQ(CountPublishes(
                  0.0f, {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()}),
              1);
    EXPECT_EQ(CountPublishes<std::string>("a", {"a", "b", "b"}), 1);
}

TEST(ReactivePropertyTest, ForceNotifyPublishesEqualValuesToo) {
    engine::CompositeDisposable subs;
    ReactiveProperty<float> p(std::numeric_limits<float>::quiet_NaN());
    int n = 0;
    p.Subscribe([&](float) { ++n; }).AddTo(subs);
    p.SetValueAndForceNotify(std::numeric_limits<float>::quiet_NaN());
    p.SetValueAndForceNotify(2.0f);
    p.SetValueAndForceNotify(2.0f);
    // One delivery at subscribe plus three forced ones; SetValue would have published just the
    // change from NaN to 2.0.
    EXPECT_EQ(n, 4);
    EXPECT_EQ(p.Value(), 2.0f);
}

TEST(ReactivePropertyTest, DroppingTheHandleEndsTheSubscription) {
    ReactiveProperty<int> p(0);
    int last = -1;
    {
        // The handle dies at the closing brace, after the subscribe delivery has already set last
        // to 0.
        auto dropped = p.Subscribe([&](int v) { last = v; });
    }
    p.SetValue(3);
    EXPECT_EQ(last, 0) << "only the value delivered at subscribe";
    EXPECT_FALSE(p.HasObservers());
}

TEST(ReactivePropertyTest, DisposeCompletesSubscribersAndEndsTheirSubscriptions) {
    ReactiveProperty<int> p(1);
    std::vector<std::string> calls;
    // Both handles are declared before either subscription, because the completion of direct reads
    // chained, which is assigned only afterwards.
    Subscription direct, chained;
    direct =
        p.Subscribe([&](int v) { calls.push_back("direct" + std::to_string(v)); },
                    [&] {
                        // Every subscription has ended before any completion runs.
                        calls.push_back(chained.IsDisposed() ? "direct done, chain ended" : "direct done");
                    });
    chained = p.Where([](int v) { return v > 0; })
                  .Subscribe([&](int v) { calls.push_back("chain" + std::to_string(v)); },
                             [&] { calls.push_back("chain done"); });
    // Drops "direct1" and "chain1", delivered at subscribe, so that only what Dispose causes is
    // compared.
    calls.clear();

    p.Dispose();
    EXPECT_EQ(calls, (std::vector<std::string>{"direct done, chain ended", "chain done"}));
    EXPECT_TRUE(direct.IsDisposed());
    EXPECT_TRUE(chained.IsDisposed());
    EXPECT_TRUE(p.IsDisposed());
    EXPECT_FALSE(p.HasObservers());

    calls.clear();
    // A second Dispose completes nobody again, and a set on a disposed property stores the value
    // without publishing it.
    p.Dispose();
    p.SetValue(2);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(p.Value(), 2); // still readable and settable

    bool gotValue = false;
    int lateDone = 0;
    // On a disposed property the completion runs inside Subscribe, no value is delivered, and the
    // returned handle has already ended.
    auto late = p.Subscribe([&](int) { gotValue = true; }, [&] { ++lateDone; });
    EXPECT_FALSE(gotValue);
    EXPECT_EQ(lateDone, 1);
    EXPECT_TRUE(late.IsDisposed());
}

TEST(ReactivePropertyTest, AChainOutlivingItsPropertyCompletesAndStaysInert) {
    Stream<std::string> chain;
    Subscription sub;
    std::vector<std::string> seen;
    int completed = 0;
    {
        ReactiveProperty<int> p(1);
        // Skip(1) swallows the 1 delivered at subscribe, so the only string seen is "2". The chain
        // is declared outside the block and so outlives its source.
        chain = p.Skip(1).Select([](int v) { return std::to_string(v); });
        sub = chain.Subscribe([&](const std::string& s) { seen.push_back(s); }, [&] { ++completed; });
        p.SetValue(2);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"2"}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sub.IsDisposed());
    // The property behind this handle is gone and the subscription has ended, so this call must
    // have nothing left to do.
    sub.Dispose();

    int lateCompleted = 0;
    auto late = chain.Subscribe([&](const std::string& s) { seen.push_back(s); }, [&] { ++lateCompleted; });
    EXPECT_EQ(lateCompleted, 1);
    EXPECT_TRUE(late.IsDisposed());
    EXPECT_EQ(seen.size(), 1u);
}

TEST(ReactivePropertyTest, APropertyDestroyedByItsOwnSubscriberEndsThePublishSafely) {
    engine::CompositeDisposable subs;
    auto p = std::make_unique<ReactiveProperty<int>>(0);
    std::vector<std::string> calls;
    p->Subscribe(
         [&](int v) {
             calls.push_back("a" + std::to_string(v));
             if (v == 1) p.reset();
         },
         [&] { calls.push_back("a done"); })
        .AddTo(subs);
    p->Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); }, [&] { calls.push_back("b done"); })
        .AddTo(subs);
    calls.clear();

    // The call goes through a plain pointer because p turns null while SetValue is still running.
    // Once it returns, raw dangles and must not be used.
    ReactiveProperty<int>* raw = p.get();
    raw->SetValue(1);
    // There is no "b1": the reset inside a's handler completes both subscribers in subscribe
    // order, and the interrupted walk must then stop without touching the destroyed property.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a done", "b done"}));
    EXPECT_EQ(p, nullptr);
}

TEST(ReactivePropertyTest, ASubscribersExceptionReachesThePublisher) {
    engine::CompositeDisposable subs;
    ReactiveProperty<int> p(0);
    bool fail = false;
    std::vector<int> later;
    p.Subscribe([&](int) {
         if (fail) throw InvalidOperationError("subscriber failed");
     }).AddTo(subs);
    p.Subscribe([&](int v) { later.push_back(v); }).AddTo(subs);

    fail = true;
    EXPECT_THROW(p.SetValue(1), InvalidOperationError);
    // The value is stored before subscribers are called, so an exception from one of them does not
    // undo the set.
    EXPECT_EQ(p.Value(), 1);
    EXPECT_EQ(later, (std::vector<int>{0})); // the failing walk stopped there

    fail = false;
    p.SetValue(2);
    EXPECT_EQ(later, (std::vector<int>{0, 2}));
}

TEST(ReactivePropertyTest, ASubscriberThatThrowsOnItsFirstValueIsNotKept) {
    ReactiveProperty<int> p(0);
    // The first value is delivered inside Subscribe, so the exception leaves before any handle is
    // returned; the property has to drop the subscriber itself.
    EXPECT_THROW(p.Subscribe([](int) { throw InvalidOperationError("no"); }), InvalidOperationError);
    EXPECT_FALSE(p.HasObservers());
    p.SetValue(1); // nothing left to throw
}

TEST(ReactivePropertyTest, AThrowingCompletionInTheDestructorIsLoggedAndTheOthersStillComplete) {
    engine::CompositeDisposable subs;
    // Must be alive when p is destroyed at the end of the block below. A destructor cannot
    // usefully let the exception out, so the error goes to the log instead of the caller.
    ScopedLogCapture log;
    int otherDone = 0;
    {
        ReactiveProperty<int> p(0);
        p.Subscribe([](int) {}, [] { throw InvalidOperationError("completion failed"); }).AddTo(subs);
        p.Subscribe([](int) {}, [&] { ++otherDone; }).AddTo(subs);
    }
    EXPECT_EQ(otherDone, 1);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("completion failed"));
}

} // namespace
