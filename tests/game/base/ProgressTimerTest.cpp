#include "game/base/ProgressTimer.h"

#include "engine/async/Waits.h"
#include "engine/core/Kernel.h"
#include "game/base/GameClock.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

using game::GameClock;
using game::ProgressTimer;

namespace {

// What a timer told its holder, frame by frame.
struct Recorder {
    std::vector<float> reports;
    std::vector<int64_t> reportFrames;
    int completions = 0;
    int64_t completedFrame = -1;

    ProgressTimer::ProgressCallback Progress() {
        return [this](float f) {
            reports.push_back(f);
            reportFrames.push_back(engine::Time::FrameCount());
        };
    }
    ProgressTimer::CompletedCallback Completed() {
        return [this] {
            ++completions;
            completedFrame = engine::Time::FrameCount();
        };
    }
};

// 1/64 s frames: every fraction of a 1 s timer is an exact binary number.
class ProgressTimerTest : public testing_support::EngineFixture {
protected:
    ProgressTimerTest() : EngineFixture(1.0 / 64) {}
    void SetUp() override {
        GameClock::ResetPause();
        // Timers start from callbacks of a running engine; a wait made before the very first
        // frame would count that frame as its starting one.
        Step();
    }
    void TearDown() override { GameClock::ResetPause(); }
};

TEST_F(ProgressTimerTest, ReportsEveryFrameFromTheNextOneAndCompletesWithoutReportingOne) {
    for (bool gameTime : {true, false}) {
        Recorder r;
        const int64_t start = engine::Time::FrameCount();
        auto timer = ProgressTimer::Start(1.0f, {}, r.Progress(), r.Completed(), gameTime);
        EXPECT_TRUE(timer->IsRunning());
        EXPECT_EQ(timer->RemainingTime(), 1.0f) << "set before Start returns";
        EXPECT_TRUE(r.reports.empty()) << "nothing during the starting frame";

        Step(70);
        ASSERT_EQ(r.reports.size(), 63u) << gameTime;
        for (int k = 1; k <= 63; ++k) {
            EXPECT_EQ(r.reports[k - 1], k / 64.0f) << k;
            EXPECT_EQ(r.reportFrames[k - 1], start + k) << k;
        }
        EXPECT_EQ(r.completions, 1);
        EXPECT_EQ(r.completedFrame, start + 64);
        EXPECT_FALSE(timer->IsRunning());
    }
}

class ProgressTimerAt60Test : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        GameClock::ResetPause();
        // Timers start from callbacks of a running engine; a wait made before the very first
        // frame would count that frame as its starting one.
        Step();
    }
    void TearDown() override { GameClock::ResetPause(); }
};

TEST_F(ProgressTimerAt60Test, OneSecondAtSixtyFramesReportsEachFrameAndNeverOne) {
    Recorder r;
    const int64_t start = engine::Time::FrameCount();
    auto timer = ProgressTimer::Start(1.0f, {}, r.Progress(), r.Completed(), true);
    Step(70);
    ASSERT_GE(r.reports.size(), 59u);
    for (int k = 1; k <= 59; ++k)
        EXPECT_NEAR(r.reports[k - 1], k / 60.0f, 1e-5) << k;
    for (float f : r.reports) {
        EXPECT_GT(f, 0.0f);
        EXPECT_LT(f, 1.0f);
    }
    // Sixty float steps of 1/60 leave about 2e-7 s: the timer still ends on the 60th frame,
    // with one report per frame before it and none on it.
    EXPECT_EQ(r.completions, 1);
    EXPECT_EQ(r.completedFrame, start + 60);
    EXPECT_EQ(static_cast<int64_t>(r.reports.size()), r.completedFrame - start - 1);
}

TEST_F(ProgressTimerTest, PausedGameClockHoldsAGameTimeTimerButNotAnEngineTimeOne) {
    Recorder game, engineTime;
    auto gameTimer = ProgressTimer::Start(1.0f, {}, game.Progress(), game.Completed(), true);
    auto engineTimer = ProgressTimer::Start(1.0f, {}, engineTime.Progress(), engineTime.Completed(), false);
    Step(16);
    GameClock::SetPause(true);
    Step(100);
    ASSERT_EQ(game.reports.size(), 116u) << "a paused timer still reports every frame";
    for (std::size_t i = 16; i < game.reports.size(); ++i)
        EXPECT_EQ(game.reports[i], 0.25f) << i;
    EXPECT_EQ(game.completions, 0);
    EXPECT_TRUE(gameTimer->IsRunning());
    EXPECT_EQ(engineTime.completions, 1) << "engine time goes on during a pause";

    GameClock::SetPause(false);
    Step();
    EXPECT_EQ(game.reports.back(), 17 / 64.0f);
}

TEST_F(ProgressTimerTest, PausedFromTheStartReportsZeroEveryFrame) {
    GameClock::SetPause(true);
    Recorder r;
    auto timer = ProgressTimer::Start(1.0f, {}, r.Progress(), r.Completed(), true);
    Step(5);
    EXPECT_EQ(r.reports, std::vector<float>(5, 0.0f));
    EXPECT_TRUE(timer->IsRunning());
}

TEST_F(ProgressTimerTest, APausedTimerSetToATinyRemainderWaitsForTheClockToRunAgain) {
    Recorder r;
    auto timer = ProgressTimer::Start(1.0f, {}, r.Progress(), r.Completed(), true);
    Step(8);
    GameClock::SetPause(true);
    timer->SetRemainingTime(1e-6f); // below the end tolerance, but above 0
    Step(10);
    EXPECT_EQ(r.completions, 0) << "a paused step advances nothing, so nothing ends";
    EXPECT_TRUE(timer->IsRunning());
    ASSERT_FALSE(r.reports.empty());
    EXPECT_NEAR(r.reports.back(), 1.0f, 1e-5f);
    GameClock::SetPause(false);
    Step();
    EXPECT_EQ(r.completions, 1);
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(ProgressTimerTest, CancelledTimerCallsNeitherCallbackAndStaysRunning) {
    // Cancelled before its first frame, in the middle of its run, and already at Start.
    for (int cancelAfter : {0, 10, -1}) {
        engine::CancellationTokenSource cts;
        if (cancelAfter < 0) cts.Cancel();
        Recorder r;
        auto timer = ProgressTimer::Start(0.5f, cts.Token(), r.Progress(), r.Completed(), true);
        if (cancelAfter >= 0) {
            Step(cancelAfter);
            cts.Cancel();
        }
        Step(100);
        EXPECT_EQ(r.reports.size(), static_cast<std::size_t>(cancelAfter > 0 ? cancelAfter : 0))
            << cancelAfter;
        EXPECT_EQ(r.completions, 0) << cancelAfter;
        EXPECT_TRUE(timer->IsRunning()) << cancelAfter;
    }
}

// A holder component: its timer runs on its destroy token.
class TimerHolder : public engine::Behaviour {
public:
    Recorder* recorder = nullptr;
    std::shared_ptr<ProgressTimer> timer;

protected:
    void Start() override {
        timer = ProgressTimer::Start(1.0f, GetCancellationTokenOnDestroy(), recorder->Progress(),
                                     recorder->Completed(), true);
    }
};

TEST_F(ProgressTimerTest, DestroyingTheHolderStopsItsTimerSilently) {
    Recorder r;
    auto* holder = engine::GameObject::Create("Holder")->AddComponent<TimerHolder>();
    holder->recorder = &r;
    Step(5);
    ASSERT_TRUE(holder->timer);
    auto timer = holder->timer;
    const auto reports = r.reports.size();
    EXPECT_GT(reports, 0u);
    engine::Object::Destroy(&holder->GetGameObject());
    Step(); // the holder lives through this frame's update and goes in its destroy pass
    EXPECT_EQ(r.reports.size(), reports + 1);
    Step(100);
    EXPECT_EQ(r.reports.size(), reports + 1);
    EXPECT_EQ(r.completions, 0);
    EXPECT_TRUE(timer->IsRunning());
}

TEST_F(ProgressTimerTest, DurationOfZeroOrLessCompletesOnTheFirstFrameWithoutAReport) {
    for (float duration :
         {0.0f, -1.0f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        Recorder r;
        const int64_t start = engine::Time::FrameCount();
        auto timer = ProgressTimer::Start(duration, {}, r.Progress(), r.Completed(), true);
        EXPECT_TRUE(timer->IsRunning()) << duration;
        EXPECT_EQ(r.completions, 0) << "not inside Start";
        Step(3);
        EXPECT_TRUE(r.reports.empty()) << duration;
        EXPECT_EQ(r.completions, 1) << duration;
        EXPECT_EQ(r.completedFrame, start + 1) << duration;
        EXPECT_FALSE(timer->IsRunning());
    }
}

TEST_F(ProgressTimerTest, ZeroDurationCompletesEvenWhileTheGameClockIsPaused) {
    GameClock::SetPause(true);
    Recorder r;
    auto timer = ProgressTimer::Start(0.0f, {}, r.Progress(), r.Completed(), true);
    Step();
    EXPECT_EQ(r.completions, 1);
}

TEST_F(ProgressTimerTest, SetRemainingTimeEndsOrRewindsTheCountdown) {
    Recorder r;
    auto timer = ProgressTimer::Start(1.0f, {}, r.Progress(), r.Completed(), true);
    Step(32);
    ASSERT_EQ(r.reports.back(), 0.5f);

    timer->SetRemainingTime(1.0f); // a new boost while one runs: back to full
    Step();
    EXPECT_EQ(r.reports.back(), 1 / 64.0f);

    timer->SetRemainingTime(2.0f); // past the start duration: the fraction goes below 0
    Step();
    EXPECT_EQ(r.reports.back(), 1.0f - (2.0f - 1 / 64.0f));
    EXPECT_LT(r.reports.back(), 0.0f);

    const auto reportsBefore = r.reports.size();
    timer->SetRemainingTime(0.0f);
    EXPECT_TRUE(timer->IsRunning()) << "takes effect at the next frame";
    Step();
    EXPECT_EQ(r.completions, 1);
    EXPECT_EQ(r.reports.size(), reportsBefore);
    EXPECT_FALSE(timer->IsRunning());
}

TEST_F(ProgressTimerTest, TimerRunsOnWhenItsHolderDropsIt) {
    Recorder r;
    std::weak_ptr<ProgressTimer> weak = ProgressTimer::Start(0.25f, {}, r.Completed(), true);
    EXPECT_FALSE(weak.expired()) << "the countdown keeps it alive";
    Step(16);
    EXPECT_EQ(r.completions, 1);
    EXPECT_TRUE(weak.expired()) << "released once the countdown ended";
}

TEST_F(ProgressTimerTest, ThrowingProgressCallbackEndsTheCountdownAndIsLogged) {
    Recorder r;
    int calls = 0;
    auto timer = ProgressTimer::Start(
        1.0f, {},
        [&calls](float) {
            ++calls;
            throw std::runtime_error("progress view is gone");
        },
        r.Completed(), true);
    Step(10);
    EXPECT_EQ(calls, 1) << "the loop does not run on";
    EXPECT_EQ(r.completions, 0);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_TRUE(log.Contains("progress view is gone"));
}

TEST_F(ProgressTimerTest, ThrowingCompletionIsLoggedAfterTheTimerStopped) {
    auto timer = ProgressTimer::Start(
        0.0f, {}, [] { throw std::runtime_error("reward view is gone"); }, true);
    Step(2);
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_TRUE(log.Contains("reward view is gone"));
}

TEST_F(ProgressTimerTest, EngineShutdownMidCountdownFreesTheTimerWithoutCallbacks) {
    Recorder r;
    std::weak_ptr<ProgressTimer> weak = ProgressTimer::Start(1.0f, {}, r.Progress(), r.Completed(), true);
    Step(3);
    Shutdown();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(r.completions, 0);
    EXPECT_EQ(r.reports.size(), 3u);
}

} // namespace
