/*
 * Runs the stage's interstitial countdown frame by frame against a fake host and checks views,
 * pauses, clock and reward at each count. BuildStage wires the views, the user data and the timer,
 * then has the stage ticked every frame; the count comes back through the host, which routes it to
 * the views and stores a snapshot. Once the ad closes, the count starts again from its full
 * length. Later tests cover the choice of the start values and the town's simpler countdown, which
 * shares the static remaining time.
 */
#include "game/services/StageInterstitialAds.h"

#include "engine/ui/RectTransform.h"
#include "game/data/MasterManager.h"
#include "game/base/GameClock.h"
#include "game/save/UserData.h"
#include "game/services/InterstitialAdCountdown.h"
#include "game/services/InterstitialAdReward.h"
#include "game/services/InterstitialAdViewRouter.h"
#include "game/services/TownInterstitialAds.h"
#include "tests/game/services/AdsFixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using game::InterstitialAdTimer;
using game::StageInterstitialAds;
using game::TimerClock;

namespace {

engine::GameObject* UiObject(const std::string& name, engine::Transform* parent = nullptr) {
    return engine::GameObject::CreateWithTransform(name, parent, std::make_unique<engine::RectTransform>());
}

// The stage flow and its interface as the countdown sees them; it writes down what the
// views show at every count.
class FakeStage final : public game::IStageInterstitialHost {
public:
    struct Seen {
        int32_t count = 0;
        bool countdownShown = false;
        std::string countdownText;
        bool popupShown = false;
        std::string popupText;
        int pauses = 0;
        TimerClock clock = TimerClock::Game;
    };

    bool IsPlaying() const override { return playing; }
    // The views are updated first, so the snapshot shows them at this count and not at the one
    // before. All the pointers below must be set before the first count arrives.
    void SetInterstitialAdCountdownText(int32_t seconds) override {
        game::InterstitialAdViewRouter::ShowStageCount(seconds, countdown, popup);
        seen.push_back({seconds, countdown->IsShown(), countdownText->GetText(), popup->IsShown(),
                        popupText->GetText(), game::GameClock::PauseCount(), stage->Timer().Clock()});
    }
    void SpawnMoneyDrops(int32_t count, float valueEach) override { drops.emplace_back(count, valueEach); }

    bool playing = true;
    game::InterstitialAdCountdown* countdown = nullptr;
    engine::Text* countdownText = nullptr;
    game::InterstitialAdReward* popup = nullptr;
    engine::Text* popupText = nullptr;
    // A raw copy of the fixture's pointer. unique_ptr::reset clears itself before it deletes, and
    // the 0 sent while the stage goes away still reads the timer through this copy.
    StageInterstitialAds* stage = nullptr;
    std::vector<Seen> seen;
    std::vector<std::pair<int32_t, float>> drops;
};

class StageInterstitialAdsTest : public services_test::AdsFixture {
protected:
    // A test that turns the switch off does so before this call, because the timer's opening value
    // already includes or leaves out the 3 seconds for the popup.
    void BuildStage(float interval, float extra, int32_t reward) {
        StartAds();
        // An ad stays up for 30 frames, well inside the 60 frames the tests wait for it to close.
        Ads().SetShowFrames(30);
        auto* countdownObject = UiObject("Countdown");
        host.countdown = countdownObject->AddComponent<game::InterstitialAdCountdown>();
        host.countdownText =
            UiObject("Count", &countdownObject->GetTransform())->AddComponent<engine::Text>();
        host.countdown->SetInterstitialAdText(host.countdownText);
        auto* popupObject = UiObject("Popup");
        host.popup = popupObject->AddComponent<game::InterstitialAdReward>();
        host.popupText = UiObject("Time", &popupObject->GetTransform())->AddComponent<engine::Text>();
        host.popup->SetTimeText(host.popupText);
        userData = std::make_unique<game::UserData>();
        Step(); // the views hide themselves at their first frame
        stage = std::make_unique<StageInterstitialAds>(
            host, game::InterstitialAdTimerSettings{interval, extra, reward});
        host.stage = stage.get();
        // The callback goes through the fixture's pointer, so it may fire only while the stage
        // exists.
        host.popup->Setup(*userData, reward, [this] { stage->ForceDue(); });
        DriveEachFrame([this] {
            // The callback stays registered after a test has reset the stage; later frames must
            // then do nothing.
            if (stage) stage->Tick();
        });
    }
    // Steps until the interstitial is on screen; false when it never came.
    bool RunUntilShown(int maxFrames) {
        return App().RunUntil([this] { return Ads().IsShowing(); }, maxFrames);
    }
    static std::vector<int32_t> Counts(const std::vector<FakeStage::Seen>& seen) {
        std::vector<int32_t> counts;
        for (const auto& s : seen)
            counts.push_back(s.count);
        return counts;
    }
    // Includes the 0 at the end: a first value of 2 gives 2, 1, 0.
    static std::vector<int32_t> CountsDownFrom(int32_t first) {
        std::vector<int32_t> counts;
        for (int32_t s = first; s >= 0; --s)
            counts.push_back(s);
        return counts;
    }

    // Members are destroyed in reverse order, so the host and the user data outlive the stage,
    // which still reports to the host as it goes away.
    FakeStage host;
    std::unique_ptr<game::UserData> userData;
    std::unique_ptr<StageInterstitialAds> stage;
};

TEST_F(StageInterstitialAdsTest, WithTheSwitchOnTheCountRunsTextThenPopupThenTheAdAndPaysTheReward) {
    BuildStage(60, 30, 100);
    // 60 interval + 30 extra + 3 for the popup. The wait below allows one second more than that.
    EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), 93.0f);
    ASSERT_TRUE(RunUntilShown(FramesFor(94)));
    // Every whole second from 92 to 0 is reported exactly once; the starting 93 is not reported.
    EXPECT_EQ(Counts(host.seen), CountsDownFrom(92));
    for (const auto& s : host.seen) {
        SCOPED_TRACE(s.count);
        // The text counts the seconds to the popup, not to the ad: at count 8 it reads 5, at count
        // 4 it reads 1, and from 3 on the popup takes over with the count itself.
        const bool text = s.count >= 4 && s.count <= 8;
        const bool popup = s.count >= 1 && s.count <= 3;
        EXPECT_EQ(s.countdownShown, text);
        if (text) {
            EXPECT_EQ(s.countdownText, std::to_string(s.count - 3));
        }
        EXPECT_EQ(s.popupShown, popup);
        if (popup) {
            EXPECT_EQ(s.popupText, std::to_string(s.count));
            EXPECT_EQ(s.pauses, 1); // the popup's one pause
            // The popup pauses play while the count goes on, so the timer runs on the engine clock
            // for these three counts.
            EXPECT_EQ(s.clock, TimerClock::Engine);
        }
        // Count 0 is not covered by this check; its pause is looked at after the loop, once the ad
        // is up.
        if (s.count > 3) {
            EXPECT_EQ(s.pauses, 0);
        }
    }
    // At 0 both views are gone; the interstitial holds the one pause now.
    EXPECT_EQ(host.seen.back().count, 0);
    EXPECT_FALSE(host.seen.back().countdownShown);
    EXPECT_FALSE(host.seen.back().popupShown);
    EXPECT_EQ(game::GameClock::PauseCount(), 1);
    EXPECT_EQ(CallCount("ShowInterstitial"), 1);
    // The reward waits for the ad to close, so nothing has dropped while it is on screen.
    EXPECT_TRUE(host.drops.empty());

    ASSERT_TRUE(App().RunUntil([this] { return !Ads().IsShowing(); }, 60));
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    EXPECT_EQ(stage->Timer().Clock(), TimerClock::Game);
    // The next count starts with the full 93 seconds again; the tolerance covers the little time
    // that may have run since the ad closed.
    EXPECT_NEAR(InterstitialAdTimer::RemainingSeconds(), 93.0f, 0.05f);
    // Ten drops worth 10 each make up the reward of 100.
    EXPECT_EQ(host.drops, (std::vector<std::pair<int32_t, float>>{{10, 10.0f}}));
}

TEST_F(StageInterstitialAdsTest, WithTheSwitchOffThePlainCountdownRunsAndNoRewardIsPaid) {
    SetCountdownSwitch(false);
    BuildStage(60, 30, 100);
    // 60 + 30, without the popup's 3 seconds.
    EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), 90.0f);
    ASSERT_TRUE(RunUntilShown(FramesFor(91)));
    EXPECT_EQ(Counts(host.seen), CountsDownFrom(89));
    for (const auto& s : host.seen) {
        SCOPED_TRACE(s.count);
        // With no popup to lead into, the text covers the last 5 seconds and shows the count
        // unchanged.
        EXPECT_EQ(s.countdownShown, s.count >= 1 && s.count <= 5);
        if (s.countdownShown) {
            EXPECT_EQ(s.countdownText, std::to_string(s.count));
        }
        EXPECT_FALSE(s.popupShown);
        EXPECT_EQ(s.pauses, 0);
        EXPECT_EQ(s.clock, TimerClock::Game);
    }
    // The ad takes a pause of its own even when no popup came before it, and gives it back on
    // closing.
    EXPECT_EQ(game::GameClock::PauseCount(), 1);
    ASSERT_TRUE(App().RunUntil([this] { return !Ads().IsShowing(); }, 60));
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    EXPECT_TRUE(host.drops.empty());
}

TEST_F(StageInterstitialAdsTest, TheSkipButtonMakesTheInterstitialDueAtOnce) {
    BuildStage(60, 0, 100);
    // One second of 63 has passed, so an ad within the next 3 frames can come only from ForceDue.
    Step(FramesFor(1));
    stage->ForceDue();
    ASSERT_TRUE(RunUntilShown(3));
    EXPECT_EQ(host.seen.back().count, 0);
}

TEST_F(StageInterstitialAdsTest, AnInterstitialShownOutsidePlayingTakesNoPauseAndPaysNothing) {
    BuildStage(60, 0, 100);
    host.playing = false; // the stage's own interstitial on leaving
    ads->ShowInterstitial();
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    // Waits for the call as well as the closing: right after the request the ad may not be up yet,
    // and "not showing" alone would then be true at once.
    ASSERT_TRUE(
        App().RunUntil([this] { return CallCount("ShowInterstitial") == 1 && !Ads().IsShowing(); }, 60));
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    EXPECT_TRUE(host.drops.empty());
    // Nor does the count run while the phase is not Playing.
    const float left = InterstitialAdTimer::RemainingSeconds();
    Step(FramesFor(2));
    EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), left);
}

TEST_F(StageInterstitialAdsTest, GoingAwayTellsTheViewsZeroSoTheyHide) {
    BuildStage(4, 0, 100); // the switch adds 3: the popup shows for the last 3 seconds
    // 4 + 3 gives 7 seconds in all, so the popup comes up after about 4; the fifth second is
    // margin.
    ASSERT_TRUE(App().RunUntil([this] { return host.popup->IsShown(); }, FramesFor(5)));
    EXPECT_EQ(game::GameClock::PauseCount(), 1);
    // The stage goes away with the popup up and its pause held. The final 0 has to hide the popup
    // and also release that pause, or play would stay stopped.
    stage.reset();
    EXPECT_EQ(host.seen.back().count, 0);
    EXPECT_FALSE(host.popup->IsShown());
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
}

TEST_F(StageInterstitialAdsTest, StartValuesComeFromTheSettingRowOrTheWorldOverride) {
    auto masters = std::make_shared<game::MasterManager>();
    engine::Task<> load = masters->LoadAsync({});
    ASSERT_TRUE(App().RunUntil([&] { return load.IsCompleted(); }, 10));
    ASSERT_EQ(load.Status(), engine::TaskStatus::Succeeded);
    const auto* table = masters->InterstitialAdSetting();
    ASSERT_NE(table, nullptr);
    ASSERT_GE(table->Count(), 1);
    const auto& first = *table->GetRow(0);
    // Expected values are read from the loaded row, so the cases still hold when the master data
    // changes.
    const float firstInterval = static_cast<float>(first.IntervalTime);
    struct Case {
        const char* name;
        int32_t settingId;
        bool useOverride;
        int32_t worldOverride;
        float interval;
        int32_t reward;
    };
    // Setting ids start at 1, so id 1 is row 0. An id outside the rows gives 60 seconds and 100
    // money. An override replaces only the interval, and only when it is turned on: 0 is a real
    // override, while -1 means the world has none. With an id past the rows and an override of 45,
    // the interval is 45 and the reward stays 100. The lowest id is a case of its own because id -
    // 1 would overflow there.
    const Case cases[] = {
        {"first row", 1, false, 5, firstInterval, first.RewardMoney},
        {"override off", 1, false, 0, firstInterval, first.RewardMoney},
        {"override of 0 on", 1, true, 0, 0.0f, first.RewardMoney},
        {"no override in the world", 1, true, -1, firstInterval, first.RewardMoney},
        {"setting 0 selects no row", 0, false, -1, 60.0f, 100},
        {"setting past the rows", table->Count() + 1, true, 45, 45.0f, 100},
        {"lowest setting id", std::numeric_limits<int32_t>::min(), false, -1, 60.0f, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto settings = game::InterstitialAdTimerSettings::Resolve(*masters, c.settingId, c.useOverride,
                                                                         c.worldOverride, 7.5f);
        EXPECT_FLOAT_EQ(settings.intervalSeconds, c.interval);
        EXPECT_EQ(settings.rewardMoney, c.reward);
        // The extra seconds pass through unchanged, whichever row or override is used.
        EXPECT_FLOAT_EQ(settings.extraSeconds, 7.5f);
    }
}

TEST_F(StageInterstitialAdsTest, AnOverrideOfZeroBringsInterstitialsBackToBack) {
    BuildStage(0, 0, 100); // with the switch on, only the popup's 3 seconds remain
    ASSERT_TRUE(RunUntilShown(FramesFor(4)));
    ASSERT_TRUE(App().RunUntil([this] { return !Ads().IsShowing(); }, 60));
    // The following count is the popup's 3 seconds again, so nothing but the popup separates two
    // ads.
    EXPECT_NEAR(InterstitialAdTimer::RemainingSeconds(), 3.0f, 0.05f);
}

class TownCountdown final : public game::ITownInterstitialHost {
public:
    void SetInterstitialAdText(int32_t seconds) override { counts.push_back(seconds); }
    std::vector<int32_t> counts;
};

TEST_F(StageInterstitialAdsTest, TheTownPausesWhileTheAdIsUpButKeepsTheGameClockAndPaysNothing) {
    StartAds();
    Ads().SetShowFrames(30);
    TownCountdown countdown;
    // The host is declared before the town, so it is still there for whatever the town reports
    // while being destroyed.
    auto town = std::make_unique<game::TownInterstitialAds>(countdown, 5, 0);
    EXPECT_FLOAT_EQ(InterstitialAdTimer::RemainingSeconds(), 8.0f); // the switch adds its 3 s here too
    DriveEachFrame([&town] {
        if (town) town->Tick();
    });
    ASSERT_TRUE(RunUntilShown(FramesFor(9)));
    // The count starts from 8 seconds, so 7 is the first number reported.
    EXPECT_EQ(countdown.counts, CountsDownFrom(7));
    EXPECT_EQ(town->Timer().Clock(), TimerClock::Game);
    EXPECT_EQ(game::GameClock::PauseCount(), 1);
    ASSERT_TRUE(App().RunUntil([this] { return !Ads().IsShowing(); }, 60));
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    town.reset();
    EXPECT_EQ(countdown.counts.back(), 0);
}

} // namespace
