// Callbacks that fail or change tweens while the tween phase runs.

#include "tests/engine/tween/TweenTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

// Runs callbacks, getters and setters that throw, or that kill, complete or replace tweens, in the
// middle of a step. A throwing callback is logged and its tween plays on to its normal end,
// whereas a throwing getter or setter kills its tween without completing it; in both cases other
// tweens keep stepping. The tests read this from counters, from logged errors found by message
// prefix, and from the values written. Handles that a callback needs are kept in shared pointers,
// since a tween's own handle exists only once the call that makes it has returned.
TEST_F(TweenTest, AThrowingCallbackIsLoggedAndEveryTweenStepsOn) {
    auto box = std::make_shared<Value>();
    auto after = std::make_shared<Value>();
    auto c = std::make_shared<Counts>();
    Tween failing = Track(FloatTween(box, 1.0f, 0.1f), c);
    // Replaces the counter that Track installed, so this callback counts for itself: 0.1 s gives
    // six steps and six updates, not twelve.
    failing.OnUpdate([c] {
        ++c->updates;
        throw InvalidOperationError("update failed");
    });
    // Replaces Track's completion counter too, which is why the checks below look at kills and at
    // the log instead of completes.
    failing.OnComplete([] { throw KeyNotFoundError("complete failed"); });
    Tween later = FloatTween(after, 1.0f, 0.1f); // made after it: stepped after it in each frame
    Step(6);
    EXPECT_EQ(c->updates, 6);
    EXPECT_EQ(box->v, 1.0f);
    EXPECT_EQ(after->v, 1.0f);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(c->kills, 1); // the rest of its end still ran
    EXPECT_EQ(log.CountWithPrefix(LogType::Error, "update failed"), 6);
    EXPECT_EQ(log.CountWithPrefix(LogType::Error, "complete failed"), 1);
}

TEST_F(TweenTest, AThrowingSetterKillsOnlyItsTween) {
    auto box = std::make_shared<Value>();
    auto calls = std::make_shared<int>(0);
    auto c = std::make_shared<Counts>();
    Tween bad = Track(Tweens::To([] { return 0.0f; },
                                 [calls](float) {
                                     ++*calls;
                                     throw NullReferenceError("target is gone");
                                 },
                                 1.0f, 1.0f),
                      c);
    Tween good = FloatTween(box, 1.0f, 1.0f);
    Step(5);
    // Five steps ran but the setter was called once: its first exception ended the tween, so the
    // error is also logged just once.
    EXPECT_EQ(*calls, 1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(c->completes, 0);
    EXPECT_EQ(c->kills, 1);
    // The second tween was made after the failing one and must still get its steps in the frame of
    // the failure and later.
    EXPECT_TRUE(good.IsActive());
    EXPECT_GT(box->v, 0.0f);
    EXPECT_EQ(log.CountWithPrefix(LogType::Error, "target is gone"), 1);
}

TEST_F(TweenTest, AThrowingGetterKillsItsTweenBeforeItMoves) {
    auto c = std::make_shared<Counts>();
    auto writes = std::make_shared<int>(0);
    // The getter is read in the first step, not by To, so Track can still attach its callbacks
    // before the exception occurs.
    Tween bad = Track(Tweens::To([]() -> float { throw FormatError("no start"); },
                                 [writes](float) { ++*writes; }, 1.0f, 1.0f),
                      c);
    Step(2);
    EXPECT_FALSE(bad.IsActive());
    // Without a start value there is nothing to interpolate from, so neither the setter nor
    // OnUpdate may run.
    EXPECT_EQ(*writes, 0);
    EXPECT_EQ(c->updates, 0);
    EXPECT_EQ(log.CountWithPrefix(LogType::Error, "no start"), 1);
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndReplaceTweensWhileTheyStep) {
    auto a = std::make_shared<Value>();
    auto b = std::make_shared<Value>();
    auto log2 = NewLog();
    auto other = std::make_shared<Tween>();
    auto self = std::make_shared<Tween>();
    // In its first update, the first tween completes the second and kills itself.
    *self = FloatTween(a, 1.0f, 1.0f).OnUpdate([self, other, log2] {
        log2->push_back("update");
        // Ends the other tween from within this tween's update: it jumps to its end value of 2 and
        // runs its OnComplete.
        other->Complete();
        self->Kill();
    });
    *other = FloatTween(b, 2.0f, 1.0f).OnComplete([log2] { log2->push_back("other complete"); });
    Step(3);
    // A single "update" in three steps shows that the tween that killed itself was not stepped
    // again.
    EXPECT_EQ(*log2, (std::vector<std::string>{"update", "other complete"}));
    EXPECT_EQ(b->v, 2.0f);
    EXPECT_FALSE(self->IsActive());

    // A callback that replaces itself: the old one finishes, the new one runs next time.
    auto replaced = std::make_shared<Tween>();
    auto order = NewLog();
    *replaced = FloatTween(a, 0.0f, 1.0f).OnUpdate([replaced, order] {
        order->push_back("first");
        replaced->OnUpdate([order] { order->push_back("second"); });
    });
    Step(3);
    // Three steps, three entries: the replacement doesn't run in the step that installed it, and
    // the old callback doesn't run again.
    EXPECT_EQ(*order, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(TweenTest, CompleteFromInsideItsOwnUpdateEndsItOnce) {
    auto box = std::make_shared<Value>();
    auto self = std::make_shared<Tween>();
    auto c = std::make_shared<Counts>();
    *self = Track(FloatTween(box, 5.0f, 1.0f), c);
    self->OnUpdate([self, c] {
        ++c->updates;
        // Called while the tween is being stepped, so the running step must not end it a second
        // time once the callback returns.
        self->Complete();
    });
    Step(3);
    EXPECT_EQ(box->v, 5.0f);
    EXPECT_EQ(c->completes, 1);
    EXPECT_EQ(c->kills, 1);
}

// An empty getter or setter is refused by To itself, so the error reaches the caller rather than
// turning up in a later step.
TEST_F(TweenTest, MakingTweensWithoutFunctionsIsRejected) {
    EXPECT_THROW(Tweens::To(
                     std::function<float()>(), [](float) {}, 1.0f, 1.0f),
                 ArgumentError);
    EXPECT_THROW(Tweens::To([] { return 1.0f; }, std::function<void(float)>(), 1.0f, 1.0f), ArgumentError);
}

} // namespace
