#pragma once
// The one place where the interface asks for a rewarded ad. Each request checks that an ad
// is ready, records in the rewarded-ad state which reward the ad is for (before the ad is
// shown, so the shown event and the analytics placement already see it), and asks the ad
// manager to show it; the ad manager's rewarded-ad events are passed on as the state's
// events. The reward is granted by the kind recorded here, never by the amount the ads
// service reports, and at most once per request: a second reward report for the same show
// (or one for a show this requester did not ask for) grants nothing. A closed show's reward
// may still come after the close (the service decides the order), until another show starts;
// a failed show pays nothing. The kind is not saved, so a run that ends during an ad grants
// nothing on the next start.
//
// Rewards are trusted from the ads service's client callback: there is no server to check
// them. Main thread only.
#include "engine/core/Subscription.h"

#include <cstdint>
#include <vector>

namespace game {

class AdManager;
class RewardAdState;
enum class RewardedAdPlacement : int32_t;

class RewardAdRequester {
public:
    RewardAdRequester() = default;
    ~RewardAdRequester();
    RewardAdRequester(const RewardAdRequester&) = delete;
    RewardAdRequester& operator=(const RewardAdRequester&) = delete;

    // Stores the state and subscribes to the published ad manager (without one, nothing is
    // subscribed and the requests answer as if no ad were ready). The state must outlive
    // this requester or its Dispose. Binding twice subscribes twice.
    void Bind(RewardAdState& state);
    // Drops the handlers; the state is no longer written to.
    void Dispose();

    // Each returns false (and raises only the state's not-ready event) when no ad is ready.
    // A request before Bind fails with engine::NullReferenceError.
    bool RequestStageClearGemAd();
    bool RequestSkinClaimAd();
    bool RequestCleanSweepAd();
    bool RequestShowerUnlockAd();
    bool RequestBoostAd();
    bool RequestTreasureBoxAd();
    bool RequestAddGemAd();
    bool RequestSTownTreasureBoxAd();
    bool RequestSTownAddMoneyAd();
    bool RequestSTownAddMoneyForBuildingAd();
    // Talent kinds 0..3 record their level-up kind; any other value LevelUpSize.
    void RequestTalentLevelUpAd(int32_t talentKind);

    RewardAdState* State() const { return _state; }
    // A shown ad of this requester has not yet paid, closed or failed.
    bool IsRewardPending() const { return _rewardPending; }

private:
    bool Request(RewardedAdPlacement kind);
    void Show(AdManager& ads);
    RewardAdState& BoundState() const;
    void OnRewardAdCallShow();
    void OnRewardAdHidden();
    void OnRewardAdFailedToDisplay();
    void OnRewardAdReceivedReward(int32_t amount);

    RewardAdState* _state = nullptr;
    bool _rewardPending = false;
    bool _lateRewardAllowed = false; // the closed show's reward may still come
    bool _requesting = false;        // inside this requester's own show call
    std::vector<engine::Subscription> _subscriptions;
};

} // namespace game
