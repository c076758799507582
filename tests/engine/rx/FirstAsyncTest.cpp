// Awaiting a stream's first value, or its first matching one: what completes the wait,
// and what ends it (the waiting component destroyed, the token, the source first).

#include "engine/core/Kernel.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

class FirstAsyncTest : public testing_support::EngineFixture {};

// Waits for a score of at least goal with its destroy token.
class Goal : public Behaviour {
public:
    // Held by shared_ptr so that a test can copy the pointer and read the result after the
    // component is freed. It keeps -1 unless a wait completes with a score.
    std::shared_ptr<int> reached = std::make_shared<int>(-1);

    Task<> WaitFor(ReactiveProperty<int>* score, int goal) {
        Task<int> first =
            score->FirstAsync([goal](const int& s) { return s >= goal; }, GetCancellationTokenOnDestroy());
        // A cancelled wait does not get past this line, so reached keeps its old value and the
        // outer task ends as Canceled too.
        co_await first;
        *reached = first.GetResult();
    }
};

TEST_F(FirstAsyncTest, TheFirstValueOrTheFirstMatchCompletesTheWaitAndUnsubscribes) {
    Subject<int> s;
    // The wait subscribes inside the call, before anything awaits the task.
    Task<int> first = s.FirstAsync();
    Task<int> even =
        s.Where([](const int& v) { return v != 0; }).FirstAsync([](const int& v) { return v % 2 == 0; });
    EXPECT_TRUE(s.HasObservers());
    // 3 completes the first wait, but it is odd, so the second stays pending. The later 0 is even
    // yet Where drops it, 4 completes the wait, and 6 finds no observer.
    s.OnNext(3);
    EXPECT_EQ(first.GetResult(), 3);
    EXPECT_FALSE(even.IsCompleted());
    s.OnNext(0); // filtered upstream
    s.OnNext(4);
    s.OnNext(6);
    EXPECT_EQ(even.GetResult(), 4);
    EXPECT_FALSE(s.HasObservers());

    // A property delivers its current value at subscribe: a match completes at once.
    ReactiveProperty<int> p(5);
    EXPECT_EQ(p.FirstAsync().GetResult(), 5);
    // The current value 5 fails the predicate, so this wait stays subscribed until 11 arrives.
    Task<int> high = p.FirstAsync([](const int& v) { return v > 10; });
    EXPECT_FALSE(high.IsCompleted());
    p.SetValue(11);
    EXPECT_EQ(high.GetResult(), 11);
    EXPECT_FALSE(p.HasObservers());
}

TEST_F(FirstAsyncTest, AComponentWaitingWithItsDestroyTokenEndsWithIt) {
    ReactiveProperty<int> score(0);
    auto* goal = GameObject::Create("goal")->AddComponent<Goal>();
    // Copied now because goal is freed during the Step below.
    auto reached = goal->reached;
    Task<> wait = goal->WaitFor(&score, 10);
    score.SetValue(4);
    EXPECT_FALSE(wait.IsCompleted());
    Object::Destroy(goal);
    Step();
    EXPECT_EQ(wait.Status(), TaskStatus::Canceled);
    EXPECT_FALSE(score.HasObservers());
    // 20 would satisfy the goal of 10, so an unchanged -1 shows that the value no longer reaches
    // the wait.
    score.SetValue(20);
    EXPECT_EQ(*reached, -1);
}

TEST_F(FirstAsyncTest, TheSourceEndingFirstOrTheTokenCancelsTheWait) {
    auto score = std::make_unique<ReactiveProperty<int>>(0);
    auto* goal = GameObject::Create("goal")->AddComponent<Goal>();
    Task<> wait = goal->WaitFor(score.get(), 10);
    auto s = std::make_unique<Subject<int>>();
    Task<int> next = s->FirstAsync();
    // Neither source has produced a match yet: score holds 0, below 10, and s has published
    // nothing.
    score.reset();
    s.reset();
    EXPECT_EQ(wait.Status(), TaskStatus::Canceled);
    EXPECT_EQ(next.Status(), TaskStatus::Canceled);
    EXPECT_EQ(*goal->reached, -1);

    Subject<int> later;
    CancellationTokenSource cts;
    Task<int> cancelled = later.FirstAsync(cts.Token());
    cts.Cancel();
    EXPECT_EQ(cancelled.Status(), TaskStatus::Canceled);
    EXPECT_FALSE(later.HasObservers());
    // With a token that is already cancelled the task comes back Canceled at once, and no observer
    // is left on the subject.
    EXPECT_EQ(later.FirstAsync(cts.Token()).Status(), TaskStatus::Canceled);
    EXPECT_FALSE(later.HasObservers());
}

} // namespace
