/*
 * Checks that a Subject forwards values only to those subscribed at the time, keeps nothing for
 * later ones, and completes its subscribers once, whether by OnCompleted, Dispose or destruction.
 * Completion ends the subscriptions, makes later publishes do nothing and is passed on through
 * chains built on the subject. Lambdas record values and completions into locals that are compared
 * afterwards.
 */
#include "engine/rx/Subject.h"
#include "engine/core/Debug.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;

namespace {

TEST(SubjectTest, ASubscriberSeesOnlyWhatIsPublishedAfterItSubscribed) {
    engine::CompositeDisposable subs;
    Subject<std::tuple<int, std::string>> s;
    EXPECT_FALSE(s.HasObservers());
    // Nobody is subscribed yet, so this value is lost; nothing replays it to the subscriber below.
    s.OnNext({1, "before"});
    std::vector<std::string> seen;
    s.Subscribe([&](const std::tuple<int, std::string>& v) { seen.push_back(std::get<1>(v)); }).AddTo(subs);
    EXPECT_TRUE(s.HasObservers());
    s.OnNext({2, "after"});
    EXPECT_EQ(seen, (std::vector<std::string>{"after"}));
}

TEST(SubjectTest, AUnitSubjectTakesHandlersWithoutArguments) {
    engine::CompositeDisposable subs;
    Subject<Unit> signal;
    int n = 0;
    signal.Subscribe([&] { ++n; }).AddTo(subs);
    signal.Subscribe([&](const Unit&) { ++n; }).AddTo(subs);
    signal.OnNext();
    signal.OnNext(Unit{});
    // Two handlers, one without an argument and one taking Unit, times two publishes; OnNext() and
    // OnNext(Unit{}) count the same.
    EXPECT_EQ(n, 4);
}

TEST(SubjectTest, CompletionEndsSubscriptionsAndLaterPublishesAreIgnored) {
    engine::CompositeDisposable subs;
    Subject<int> s;
    std::vector<int> seen;
    int completed = 0;
    auto sub = s.Subscribe([&](int v) { seen.push_back(v); }, [&] { ++completed; });
    s.OnNext(1);
    s.OnCompleted();
    s.OnNext(2);
    s.Dispose(); // already completed: nothing more
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sub.IsDisposed());
    EXPECT_TRUE(s.IsCompleted());
    EXPECT_FALSE(s.HasObservers());

    int lateDone = 0;
    // Subscribing to a completed subject runs the completion at once, inside Subscribe.
    s.Subscribe([](int) {}, [&] { ++lateDone; }).AddTo(subs);
    EXPECT_EQ(lateDone, 1);
}

TEST(SubjectTest, DestroyingTheSubjectCompletesChainsOnIt) {
    auto s = std::make_unique<Subject<int>>();
    // The chain and its subscription outlive the subject, so completion has to pass through Where
    // when the subject is destroyed.
    auto chain = s->Where([](int v) { return v > 0; });
    int completed = 0;
    auto sub = chain.Subscribe([](int) {}, [&] { ++completed; });
    s.reset();
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sub.IsDisposed());
}

TEST(SubjectTest, AThrowingCompletionLetsTheOthersCompleteAndReachesTheCaller) {
    engine::CompositeDisposable subs;
    Subject<int> s;
    std::vector<std::string> calls;
    s.Subscribe([](int) {},
                [&] {
                    calls.push_back("a");
                    throw InvalidOperationError("a failed");
                })
        .AddTo(subs);
    s.Subscribe([](int) {}, [&] { calls.push_back("b"); }).AddTo(subs);
    // The exception from a is held back until b has completed too, and only then reaches the
    // caller; the subscriptions have ended all the same.
    EXPECT_THROW(s.OnCompleted(), InvalidOperationError);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(s.HasObservers());
}

} // namespace
