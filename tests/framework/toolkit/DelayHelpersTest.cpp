/*
 * Checks a helper that runs an action once a delay of scaled game time has passed and returns a
 * task describing the outcome. The delay is tied to a component, a game object or a cancellation
 * token, and ending any of these during the wait cancels the task and skips the action. Time
 * advances only through Step, so the tests count frames to find the point of completion, then step
 * well past it to show that nothing more happens.
 */
#include "framework/toolkit/DelayHelpers.h"

#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace engine;
using framework::DelayHelpers;
using namespace std::chrono_literals;

namespace {

class Owner : public Behaviour {};

// Frames of 1/64 s are exact in binary, so the frame a delay ends in is known.
class DelayHelpersTest : public testing_support::EngineFixture {
protected:
    // At 64 frames a second 0.25 s is 16 frames exactly. Delays of 0.1 s and 0.05 s are 6.4 and
    // 3.2 frames, so they end in the 7th and 4th frame.
    DelayHelpersTest() : EngineFixture(1.0 / 64) {}
    // The time scale is static state, so it is restored here even when a test stops while time is
    // held at zero.
    ~DelayHelpersTest() override { Time::SetTimeScale(1); }
    int calls = 0;
    // The returned action captures the fixture and raises its counter, so a second run of the same
    // action would show up too.
    std::function<void()> Count() {
        return [this] { ++calls; };
    }
};

TEST_F(DelayHelpersTest, TheActionRunsOnceTheDelayOfScaledTimeHasPassed) {
    GameObject* object = GameObject::Create("Owner");
    Owner* owner = object->AddComponent<Owner>();
    // The three overloads start in the same frame with equal delays, so all must finish in the
    // same step and bring the counter to 3.
    auto byComponent = DelayHelpers::CallAfter(owner, Count(), 250ms); // 16 frames
    auto byObject = DelayHelpers::CallAfter(object, Count(), 0.25s);
    CancellationTokenSource cts;
    auto byToken = DelayHelpers::CallAfter(cts.Token(), Count(), DelayHelpers::Seconds(0.25));
    Step(15);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(byComponent.IsCompleted());
    Step();
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(byComponent.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(byObject.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(byToken.Status(), TaskStatus::Succeeded);
    Step(30);
    EXPECT_EQ(calls, 3); // once only
}

TEST_F(DelayHelpersTest, ATimeScaleOfZeroHoldsTheDelayUntilTimeRunsAgain) {
    auto task = DelayHelpers::CallAfter(CancellationToken::None(), Count(), 0.25s);
    Step(4);
    Time::SetTimeScale(0);
    // These hundred frames add no scaled time. Of the 16 frames needed 4 have passed, so 12 more
    // are due once time runs again.
    Step(100);
    EXPECT_EQ(calls, 0);
    Time::SetTimeScale(1);
    Step(11);
    EXPECT_EQ(calls, 0);
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
}

TEST_F(DelayHelpersTest, DestroyingTheOwnerDuringTheDelayCancelsAndSkipsTheAction) {
    for (bool destroyObject : {false, true}) {
        SCOPED_TRACE(destroyObject ? "object owner" : "component owner");
        calls = 0;
        GameObject* object = GameObject::Create("Owner");
        Owner* owner = object->AddComponent<Owner>();
        auto task = destroyObject ? DelayHelpers::CallAfter(object, Count(), 0.25s)
                                  : DelayHelpers::CallAfter(owner, Count(), 0.25s);
        Step(5);
        // The casts give both branches of the conditional one type. Destroying just the component
        // must cancel as well, although its object lives on.
        Object::Destroy(destroyObject ? static_cast<Object*>(object) : static_cast<Object*>(owner));
        Step();
        EXPECT_EQ(task.Status(), TaskStatus::Canceled);
        // Goes well past the 16 frames of the delay, so an action that was only late would still
        // be caught.
        Step(30);
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(DelayHelpersTest, DestroyingTheOwnerAfterTheActionChangesNothing) {
    GameObject* object = GameObject::Create("Owner");
    auto task = DelayHelpers::CallAfter(object, Count(), 0.1s);
    Step(10);
    ASSERT_EQ(task.Status(), TaskStatus::Succeeded);
    // The task has already finished, and the loss of its owner must not turn Succeeded into
    // Canceled.
    Object::Destroy(object);
    Step();
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(calls, 1);
}

TEST_F(DelayHelpersTest, ACancelledTokenEndsTheTaskAsCancelledAtTheNextPoll) {
    CancellationTokenSource cts;
    auto task = DelayHelpers::CallAfter(cts.Token(), Count(), 1s);
    Step(3);
    cts.Cancel();
    EXPECT_FALSE(task.IsCompleted()); // not immediate: seen at the next poll
    Step();
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    // One second is 64 frames, so this runs beyond the time at which the action would have been
    // called.
    Step(100);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayHelpersTest, AnEmptyActionJustWaitsAndAThrowingActionFaultsTheTask) {
    auto empty = DelayHelpers::CallAfter(CancellationToken::None(), nullptr, 0.05s);
    auto throwing = DelayHelpers::CallAfter(
        CancellationToken::None(), [] { throw std::runtime_error("boom"); }, 0.05s);
    Step(4);
    EXPECT_EQ(empty.Status(), TaskStatus::Succeeded);
    ASSERT_EQ(throwing.Status(), TaskStatus::Faulted);
    // The exception does not escape from Step. It is kept in the task and thrown again when the
    // result is asked for.
    EXPECT_THROW(throwing.GetResult(), std::runtime_error);
}

TEST_F(DelayHelpersTest, ANullOwnerRaisesANullReferenceError) {
    // The cast picks the component overload. The error comes from the call itself, not from the
    // returned task, so it is raised before any frame passes.
    EXPECT_THROW((void)DelayHelpers::CallAfter(static_cast<Component*>(nullptr), Count(), 1s),
                 NullReferenceError);
    EXPECT_THROW((void)DelayHelpers::CallAfter(static_cast<GameObject*>(nullptr), Count(), 1s),
                 NullReferenceError);
}

} // namespace
