#include "game/base/GameClock.h"

#include "engine/core/Kernel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GameClockTest : public testing_support::EngineFixture {
protected:
    GameClockTest() : EngineFixture(1.0 / 50) { game::GameClock::ResetPause(); }
    ~GameClockTest() override { game::GameClock::ResetPause(); }
};

void ExpectState(int count, float scale) {
    EXPECT_EQ(game::GameClock::PauseCount(), count);
    EXPECT_EQ(game::GameClock::TimeScale(), scale);
    EXPECT_EQ(game::GameClock::IsPaused(), count > 0);
}

TEST_F(GameClockTest, PauseRequestsNestAndTheCounterNeverDropsBelowZero) {
    game::GameClock::SetPause(false);
    ExpectState(0, 1.0f);

    game::GameClock::SetPause(true);
    game::GameClock::SetPause(true);
    game::GameClock::SetPause(false);
    ExpectState(1, 0.0f);
    game::GameClock::SetPause(false);
    ExpectState(0, 1.0f);
}

TEST_F(GameClockTest, AResetResumesAtOnceAndAbsorbsTheLateLowering) {
    game::GameClock::SetPause(true);
    game::GameClock::ResetPause();
    ExpectState(0, 1.0f);
    game::GameClock::SetPause(false);
    ExpectState(0, 1.0f);
    game::GameClock::SetPause(true);
    ExpectState(1, 0.0f);
}

TEST_F(GameClockTest, ADirectTimeScaleLastsUntilTheNextPauseChange) {
    game::GameClock::SetTimeScale(0.5f);
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    EXPECT_EQ(game::GameClock::TimeScale(), 0.5f);
    game::GameClock::SetPause(true);
    game::GameClock::SetPause(false);
    ExpectState(0, 1.0f);
}

// Records, in each Update, the engine's step and the step the game clock hands out.
struct StepProbe final : engine::Component {
    std::vector<float> engineSteps;
    std::vector<float> gameSteps;
    void Update() override {
        engineSteps.push_back(engine::Time::DeltaTime());
        gameSteps.push_back(game::GameClock::GetDeltaTime());
    }
};

TEST_F(GameClockTest, TheGameStepIsZeroWhilePausedAndTheEngineStepOtherwise) {
    auto* probe = engine::GameObject::Create("probe")->AddComponent<StepProbe>();
    Step();
    game::GameClock::SetPause(true);
    Step();
    game::GameClock::SetPause(false);
    Step();

    ASSERT_EQ(probe->gameSteps.size(), 3u);
    for (float step : probe->engineSteps)
        EXPECT_GT(step, 0.0f);
    EXPECT_EQ(probe->gameSteps[0], probe->engineSteps[0]);
    EXPECT_EQ(probe->gameSteps[1], 0.0f);
    EXPECT_EQ(probe->gameSteps[2], probe->engineSteps[2]);
}

} // namespace
