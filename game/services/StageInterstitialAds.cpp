/*
 * Resolves the interstitial timer's settings and connects the timer to the stage. The host drives
 * Tick; the timer answers through two callbacks, one for the remaining seconds and one for the
 * view state. These update the countdown text, pause or resume the game clock and, after an ad,
 * restore the volume and drop the reward money.
 */
#include "game/services/StageInterstitialAds.h"

#include "game/data/MasterManager.h"
#include "game/base/GameClock.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/GameSound.h"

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
    if (table != nullptr && position >= 0 && position < table->Count())
        row = table->GetRow(static_cast<int32_t>(position));
    if (row != nullptr) {
        settings.intervalSeconds = static_cast<float>(row->IntervalTime);
        settings.rewardMoney = row->RewardMoney;
    }
    // Applied after the row so that it wins, but only over the interval; the reward money stays
    // the row's. 0 is a valid override, a negative value means none.
    if (useOverride && worldIntervalOverride >= 0)
        settings.intervalSeconds = static_cast<float>(worldIntervalOverride);
    return settings;
}

StageInterstitialAds::StageInterstitialAds(IStageInterstitialHost& host,
                                           const InterstitialAdTimerSettings& settings)
    : _host(host) {
    // Both callbacks capture this object, which is why the destructor disposes the timer.
    _timer = std::make_unique<InterstitialAdTimer>(
        settings.intervalSeconds, settings.extraSeconds, settings.rewardMoney,
        [this](int32_t seconds) { OnSecondsChanged(seconds); },
        [this](InterstitialViewState state) { OnViewStateChanged(state); });
}

StageInterstitialAds::~StageInterstitialAds() {
    _timer->Dispose();
}

void StageInterstitialAds::Tick() {
    // The timer is not ticked while the host is not playing.
    if (_host.IsPlaying()) _timer->Tick();
}

void StageInterstitialAds::ForceDue() {
    _timer->ForceDue();
}

void StageInterstitialAds::OnSecondsChanged(int32_t seconds) {
    const bool countdownSwitch = GameRemoteConfig::InterstitialCountdownSwitch(AppServices::RemoteConfig());
    // The popup pauses play; its seconds still have to run out.
    if (countdownSwitch && InterstitialAdTimer::CountdownDisplayOffset() >= seconds)
        _timer->SetClock(TimerClock::Engine);
    _host.SetInterstitialAdCountdownText(seconds);
}

void StageInterstitialAds::OnViewStateChanged(InterstitialViewState state) {
    if (!_host.IsPlaying()) return;
    // Only Show pauses the clock; any other state resumes it.
    GameClock::SetPause(state == InterstitialViewState::Show);
    if (state != InterstitialViewState::Hidden) return;
    GameSound::SetMasterVolumeAgain();
    if (GameRemoteConfig::InterstitialCountdownSwitch(AppServices::RemoteConfig())) {
        // Divided as floats so the fraction is kept: 12 money over 5 drops would be 2.4 each, not
        // 2.
        const float each = static_cast<float>(_timer->RewardMoney()) / static_cast<float>(kRewardDropCount);
        _host.SpawnMoneyDrops(kRewardDropCount, each);
    }
}

} // namespace game
