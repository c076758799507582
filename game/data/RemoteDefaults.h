#pragma once
// The built-in defaults of the game's remote settings that are numbers or switches: what the
// game's remote configuration answers for such a key when the service delivers no value. They
// live here, below the services, so that the master content check selects master rows with
// the very values the game starts with.

#include <cstdint>

namespace game {

struct RemoteDefaults {
    static constexpr int64_t TalentTableType = 0;
    static constexpr bool UseInterstitialIntervalOverride = false;
    static constexpr int64_t EnemySpawnPattern = 5; // every enemy
    static constexpr int64_t BoostItemPattern = 2;
    static constexpr int64_t InterstitialAdSettingId = 1;
    static constexpr bool BoostWithoutAd = false;
    static constexpr bool InterstitialCountdownSwitch = true;
    static constexpr int64_t CleanSweepSettingId = 1;
    static constexpr bool IsEnemyEnabled = true;
    static constexpr bool DefaultVibrationEnabled = true;
    static constexpr bool NetworkCheckEnabled = true;
    static constexpr bool SpareSwitch = true;
    static constexpr int64_t ReviewSettingPattern = 1;
    static constexpr int64_t StagesPerWorld = 3;
    static constexpr bool SpareSwitch2 = true;
};

} // namespace game
