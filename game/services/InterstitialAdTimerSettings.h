#pragma once
// The start values of an interstitial countdown: the interval and reward of the chosen
// InterstitialAdSettingMaster row, the world row's interval override and the extra seconds
// the town's buildings add.

#include <cstdint>

namespace game {

class MasterManager;

struct InterstitialAdTimerSettings {
    static constexpr float kDefaultInterval = 60.0f;
    static constexpr int32_t kDefaultRewardMoney = 100;

    float intervalSeconds = kDefaultInterval;
    float extraSeconds = 0;
    int32_t rewardMoney = kDefaultRewardMoney;

    // The interval and reward of the InterstitialAdSettingMaster row at settingId - 1 (60 s
    // and 100 when there is no such row); the world row's override replaces the interval
    // when useOverride is on and it is 0 or more.
    static InterstitialAdTimerSettings Resolve(const MasterManager& masters, int32_t settingId,
                                               bool useOverride, int32_t worldIntervalOverride,
                                               float extraSeconds);
};

} // namespace game
