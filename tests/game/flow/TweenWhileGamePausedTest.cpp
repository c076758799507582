// Tweens run on engine time, so fades and slides go on while a popup pauses play;
// only a tween that asks for the game clock stands still.

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameClock.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class TweenWhileGamePausedTest : public testing_support::EngineFixture {
protected:
    TweenWhileGamePausedTest() : EngineFixture(1.0 / 64) {}
    ~TweenWhileGamePausedTest() override { game::GameClock::ResetPause(); }
};

TEST_F(TweenWhileGamePausedTest, TweensAdvanceWhileTheGameClockIsPaused) {
    engine::Transform& slide = engine::GameObject::Create("panel")->GetTransform();
    auto alpha = std::make_shared<float>(1.0f);
    auto completes = std::make_shared<int>(0);
    engine::Tweens::LocalMoveX(slide, 2.0f, 0.5f).SetEase(engine::Ease::Linear);
    engine::Tweens::To([alpha] { return *alpha; }, [alpha](float a) { *alpha = a; }, 0.0f, 0.5f)
        .OnComplete([completes] { ++*completes; });

    game::GameClock::SetPause(true);
    ASSERT_EQ(game::GameClock::GetDeltaTime(), 0.0f);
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
    engine::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 1.0f, 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(game::GameClock::AsClock());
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

} // namespace
