/*
 * Joins one InterstitialAdTimer to the town: counts go to the host, view states to the game clock
 * and sound.
 */
#include "game/services/TownInterstitialAds.h"

#include "game/base/GameClock.h"
#include "game/services/GameSound.h"

namespace game {

TownInterstitialAds::TownInterstitialAds(ITownInterstitialHost& host, float intervalSeconds,
                                         float extraSeconds)
    : _host(host) {
    _timer = std::make_unique<InterstitialAdTimer>(
        intervalSeconds, extraSeconds, kRewardMoney,
        [this](int32_t seconds) { _host.SetInterstitialAdText(seconds); },
        [](InterstitialViewState state) {
            // Any state but Show lifts the pause, not only Hidden.
            GameClock::SetPause(state == InterstitialViewState::Show);
            if (state == InterstitialViewState::Hidden) GameSound::SetMasterVolumeAgain();
        });
}

TownInterstitialAds::~TownInterstitialAds() {
    // Needs the host alive, because the timer's last count still goes through it.
    _timer->Dispose();
}

} // namespace game
