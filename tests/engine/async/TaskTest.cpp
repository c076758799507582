/*
 * Checks how Task coroutines complete, fail and get cancelled as the engine steps through frames.
 * The coroutines report through shared logs and counters that outlive their frames; a test starts
 * them, advances the engine with Step or RunUntil, then compares task status, recorded entries and
 * logged errors. Faults that nobody observes must reach the error log, while cancellations must
 * stay silent. The last suite checks that one result can serve several readers.
 */
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TaskTest : public testing_support::EngineFixture {
protected:
    // 1/64 is exact in binary floating point, so frame times add up without rounding: 1.0 second
    // is exactly 64 frames and 0.5 is 32.
    TaskTest() : EngineFixture(1.0 / 64) {}
};

// Coroutines take their parameters by value and record into a shared log.
Task<> DelayThenRecord(float seconds, std::shared_ptr<std::vector<int64_t>> frames) {
    co_await Delay(seconds);
    frames->push_back(Engine::Get().FrameCount());
}

TEST_F(TaskTest, DelayCompletesAfterItsTimeAndNeverInTheStartingFrame) {
    struct Case {
        float seconds;
        int64_t expectedFrame;
    };
    // Delays shorter than a frame, zero and negative ones all expect 1, the earliest frame a delay
    // may end in. In the first case start is -1, so an expected 64 means the coroutine resumes in
    // frame 63.
    for (Case c : {Case{1.0f, 64}, Case{0.001f, 1}, Case{0.0f, 1}, Case{-1.0f, 1}, Case{0.5f, 32}}) {
        auto frames = std::make_shared<std::vector<int64_t>>();
        // Between frames, a wait belongs to the frame that just ran (-1 before any).
        const int64_t start = Engine::Get().FrameCount() - 1;
        auto t = DelayThenRecord(c.seconds, frames);
        EXPECT_FALSE(t.IsCompleted());
        App().RunUntil([&] { return t.IsCompleted(); }, 200);
        ASSERT_EQ(frames->size(), 1u) << c.seconds;
        EXPECT_EQ((*frames)[0] - start, c.expectedFrame) << c.seconds;
    }
}

Task<int> Completed(int v) {
    co_return v;
}

Task<> AwaitCompleted(std::shared_ptr<std::vector<std::string>> log) {
    log->push_back("before");
    // Completed has finished by the time it is awaited, and the WaitUntil below finds its
    // condition true at the call, so neither await suspends.
    int v = co_await Completed(7);
    log->push_back("got " + std::to_string(v));
    co_await WaitUntil([] { return true; });
    log->push_back("after wait");
}

TEST_F(TaskTest, CompletedAwaitsContinueInTheSameCall) {
    auto log = std::make_shared<std::vector<std::string>>();
    // No Step follows, so all three entries must have been written before this call returned.
    auto t = AwaitCompleted(log);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(*log, (std::vector<std::string>{"before", "got 7", "after wait"}));
}

TEST_F(TaskTest, WaitUntilPollsOncePerFrame) {
    Step();
    int polls = 0;
    bool flag = false;
    auto t = WaitUntil([&] {
        ++polls;
        return flag;
    });
    EXPECT_EQ(polls, 1); // tested at the call
    Step(3);
    // One poll at the call plus one in each of three frames gives 4.
    EXPECT_EQ(polls, 4);
    // The condition captures locals by reference, so the wait has to end before this test returns;
    // the next Step sees the flag and completes it.
    flag = true;
    Step();
    EXPECT_TRUE(t.IsCompleted());
    t.Forget();
}

class Waiter : public Behaviour {
public:
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    int payload = 42;

    Task<> WaitLong() {
        try {
            co_await Delay(10.0f, GetCancellationTokenOnDestroy());
            log->push_back("finished");
        } catch (const OperationCanceled&) {
            // `this` is still valid here: the destroy pass cancels before freeing.
            log->push_back("canceled with payload " + std::to_string(payload));
            // Rethrowing lets the task end as cancelled; swallowing the exception would make it
            // finish as a success.
            throw;
        }
    }

protected:
    void Start() override { RunTask(WaitLong()); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};

TEST_F(TaskTest, DestroyTokenUnwindsTheWaitInsideTheDestroyPass) {
    auto* g = GameObject::Create("w");
    auto* w = g->AddComponent<Waiter>();
    // Keeps the log readable after the waiter is freed, and lets the use count show that nothing
    // else still holds it.
    auto log = w->log;
    Step(2);
    Object::Destroy(g);
    // Destroy by itself runs no hook and cancels nothing; both entries appear during the next
    // Step, with OnDestroy ahead of the unwinding.
    EXPECT_TRUE(log->empty());
    Step();
    EXPECT_EQ(*log, (std::vector<std::string>{"OnDestroy", "canceled with payload 42"}));
    // 700 frames of 1/64 second are about 10.9 seconds, past the 10 second delay.
    Step(700); // the delay would have ended long ago
    EXPECT_EQ(log->size(), 2u);
    EXPECT_EQ(log.use_count(), 1);                 // the coroutine frame is gone
    EXPECT_EQ(this->log.Count(LogType::Error), 0); // cancellation is silent
}

Task<> FailAfter(int frames, std::string message) {
    co_await DelayFrame(frames);
    throw InvalidOperationError(message);
}

// The coroutine frame holds its own reference to done, so the pointer's use count also tells
// whether the frame still exists.
Task<> OkAfter(int frames, std::shared_ptr<int> done) {
    co_await DelayFrame(frames);
    ++*done;
}

TEST_F(TaskTest, UnobservedFaultIsLoggedOnceWithItsMessage) {
    FailAfter(1, "lost fault").Forget();
    Step(3);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("lost fault"));
}

TEST_F(TaskTest, DroppedFaultIsStillLoggedAndDroppedWorkRunsToItsEnd) {
    // The braces destroy the task handle before any frame has run, yet the coroutine still has to
    // reach its increment two frames later.
    auto done = std::make_shared<int>(0);
    { auto dropped = OkAfter(2, done); }
    { auto droppedFault = FailAfter(1, "dropped fault"); }
    Step(3);
    EXPECT_EQ(*done, 1);
    EXPECT_EQ(log.Count(LogType::Error), 1);
    EXPECT_TRUE(log.Contains("dropped fault"));
}

Task<> CancelAfter(int frames) {
    co_await DelayFrame(frames);
    throw OperationCanceled();
}

TEST_F(TaskTest, UnobservedCancellationIsSilent) {
    auto t = CancelAfter(1);
    t.Forget();
    Step(2);
    // Forget leaves the handle usable, so the final status can still be read.
    EXPECT_EQ(t.Status(), TaskStatus::Canceled);
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(TaskTest, WhenAllFaultsAtTheFirstFailureAndTheOthersRunOn) {
    Step(); // the tasks start in frame 0
    auto done = std::make_shared<int>(0);
    std::vector<Task<>> tasks{OkAfter(1, done), FailAfter(2, "second fails"), OkAfter(5, done)};
    auto all = WhenAll(std::move(tasks));
    Step(1); // frame 1
    EXPECT_FALSE(all.IsCompleted());
    Step(1); // frame 2
    ASSERT_EQ(all.Status(), TaskStatus::Faulted);
    // Frame() is one past the frame that last ran, so the join faulted in frame 2 without waiting
    // for the task due in frame 5.
    EXPECT_EQ(Frame() - 1, 2);
    EXPECT_THROW(all.GetResult(), InvalidOperationError);
    // Runs frames 3 to 7, which include frame 5, where the remaining task raises done from 1 to 2.
    Step(5);
    EXPECT_EQ(*done, 2);
    EXPECT_EQ(log.Count(LogType::Error), 0); // observed through the join
}

Task<int> ValueAfter(int frames, int v) {
    co_await DelayFrame(frames);
    co_return v;
}

TEST_F(TaskTest, WhenAllGivesResultsInStartOrder) {
    // These finish in reverse order: the third at once, the second after one frame, the first
    // after three. The results still follow the order in the vector.
    std::vector<Task<int>> tasks{ValueAfter(3, 1), ValueAfter(1, 2), Task<int>::FromResult(3)};
    auto all = WhenAll(std::move(tasks));
    Step(4);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.GetResult(), (std::vector<int>{1, 2, 3}));
    // An empty join has nothing to wait for, so it must be complete on return.
    auto none = WhenAll(std::vector<Task<int>>{});
    EXPECT_TRUE(none.IsCompleted());
}

TEST_F(TaskTest, CancelIsSeenAtTheNextPollUnlessImmediate) {
    CancellationTokenSource cts;
    auto polled = Delay(5.0f, Time::Scaled(), cts.Token());
    // The final true makes Cancel itself end this wait, while the one above stays pending until
    // the next frame polls it.
    auto immediate = Delay(5.0f, Time::Scaled(), cts.Token(), true);
    cts.Cancel();
    EXPECT_EQ(immediate.Status(), TaskStatus::Canceled);
    EXPECT_EQ(polled.Status(), TaskStatus::Pending);
    Step();
    EXPECT_EQ(polled.Status(), TaskStatus::Canceled);
}

TEST_F(TaskTest, WithCancellationEndsTheAwaitWhenTheTokenFires) {
    // The source stays alive and gets no result, so only the token can end the wait.
    TaskCompletionSource<int> never;
    CancellationTokenSource cts;
    auto t = never.GetTask().WithCancellation(cts.Token());
    EXPECT_FALSE(t.IsCompleted());
    cts.Cancel();
    EXPECT_EQ(t.Status(), TaskStatus::Canceled);
    TaskCompletionSource<int> later;
    auto ok = later.GetTask().WithCancellation(cts.Token());
    EXPECT_EQ(ok.Status(), TaskStatus::Canceled); // already cancelled token
}

TEST_F(TaskTest, DelayOnTheUnscaledClockRunsAtTimeScaleZero) {
    Time::SetTimeScale(0);
    auto scaled = Delay(0.5f);
    auto unscaled = Delay(0.5f, Time::Unscaled());
    // 40 frames of 1/64 second are 0.625 seconds of unscaled time, enough for the 0.5 second
    // delay, while scaled time stands still.
    Step(40);
    EXPECT_FALSE(scaled.IsCompleted());
    EXPECT_TRUE(unscaled.IsCompleted());
    Time::SetTimeScale(1);
    scaled.Forget();
}

TEST_F(TaskTest, EndOfFrameWaitsRunAfterTheUpdatePhase) {
    Step();
    auto order = std::make_shared<std::vector<std::string>>();
    // The end-of-frame wait is registered first, so the reversed order in the log comes from the
    // phases and not from registration.
    auto eof = WaitForEndOfFrame();
    eof.GetState()->AddCallback([order] { order->push_back("end of frame"); });
    auto next = NextFrame();
    next.GetState()->AddCallback([order] { order->push_back("next frame"); });
    Step();
    EXPECT_EQ(*order, (std::vector<std::string>{"next frame", "end of frame"}));
}

TEST_F(TaskTest, PostedWorkRunsOnTheMainThreadInTheUpdatePhase) {
    MainThreadDispatcher::Ensure();
    int ran = 0;
    std::thread worker([&] { MainThreadDispatcher::Post([&] { ++ran; }); });
    // Joining first guarantees that the post has been made, so ran being 0 shows that Post only
    // queues the work. The counter needs no lock, as the worker itself does not touch it.
    worker.join();
    EXPECT_EQ(ran, 0);
    Step();
    EXPECT_EQ(ran, 1);
}

TEST_F(TaskTest, TeardownDestroysSuspendedWork) {
    auto witness = std::make_shared<int>(0);
    OkAfter(1000, witness).Forget();
    // One reference is the local, the other belongs to the suspended coroutine frame. Shutdown
    // must free that frame although its 1000 frames have not passed.
    EXPECT_EQ(witness.use_count(), 2);
    Shutdown();
    EXPECT_EQ(witness.use_count(), 1);
}

} // namespace

namespace {

using engine::Task;

Task<> AwaitInto(Task<std::shared_ptr<int>> t, std::shared_ptr<std::vector<int>> out) {
    auto v = co_await t;
    // Records -1 for a null pointer, so a value moved out by an earlier awaiter would show up as
    // {5, -1} instead of {5, 5}.
    out->push_back(v ? *v : -1);
}

class TaskResultTest : public testing_support::EngineFixture {};

TEST_F(TaskResultTest, EveryAwaiterAndGetResultSeeTheSameValue) {
    engine::TaskCompletionSource<std::shared_ptr<int>> tcs;
    auto out = std::make_shared<std::vector<int>>();
    auto a = AwaitInto(tcs.GetTask(), out);
    auto b = AwaitInto(tcs.GetTask(), out);
    // Setting the result resumes both awaiters within this call, so the output is checked without
    // a Step.
    tcs.TrySetResult(std::make_shared<int>(5));
    EXPECT_EQ(*out, (std::vector<int>{5, 5}));
    // Reading the result repeatedly after both awaits shows that GetResult does not empty the
    // task.
    ASSERT_NE(tcs.GetTask().GetResult(), nullptr);
    EXPECT_EQ(*tcs.GetTask().GetResult(), 5);
    a.Forget();
    b.Forget();
}

} // namespace
