#pragma once
// The stage's side of the interstitial countdown: owns the stage's timer, moves it onto the
// engine clock for the popup's last seconds (the popup pauses play), passes each count to
// the interface, and, while the stage phase is Playing, pauses play while an interstitial
// is on screen; after it closes it resumes play, re-applies the sound volumes and, with the
// countdown switch on, pays the timer's reward as 10 money drops of a tenth each.
//
// An interstitial shown outside Playing (the stage's own one on leaving) takes no pause and
// pays nothing. Main thread only.
#include "game/services/InterstitialAdTimer.h"

#include <cstdint>
#include <memory>

namespace game {

class MasterManager;
class GameRemoteConfig;

// What the stage's countdown needs of the stage flow and its interface.
class IStageInterstitialHost {
public:
    virtual ~IStageInterstitialHost() = default;
    virtual bool IsPlaying() const = 0;
    // The interface's countdown views (see InterstitialAdViewRouter::ShowStageCount).
    virtual void SetInterstitialAdCountdownText(int32_t seconds) = 0;
    // Drops at the player's centre.
    virtual void SpawnMoneyDrops(int32_t count, float valueEach) = 0;
};

// The start values of a countdown.
struct InterstitialAdTimerSettings {
    static constexpr float kDefaultInterval = 60.0f;
    static constexpr int32_t kDefaultRewardMoney = 100;

    float intervalSeconds = kDefaultInterval;
    float extraSeconds = 0;
    int32_t rewardMoney = kDefaultRewardMoney;

    // The interval and reward of the InterstitialAdSettingMaster row at settingId - 1 (60 s
    // and 100 when there is no such row); the world row's override replaces the interval
    // when useOverride is on and it is 0 or more.
    static InterstitialAdTimerSettings Resolve(const MasterManager& masters, int32_t settingId,
                                               bool useOverride, int32_t worldIntervalOverride,
                                               float extraSeconds);
};

class StageInterstitialAds {
public:
    static constexpr int32_t kRewardDropCount = 10;

    // The host must outlive this object.
    StageInterstitialAds(IStageInterstitialHost& host, const InterstitialAdTimerSettings& settings);
    // Disposes the timer (the views hear 0).
    ~StageInterstitialAds();
    StageInterstitialAds(const StageInterstitialAds&) = delete;
    StageInterstitialAds& operator=(const StageInterstitialAds&) = delete;

    // Ticks the timer while the phase is Playing.
    void Tick();
    // The popup's skip button.
    void ForceDue();
    InterstitialAdTimer& Timer() { return *_timer; }

private:
    void OnSecondsChanged(int32_t seconds);
    void OnViewStateChanged(InterstitialViewState state);

    IStageInterstitialHost& _host;
    std::unique_ptr<InterstitialAdTimer> _timer;
};

} // namespace game
