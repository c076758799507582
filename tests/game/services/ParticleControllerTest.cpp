/*
 * Checks a controller that shows, plays, times and stops a particle system together with its
 * children. The controller keeps its own playing mark and remaining time beside the system's
 * state, and much of what is tested is where the two differ: a plain Play does not restart
 * anything while either is still set, and a forced one does. The fixture wires the controller
 * through ResetFromOwnObject and leaves the effect hidden, so showing it is up to Play. Frames are
 * stepped at 60 a second.
 */
#include "game/services/ParticleController.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

using namespace game;
using engine::ParticleSystem;
using engine::ParticleSystemStopAction;

namespace {

// An effect as the slime's scenes set it up: a looping system on the controller's object,
// with one child system, its stop action set by the authoring reset.
class ParticleControllerTest : public services_test::ServicesFixture {
protected:
    ParticleControllerTest() {
        effect = engine::GameObject::Create("Effect");
        ps = MakeSystem(effect);
        child = MakeSystem(engine::GameObject::Create("Child", &effect->GetTransform()));
        controller = effect->AddComponent<ParticleController>();
        // The system must already be on the object, since the reset looks it up there.
        controller->ResetFromOwnObject();
        effect->SetActive(false);
    }
    // Play on awake is off so that only the controller starts the system. The 0.3 s lifetime lets
    // particles die within about 18 frames, and the rate of 10 to 20 is the base for the scaling
    // numbers below.
    static ParticleSystem* MakeSystem(engine::GameObject* go) {
        auto* s = go->AddComponent<ParticleSystem>();
        s->SetPlayOnAwake(false);
        s->SetStartLifetime(0.3f);
        s->SetRateOverTime(engine::MinMax(10, 20));
        return s;
    }

    engine::GameObject* effect = nullptr;
    ParticleSystem* ps = nullptr;
    ParticleSystem* child = nullptr;
    ParticleController* controller = nullptr;
};

TEST_F(ParticleControllerTest, TheResetTakesTheOwnSystemAndAsksForItsStopReport) {
    EXPECT_EQ(controller->GetParticleSystem(), ps);
    EXPECT_EQ(ps->StopAction(), ParticleSystemStopAction::Callback);
    auto* other = engine::GameObject::Create("Sub");
    auto* sub = other->AddComponent<ParticleSystem>();
    // A system with sub-emitters does not get the callback stop action, so the reset leaves it at
    // None.
    sub->SetSubEmittersEnabled(true);
    other->AddComponent<ParticleController>()->ResetFromOwnObject();
    EXPECT_EQ(sub->StopAction(), ParticleSystemStopAction::None);
}

TEST_F(ParticleControllerTest, PlayShowsTheEffectAndASecondPlayNeitherRestartsNorReEmits) {
    controller->Play();
    EXPECT_TRUE(effect->ActiveSelf());
    EXPECT_TRUE(controller->IsPlaying());
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_TRUE(child->IsPlaying());
    Step(30);
    const float at = ps->Time();
    controller->Play();
    // A restart would have set the time back to the beginning.
    EXPECT_FLOAT_EQ(ps->Time(), at);
    // A forced play restarts the system.
    ps->Stop();
    // The system was stopped behind the controller's back, so the mark is still set and a plain
    // Play would be ignored; the third argument forces it.
    controller->Play(true, 0, true);
    EXPECT_TRUE(ps->IsEmitting());
}

TEST_F(ParticleControllerTest, ATimedPlayStopsByItselfWithChildrenAndWithoutClearing) {
    controller->Play(true, 0.1f);
    // Three frames are 0.05 s, still inside the 0.1 s; the four after them bring it to about 0.117
    // s.
    Step(3);
    EXPECT_TRUE(controller->IsPlaying());
    Step(4); // past 0.1 s
    EXPECT_FALSE(controller->IsPlaying());
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_FALSE(child->IsEmitting());
    EXPECT_GT(ps->ParticleCount(), 0); // the emitted ones live out their lives
    // The system then reports that it stopped, which hides the effect.
    Step(30);
    // Thirty frames are 0.5 s, longer than the 0.3 s lifetime, so the last particle has gone by
    // now.
    EXPECT_FALSE(effect->ActiveSelf());
}

TEST_F(ParticleControllerTest, AnEarlyStopLeavesTheTimerSoANonForcedPlayOnlyResetsIt) {
    controller->Play(true, 2.0f);
    Step();
    controller->Stop();
    EXPECT_FALSE(controller->IsPlaying());
    EXPECT_GT(controller->RemainingTime(), 0);
    // Nearly 2 s are left on the timer, so this call only replaces the remaining time with 0.5 and
    // starts nothing.
    controller->Play(true, 0.5f);
    EXPECT_FALSE(controller->IsPlaying());
    EXPECT_FLOAT_EQ(controller->RemainingTime(), 0.5f);
    EXPECT_FALSE(ps->IsEmitting());
}

TEST_F(ParticleControllerTest, HideKeepsThePlayingMarkSoOnlyAForcedPlayShowsItAgain) {
    controller->Play();
    controller->Hide();
    EXPECT_FALSE(effect->ActiveSelf());
    EXPECT_TRUE(controller->IsPlaying());
    // The mark survived Hide, so this call returns before it would show the object.
    controller->Play();
    EXPECT_FALSE(effect->ActiveSelf());
    controller->Play(true, 0, true);
    EXPECT_TRUE(effect->ActiveSelf());
}

TEST_F(ParticleControllerTest, StopOnAnEffectNotPlayingDoesNothingAndClearRemovesParticles) {
    controller->Play();
    Step(20);
    // The second argument asks for a clear. Without it the mark goes but the particles stay, which
    // is what the next call runs into.
    controller->Stop(true, false);
    controller->Stop(true, true); // no longer marked playing: nothing, not even the clear
    EXPECT_GT(ps->ParticleCount(), 0);
    controller->Play(true, 0, true);
    Step(10);
    controller->Stop(true, true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_EQ(child->ParticleCount(), 0);
    controller->PlayOrStop(true);
    EXPECT_TRUE(controller->IsPlaying());
    controller->PlayOrStop(false);
    EXPECT_FALSE(controller->IsPlaying());
}

TEST_F(ParticleControllerTest, ScaledSettersSetTheWrappedSystemOnly) {
    // Both bounds are multiplied by the last argument: 10 and 20 by 1.5 give 15 and 30. The child
    // keeps its 20.
    controller->SetRateOverTime(10, 20, 1.5f);
    EXPECT_FLOAT_EQ(controller->RateOverTime().ConstantMin, 15);
    EXPECT_FLOAT_EQ(controller->RateOverTime().ConstantMax, 30);
    EXPECT_EQ(controller->RateOverTime().Mode, engine::MinMaxMode::TwoConstants);
    EXPECT_FLOAT_EQ(child->RateOverTime().ConstantMax, 20);
    controller->SetShapeRadius(2, 0.5f);
    EXPECT_FLOAT_EQ(controller->ShapeRadius(), 1);
    controller->SetStartSize(1, 2, 3);
    EXPECT_FLOAT_EQ(controller->StartSize().ConstantMax, 6);
    controller->SetGravityModifier(-1, 1, 2);
    EXPECT_FLOAT_EQ(controller->GravityModifier().ConstantMin, -2);
}

// The one-argument scalers reach the own object's system twice: once as the wrapped system
// and once among the systems on the object and below it.
TEST_F(ParticleControllerTest, OneArgumentScalersApplyToTheOwnSystemTwice) {
    // The upper bound of 20 becomes 20 x 2 x 2 = 80 on the own system and 20 x 2 = 40 on the
    // child. The radius starts at 1, hence 9 and 3 below.
    controller->SetRateOverTime(2.0f);
    EXPECT_FLOAT_EQ(ps->RateOverTime().ConstantMax, 80);
    EXPECT_FLOAT_EQ(child->RateOverTime().ConstantMax, 40);
    controller->SetShapeRadius(3.0f);
    EXPECT_FLOAT_EQ(ps->ShapeRadius(), 9);
    EXPECT_FLOAT_EQ(child->ShapeRadius(), 3);
}

TEST_F(ParticleControllerTest, ParameterCallsWithoutASystemDoNothingButPlayFails) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<ParticleController>();
    bare->SetRateOverTime(1, 2, 3);
    bare->SetShapeRadius(2.0f);
    bare->Clear();
    bare->Stop();
    EXPECT_FLOAT_EQ(bare->ShapeRadius(), 0);
    EXPECT_THROW(bare->Play(), engine::NullReferenceError);
}

TEST_F(ParticleControllerTest, PlayOnAwakeStartsAtTheFirstFrame) {
    auto* go = engine::GameObject::Create("Auto");
    auto* s = MakeSystem(go);
    auto* c = go->AddComponent<ParticleController>();
    c->ResetFromOwnObject();
    // The flag is the controller's, not the system's, and has to be set before the first frame,
    // when it is acted on.
    c->SetPlayOnAwake(true);
    EXPECT_FALSE(s->IsPlaying());
    Step();
    EXPECT_TRUE(c->IsPlaying());
    EXPECT_TRUE(s->IsPlaying());
}

} // namespace
