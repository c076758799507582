/*
 * Fixes the order of calls when a subscriber changes the very source that is calling it: by
 * disposing a handle, subscribing, setting a value or disposing the property in the middle of a
 * publish. Each test collects labels such as "a1", meaning subscriber a received 1, and compares
 * the whole sequence, since the order is the contract here. A publish visits its subscribers in
 * subscribe order, skips those that have ended, and leaves out those added while it runs. The
 * labels from the deliveries at subscribe are cleared or ignored before the publish under test.
 */
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

std::string Tag(const char* who, int v) {
    return who + std::to_string(v);
}

TEST(RxReentrancyTest, ASubscriberDisposedDuringAPublishIsSkipped) {
    struct Case {
        const char* name;
        // Both are indices into subs, 0 to 2 in subscribe order: disposer is the handler that acts
        // and target the handle it disposes.
        int disposer;
        int target;
        Calls firstRound;
        Calls secondRound;
    };
    // In "an earlier one" s0 has already run when s1 disposes it, so the first round is complete
    // and the loss shows only in the second. "itself" is alike: s1 records its call before it ends
    // its own subscription.
    const std::vector<Case> cases = {
        {"a later one", 0, 1, {"s0", "s2"}, {"s0", "s2"}},
        {"the last one", 0, 2, {"s0", "s1"}, {"s0", "s1"}},
        {"an earlier one", 1, 0, {"s0", "s1", "s2"}, {"s1", "s2"}},
        {"itself", 1, 1, {"s0", "s1", "s2"}, {"s0", "s2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReactiveProperty<int> p(0);
        Calls calls;
        Subscription subs[3];
        for (int i = 0; i < 3; ++i) {
            subs[i] = p.Subscribe([&, i](int v) {
                // 0 is the delivery at subscribe, made while subs is still being filled; the
                // handles are used only at value 1, when all three are set.
                if (v == 0) return;
                calls.push_back("s" + std::to_string(i));
                if (v == 1 && i == c.disposer) subs[c.target].Dispose();
            });
        }
        p.SetValue(1);
        EXPECT_EQ(calls, c.firstRound);
        calls.clear();
        p.SetValue(2);
        EXPECT_EQ(calls, c.secondRound);
    }
}

TEST(RxReentrancyTest, ASubscriberAddedDuringAPublishGetsOnlyItsOwnFirstValue) {
    engine::CompositeDisposable subs;
    ReactiveProperty<int> p(0);
    Calls calls;
    p.Subscribe([&](int v) {
         calls.push_back(Tag("a", v));
         if (v == 1) p.Subscribe([&](int w) { calls.push_back(Tag("new", w)); }).AddTo(subs);
     }).AddTo(subs);
    p.Subscribe([&](int v) { calls.push_back(Tag("b", v)); }).AddTo(subs);
    calls.clear();

    p.SetValue(1);
    // "new1" is the delivery made by the nested Subscribe itself, hence its place between a1 and
    // b1. The running walk does not visit the new subscriber, or it would get 1 twice.
    EXPECT_EQ(calls, (Calls{"a1", "new1", "b1"}));
    calls.clear();
    p.SetValue(2);
    EXPECT_EQ(calls, (Calls{"a2", "b2", "new2"}));
}

TEST(RxReentrancyTest, ASubjectSubscriberAddedDuringAPublishWaitsForTheNextOne) {
    engine::CompositeDisposable subs;
    Subject<int> s;
    Calls calls;
    s.Subscribe([&](int v) {
         calls.push_back(Tag("a", v));
         // A Subject holds no current value, so nothing is delivered here, and the newcomer stays
         // silent until OnNext(2).
         if (v == 1) s.Subscribe([&](int w) { calls.push_back(Tag("new", w)); }).AddTo(subs);
     }).AddTo(subs);
    s.Subscribe([&](int v) { calls.push_back(Tag("b", v)); }).AddTo(subs);

    s.OnNext(1);
    EXPECT_EQ(calls, (Calls{"a1", "b1"}));
    calls.clear();
    s.OnNext(2);
    EXPECT_EQ(calls, (Calls{"a2", "b2", "new2"}));
}

TEST(RxReentrancyTest, ANestedSetValueIsDeliveredFirstThenTheOuterWalkGoesOnWithTheOlderValue) {
    engine::CompositeDisposable subs;
    ReactiveProperty<int> p(0);
    Calls calls;
    p.Subscribe([&](int v) {
         calls.push_back(Tag("a", v));
         // The recursion is bounded: a reacts only to 1 and c only to 2, so the set to 3 triggers
         // no further one.
         if (v == 1) p.SetValue(2);
     }).AddTo(subs);
    p.Subscribe([&](int v) { calls.push_back(Tag("b", v)); }).AddTo(subs);
    p.Subscribe([&](int v) {
         calls.push_back(Tag("c", v));
         if (v == 2) p.SetValue(3);
     }).AddTo(subs);
    calls.clear();

    p.SetValue(1);
    EXPECT_EQ(calls, (Calls{"a1",             // outer walk, value 1
                            "a2", "b2", "c2", // nested from a
                            "a3", "b3", "c3", // nested from c, inside the nested walk
                            "b1", "c1"}));    // the outer walk resumes with 1
    // b and c received 1 last although the property holds 3, so a handler that needs the latest
    // state has to read Value() rather than trust its argument.
    EXPECT_EQ(p.Value(), 3);
}

TEST(RxReentrancyTest, ASetValueInsideTheFirstDeliveryReachesTheNewSubscriberToo) {
    engine::CompositeDisposable subs;
    ReactiveProperty<int> p(0);
    Calls calls;
    p.Subscribe([&](int v) { calls.push_back(Tag("old", v)); }).AddTo(subs);
    calls.clear();
    p.Subscribe([&](int v) {
         calls.push_back(Tag("new", v));
         if (v == 0) p.SetValue(5);
     }).AddTo(subs);
    // "new5" appears only if the subscriber is registered before its first value is delivered; the
    // nested walk then reaches old first and new second.
    EXPECT_EQ(calls, (Calls{"new0", "old5", "new5"}));
}

TEST(RxReentrancyTest, DisposingThePropertyDuringAPublishCompletesTheRestWithoutDelivering) {
    engine::CompositeDisposable subs;
    ReactiveProperty<int> p(0);
    Calls calls;
    p.Subscribe([&](int v) {
         calls.push_back(Tag("a", v));
         if (v == 1) p.Dispose();
     }).AddTo(subs);
    p.Subscribe([&](int v) { calls.push_back(Tag("b", v)); }, [&] { calls.push_back("b done"); }).AddTo(subs);
    calls.clear();

    p.SetValue(1);
    // b never sees 1; the completion takes its place. a was given no completion handler and so
    // leaves no entry.
    EXPECT_EQ(calls, (Calls{"a1", "b done"}));
}

} // namespace
