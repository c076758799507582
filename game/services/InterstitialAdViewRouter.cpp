/*
 * Turns each count into show, hide and number calls on the views. It keeps no state: visibility is
 * worked out afresh from the count, and the views themselves ignore an unchanged one.
 */
#include "game/services/InterstitialAdViewRouter.h"

#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/InterstitialAdCountdown.h"
#include "game/services/InterstitialAdReward.h"
#include "game/services/InterstitialAdTimer.h"

namespace game {

namespace {
constexpr int32_t kPlainCountdownMax = 5;
} // namespace

void InterstitialAdViewRouter::ShowStageCount(int32_t seconds, InterstitialAdCountdown* countdown,
                                              InterstitialAdReward* popup) {
    const bool countdownSwitch = GameRemoteConfig::InterstitialCountdownSwitch(AppServices::RemoteConfig());
    const int32_t offset = InterstitialAdTimer::CountdownDisplayOffset();
    if (countdown != nullptr) {
        if (countdownSwitch) {
            // With offset 3 and maximum 8, count 8 writes 5 and count 4 writes 1; count 3 hides
            // the text as the popup takes over.
            countdown->SetActive(offset < seconds && seconds <= InterstitialAdTimer::CountdownDisplayMax());
            countdown->SetInterstitialAdCount(seconds - offset);
        } else {
            countdown->SetActive(0 < seconds && seconds <= kPlainCountdownMax);
            countdown->SetInterstitialAdCount(seconds);
        }
    }
    if (countdownSwitch && popup != nullptr) {
        // Showing the popup pauses the game clock, whose step is then 0, so the timer must be on
        // TimerClock::Engine for the count to get below 3.
        popup->SetActive(seconds > 0 && offset >= seconds);
        popup->SetInterstitialAdCount(seconds);
    }
}

void InterstitialAdViewRouter::ShowTownCount(int32_t seconds, InterstitialAdCountdown* countdown) {
    if (countdown == nullptr) return;
    countdown->SetActive(0 < seconds && seconds <= kPlainCountdownMax);
    countdown->SetInterstitialAdCount(seconds);
}

} // namespace game
