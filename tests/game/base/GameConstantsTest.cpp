#include "game/base/GameConstants.h"

#include "engine/core/Errors.h"
#include "game/save/PlayModeData.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using game::GameConstants;

TEST(GameConstantsTest, EachPlayModeOpensItsOwnScene) {
    EXPECT_EQ(GameConstants::GetSceneName(game::PlayMode::World), "World");
    EXPECT_EQ(GameConstants::GetSceneName(game::PlayMode::STown), "STown");
    EXPECT_EQ(GameConstants::SceneNames()[1], "STown");
    // The saved play mode opens the same scenes.
    EXPECT_EQ(game::PlayModeData::SceneNameOf(game::PlayMode::STown), "STown");
}

TEST(GameConstantsTest, AnIndexThatIsNoPlayModeFails) {
    EXPECT_THROW(GameConstants::GetSceneName(2), engine::IndexOutOfRangeError);
    EXPECT_THROW(GameConstants::GetSceneName(-1), engine::IndexOutOfRangeError);
}

TEST(GameConstantsTest, TheDisplayRateShowsAlmostCleanAsClean) {
    struct Case {
        float rate;
        float shown;
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{0.9992f, 1.0f}, Case{1.2f, 1.0f}, Case{0.4996f, 0.5f}}) {
        EXPECT_FLOAT_EQ(GameConstants::ToDisplayCleanRate(c.rate), c.shown) << "rate " << c.rate;
    }
    EXPECT_LE(GameConstants::ToDisplayCleanRate(0.9991f), 1.0f);
    EXPECT_LT(GameConstants::ToDisplayCleanRate(0.999f), 1.0f);
}

TEST(GameConstantsTest, TheCollectPeriodIsThatOfTheFirstRowReachingTheRate) {
    struct Case {
        float rate;
        std::optional<float> period;
    };
    for (const Case c : {Case{0.0f, 15.0f}, Case{0.5f, 15.0f}, Case{0.5001f, 12.0f}, Case{0.8f, 12.0f},
                         Case{0.85f, 6.0f}, Case{0.9f, 6.0f}, Case{0.95f, 3.0f}, Case{0.99f, 1.5f},
                         Case{1.0f, 1.5f}, Case{1.0001f, std::nullopt}}) {
        EXPECT_EQ(GameConstants::FindCollectPeriod(c.rate), c.period) << "rate " << c.rate;
    }
}

TEST(GameConstantsTest, TheSharedEnumerationsKeepTheirStoredValues) {
    EXPECT_EQ(static_cast<int>(game::TreasureBoxKind::Invalid), -1);
    EXPECT_EQ(static_cast<int>(game::TreasureBoxKind::Sliver), 0);
    EXPECT_EQ(static_cast<int>(game::TreasureBoxKind::STown), 2);
    EXPECT_EQ(static_cast<int>(game::PowerupAreaKind::Both), 2);
    EXPECT_EQ(static_cast<int>(GameConstants::PlayMode::STown), 1);
    EXPECT_EQ(GameConstants::PlayerTag(), "Player");
    EXPECT_EQ(GameConstants::MaxAmount, 9'999'999);
    EXPECT_EQ(GameConstants::MaxAmountFloat, 9'999'999.0f);
}

} // namespace
