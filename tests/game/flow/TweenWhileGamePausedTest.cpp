// Tweens run on engine time, so fades and slides go on while a popup pauses play;
// only a tween that asks for the game clock stands still.

#include "engine/core/Kernel.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/base/GameClock.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Each step is 1/64 s, a value a float holds exactly, so 16 steps make exactly 0.25 s and the
// tests can compare with EXPECT_EQ. The pause is static state shared by all tests; the destructor
// resets it because a failed ASSERT leaves the body before its own ResetPause.
class TweenWhileGamePausedTest : public testing_support::EngineFixture {
protected:
    TweenWhileGamePausedTest() : EngineFixture(1.0 / 64) {}
    ~TweenWhileGamePausedTest() override { game::GameClock::ResetPause(); }
};

TEST_F(TweenWhileGamePausedTest, TweensAdvanceWhileTheGameClockIsPaused) {
    engine::GameObject* panel = engine::GameObject::Create("panel");
    engine::Transform& slide = panel->GetTransform();
    // The callbacks capture these shared pointers by copy, so the values stay alive for as long as
    // the tween holds its lambdas.
    auto alpha = std::make_shared<float>(1.0f);
    auto completes = std::make_shared<int>(0);
    engine::Tweens::LocalMoveX(slide, 2.0f, 0.5f).SetEase(engine::Ease::Linear);
    engine::Tweens::To(
        *panel, [alpha] { return *alpha; }, [alpha](float a) { *alpha = a; }, 0.0f, 0.5f)
        .OnComplete([completes] { ++*completes; });

    game::GameClock::SetPause(true);
    ASSERT_EQ(game::GameClock::GetDeltaTime(), 0.0f);
    // 16 steps are 0.25 s, half of the 0.5 s slide, so the linear ease puts x at half of 2.
    Step(16);
    EXPECT_EQ(slide.LocalPosition().x, 1.0f);
    Step(16);
    EXPECT_EQ(slide.LocalPosition().x, 2.0f);
    EXPECT_EQ(*alpha, 0.0f);
    EXPECT_EQ(*completes, 1);
    game::GameClock::ResetPause();
}

TEST_F(TweenWhileGamePausedTest, ATweenOnTheGameClockHoldsDuringThePause) {
    auto value = std::make_shared<float>(0.0f);
    engine::GameObject* holder = engine::GameObject::Create("holder");
    engine::Tweens::To(
        *holder, [value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(game::GameClock::AsClock());
    // 8 steps are 0.125 s, a quarter of the tween. The 30 paused steps add up to about 0.47 s,
    // which would carry it past its end if they counted; the last 8 steps bring it to exactly one
    // half.
    Step(8);
    EXPECT_EQ(*value, 0.25f);
    game::GameClock::SetPause(true);
    Step(30);
    EXPECT_EQ(*value, 0.25f);
    game::GameClock::SetPause(false);
    Step(8);
    EXPECT_EQ(*value, 0.5f);
    game::GameClock::ResetPause();
}

// The sample scene: a panel slides in over 0.5 s while an effect under it plays once and
// removes itself (0.5 s of emission, particles of 0.3 s), all during a pause.
TEST_F(TweenWhileGamePausedTest, ASlideAndASelfDestroyingEffectRunAlongsideInOneScene) {
    engine::GameObject* panel = engine::GameObject::Create("panel");
    panel->GetTransform().SetLocalPosition({-4, 1, 0});
    engine::GameObject* effectObject = engine::GameObject::Create("sparkles", &panel->GetTransform());
    auto* effect = effectObject->AddComponent<engine::ParticleSystem>();
    effect->SetLoop(false);
    effect->SetDuration(0.5f);
    effect->SetStartLifetime(0.3f);
    effect->SetRateOverTime(20);
    effect->SetStopAction(engine::ParticleSystemStopAction::Destroy);
    // The effect destroys its own object during the test. The Ref turns false when that happens,
    // while the raw effect pointer may be used only up to then.
    engine::Ref<engine::GameObject> sparkles(effectObject);
    auto slid = std::make_shared<int>(0);
    engine::Tween slide = engine::Tweens::LocalMoveX(panel->GetTransform(), 0.0f, 0.5f)
                              .SetEase(engine::Ease::OutCubic)
                              .OnComplete([slid] { ++*slid; });
    game::GameClock::SetPause(true);

    Step(16); // 0.25 s
    EXPECT_GT(panel->GetTransform().LocalPosition().x, -4.0f);
    EXPECT_LT(panel->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_GT(effect->ParticleCount(), 0) << "it emits from its first frame (play on awake)";
    Step(16); // 0.5 s
    EXPECT_EQ(panel->GetTransform().LocalPosition(), engine::Vector3(0, 1, 0));
    EXPECT_EQ(*slid, 1);
    EXPECT_FALSE(slide.IsActive());
    ASSERT_TRUE(sparkles);
    EXPECT_TRUE(effect->IsPlaying()) << "its last particles still live";
    // Emission ends at 0.5 s and a particle lives 0.3 s, so the last one is gone by about 0.8 s.
    // 51 steps end at 0.797 s, just before that, and the 52nd is the first frame past it.
    Step(19); // 0.797 s
    EXPECT_TRUE(sparkles);
    Step(); // 0.8125 s
    EXPECT_FALSE(sparkles) << "the effect removed itself";
    EXPECT_EQ(panel->GetTransform().ChildCount(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    game::GameClock::ResetPause();
}

} // namespace
