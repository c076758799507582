// Awaiting tweens: outcomes, cancellation by token, kill or link, and resumption order.

#include "tests/engine/tween/TweenTestSupport.h"

#include "engine/async/Task.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

// Awaits tweens through coroutines and checks how each ending reaches the awaiter: a completed
// tween lets the task go on and succeed, while a killed one, a fired token or a destroyed link
// cancels it. AwaitThenLog makes the difference visible, because its log line is reached only when
// the await returns normally; a cancellation leaves the coroutine before it. Further tests fix the
// frame and order of resumption, awaits on tweens that have already ended, tweens nested in
// sequences, and engine teardown with an awaiter still suspended.
Task<> AwaitThenLog(Tween tween, CancellationToken ct, Log log) {
    co_await tween.AwaitCompletion(ct);
    log->push_back("resumed@" + std::to_string(Engine::Get().FrameCount()));
}

TEST_F(TweenTest, AwaitingEndsWithTheTweensOutcome) {
    enum class Way { Completes, Killed, TokenFires, TokenAlreadyFired, LinkDestroyed, CompleteCalled };
    struct Case {
        const char* name;
        Way way;
        TaskStatus expected;
        bool tweenCompleted;
    };
    const Case cases[] = {
        {"the tween completes", Way::Completes, TaskStatus::Succeeded, true},
        {"the tween is killed", Way::Killed, TaskStatus::Canceled, false},
        {"the token fires", Way::TokenFires, TaskStatus::Canceled, false},
        {"the token had fired", Way::TokenAlreadyFired, TaskStatus::Canceled, false},
        {"the linked object is destroyed", Way::LinkDestroyed, TaskStatus::Canceled, false},
        {"Complete is called", Way::CompleteCalled, TaskStatus::Succeeded, true},
    };
    for (const Case& k : cases) {
        auto box = std::make_shared<Value>();
        auto* owner = GameObject::Create("owner");
        // Tells after the switch whether the owner still exists, because the LinkDestroyed case
        // has already destroyed it and the raw pointer can't show that.
        Ref<GameObject> ownerRef(owner);
        auto c = std::make_shared<Counts>();
        Tween tween = Track(FloatTween(box, 1.0f, 0.25f).SetLink(*owner), c);
        CancellationTokenSource cts;
        // Canceled before the await begins, so the await meets a token that has already fired
        // rather than one firing while it is suspended.
        if (k.way == Way::TokenAlreadyFired) cts.Cancel();
        auto order = NewLog();
        Task<> task = AwaitThenLog(tween, cts.Token(), order);
        Step(2);
        switch (k.way) {
        case Way::Completes:
            // The tween lasts 0.25 s, 15 steps at 1/60 s, so 30 more steps carry it well past its
            // end.
            Step(30);
            break;
        case Way::Killed:
            tween.Kill();
            break;
        case Way::TokenFires:
            cts.Cancel();
            break;
        case Way::TokenAlreadyFired:
            break;
        case Way::LinkDestroyed:
            Object::Destroy(owner);
            // Destroy only marks the object; the link takes effect in the destroy pass of this
            // step.
            Step();
            break;
        case Way::CompleteCalled:
            tween.Complete();
            break;
        }
        // After Kill, Cancel and Complete no step has run, so the task must have reached its final
        // status inside those calls.
        EXPECT_EQ(task.Status(), k.expected) << k.name;
        EXPECT_FALSE(tween.IsActive()) << k.name; // a fired token kills the tween
        EXPECT_EQ(c->completes, k.tweenCompleted ? 1 : 0) << k.name;
        EXPECT_EQ(order->size(), k.tweenCompleted ? 1u : 0u) << k.name;
        if (ownerRef) Object::Destroy(ownerRef.Get());
    }
    Step();
    EXPECT_EQ(log.Count(LogType::Error), 0); // cancellations end quietly
}

TEST_F(TweenTest, AnAwaiterResumesInTheFrameOfCompletionAfterOnCompleteAndOnKill) {
    auto box = std::make_shared<Value>();
    // This local log hides the fixture's log of the same name. Both callbacks and the coroutine
    // write to it, so its order is the order in which they ran.
    auto log = NewLog();
    Tween tween = FloatTween(box, 1.0f, 0.5f)
                      .OnComplete([this, log] { log->push_back("complete@" + std::to_string(Frame())); })
                      .OnKill([log] { log->push_back("kill"); });
    Task<> task = AwaitThenLog(tween, {}, log);
    Step(40);
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
    // 0.5 s takes 30 steps, numbered from 0, so the end falls in frame 29. The awaiter resumes in
    // that same frame, after both callbacks.
    EXPECT_EQ(*log, (std::vector<std::string>{"complete@29", "kill", "resumed@29"}));
}

TEST_F(TweenTest, AwaitingAnEndedTweenReturnsItsOutcomeAtOnce) {
    auto box = std::make_shared<Value>();
    // With zero duration this tween ends in the first step, whereas the one-second tween below is
    // still running when it is killed.
    Tween done = FloatTween(box, 1.0f, 0.0f);
    Tween killed = FloatTween(box, 1.0f, 1.0f);
    Step();
    killed.Kill();
    EXPECT_EQ(done.AwaitCompletion().Status(), TaskStatus::Succeeded);
    EXPECT_EQ(killed.AwaitCompletion().Status(), TaskStatus::Canceled);
    // An empty handle counts as canceled, so awaiting it neither hangs nor reports success.
    EXPECT_EQ(Tween().AwaitCompletion().Status(), TaskStatus::Canceled);
}

TEST_F(TweenTest64, ANestedTweenCompletesItsAwaitersWhenItReachesItsEnd) {
    auto box = std::make_shared<Value>();
    Tween first = FloatTween(box, 1.0f, 0.25f);
    Sequence s = Tweens::NewSequence();
    s.Append(first).AppendInterval(1.0f);
    Task<> awaitingFirst = first.AwaitCompletion();
    Task<> awaitingSequence = s.AwaitCompletion();
    // 0.25 s is exactly 16 steps of 1/64 s. The interval keeps the sequence running, so the nested
    // tween has reached its end while its parent is still pending.
    Step(16);
    EXPECT_EQ(awaitingFirst.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(awaitingSequence.Status(), TaskStatus::Pending);
    EXPECT_EQ(first.AwaitCompletion().Status(), TaskStatus::Succeeded);
    s.Kill();
    EXPECT_EQ(awaitingSequence.Status(), TaskStatus::Canceled);
}

TEST_F(TweenTest, ATokenOnANestedTweenKillsItsSequence) {
    auto box = std::make_shared<Value>();
    Tween nested = FloatTween(box, 1.0f, 1.0f);
    Sequence s = Tweens::NewSequence();
    s.Append(nested);
    CancellationTokenSource cts;
    Task<> task = nested.AwaitCompletion(cts.Token());
    Step();
    cts.Cancel();
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    // A nested tween is not killed alone: the token given to its awaiter ends the whole sequence.
    EXPECT_FALSE(s.IsActive());
}

// The coroutine frame holds its own copy of resumed, so the pointer's use count shows whether the
// frame still exists.
Task<> AwaitForever(Tween tween, std::shared_ptr<int> resumed) {
    co_await tween.AwaitCompletion();
    ++*resumed;
}

TEST_F(TweenTest, TeardownDropsAwaitersOfTweensThatNeverEnded) {
    auto box = std::make_shared<Value>();
    auto resumed = std::make_shared<int>(0);
    Tween forever = FloatTween(box, 1.0f, 1.0f).SetLoops(-1);
    AwaitForever(forever, resumed).Forget();
    Step(3);
    Shutdown(); // the suspended frame is destroyed, not resumed and not leaked (ASan)
    EXPECT_EQ(*resumed, 0);
    // Only the test's own pointer is left, so the copy in the coroutine frame went with the frame.
    EXPECT_EQ(resumed.use_count(), 1);
}

} // namespace
