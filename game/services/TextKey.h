#pragma once
// Keys of the texts the game's own views look up (LocalizedText::Get). The order is the
// order of the key table; Count is the number of keys.
#include <cstdint>

namespace game {

enum class TextKey : int32_t {
    SuperClean,
    SweepFinish,
    Cancel,
    NewVersionAvailable,
    Update,
    ReviewTitle,
    ReviewMessage1,
    ReviewMessage2,
    ReviewButton,
    PrivacyPolicy,
    TermOfService,
    PrivacyPolicyURL,
    TermOfServiceURL,
    Move,
    STownReturn_Title,
    STownReturn_Explanation01,
    STownReturn_Explanation02,
    STownReturn_ToSTown,
    STownExplanation,
    STownMoneyRewardReachedLimit,
    BuildingComplete,
    AddBlock,
    Add,
    STownBuildingMoneyExplanation,
    STownBuildingMoneyName,
    NoThanks,
    TapContinue,
    World,
    Skip,
    AddGem,
    Unlock,
    Claim,
    Get,
    Use,
    DoCleanSweep,
    Count, // __Count__
};

} // namespace game
