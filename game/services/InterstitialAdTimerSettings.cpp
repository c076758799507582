/*
 * Starts from the default values and lays the table row and then the world's override over them,
 * so a missing table or row still gives usable settings.
 */
#include "game/services/InterstitialAdTimerSettings.h"

#include "game/data/MasterManager.h"

namespace game {

InterstitialAdTimerSettings InterstitialAdTimerSettings::Resolve(const MasterManager& masters,
                                                                 int32_t settingId, bool useOverride,
                                                                 int32_t worldIntervalOverride,
                                                                 float extraSeconds) {
    InterstitialAdTimerSettings settings;
    settings.extraSeconds = extraSeconds;
    const auto* table = masters.InterstitialAdSetting();
    // 64-bit, so the lowest setting id cannot overflow.
    const int64_t position = static_cast<int64_t>(settingId) - 1;
    const InterstitialAdSettingMasterRow* row = nullptr;
    // Ids count from 1: id 1 reads row 0, while id 0 or one past the end leaves row null.
    if (table != nullptr && position >= 0 && position < table->Count())
        row = table->GetRow(static_cast<int32_t>(position));
    if (row != nullptr) {
        settings.intervalSeconds = static_cast<float>(row->IntervalTime);
        settings.rewardMoney = row->RewardMoney;
    }
    // Comes last so that it wins over the row: a row of 90 with an override of 30 gives 30. The
    // reward stays the row's, and a negative override is ignored.
    if (useOverride && worldIntervalOverride >= 0)
        settings.intervalSeconds = static_cast<float>(worldIntervalOverride);
    return settings;
}

} // namespace game
