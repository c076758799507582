#pragma once
// The town's side of the interstitial countdown: owns the town's timer (reward 100, never
// paid), passes each count to the town interface, pauses play while an interstitial is on
// screen and, once it closes, resumes play and re-applies the sound volumes. The town never
// moves the timer onto the engine clock. Main thread only.
#include "game/services/InterstitialAdTimer.h"

#include <cstdint>
#include <memory>

namespace game {

// What the town's countdown needs of the town interface.
class ITownInterstitialHost {
public:
    virtual ~ITownInterstitialHost() = default;
    // The town canvas's countdown (see InterstitialAdViewRouter::ShowTownCount).
    virtual void SetInterstitialAdText(int32_t seconds) = 0;
};

class TownInterstitialAds {
public:
    static constexpr int32_t kRewardMoney = 100;

    // The host must outlive this object.
    TownInterstitialAds(ITownInterstitialHost& host, float intervalSeconds, float extraSeconds);
    // Disposes the timer (the countdown hears 0).
    ~TownInterstitialAds();
    TownInterstitialAds(const TownInterstitialAds&) = delete;
    TownInterstitialAds& operator=(const TownInterstitialAds&) = delete;

    // The per-frame step, once the town state is set.
    void Tick() { _timer->Tick(); }
    InterstitialAdTimer& Timer() { return *_timer; }

private:
    ITownInterstitialHost& _host;
    std::unique_ptr<InterstitialAdTimer> _timer;
};

} // namespace game
