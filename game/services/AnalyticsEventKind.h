#pragma once
// The kinds of the game's analytics events. A kind only indexes the table of event names;
// it is never stored or sent as a number.
#include <cstdint>

namespace game {

enum class AnalyticsEventKind : int32_t {
    AdInterstitial = 0,
    AdReward,
    FirstPlay,
    Login,
    StageStart_V2,
    StageClean,
    StageCleanSweep,
    StageClear_V2,
    WorldClear_V2,
    TalentLevelUp,
    RemoteConfigInvalid,
    WorldTransitionStart,
    Review,
    TreasureBox,
    Boost,
    STownIn,
    STownOut,
    STownStart,
    STownBuildingLevelUp,
    STownTreasureBox,
    Count, // __Count__: the number of kinds
};

inline constexpr int32_t kAnalyticsEventKindCount = static_cast<int32_t>(AnalyticsEventKind::Count);

} // namespace game
