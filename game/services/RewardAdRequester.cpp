/*
 * Carries a rewarded ad from the interface's request through the ad manager's show to events on
 * the bound state. Bind wires both ends and has to come first; a request then records its kind and
 * calls Show, and the ad manager's handlers do the rest. Two flags decide whether a reward report
 * counts: _rewardPending holds from the show until payment, close or failure, and
 * _lateRewardAllowed takes over after the close.
 */
#include "game/services/RewardAdRequester.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "game/base/HiddenText.h"
#include "game/save/RewardAdState.h"
#include "game/services/AdManager.h"
#include "game/services/AdServices.h"

namespace game {

namespace {
constexpr auto kUnrequestedRewardWarning =
    Hide("RewardAdRequester: a reward report with no rewarded ad pending; nothing is granted");
} // namespace

RewardAdRequester::~RewardAdRequester() {
    // The handlers capture this object's address, so they must be dropped before it goes.
    Dispose();
}

void RewardAdRequester::Bind(RewardAdState& state) {
    // Stored before the ad manager is looked up, so that without a manager a request can still
    // raise the not-ready event on the state.
    _state = &state;
    AdManager* ads = AdServices::GetAdManager();
    if (ads == nullptr) return;
    _subscriptions.push_back(ads->OnRewardAdCallShowAction.Add([this] { OnRewardAdCallShow(); }));
    _subscriptions.push_back(ads->OnRewardAdHiddenAction.Add([this] { OnRewardAdHidden(); }));
    _subscriptions.push_back(
        ads->OnRewardAdFailedToDisplayAction.Add([this] { OnRewardAdFailedToDisplay(); }));
    _subscriptions.push_back(ads->OnRewardAdReceivedRewardAction.Add(
        [this](int32_t amount) { OnRewardAdReceivedReward(amount); }));
}

void RewardAdRequester::Dispose() {
    for (auto& s : _subscriptions)
        s.Dispose();
    // Emptying the list lets the destructor call Dispose again after an explicit one without
    // effect.
    _subscriptions.clear();
}

RewardAdState& RewardAdRequester::BoundState() const {
    return engine::Deref(_state, "RewardAdRequester.State");
}

bool RewardAdRequester::Request(RewardedAdPlacement kind) {
    RewardAdState& state = BoundState();
    AdManager* ads = AdServices::GetAdManager();
    if (ads == nullptr || !ads->IsRewardAdReady()) {
        state.RaiseAdNotReady();
        return false;
    }
    // Recorded before the show: the shown event is raised inside ShowRewardAd.
    state.SetKind(kind);
    Show(*ads);
    return true;
}

void RewardAdRequester::Show(AdManager& ads) {
    // Both flags are set before ShowRewardAd because events raised inside that call may clear
    // them; set afterwards, they would overwrite a failure and leave a reward pending.
    _rewardPending = true;
    _lateRewardAllowed = false;
    // The shown event raised inside the call is this request's own.
    struct Requesting {
        // Clears the flag when Show is left, even by an exception; left set, it would make a later
        // foreign show pass for this requester's own.
        bool& flag;
        explicit Requesting(bool& f) : flag(f) { flag = true; }
        ~Requesting() { flag = false; }
    } requesting(_requesting);
    ads.ShowRewardAd();
}

bool RewardAdRequester::RequestStageClearGemAd() {
    return Request(RewardedAdPlacement::StageClearGem);
}
bool RewardAdRequester::RequestSkinClaimAd() {
    return Request(RewardedAdPlacement::SkinClaimResult);
}
bool RewardAdRequester::RequestCleanSweepAd() {
    return Request(RewardedAdPlacement::CleanSweep);
}
bool RewardAdRequester::RequestShowerUnlockAd() {
    return Request(RewardedAdPlacement::ShowerUnlock);
}
bool RewardAdRequester::RequestBoostAd() {
    return Request(RewardedAdPlacement::Boost);
}
bool RewardAdRequester::RequestTreasureBoxAd() {
    return Request(RewardedAdPlacement::TreasureBox);
}
bool RewardAdRequester::RequestAddGemAd() {
    return Request(RewardedAdPlacement::AddGem);
}
bool RewardAdRequester::RequestSTownTreasureBoxAd() {
    return Request(RewardedAdPlacement::STownTreasureBox);
}
bool RewardAdRequester::RequestSTownAddMoneyAd() {
    return Request(RewardedAdPlacement::STownAddMoney);
}
bool RewardAdRequester::RequestSTownAddMoneyForBuildingAd() {
    return Request(RewardedAdPlacement::STownAddMoneyForBuilding);
}

void RewardAdRequester::RequestTalentLevelUpAd(int32_t talentKind) {
    RewardAdState& state = BoundState();
    AdManager* ads = AdServices::GetAdManager();
    if (ads == nullptr || !ads->IsRewardAdReady()) {
        state.RaiseAdNotReady();
        return;
    }
    // Talent requests record through SetKindAlt, so they repeat the steps of Request instead of
    // calling it; the kind must still be set before Show.
    state.SetKindAlt(talentKind);
    Show(*ads);
}

void RewardAdRequester::OnRewardAdCallShow() {
    // A show this requester did not ask for: whatever it pays is not this requester's.
    if (!_requesting) {
        _rewardPending = false;
        _lateRewardAllowed = false;
    }
    if (_state != nullptr) _state->RaiseAdShown();
}
void RewardAdRequester::OnRewardAdHidden() {
    // The service may still report the reward of the closed show, until another show starts.
    if (_rewardPending) {
        // If the reward came before the close, _rewardPending is already false, so the late window
        // stays shut and the same show cannot pay twice.
        _rewardPending = false;
        _lateRewardAllowed = true;
    }
    if (_state != nullptr) _state->RaiseAdHidden();
}
void RewardAdRequester::OnRewardAdFailedToDisplay() {
    // No reward follows a show that failed.
    _rewardPending = false;
    _lateRewardAllowed = false;
    if (_state != nullptr) _state->RaiseAdFailedToDisplay();
}
void RewardAdRequester::OnRewardAdReceivedReward(int32_t /*amount*/) {
    // Once per request, and by the recorded kind, never by the amount.
    if (!(_rewardPending || _lateRewardAllowed) || _state == nullptr) {
        engine::Debug::LogWarning(kUnrequestedRewardWarning.Reveal());
        return;
    }
    // Cleared before the event goes out: a handler that requests another ad at once keeps the
    // flags its new show sets.
    _rewardPending = false;
    _lateRewardAllowed = false;
    _state->RaiseRewardReceived();
}

} // namespace game
