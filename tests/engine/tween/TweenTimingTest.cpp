// When tweens step, end, and which callbacks an end runs.

#include "tests/engine/tween/TweenTestSupport.h"

#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace tween_test;

namespace {

// Each call makes a separate object with no parent, so its local and world positions agree and
// loops over cases never share a target.
Transform& NewTransform(Vector3 localPosition = Vector3::Zero()) {
    Transform& t = GameObject::Create("target")->GetTransform();
    t.SetLocalPosition(localPosition);
    return t;
}

// Thirty steps make up 0.5 s, so one step of this fixture is 1/60 s.
TEST_F(TweenTest, LocalMoveXEndsAtItsThirtiethStepWithOneOnComplete) {
    Transform& t = NewTransform({1, 2, 3});
    auto c = std::make_shared<Counts>();
    Tween tween = Track(Tweens::LocalMoveX(t, 4.0f, 0.5f), c);

    Step(29);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(c->completes, 0);
    // A linear tween would stand at 1 + 3 × 29/30 = 3.9 after 29 steps. The strict bound therefore
    // also requires the default ease to run ahead of linear near the end.
    EXPECT_GT(t.LocalPosition().x, 3.9f);
    EXPECT_LT(t.LocalPosition().x, 4.0f);

    Step(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(c->completes, 1);
    // The step that ends the tween counts as an update as well: 29 + 1.
    EXPECT_EQ(c->updates, 30);
    // Exactly the end value, and only x moved.
    EXPECT_EQ(t.LocalPosition(), Vector3(4, 2, 3));

    Step(10);
    EXPECT_EQ(c->completes, 1);
    // An end that nobody asked for runs OnKill too, after which further steps add to none of the
    // three counters.
    EXPECT_EQ(c->kills, 1);
    EXPECT_EQ(c->updates, 30);
}

TEST_F(TweenTest, KillStopsWhereItIsAndRunsNeitherUpdateNorComplete) {
    struct Case {
        const char* name;
        int stepsBefore;
    };
    // With zero steps the kill reaches a tween that has not yet written to its target.
    for (Case k : {Case{"before its first step", 0}, Case{"midway", 10}}) {
        Transform& t = NewTransform();
        auto c = std::make_shared<Counts>();
        Tween tween = Track(Tweens::LocalMoveX(t, 1.0f, 0.5f), c);
        Step(k.stepsBefore);
        // Position and update count are taken just before the kill and compared exactly
        // afterwards. The 40 steps that follow are more than the 30 the tween needs, so one that
        // was still running would reach its end and show up in completes.
        const float at = t.LocalPosition().x;
        const int updates = c->updates;

        tween.Kill();
        tween.Kill(); // a second kill does nothing
        Step(40);

        EXPECT_FALSE(tween.IsActive()) << k.name;
        EXPECT_EQ(t.LocalPosition().x, at) << k.name;
        EXPECT_EQ(c->updates, updates) << k.name;
        EXPECT_EQ(c->completes, 0) << k.name;
        EXPECT_EQ(c->kills, 1) << k.name;
    }
}

TEST_F(TweenTest, CompleteJumpsToTheEndInsideTheCallAndRunsOnCompleteOnce) {
    struct Case {
        const char* name;
        int stepsBefore;
        float delay;
    };
    // The third case has used 3 steps of a one-second delay, so Complete has to skip the rest of
    // the delay as well as the whole movement.
    for (Case k :
         {Case{"before its first step", 0, 0}, Case{"midway", 10, 0}, Case{"in its delay", 3, 1.0f}}) {
        Transform& t = NewTransform({5, 0, 0});
        auto c = std::make_shared<Counts>();
        Tween tween = Track(Tweens::LocalMoveX(t, -1.0f, 0.5f).SetDelay(k.delay), c);
        Step(k.stepsBefore);

        // No Step comes between this call and the checks, so the end value and OnComplete must
        // both have happened inside Complete itself.
        tween.Complete();
        EXPECT_EQ(t.LocalPosition().x, -1.0f) << k.name;
        EXPECT_EQ(c->completes, 1) << k.name;
        EXPECT_FALSE(tween.IsActive()) << k.name;

        tween.Complete();
        Step(40);
        EXPECT_EQ(c->completes, 1) << k.name;
        // Completing also runs OnKill, and neither the second Complete nor the later steps repeat
        // it.
        EXPECT_EQ(c->kills, 1) << k.name;
    }
}

TEST_F(TweenTest, KillWithCompleteRunsOnCompleteBeforeOnKill) {
    auto log = NewLog();
    auto box = std::make_shared<Value>();
    Tween tween = FloatTween(box, 3.0f, 1.0f).OnComplete([log] { log->push_back("complete"); }).OnKill([log] {
        log->push_back("kill");
    });
    Step(5);
    // Only 5 of 60 steps have run, so a value of exactly 3 can only come from the kill writing the
    // end value first.
    tween.Kill(true);
    EXPECT_EQ(box->v, 3.0f);
    EXPECT_EQ(*log, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, ZeroDurationCompletesAtItsFirstTweenPhaseNotInsideTheCall) {
    Transform& t = NewTransform();
    auto c = std::make_shared<Counts>();
    // The arguments of Track are evaluated first, so its callbacks are attached when LocalMoveX
    // has already returned. A zero-duration tween that finished inside that call would end before
    // anyone could listen to it.
    Tween tween = Track(Tweens::LocalMoveX(t, 7.0f, 0.0f), c);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(t.LocalPosition().x, 0.0f);
    EXPECT_EQ(c->completes, 0);

    Step();
    EXPECT_EQ(t.LocalPosition().x, 7.0f);
    EXPECT_EQ(c->completes, 1);
    EXPECT_FALSE(tween.IsActive());
}

// Makes a tween in Update and records, in LateUpdate, what the tween wrote.
class MoverInUpdate : public Behaviour {
public:
    std::shared_ptr<std::vector<float>> seenInLate = std::make_shared<std::vector<float>>();
    bool made = false;

protected:
    void Update() override {
        // One tween is enough. Without this guard a new one would start in every frame.
        if (made) return;
        made = true;
        // Zero duration lets a single tween phase write the full value, so what LateUpdate reads
        // is either 0 or 1.
        Tweens::LocalMoveX(GetTransform(), 1.0f, 0.0f);
    }
    void LateUpdate() override { seenInLate->push_back(GetTransform().LocalPosition().x); }
};

// This fixes the order within a frame: Update, then the tween phase, then LateUpdate. If tweens
// ran after LateUpdate, the recorded value would still be 0.
TEST_F(TweenTest, TweenMadeInUpdateStepsBeforeThatFramesLateUpdate) {
    auto* mover = GameObject::Create("mover")->AddComponent<MoverInUpdate>();
    Step();
    ASSERT_EQ(mover->seenInLate->size(), 1u);
    EXPECT_EQ((*mover->seenInLate)[0], 1.0f);
}

TEST_F(TweenTest, TweenMadeInATweenCallbackStartsInTheNextFrame) {
    auto box = std::make_shared<Value>();
    auto second = std::make_shared<Tween>();
    // The callback stores the new handle through a shared pointer, because the second tween does
    // not exist until the first one completes.
    Tween first =
        FloatTween(box, 1.0f, 0.0f).OnComplete([box, second] { *second = FloatTween(box, 5.0f, 0.0f); });
    Step();
    EXPECT_FALSE(first.IsActive());
    // Both tweens have zero duration. If the running phase also picked up tweens added during it,
    // the second would finish at once and the box would already hold 5.
    EXPECT_EQ(box->v, 1.0f);
    EXPECT_TRUE(second->IsActive());
    Step();
    EXPECT_EQ(box->v, 5.0f);
    EXPECT_FALSE(second->IsActive());
}

TEST_F(TweenTest64, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    auto box = std::make_shared<Value>();
    box->v = 10;
    auto c = std::make_shared<Counts>();
    Tween tween = Track(FloatTween(box, 20.0f, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f), c);
    // At 64 steps per second the 0.25 s delay lasts 16 steps, so these 8 and the next 7 all fall
    // within it.
    Step(8);
    box->v = 0; // changed during the delay: the tween starts from here
    Step(7);
    EXPECT_EQ(c->updates, 0);
    Step(1); // 0.25 s: the delay is over, the tween reads its start
    EXPECT_EQ(c->updates, 1);
    // The step that uses up the delay leaves no time for the movement, yet it counts as an update
    // and writes the start value.
    EXPECT_EQ(box->v, 0.0f);
    Step(16);
    // Sixteen steps are half of the 0.5 s duration, and half way from 0 to 20 is 10. Had the start
    // been read at creation, when the box held 10, this would be 15.
    EXPECT_FLOAT_EQ(box->v, 10.0f);
    Step(15);
    EXPECT_TRUE(tween.IsActive());
    // Delay and duration together take 0.75 s, and this is step 48 = 0.75 × 64.
    Step(1);
    EXPECT_EQ(box->v, 20.0f);
    EXPECT_EQ(c->completes, 1);
}

TEST_F(TweenTest64, RelativeEndIsAnOffsetFromTheStart) {
    Transform& t = NewTransform({2, 0, 0});
    Tweens::LocalMove(t, {3, 1, 0}, 0.25f).SetRelative();
    Step(16);
    // The start (2, 0, 0) plus the offset (3, 1, 0). Without SetRelative the tween would end at
    // (3, 1, 0).
    EXPECT_EQ(t.LocalPosition(), Vector3(5, 1, 0));
}

TEST_F(TweenTest64, PauseHoldsTheTweenAndPlayGoesOnFromThere) {
    auto box = std::make_shared<Value>();
    Tween tween = FloatTween(box, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(16);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    // These 100 steps outlast the whole 64-step tween, so paused time must not be saved up and
    // spent after Play.
    Step(100);
    EXPECT_EQ(box->v, 0.25f);
    tween.Play();
    EXPECT_TRUE(tween.IsPlaying());
    Step(16);
    EXPECT_EQ(box->v, 0.5f);
}

// Reports the same delta whatever the frame time or time scale is.
class FixedClock : public Clock {
public:
    float delta = 0;
    float DeltaTime() const override { return delta; }
};

TEST_F(TweenTest64, EachTweenStepsOnItsOwnTimeBase) {
    auto scaled = std::make_shared<Value>();
    auto unscaled = std::make_shared<Value>();
    auto clocked = std::make_shared<Value>();
    FixedClock clock;
    clock.delta = 0.125f;
    FloatTween(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    FloatTween(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Tween own = FloatTween(clocked, 1.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(clock);

    // A scale of 0 stops only the tween on scaled time. The one given SetUpdate(true) and the one
    // with its own clock go on.
    Time::SetTimeScale(0);
    Step(16);
    EXPECT_EQ(scaled->v, 0.0f);
    EXPECT_EQ(unscaled->v, 0.25f);
    EXPECT_EQ(clocked->v, 1.0f); // 8 steps of its clock's 1/8 s
    EXPECT_FALSE(own.IsActive());

    Time::SetTimeScale(1);
    Step(16);
    EXPECT_EQ(scaled->v, 0.25f);
    // The unscaled tween has now run 32 of 64 steps, the scaled one only the 16 since the scale
    // returned.
    EXPECT_EQ(unscaled->v, 0.5f);
}

TEST_F(TweenTest, ManagerCountsLiveTweensAndKillAllEndsThem) {
    auto& m = TweenManager::Get();
    auto box = std::make_shared<Value>();
    auto c = std::make_shared<Counts>();
    Track(FloatTween(box, 1.0f, 1.0f), c);
    Track(FloatTween(box, 1.0f, 2.0f), c);
    Sequence s = Tweens::NewSequence();
    s.Append(FloatTween(box, 1.0f, 1.0f));
    // The tween appended to the sequence is not counted on its own: two plain tweens and one
    // sequence make 3.
    EXPECT_EQ(m.ActiveCount(), 3);
    Step();
    EXPECT_EQ(m.ActiveCount(), 3);
    EXPECT_EQ(Tweens::KillAll(), 3);
    EXPECT_EQ(m.ActiveCount(), 0);
    EXPECT_EQ(c->completes, 0);
    // Only the two tracked tweens report to these counters. KillAll ends them without completing
    // them.
    EXPECT_EQ(c->kills, 2);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheirTweenEndsAndItsSlotIsReused) {
    auto box = std::make_shared<Value>();
    Tween old = FloatTween(box, 1.0f, 0.0f);
    Step(2); // completed, then freed
    auto c = std::make_shared<Counts>();
    Tween fresh = Track(FloatTween(box, 9.0f, 1.0f), c);
    old.Kill();
    old.Complete();
    // A handle whose tween has ended must ignore all of these calls, even if its slot now belongs
    // to the fresh tween.
    old.Pause();
    old.OnComplete([c] { c->completes += 100; });
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    Step();
    // The old tween left the box at 1 and the fresh one runs from there to 9, so any rise shows
    // that Pause did not reach it.
    EXPECT_GT(box->v, 1.0f);
    EXPECT_EQ(c->kills, 0);

    // A default handle refers to no tween. Calls on it do nothing.
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
    EXPECT_FALSE(none.IsValid());
}

TEST_F(TweenTest, HandleFromAnEarlierEngineNeverReachesTheNextOne) {
    auto box = std::make_shared<Value>();
    Tween old = FloatTween(box, 1.0f, 1.0f);
    // The fixture's engine has to be shut down before another one is built in the same test.
    Shutdown();
    engine::HeadlessApp next; // its first tween takes the same slot and generation
    auto fresh = FloatTween(box, 2.0f, 1.0f);
    // With slot and generation equal in both engines, those two alone cannot tell the handles
    // apart.
    EXPECT_FALSE(old.IsActive());
    old.Kill();
    EXPECT_TRUE(fresh.IsActive());
}

} // namespace
