// Tasks started with RunTask end with their owner, whatever they await; tasks that
// nothing can complete any more release what awaits them. Run under the sanitizer build
// with leak checking: a resume into a freed owner or a frame kept alive by its own task
// shows up there even where a release build happens to pass.

#include "engine/async/Scheduler.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

class OwnedTaskTest : public testing_support::EngineFixture {};

using Log = std::shared_ptr<std::vector<std::string>>;

// What a member coroutine awaits, none of them with the owner's token.
enum class Await {
    Delay,
    WaitUntil,
    NextFrame,
    Completion,
    CompletionWithOtherToken,
    InnerCoroutine,
    InnerCoroutineWithOtherToken,
    WhenAllOfWaits,
    WhenAllOfInnerCoroutines,
    SharedTask,
    AnotherObjectsCoroutine
};

// Another component's work, awaited by the holder.
class Worker : public Behaviour {
public:
    Log log = std::make_shared<std::vector<std::string>>();
    Task<> Work() {
        co_await Delay(0.5f);
        log->push_back("work done by " + GetGameObject().Name());
    }
};

// A member coroutine that touches `this` after its wait: resumed into a freed owner, the
// sanitizer reports it; ended by the owner, it unwinds while the owner is still valid.
class Holder : public Behaviour {
public:
    Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<int> witness = std::make_shared<int>(0); // lives as long as the frame
    Await what = Await::Delay;
    std::shared_ptr<TaskCompletionSource<int>> source = std::make_shared<TaskCompletionSource<int>>();
    CancellationToken otherToken;
    Task<> shared;
    Task<> running;
    Worker* worker = nullptr;
    bool started = true; // else Start only calls Run and forgets it
    int payload = 42;
    int polls = 0;
    bool ready = false;

    Task<> Run(std::shared_ptr<int> alive) {
        (void)alive;
        try {
            switch (what) {
            case Await::Delay:
                co_await Delay(10.0f);
                break;
            case Await::WaitUntil:
                co_await WaitUntil([this] { return ++polls < 0 || ready; });
                break;
            case Await::NextFrame:
                co_await DelayFrame(1000);
                break;
            case Await::Completion: {
                const int v = co_await source->GetTask();
                payload += v;
                break;
            }
            case Await::CompletionWithOtherToken: {
                const int v = co_await source->GetTask().WithCancellation(otherToken);
                payload += v;
                break;
            }
            case Await::InnerCoroutine:
                co_await Inner();
                break;
            case Await::InnerCoroutineWithOtherToken:
                co_await Inner().WithCancellation(otherToken);
                break;
            case Await::WhenAllOfInnerCoroutines: {
                std::vector<Task<>> inner{Inner(), Inner()};
                co_await WhenAll(std::move(inner));
                break;
            }
            case Await::WhenAllOfWaits: {
                std::vector<Task<>> waits{Delay(10.0f), WaitUntil([this] { return ++polls < 0 || ready; })};
                co_await WhenAll(std::move(waits));
                break;
            }
            case Await::SharedTask:
                co_await shared;
                break;
            case Await::AnotherObjectsCoroutine:
                co_await worker->Work();
                break;
            }
            log->push_back("resumed with " + std::to_string(payload));
        } catch (const OperationCanceled&) {
            log->push_back("canceled with " + std::to_string(payload));
            throw;
        }
    }

protected:
    void Start() override {
        running = Run(witness);
        if (started) {
            RunTask(running);
        } else {
            running.Forget();
        }
    }

private:
    Task<> Inner() {
        try {
            co_await Delay(10.0f);
            log->push_back("inner resumed with " + std::to_string(payload));
        } catch (const OperationCanceled&) {
            log->push_back("inner canceled with " + std::to_string(payload));
            throw;
        }
    }
};

Holder* MakeHolder(Await what) {
    auto* h = GameObject::Create("holder")->AddComponent<Holder>();
    h->what = what;
    return h;
}

Task<> AwaitAndRecord(Task<> t, Log log, std::string name) {
    try {
        co_await t;
        log->push_back(name + " succeeded");
    } catch (const OperationCanceled&) {
        log->push_back(name + " saw the cancel");
    }
}

TEST_F(OwnedTaskTest, AnOwnersTasksEndInItsDestroyPassWhateverTheyAwait) {
    const std::vector<std::string> canceled{"canceled with 42"};
    struct Case {
        Await what;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {Await::Delay, canceled},
        {Await::WaitUntil, canceled},
        {Await::NextFrame, canceled},
        {Await::Completion, canceled},
        {Await::CompletionWithOtherToken, canceled},
        {Await::InnerCoroutine, {"inner canceled with 42", "canceled with 42"}},
        {Await::InnerCoroutineWithOtherToken, {"inner canceled with 42", "canceled with 42"}},
        {Await::WhenAllOfWaits, canceled},
        // The first inner cancel ends the join at once; the other inner coroutine ends next.
        {Await::WhenAllOfInnerCoroutines,
         {"inner canceled with 42", "canceled with 42", "inner canceled with 42"}},
    };
    for (const Case& c : cases) {
        for (const bool runTask : {true, false}) {
            // A member coroutine is its component's own, run with RunTask or not.
            SCOPED_TRACE(std::to_string(static_cast<int>(c.what)) + (runTask ? " run" : " forgotten"));
            CancellationTokenSource other;
            Holder* h = MakeHolder(c.what);
            h->started = runTask;
            h->otherToken = other.Token();
            auto log = h->log;
            auto witness = h->witness;
            auto source = h->source;
            Step(2); // Start runs; the coroutine suspends
            ASSERT_TRUE(log->empty());
            Object::Destroy(&h->GetGameObject());
            Step();
            EXPECT_EQ(*log, c.log);
            EXPECT_EQ(witness.use_count(), 1); // the frames are gone with the owner
            EXPECT_EQ(other.Token().RegistrationCount(), 0);
            EXPECT_FALSE(source->GetTask().GetState()->HasLiveContinuations());
            source->TrySetResult(1); // resumes nothing
            Step(2);
            EXPECT_EQ(AsyncScheduler::Get().PendingCount(), 0); // no wait is left polling
            EXPECT_EQ(*log, c.log);
        }
    }
    Step(601); // past every wait's end
    EXPECT_EQ(log.Count(LogType::Error), 0);
}

TEST_F(OwnedTaskTest, ATaskAwaitedElsewhereRunsOnAndTheOwnersAwaiterOfItEnds) {
    auto order = std::make_shared<std::vector<std::string>>();
    Task<> shared = Delay(0.5f);
    Holder* h = MakeHolder(Await::SharedTask);
    h->shared = shared;
    AwaitAndRecord(shared, order, "other awaiter").Forget();
    auto log = h->log;
    Step(2);
    // Someone else awaits the owner's own task: it sees the cancellation.
    AwaitAndRecord(h->running, order, "awaiter of the owner's task").Forget();
    Object::Destroy(&h->GetGameObject());
    Step();
    EXPECT_EQ(*log, (std::vector<std::string>{"canceled with 42"}));
    EXPECT_EQ(*order, (std::vector<std::string>{"awaiter of the owner's task saw the cancel"}));
    Step(40);
    EXPECT_EQ(shared.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(order->back(), "other awaiter succeeded");
}

TEST_F(OwnedTaskTest, WorkAnotherObjectOwnsRunsOnWhenItsAwaitersOwnerIsDestroyed) {
    auto* w = GameObject::Create("worker")->AddComponent<Worker>();
    Holder* h = MakeHolder(Await::AnotherObjectsCoroutine);
    h->worker = w;
    auto log = h->log;
    Step(2);
    Object::Destroy(&h->GetGameObject());
    Step();
    EXPECT_EQ(*log, (std::vector<std::string>{"canceled with 42"}));
    Step(40);
    EXPECT_EQ(*w->log, (std::vector<std::string>{"work done by worker"}));
    EXPECT_EQ(*log, (std::vector<std::string>{"canceled with 42"}));
}

// Catches its cancellation and waits again: nothing can end it but destroying it.
class Stubborn : public Behaviour {
public:
    Log log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<int> witness = std::make_shared<int>(0);
    int payload = 7;

    Task<> Run(std::shared_ptr<int> alive) {
        (void)alive;
        bool canceled = false;
        try {
            co_await Delay(10.0f);
        } catch (const OperationCanceled&) {
            canceled = true;
        }
        if (canceled) {
            log->push_back("caught");
            co_await Delay(1.0f);
            log->push_back("waited again with " + std::to_string(payload));
        }
    }

protected:
    void Start() override { RunTask(Run(witness)); }
};

TEST_F(OwnedTaskTest, ATaskStillSuspendedAfterItsOwnersPassIsDestroyedAndNamed) {
    auto* s = GameObject::Create("stubborn popup")->AddComponent<Stubborn>();
    auto log = s->log;
    auto witness = s->witness;
    Step(2);
    Object::Destroy(&s->GetGameObject());
    Step();
    EXPECT_EQ(*log, (std::vector<std::string>{"caught"}));
    EXPECT_EQ(witness.use_count(), 1);
#ifndef NDEBUG
    EXPECT_EQ(this->log.Count(LogType::Error), 1);
    EXPECT_TRUE(this->log.Contains("stubborn popup"));
    EXPECT_TRUE(this->log.Contains("still suspended after the component's destroy pass"));
#else
    EXPECT_EQ(this->log.Count(LogType::Error), 0);
#endif
    Step(120); // the second wait would have ended
    EXPECT_EQ(log->size(), 1u);
}

TEST_F(OwnedTaskTest, ATaskWithoutTasksOrWithAFinishedOneEndsQuietly) {
    // A task that completed inside RunTask binds nothing; the owner still dies cleanly.
    Holder* h = MakeHolder(Await::SharedTask);
    h->shared = Task<>::CompletedTask();
    auto log = h->log;
    Step(2);
    EXPECT_EQ(*log, (std::vector<std::string>{"resumed with 42"}));
    Object::Destroy(&h->GetGameObject());
    Step();
    EXPECT_EQ(*log, (std::vector<std::string>{"resumed with 42"}));
    EXPECT_EQ(this->log.Count(LogType::Error), 0);
}

Task<> AwaitValue(Task<int> t, std::shared_ptr<int> alive, Log log) {
    const int v = co_await t;
    log->push_back("got " + std::to_string(v) + " (" + std::to_string(*alive) + ")");
}

Task<> AwaitAll(Task<std::vector<int>> t, std::shared_ptr<int> alive, Log log) {
    const std::vector<int> v = co_await t;
    log->push_back("got " + std::to_string(v.size()) + " (" + std::to_string(*alive) + ")");
}

TEST_F(OwnedTaskTest, AnAwaiterOfATaskNothingCanCompleteIsReleased) {
    auto alive = std::make_shared<int>(0);
    auto log = std::make_shared<std::vector<std::string>>();
    {
        auto tcs = std::make_unique<TaskCompletionSource<int>>();
        AwaitValue(tcs->GetTask(), alive, log).Forget();
        TaskCompletionSource<int> copy = *tcs;
        tcs.reset();
        EXPECT_EQ(alive.use_count(), 2); // a copy of the source can still complete it
    }
    EXPECT_EQ(alive.use_count(), 1);
    {
        TaskCompletionSource<int> a;
        TaskCompletionSource<int> b;
        std::vector<Task<int>> both{a.GetTask(), b.GetTask()};
        AwaitAll(WhenAll(std::move(both)), alive, log).Forget();
        a.TrySetResult(1);
        EXPECT_EQ(alive.use_count(), 2);
    }
    EXPECT_EQ(alive.use_count(), 1);
    for (const bool cancel : {false, true}) {
        auto cts = std::make_unique<CancellationTokenSource>();
        {
            TaskCompletionSource<int> tcs;
            AwaitValue(tcs.GetTask().WithCancellation(cts->Token()), alive, log).Forget();
        }
        EXPECT_EQ(alive.use_count(), 2) << cancel; // the token can still end the wait
        if (cancel) cts->Cancel();
        cts.reset(); // uncancelled, nothing can end it any more
        EXPECT_EQ(alive.use_count(), 1) << cancel;
    }
    EXPECT_TRUE(log->empty());
    EXPECT_EQ(this->log.Count(LogType::Error), 0);
}

TEST_F(OwnedTaskTest, AnAwaiterTakenBackLeavesNoContinuationInTheTaskItAwaited) {
    // The owner's task ends while the completion source lives on: completing it later
    // must find nothing to resume, and a later awaiter is served as usual.
    Holder* h = MakeHolder(Await::Completion);
    auto source = h->source;
    Step(2);
    Object::Destroy(&h->GetGameObject());
    Step();
    auto log = std::make_shared<std::vector<std::string>>();
    auto alive = std::make_shared<int>(3);
    AwaitValue(source->GetTask(), alive, log).Forget();
    source->TrySetResult(5);
    EXPECT_EQ(*log, (std::vector<std::string>{"got 5 (3)"}));
}

} // namespace
