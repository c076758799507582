/*
 * Pauses the game clock, then steps engine frames to check that animators, timelines and particle
 * effects still run to their end. Each test sets up its components, pauses, starts playback and
 * looks at the state after a counted number of frames. The pause is static state, so the fixture
 * clears it both before and after a test.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/Kernel.h"
#include "engine/render/ParticleSystem.h"
#include "game/base/GameClock.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

// Animation runs on engine time: a paused game clock must not hold an appearance back, or the
// flows that wait for its end state would never go on.
class AnimatorWhileGamePausedTest : public testing_support::EngineFixture {
protected:
    AnimatorWhileGamePausedTest() { game::GameClock::ResetPause(); }
    ~AnimatorWhileGamePausedTest() override { game::GameClock::ResetPause(); }

    // The trigger leads from Idle to Appear, and the end of Appear leads to AppearEnd. No
    // transition reads Joy; it only shows that a parameter keeps its value through the state
    // changes.
    static std::shared_ptr<AnimatorController> LevelController() {
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("Appear", AnimatorParameterType::Trigger);
        c->AddParameter("Joy", AnimatorParameterType::Bool);
        auto& layer = c->AddLayer();
        layer.AddState("Idle", 1, true);
        layer.AddState("Appear", 1.0f);
        layer.AddState("AppearEnd", 1, true);
        layer.AddTransition("Idle", "Appear").When("Appear", AnimatorConditionMode::If);
        // Exit time is a fraction of the state's length, so 1 means the end of the one-second
        // Appear.
        layer.AddTransition("Appear", "AppearEnd").AtExitTime(1);
        return c;
    }
};

TEST_F(AnimatorWhileGamePausedTest, AppearanceReachesItsEndStateWhileTheGameIsPaused) {
    auto* a = GameObject::Create("level")->AddComponent<Animator>();
    a->SetController(LevelController());
    game::GameClock::SetPause(true);
    ASSERT_TRUE(game::GameClock::IsPaused());

    a->SetTrigger(Animator::StringToHash("Appear"));
    a->SetBool("Joy", true);
    // At 60 frames a second, 59 steps reach about 0.983 s, just short of the exit time; the single
    // step further down completes the second.
    Step(59);
    EXPECT_EQ(game::GameClock::GetDeltaTime(), 0.0f) << "game time stands still";
    EXPECT_TRUE(a->IsInState(0, "Appear"));
    Step();
    EXPECT_TRUE(a->IsInState(0, "AppearEnd"));
    EXPECT_TRUE(a->GetBool("Joy"));
}

TEST_F(AnimatorWhileGamePausedTest, TimelinesAndParticlesRunWhileTheGameIsPaused) {
    auto timeline = std::make_shared<TimelineAsset>();
    timeline->SetFixedDuration(1.0);
    auto* d = GameObject::Create("director")->AddComponent<PlayableDirector>();
    d->SetPlayableAsset(timeline);
    d->SetWrapMode(DirectorWrapMode::None);
    auto* ps = GameObject::Create("effect")->AddComponent<ParticleSystem>();
    // Without this the effect could start before the pause, and the test would not show that it
    // can start during one.
    ps->SetPlayOnAwake(false);
    ps->SetLoop(false);
    ps->SetDuration(0.5f);
    // Emission ends at 0.5 s and the last particle at most 0.3 s later, so the effect is over
    // after about 48 of the 60 frames. Looping has to be off, or the stop action would never be
    // reached.
    ps->SetStartLifetime(0.3f);
    ps->SetStopAction(ParticleSystemStopAction::Destroy);
    // The Ref turns false once the object is destroyed, whereas ps must not be used after the
    // steps below.
    Ref<GameObject> effect(&ps->GetGameObject());

    game::GameClock::SetPause(true);
    d->Play();
    ps->Play();
    Step(60);
    EXPECT_EQ(d->State(), PlayState::Stopped) << "the 1 s timeline ran to its end";
    EXPECT_FALSE(effect) << "the effect stopped and destroyed itself";
}

} // namespace
