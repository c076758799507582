/*
 * Checks the state shared by the code that requests a rewarded ad and the code that waits for its
 * outcome. The requester sets a kind, the Raise calls pass the ad's results on to subscribers, and
 * the granted reward carries the kind that was set. Raising events does not clear that kind.
 */
#include "game/save/RewardAdState.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using game::RewardAdState;
using game::RewardedAdPlacement;

TEST(RewardAdStateTest, TheAlternativeSetterMapsTalentKindsOntoTheirLevelUps) {
    struct Case {
        int32_t given;
        RewardedAdPlacement kind;
    };
    // 0 to 3 map onto the four level-ups, and the numbers just outside fall back to LevelUpSize.
    const Case cases[] = {{0, RewardedAdPlacement::LevelUpSize},     {1, RewardedAdPlacement::LevelUpSpeed},
                          {2, RewardedAdPlacement::LevelUpCapacity}, {3, RewardedAdPlacement::LevelUpBuddy},
                          {4, RewardedAdPlacement::LevelUpSize},     {-1, RewardedAdPlacement::LevelUpSize}};
    RewardAdState state;
    for (const Case& c : cases) {
        // Boost is not a result of the mapping, so a call that did nothing would be noticed even
        // where LevelUpSize, the initial kind, is expected.
        state.SetKind(RewardedAdPlacement::Boost);
        state.SetKindAlt(c.given);
        EXPECT_EQ(state.Kind(), c.kind) << c.given;
    }
}

TEST(RewardAdStateTest, TheRewardIsGrantedForTheKindBeforeItIsReceived) {
    engine::CompositeDisposable subs;
    RewardAdState state;
    std::vector<std::string> calls;
    state.RewardGranted
        .Add([&](RewardedAdPlacement kind) {
            calls.push_back("granted:" + std::to_string(static_cast<int>(kind)));
        })
        .AddTo(subs);
    state.RewardReceived.Add([&] { calls.push_back("received"); }).AddTo(subs);
    state.AdShown.Add([&] { calls.push_back("shown"); }).AddTo(subs);
    state.AdClosed.Add([&] { calls.push_back("closed"); }).AddTo(subs);
    state.AdNotReady.Add([&] { calls.push_back("not ready"); }).AddTo(subs);
    state.AdFailedToDisplay.Add([&] { calls.push_back("failed"); }).AddTo(subs);
    state.SetKind(RewardedAdPlacement::SkinClaimResult);
    // The handlers share one list, which makes the order across different events visible.
    // RaiseRewardReceived raises two of them, first the one with the kind, here 4.
    state.RaiseAdShown();
    state.RaiseRewardReceived();
    state.RaiseAdHidden();
    state.RaiseAdNotReady();
    state.RaiseAdFailedToDisplay();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"shown", "granted:4", "received", "closed", "not ready", "failed"}));
    EXPECT_EQ(state.Kind(), RewardedAdPlacement::SkinClaimResult) << "kept until the next request";

    RewardAdState quiet;
    EXPECT_NO_THROW(quiet.RaiseRewardReceived());
}

TEST(RewardAdStateTest, EveryKindHasItsOwnPlacementName) {
    const auto& names = RewardAdState::PlacementNames();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 14u);
    RewardAdState state;
    EXPECT_EQ(state.Kind(), RewardedAdPlacement::LevelUpSize);
    state.SetKind(RewardedAdPlacement::STownAddMoneyForBuilding);
    EXPECT_EQ(state.GetPlacementName(), names[13]);
    // The kind serves as an index into the names, so Count lies past the last one and has to throw
    // instead of reading there.
    state.SetKind(RewardedAdPlacement::Count);
    EXPECT_THROW(state.GetPlacementName(), engine::IndexOutOfRangeError);
}

} // namespace
