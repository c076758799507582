#pragma once
// The countdown to the next interstitial ad. The remaining seconds are one value shared by
// every timer, so a new timer (the stage's or the town's) takes the count over by
// restarting it. Each frame of play the owner ticks its timer; the timer tells the owner
// every new whole-second count, shows an interstitial when the time is up and one is ready,
// and starts again when any interstitial closes or fails to display, or when a rewarded ad
// pays its reward (that restart leaves the state alone).
//
// The count does not run before the ads service has started. An interstitial that is shown
// but never reported closed leaves the timer in Show. Main thread only.
#include "engine/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace game {

enum class InterstitialTimerState : int32_t { Countdown = 0, Ready = 1, Show = 2 };
enum class InterstitialViewState : int32_t { Show = 0, Hidden = 1 };
// Game: the game clock's step (0 while play is paused). Engine: the engine's frame step.
enum class TimerClock : int32_t { Game = 0, Engine = 1 };

class InterstitialAdTimer {
public:
    using SecondsCallback = std::function<void(int32_t)>;
    using ViewStateCallback = std::function<void(InterstitialViewState)>;

    // The shared count before any timer exists.
    static constexpr float kNoTimerSeconds = -11.0f;
    // The interval while a movie is being captured: no interstitial comes.
    static constexpr float kMovieCapturingInterval = 9999999.0f;

    // With the countdown switch on the interval gains the popup's seconds. Subscribes to
    // the published ad manager's events when there is one.
    InterstitialAdTimer(float intervalSeconds, float extraSeconds, int32_t rewardMoney,
                        SecondsCallback secondsChanged, ViewStateCallback viewStateChanged);
    // Drops the ad-manager handlers without telling the owner anything.
    ~InterstitialAdTimer();
    InterstitialAdTimer(const InterstitialAdTimer&) = delete;
    InterstitialAdTimer& operator=(const InterstitialAdTimer&) = delete;

    // The per-frame step.
    void Tick();
    // Makes the interstitial due at the next counting step.
    void ForceDue();
    // Tells the owner 0 seconds (so the countdown views hide), then drops the handlers.
    // The shared count keeps its value. Once only.
    void Dispose();

    static float RemainingSeconds();
    // 3 with the countdown switch on, else 0: the popup's last seconds.
    static int32_t CountdownDisplayOffset();
    // 8 with the switch on, else 5: the first count the countdown text shows.
    static int32_t CountdownDisplayMax();
    static void ResetForTests();

    InterstitialTimerState State() const { return _state; }
    TimerClock Clock() const { return _clock; }
    void SetClock(TimerClock clock) { _clock = clock; }
    float IntervalSeconds() const { return _intervalSeconds; }
    float ExtraSeconds() const { return _extraSeconds; }
    int32_t LastWholeSeconds() const { return _lastWholeSeconds; }
    int32_t RewardMoney() const { return _rewardMoney; }

private:
    void Restart();
    void TickCountdown();
    void TickReady();
    float GetDeltaTime() const;
    void ShowInterstitial();
    void OnInterstitialCallShow();
    void OnInterstitialHidden();
    void OnInterstitialFailedToDisplay();
    void OnRewardAdCallShow();
    void OnRewardAdReceivedReward();
    void Unsubscribe();

    InterstitialTimerState _state = InterstitialTimerState::Countdown;
    TimerClock _clock = TimerClock::Game;
    float _intervalSeconds = 0;
    float _extraSeconds = 0;
    int32_t _lastWholeSeconds = 0;
    int32_t _rewardMoney = 0;
    SecondsCallback _secondsChanged;
    ViewStateCallback _viewStateChanged;
    std::vector<engine::Subscription> _subscriptions;
    bool _disposed = false;
};

} // namespace game
