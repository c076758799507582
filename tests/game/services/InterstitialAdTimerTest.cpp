/*
 * Runs the interstitial countdown frame by frame against a simulated ads service and checks the
 * remaining time, the state and what the owner is told. A timer goes from Countdown to Show when
 * its time is up and an ad is ready, or waits in Ready until one is; the ad's end starts the count
 * again. The remaining seconds are shared by all timers and read through static functions. With
 * the countdown switch on, 3 seconds are added to the interval, which explains many of the
 * expected numbers.
 */
#include "game/services/InterstitialAdTimer.h"

#include "game/base/GameClock.h"
#include "tests/game/services/AdsFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using engine::platform::AdFormat;
using engine::platform::ShowOutcome;
using game::InterstitialAdTimer;
using game::InterstitialTimerState;
using game::InterstitialViewState;
using game::TimerClock;

namespace {

class InterstitialAdTimerTest : public services_test::AdsFixture {
protected:
    // A timer that records what it tells its owner, ticked in every frame's update.
    InterstitialAdTimer& MakeTimer(float interval, float extra = 0, int32_t reward = 100) {
        // The new timer is built before the assignment destroys the old one, so the shared count
        // must keep the new timer's value through that destruction.
        timer = std::make_unique<InterstitialAdTimer>(
            interval, extra, reward, [this](int32_t s) { seconds.push_back(s); },
            [this](InterstitialViewState v) { views.push_back(v); });
        // Registered once per test, since the callback ticks whichever timer is current.
        // Registering again with each new timer would tick it several times a frame.
        if (!_driven) {
            _driven = true;
            DriveEachFrame([this] {
                if (timer) timer->Tick();
            });
        }
        return *timer;
    }
    void SwitchOff() { SetCountdownSwitch(false); }

    std::unique_ptr<InterstitialAdTimer> timer;
    std::vector<int32_t> seconds;
    std::vector<InterstitialViewState> views;

private:
    bool _driven = false;
};

TEST_F(InterstitialAdTimerTest, TheCountWaitsForTheAdsServiceToStart) {
    BuildAds();
    MakeTimer(10);
    // Three seconds of frames pass, but the count stays at 10 + 3 until the service has started.
    Step(FramesFor(3));
    EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), 13.0f);
    EXPECT_TRUE(seconds.empty());
    StartService();
    EXPECT_LT(InterstitialAdTimer::RemainingSeconds(), 13.0f);
}

TEST_F(InterstitialAdTimerTest, WithTheSwitchOnSixtySecondsCountFromSixtyThreeToZero) {
    StartAds();
    // The ad stays up for 30 frames, long enough to see the Show state below, and the later 40
    // steps take the test past its close.
    Ads().SetShowFrames(30);
    auto& t = MakeTimer(60);
    EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), 63.0f);
    EXPECT_EQ(t.LastWholeSeconds(), 63);
    Step(FramesFor(63) + 1);
    // The count starts at whole second 63, which the owner is not told, so the first value
    // reported is 62. Each whole second is reported once, down to and including 0.
    std::vector<int32_t> expected;
    for (int32_t s = 62; s >= 0; --s)
        expected.push_back(s);
    EXPECT_EQ(seconds, expected);
    // Due and ready: shown in the same step, and the owner heard of it.
    EXPECT_EQ(t.State(), InterstitialTimerState::Show);
    EXPECT_EQ(CallCount("ShowInterstitial"), 1);
    EXPECT_EQ(views, std::vector<InterstitialViewState>{InterstitialViewState::Show});
    Step(40);
    EXPECT_EQ(t.State(), InterstitialTimerState::Countdown);
    EXPECT_EQ(views.back(), InterstitialViewState::Hidden);
    EXPECT_NEAR(InterstitialAdTimer::RemainingSeconds(), 63.0f, 0.5f);
}

TEST_F(InterstitialAdTimerTest, WithTheSwitchOffTheIntervalIsAsGivenAndTheDisplayRangesShrink) {
    SwitchOff();
    StartAds();
    MakeTimer(60, 30);
    // 60 + 30, with nothing added while the switch is off.
    EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), 90.0f);
    EXPECT_EQ(InterstitialAdTimer::CountdownDisplayOffset(), 0);
    EXPECT_EQ(InterstitialAdTimer::CountdownDisplayMax(), 5);
    // Without a remote config the display range is the one for the switch on: offset 3 and maximum
    // 8.
    game::AppServices::SetRemoteConfig(nullptr);
    EXPECT_EQ(InterstitialAdTimer::CountdownDisplayOffset(), 3);
    EXPECT_EQ(InterstitialAdTimer::CountdownDisplayMax(), 8);
}

TEST_F(InterstitialAdTimerTest, APausedGameClockStopsTheGameClockCountButNotTheEngineOne) {
    StartAds();
    auto& t = MakeTimer(10);
    // The timer counts by the game clock at first, so two seconds of frames take nothing off 13.
    // On the engine clock the same two seconds leave 11, although the game is still paused.
    game::GameClock::SetPause(true);
    Step(FramesFor(2));
    EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), 13.0f);
    t.SetClock(TimerClock::Engine);
    Step(FramesFor(2));
    EXPECT_NEAR(InterstitialAdTimer::RemainingSeconds(), 11.0f, 0.05f);
    // The pause belongs to the static game clock, not to the timer, so the test gives it back
    // itself.
    game::GameClock::SetPause(false);
}

TEST_F(InterstitialAdTimerTest, ForceDueMakesTheNextStepDueOnlyWhenMoreThanAMillisecondIsLeft) {
    StartAds();
    auto& t = MakeTimer(10);
    // Leaves 0.001 s rather than 0, so the next tick is the one that crosses zero, reports 0 and
    // shows the ad in the usual way.
    t.ForceDue();
    EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), 0.001f);
    Step(1);
    EXPECT_EQ(t.State(), InterstitialTimerState::Show);
    EXPECT_EQ(seconds.back(), 0);

    // With 0.001 s or less left nothing changes.
    SwitchOff(); // no seconds added to the interval
    // The limit itself, a value under it and one already past due. ForceDue() must not raise any
    // of them to 0.001.
    for (float left : {0.001f, 0.0005f, -2.0f}) {
        SCOPED_TRACE(left);
        auto& due = MakeTimer(left);
        ASSERT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), left);
        due.ForceDue();
        EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), left);
    }
}

TEST_F(InterstitialAdTimerTest,
       WithNoInterstitialReadyTheTimerWaitsAndARewardRestartsTheCountButNotTheState) {
    BuildAds();
    // Queued before the service starts, so that the first interstitial load is the one to fail.
    Ads().QueueLoadOutcome(AdFormat::Interstitial, engine::platform::LoadOutcome::Fail(-1009, "offline"));
    StartService(2); // the interstitial failed once and reports the limit: not reloaded
    ASSERT_FALSE(ads->IsInterstitialReady());
    auto& t = MakeTimer(1);
    // 1 + 3 seconds and two frames more: the count is over, but with no ad to show the timer stays
    // in Ready.
    Step(FramesFor(4) + 2);
    ASSERT_EQ(t.State(), InterstitialTimerState::Ready);
    EXPECT_EQ(CallCount("ShowInterstitial"), 0);

    // A received reward sets the count back to 1 + 3 = 4 seconds. The state remains Ready, so the
    // next interstitial is shown without waiting for those seconds.
    ads->OnRewardedAdReceivedReward(1, {"reward", 1}, {});
    EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), 4.0f);
    EXPECT_EQ(t.State(), InterstitialTimerState::Ready);

    // As soon as one is ready it is shown, without counting.
    controller->LoadInterstitial();
    Step(3);
    EXPECT_EQ(t.State(), InterstitialTimerState::Show);
    EXPECT_EQ(CallCount("ShowInterstitial"), 1);
}

TEST_F(InterstitialAdTimerTest, ADisplayFailureRestartsTheCountLikeAClose) {
    StartAds();
    Ads().SetShowOutcome(AdFormat::Interstitial, ShowOutcome::DisplayFailed(-23, "broken"));
    auto& t = MakeTimer(1, 2);
    // Set to the engine clock so that the return to the game clock, which comes with the restart,
    // can be seen below.
    t.SetClock(TimerClock::Engine);
    t.ForceDue();
    Step(1);
    ASSERT_EQ(t.State(), InterstitialTimerState::Show);
    Step(3);
    EXPECT_EQ(t.State(), InterstitialTimerState::Countdown);
    EXPECT_EQ(t.Clock(), TimerClock::Game);
    EXPECT_EQ(views, (std::vector<InterstitialViewState>{InterstitialViewState::Show,
                                                         InterstitialViewState::Hidden}));
    // The restart uses the full time again, 1 + 2 + 3 seconds.
    EXPECT_NEAR(InterstitialAdTimer::RemainingSeconds(), 6.0f, 0.05f);
}

TEST_F(InterstitialAdTimerTest, ANewTimerTakesTheSharedCountOver) {
    StartAds();
    MakeTimer(100);
    Step(FramesFor(5));
    // 100 + 3 seconds less the 5 that have passed.
    EXPECT_NEAR(InterstitialAdTimer::RemainingSeconds(), 98.0f, 0.05f);
    // Building the timer is enough to replace the shared count, here with 20 + 3. It needs no
    // tick, and its callbacks may be empty.
    InterstitialAdTimer second(20, 0, 100, {}, {});
    EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), 23.0f);
}

TEST_F(InterstitialAdTimerTest, DisposingTellsTheOwnerZeroAndStopsListening) {
    StartAds();
    auto& t = MakeTimer(30);
    // The second call must add nothing: the owner hears a single 0.
    t.Dispose();
    t.Dispose();
    EXPECT_EQ(seconds, std::vector<int32_t>{0});
    const float left = InterstitialAdTimer::RemainingSeconds();
    // Raises the event that normally restarts a count. A disposed timer must neither tell its
    // owner nor touch the shared seconds.
    ads->OnInterstitialHidden({});
    EXPECT_TRUE(views.empty());
    EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), left);
}

TEST_F(InterstitialAdTimerTest, WhileAMovieIsCapturedNoInterstitialComes) {
    StartAds();
    game::AppServices::SetInitialized(true);
    game::AdServices::SetMovieCapturing(true);
    auto& capturing = MakeTimer(60, 10);
    Step(FramesFor(80)); // past the 73 s the same timer waits for without a capture
    EXPECT_EQ(CallCount("ShowInterstitial"), 0);
    EXPECT_TRUE(views.empty());
    EXPECT_EQ(capturing.State(), InterstitialTimerState::Countdown);
    EXPECT_TRUE(seconds.empty()) << "the owner is told nothing to count down";

    // Once the capture is over, a new timer brings its ad within that time.
    game::AdServices::SetMovieCapturing(false);
    MakeTimer(60, 10);
    Step(FramesFor(80));
    EXPECT_EQ(CallCount("ShowInterstitial"), 1);
    EXPECT_FALSE(views.empty());
}

TEST_F(InterstitialAdTimerTest, AnyInterstitialClosingRestartsTheCount) {
    StartAds();
    auto& t = MakeTimer(50);
    // Brings the count from 53 down to about 43, so that a value near 53 afterwards can only come
    // from a restart.
    Step(FramesFor(10));
    // The stage's own interstitial, shown without the timer.
    ads->ShowInterstitial();
    // Lets the ad be shown and closed. The timer did not ask for it, so it stays in Countdown, yet
    // the close restarts its count.
    Step(4);
    EXPECT_NEAR(InterstitialAdTimer::RemainingSeconds(), 53.0f, 0.1f);
    EXPECT_EQ(t.State(), InterstitialTimerState::Countdown);
}

} // namespace
