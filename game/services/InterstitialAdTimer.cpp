/*
 * Counts a shared number of seconds down and asks the ad manager for an interstitial when they run
 * out. Tick drives a small state machine: Countdown counts and reports, Ready polls until an ad is
 * loaded, and Show waits for an event of the ad manager. The closing or failure event refills the
 * count and leads back to Countdown. The owner hears of all this through its two callbacks, which
 * run inside Tick, Dispose or the manager's events.
 */
#include "game/services/InterstitialAdTimer.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/services/AdManager.h"
#include "game/services/AdServices.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"

#include <utility>

namespace game {

namespace {

constexpr auto kRewardRestartLog =
    Hide("InterstitialAdTimer: a rewarded ad paid; the countdown starts again");
// Just above zero on purpose: TickCountdown returns at once for a count of 0 or less, so forcing 0
// would stop the countdown instead of ending it.
constexpr float kForceDueSeconds = 0.001f;

float& SharedRemaining() {
    static float remaining = InterstitialAdTimer::kNoTimerSeconds;
    return remaining;
}

bool CountdownSwitch() {
    return GameRemoteConfig::InterstitialCountdownSwitch(AppServices::RemoteConfig());
}

} // namespace

InterstitialAdTimer::InterstitialAdTimer(float intervalSeconds, float extraSeconds, int32_t rewardMoney,
                                         SecondsCallback secondsChanged, ViewStateCallback viewStateChanged)
    : _rewardMoney(rewardMoney), _secondsChanged(std::move(secondsChanged)),
      _viewStateChanged(std::move(viewStateChanged)) {
    // An interval of 60 becomes 63 with the switch on; with 10 extra seconds the count then starts
    // at 73.
    if (CountdownSwitch()) intervalSeconds += static_cast<float>(CountdownDisplayOffset());
    // Replaces the interval after the switch has added to it; the extra seconds are still added in
    // Restart.
    if (AppServices::IsInitialized() && AdServices::IsMovieCapturing())
        intervalSeconds = kMovieCapturingInterval;
    _intervalSeconds = intervalSeconds;
    _extraSeconds = extraSeconds;
    Restart();
    _state = InterstitialTimerState::Countdown;
    _clock = TimerClock::Game;
    if (AdManager* ads = AdServices::GetAdManager()) {
        // The handlers capture this timer, so they must be dropped before it goes; the destructor
        // does that even when Dispose was not called.
        _subscriptions.push_back(ads->OnInterstitialCallShowAction.Add([this] { OnInterstitialCallShow(); }));
        _subscriptions.push_back(ads->OnInterstitialHiddenAction.Add([this] { OnInterstitialHidden(); }));
        _subscriptions.push_back(
            ads->OnInterstitialFailedToDisplayAction.Add([this] { OnInterstitialFailedToDisplay(); }));
        _subscriptions.push_back(ads->OnRewardAdCallShowAction.Add([this] { OnRewardAdCallShow(); }));
        _subscriptions.push_back(
            ads->OnRewardAdReceivedRewardAction.Add([this](int32_t) { OnRewardAdReceivedReward(); }));
    }
}

InterstitialAdTimer::~InterstitialAdTimer() {
    Unsubscribe();
}

void InterstitialAdTimer::Dispose() {
    if (_disposed) return;
    // Set before the callback, so an owner that calls Dispose again from it returns at once.
    _disposed = true;
    if (_secondsChanged) _secondsChanged(0);
    Unsubscribe();
}

void InterstitialAdTimer::Unsubscribe() {
    for (auto& s : _subscriptions)
        s.Dispose();
    _subscriptions.clear();
}

float InterstitialAdTimer::RemainingSeconds() {
    return SharedRemaining();
}

int32_t InterstitialAdTimer::CountdownDisplayOffset() {
    return CountdownSwitch() ? 3 : 0;
}

int32_t InterstitialAdTimer::CountdownDisplayMax() {
    return CountdownSwitch() ? 8 : 5;
}

void InterstitialAdTimer::ResetForTests() {
    SharedRemaining() = kNoTimerSeconds;
}

void InterstitialAdTimer::Restart() {
    const float total = _intervalSeconds + _extraSeconds;
    SharedRemaining() = total;
    // Truncated here but rounded up while counting: from 63.0 the first report is 62, while from
    // 63.5 the first small step gives 64, which differs from 63 and is reported.
    _lastWholeSeconds = engine::Mathf::TruncToInt(total);
}

void InterstitialAdTimer::Tick() {
    switch (_state) {
    case InterstitialTimerState::Countdown:
        TickCountdown();
        break;
    case InterstitialTimerState::Ready:
        TickReady();
        break;
    case InterstitialTimerState::Show:
        break;
    }
}

void InterstitialAdTimer::ForceDue() {
    // Lowers the count but does not raise it, so a count that has already run out stays as it is.
    if (SharedRemaining() > kForceDueSeconds) SharedRemaining() = kForceDueSeconds;
}

float InterstitialAdTimer::GetDeltaTime() const {
    return _clock == TimerClock::Engine ? engine::Time::DeltaTime() : GameClock::GetDeltaTime();
}

void InterstitialAdTimer::TickCountdown() {
    float& remaining = SharedRemaining();
    if (remaining <= 0) return;
    AdManager* ads = AdServices::GetAdManager();
    // No counting before the ads service has started.
    if (ads == nullptr || !ads->IsInitialized()) return;
    remaining -= GetDeltaTime();
    // Rounding up keeps 1 on view until the time is really up: 0.4 gives 1 and -0.01 gives 0. A
    // long step can skip numbers, so the owner cannot count on seeing every one.
    const int32_t whole = engine::Mathf::CeilToInt(remaining);
    if (whole != _lastWholeSeconds) {
        _lastWholeSeconds = whole;
        if (_secondsChanged) _secondsChanged(whole);
    }
    // The report may have ended the owner's use of the ads; read them again.
    if (SharedRemaining() > 0) return;
    _state = InterstitialTimerState::Ready;
    ads = AdServices::GetAdManager();
    if (ads != nullptr && ads->IsInterstitialReady()) ShowInterstitial();
}

void InterstitialAdTimer::TickReady() {
    AdManager* ads = AdServices::GetAdManager();
    if (ads != nullptr && ads->IsInterstitialReady()) ShowInterstitial();
}

void InterstitialAdTimer::ShowInterstitial() {
    // Set before the call, so that an event raised during it can move the state back to Countdown
    // without being overwritten afterwards.
    _state = InterstitialTimerState::Show;
    engine::Deref(AdServices::GetAdManager(), "InterstitialAdTimer: the ad manager").ShowInterstitial();
}

void InterstitialAdTimer::OnInterstitialCallShow() {
    if (_viewStateChanged) _viewStateChanged(InterstitialViewState::Show);
}

void InterstitialAdTimer::OnInterstitialHidden() {
    Restart();
    _state = InterstitialTimerState::Countdown;
    // Undoes a SetClock(Engine) made by the owner during the last round.
    _clock = TimerClock::Game;
    if (_viewStateChanged) _viewStateChanged(InterstitialViewState::Hidden);
}

void InterstitialAdTimer::OnInterstitialFailedToDisplay() {
    // A failed display is handled like a closed ad: the owner gets Hidden, and a full count passes
    // before the next try.
    OnInterstitialHidden();
}

void InterstitialAdTimer::OnRewardAdCallShow() {}

void InterstitialAdTimer::OnRewardAdReceivedReward() {
    Restart();
    engine::Debug::Log(kRewardRestartLog.Reveal());
}

} // namespace game
