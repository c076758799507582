// The countdown's start values from the setting row or the world's override.

#include "game/services/InterstitialAdTimerSettings.h"

#include "game/data/MasterManager.h"
#include "tests/game/services/AdsFixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

class InterstitialAdTimerSettingsTest : public services_test::AdsFixture {};

TEST_F(InterstitialAdTimerSettingsTest, StartValuesComeFromTheSettingRowOrTheWorldOverride) {
    auto masters = std::make_shared<game::MasterManager>();
    engine::Task<> load = masters->LoadAsync({});
    // The master tables load asynchronously, so their rows can be read only after the task has
    // ended, and the next check makes sure it ended well.
    ASSERT_TRUE(App().RunUntil([&] { return load.IsCompleted(); }, 10));
    ASSERT_EQ(load.Status(), engine::TaskStatus::Succeeded);
    const auto* table = masters->InterstitialAdSetting();
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->Count(), 1);
    // The expected values are read from the shipped row, so editing the master data does not break
    // the cases.
    const auto& first = *table->GetRow(0);
    const float firstInterval = static_cast<float>(first.IntervalTime);
    struct Case {
        const char* name;
        // Counts from 1: id 1 selects row 0, and 0 selects none.
        int32_t settingId;
        bool useOverride;
        // Used only when useOverride is set. 0 is a real override, while -1 stands for none.
        int32_t worldOverride;
        float interval;
        int32_t reward;
    };
    // Without a row the interval is 60 and the reward 100. An override replaces the interval
    // alone: the id past the rows gives 45 seconds but still the default reward. The lowest id is
    // there because subtracting 1 from it to get a row index would overflow.
    const Case cases[] = {
        {"first row", 1, false, 5, firstInterval, first.RewardMoney},
        {"override off", 1, false, 0, firstInterval, first.RewardMoney},
        {"override of 0 on", 1, true, 0, 0.0f, first.RewardMoney},
        {"no override in the world", 1, true, -1, firstInterval, first.RewardMoney},
        {"setting 0 selects no row", 0, false, -1, 60.0f, 100},
        {"setting past the rows", table->Count() + 1, true, 45, 45.0f, 100},
        {"lowest setting id", std::numeric_limits<int32_t>::min(), false, -1, 60.0f, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto settings = game::InterstitialAdTimerSettings::Resolve(*masters, c.settingId, c.useOverride,
                                                                         c.worldOverride, 7.5f);
        EXPECT_FLOAT_EQ(settings.intervalSeconds, c.interval);
        EXPECT_EQ(settings.rewardMoney, c.reward);
        EXPECT_FLOAT_EQ(settings.extraSeconds, 7.5f);
    }
}

} // namespace
