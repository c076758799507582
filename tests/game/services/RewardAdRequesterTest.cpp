/*
 * Drives a RewardAdRequester against the ad service fixture and checks which events reach a
 * RewardAdState. The fixture subscribes to the state first and appends each event to a list of
 * strings, so one comparison proves order, count and kind together. A typical test starts the ads,
 * binds the requester to the state, makes a request and steps frames until the scripted show
 * outcome has played out. The kind recorded by the request decides the reward, so several tests
 * put an unrelated kind in the state beforehand or show an ad without a request.
 */
#include "game/services/RewardAdRequester.h"

#include "game/save/RewardAdState.h"
#include "tests/game/services/AdsFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::platform::AdFormat;
using engine::platform::ShowOutcome;
using game::RewardAdRequester;
using game::RewardAdState;
using game::RewardedAdPlacement;

namespace {

std::string KindText(RewardedAdPlacement kind) {
    // Kinds are written as their enum numbers, so expected strings are built with the same helper
    // and never typed by hand.
    return std::to_string(static_cast<int>(kind));
}

class RewardAdRequesterTest : public services_test::AdsFixture {
protected:
    // Subscribing here, before a test binds its requester, means that events raised inside the
    // first request are already recorded.
    RewardAdRequesterTest() { Watch(); }

    // Every event of the state, in order; the shown event also records the kind it saw.
    void Watch() {
        // The kind is read at the moment the event fires. A request that recorded its kind only
        // after showing would leave the previous kind in this string.
        _subs.emplace_back(
            state.AdShown.Add([this] { events.push_back("Shown:" + KindText(state.Kind())); }));
        _subs.emplace_back(state.AdClosed.Add([this] { events.push_back("Closed"); }));
        _subs.emplace_back(state.AdFailedToDisplay.Add([this] { events.push_back("FailedToDisplay"); }));
        _subs.emplace_back(state.AdNotReady.Add([this] { events.push_back("NotReady"); }));
        _subs.emplace_back(state.RewardReceived.Add([this] { events.push_back("Received"); }));
        // This text comes from the event's argument, not from state.Kind(), so a grant carrying a
        // kind other than the stored one would be noticed.
        _subs.emplace_back(state.RewardGranted.Add(
            [this](RewardedAdPlacement k) { events.push_back("Granted:" + KindText(k)); }));
    }

    RewardAdState state;
    std::vector<std::string> events;

private:
    // Declared after state and events so that it is destroyed before them: the handlers capture
    // this and must be gone while both still exist.
    std::vector<engine::ScopedSubscription> _subs;
};

TEST_F(RewardAdRequesterTest, ARequestRecordsItsKindBeforeTheAdShowsThenGrantsByThatKind) {
    StartAds();
    RewardAdRequester requester;
    requester.Bind(state);
    const std::string kind = KindText(RewardedAdPlacement::CleanSweep);
    ASSERT_TRUE(requester.RequestCleanSweepAd());
    // No frame has been stepped yet, so the shown event is raised within the request itself.
    EXPECT_EQ(events, std::vector<std::string>{"Shown:" + kind});
    Step(5);
    // The grant comes before the general received event, and both come before the close.
    EXPECT_EQ(events, (std::vector<std::string>{"Shown:" + kind, "Granted:" + kind, "Received", "Closed"}));
    EXPECT_FALSE(requester.IsRewardPending());
}

TEST_F(RewardAdRequesterTest, ARequestWithNoAdReadyRaisesOnlyNotReadyAndKeepsTheKind) {
    BuildAds(); // the service never started: nothing is loaded
    RewardAdRequester requester;
    requester.Bind(state);
    // A marker that neither request below would record: if a refused request stored its kind, the
    // check at the end would see Boost or a level-up kind instead of AddGem.
    state.SetKind(RewardedAdPlacement::AddGem);
    EXPECT_FALSE(requester.RequestBoostAd());
    requester.RequestTalentLevelUpAd(2);
    Step(3);
    // One entry per refused request, and no shown or closed event beside them.
    EXPECT_EQ(events, (std::vector<std::string>{"NotReady", "NotReady"}));
    EXPECT_EQ(state.Kind(), RewardedAdPlacement::AddGem);
    // Both requests are turned down before the service is asked to show anything.
    EXPECT_EQ(CallCount("ShowRewardedAd"), 0);
}

TEST_F(RewardAdRequesterTest, EachRequestRecordsItsOwnKind) {
    struct Case {
        // A member pointer lets one loop call all the requests that take no argument. The talent
        // request needs an index and has its own test.
        bool (RewardAdRequester::*request)();
        RewardedAdPlacement kind;
    };
    const Case cases[] = {
        {&RewardAdRequester::RequestStageClearGemAd, RewardedAdPlacement::StageClearGem},
        {&RewardAdRequester::RequestSkinClaimAd, RewardedAdPlacement::SkinClaimResult},
        {&RewardAdRequester::RequestCleanSweepAd, RewardedAdPlacement::CleanSweep},
        {&RewardAdRequester::RequestShowerUnlockAd, RewardedAdPlacement::ShowerUnlock},
        {&RewardAdRequester::RequestBoostAd, RewardedAdPlacement::Boost},
        {&RewardAdRequester::RequestTreasureBoxAd, RewardedAdPlacement::TreasureBox},
        {&RewardAdRequester::RequestAddGemAd, RewardedAdPlacement::AddGem},
        {&RewardAdRequester::RequestSTownTreasureBoxAd, RewardedAdPlacement::STownTreasureBox},
        {&RewardAdRequester::RequestSTownAddMoneyAd, RewardedAdPlacement::STownAddMoney},
        {&RewardAdRequester::RequestSTownAddMoneyForBuildingAd,
         RewardedAdPlacement::STownAddMoneyForBuilding},
    };
    StartAds();
    RewardAdRequester requester;
    requester.Bind(state);
    for (const Case& c : cases) {
        SCOPED_TRACE(KindText(c.kind));
        events.clear();
        // A show uses up the loaded ad, so a later round depends on the frames stepped at the end
        // of the round before it.
        ASSERT_TRUE(ads->IsRewardAdReady());
        EXPECT_TRUE((requester.*c.request)());
        // Checked before stepping, so it is the request that stored the kind and not the later
        // grant.
        EXPECT_EQ(state.Kind(), c.kind);
        Step(6); // watched, closed and loaded again
        // Entry 0 is the shown event and entry 1 the grant. With at(), a missing grant throws and
        // fails the test instead of reading past the end.
        EXPECT_EQ(events.at(1), "Granted:" + KindText(c.kind));
    }
}

TEST_F(RewardAdRequesterTest, TalentLevelUpsRecordTheirLevelUpKind) {
    // Indices 0 to 3 have a kind of their own. Anything outside, shown by 7 and -1, falls back to
    // LevelUpSize, the same as index 0.
    const std::pair<int32_t, RewardedAdPlacement> cases[] = {
        {0, RewardedAdPlacement::LevelUpSize},     {1, RewardedAdPlacement::LevelUpSpeed},
        {2, RewardedAdPlacement::LevelUpCapacity}, {3, RewardedAdPlacement::LevelUpBuddy},
        {7, RewardedAdPlacement::LevelUpSize},     {-1, RewardedAdPlacement::LevelUpSize},
    };
    StartAds();
    RewardAdRequester requester;
    requester.Bind(state);
    for (const auto& [talent, kind] : cases) {
        SCOPED_TRACE(talent);
        // Resetting to an unrelated kind makes each row prove itself. The last two rows both
        // expect LevelUpSize, so without this the -1 row would pass even if its request recorded
        // nothing.
        state.SetKind(RewardedAdPlacement::Boost);
        requester.RequestTalentLevelUpAd(talent);
        EXPECT_EQ(state.Kind(), kind);
        // Lets the show finish and the next ad load. A request made too early would be refused and
        // would leave Boost in the state.
        Step(6);
    }
}

TEST_F(RewardAdRequesterTest, TheServicesAmountNeverChangesWhichRewardIsGranted) {
    StartAds();
    // The service announces its own reward of 500 coins. The grant must still name the kind that
    // was requested.
    Ads().SetReward({"coins", 500});
    RewardAdRequester requester;
    requester.Bind(state);
    ASSERT_TRUE(requester.RequestAddGemAd());
    Step(5);
    EXPECT_EQ(events.at(1), "Granted:" + KindText(RewardedAdPlacement::AddGem));
}

TEST_F(RewardAdRequesterTest, ClosedEarlyAndFailedShowsGrantNothing) {
    StartAds();
    RewardAdRequester requester;
    requester.Bind(state);
    const std::string kind = KindText(RewardedAdPlacement::TreasureBox);

    // Closing early gives shown and closed, with neither a grant nor a received event between
    // them.
    Ads().SetShowOutcome(AdFormat::Rewarded, ShowOutcome::ClosedEarly());
    ASSERT_TRUE(requester.RequestTreasureBoxAd());
    Step(6);
    EXPECT_EQ(events, (std::vector<std::string>{"Shown:" + kind, "Closed"}));

    // Emptied so that the second comparison covers the failed show alone.
    events.clear();
    Ads().SetShowOutcome(AdFormat::Rewarded, ShowOutcome::DisplayFailed(-23, "broken"));
    ASSERT_TRUE(requester.RequestTreasureBoxAd());
    Step(6);
    // The state hears of the show before the failure, and a failed show ends with FailedToDisplay
    // in place of Closed.
    EXPECT_EQ(events, (std::vector<std::string>{"Shown:" + kind, "FailedToDisplay"}));
    EXPECT_FALSE(requester.IsRewardPending());
}

// A request whose show paid nothing must not stay open, or the next completed ad from elsewhere
// would pay it.
TEST_F(RewardAdRequesterTest, AfterAShowClosedEarlyOrFailedALaterShowItDidNotAskForPaysNothing) {
    StartAds();
    RewardAdRequester requester;
    requester.Bind(state);
    for (const ShowOutcome& outcome :
         {ShowOutcome::ClosedEarly(), ShowOutcome::DisplayFailed(-23, "broken")}) {
        SCOPED_TRACE(static_cast<int>(outcome.kind));
        Ads().SetShowOutcome(AdFormat::Rewarded, outcome);
        ASSERT_TRUE(requester.RequestTreasureBoxAd());
        Step(6);
        EXPECT_FALSE(requester.IsRewardPending());

        // Another part of the game shows a rewarded ad that is watched to the end.
        events.clear();
        // Cleared so that the warning counted below belongs to the show nobody requested.
        log.Clear();
        Ads().SetShowOutcome(AdFormat::Rewarded, ShowOutcome::Completed());
        ASSERT_TRUE(ads->IsRewardAdReady());
        // Goes straight to the ad manager and bypasses the requester, so no request is waiting
        // when the reward arrives.
        ads->ShowRewardAd();
        Step(6);
        // The shown entry still carries TreasureBox because this show set no new kind. That
        // leftover kind must not turn into a grant.
        EXPECT_EQ(events, (std::vector<std::string>{"Shown:" + KindText(RewardedAdPlacement::TreasureBox),
                                                    "Closed"}));
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    }
}

TEST_F(RewardAdRequesterTest, ARewardReportedAfterItsShowClosedIsStillGrantedOnce) {
    StartAds();
    Ads().SetShowOutcome(AdFormat::Rewarded, ShowOutcome::RewardAfterHidden());
    RewardAdRequester requester;
    requester.Bind(state);
    const std::string kind = KindText(RewardedAdPlacement::Boost);
    ASSERT_TRUE(requester.RequestBoostAd());
    Step(6);
    // The close arrives first here, so closing a show cannot by itself drop the pending request;
    // the late reward still has to find it.
    EXPECT_EQ(events, (std::vector<std::string>{"Shown:" + kind, "Closed", "Granted:" + kind, "Received"}));
    // A repeated report of that show grants nothing more.
    ads->OnRewardedAdReceivedReward(1, {"reward", 1}, {});
    // Four events were recorded before the repeated report, and the count must not move.
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(RewardAdRequesterTest, ARewardIsGrantedOncePerRequest) {
    StartAds();
    RewardAdRequester requester;
    requester.Bind(state);
    ASSERT_TRUE(requester.RequestBoostAd());
    // The service reports the reward twice for one show.
    ads->OnRewardedAdReceivedReward(1, {"reward", 1}, {});
    ads->OnRewardedAdReceivedReward(1, {"reward", 1}, {});
    int granted = 0;
    // rfind with position 0 tests for a prefix, so this counts the grants whatever kind follows
    // the colon.
    for (const auto& e : events)
        granted += e.rfind("Granted:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(granted, 1);

    // Bound twice, the handlers run twice, but the reward still comes once.
    RewardAdRequester twice;
    // A second state keeps these grants apart from those of the first requester, which is still
    // bound to the other one.
    RewardAdState other;
    int otherGranted = 0;
    engine::ScopedSubscription sub(other.RewardGranted.Add([&](RewardedAdPlacement) { ++otherGranted; }));
    twice.Bind(other);
    twice.Bind(other);
    // The first show has to finish and a new ad has to load before the second requester can ask
    // for one.
    Step(6);
    ASSERT_TRUE(twice.RequestAddGemAd());
    Step(6);
    EXPECT_EQ(otherGranted, 1);
}

TEST_F(RewardAdRequesterTest, AfterDisposeTheAdManagersEventsNoLongerReachTheState) {
    StartAds();
    RewardAdRequester requester;
    requester.Bind(state);
    // The binding existed and is now undone. The show that follows runs as usual in the ad
    // manager, yet not even its shown event gets through.
    requester.Dispose();
    ads->ShowRewardAd();
    Step(6);
    EXPECT_TRUE(events.empty());
}

TEST_F(RewardAdRequesterTest, ARequestBeforeBindFailsWithANamedError) {
    StartAds();
    RewardAdRequester requester;
    // The ads are running, so the missing Bind is the one thing that can make this request fail.
    EXPECT_THROW(requester.RequestBoostAd(), engine::NullReferenceError);
}

} // namespace
