// The stage's interstitial ads on the shipped first stage: the countdown's views, pause and
// reward with the countdown switch on and off, the popup's skip button, and the interstitial
// shown on leaving the stage, which takes no pause, pays nothing, and leaves nothing behind
// on the ad manager when the stage goes while it is on screen.

#include "engine/platform/FakeAdsSdk.h"
#include "game/flow/ApplicationManager.h"
#include "game/base/GameConstants.h"
#include "game/save/MoneyData.h"
#include "game/services/AdManager.h"
#include "game/services/InterstitialAdCountdown.h"
#include "game/services/InterstitialAdReward.h"
#include "game/services/InterstitialAdTimer.h"
#include "game/stage/ValuableItem.h"
#include "game/ui/UIManager.h"
#include "tests/game/flow/WorldStageFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::InterstitialAdTimer;
using game::TimerClock;

class StageInterstitialTest : public flow_test::WorldStageFixture {
protected:
    // The fourth setting row: 45 s and 80 money.
    static constexpr int32_t kSettingId = 4;
    static constexpr float kInterval = 45;
    static constexpr float kReward = 80;

    void BootStill(bool countdownSwitch) {
        Server().SetLong("interstitial_ad_setting_id", kSettingId);
        Server().SetBool("interstitial_countdown_switch", countdownSwitch);
        BootToPlay();
        HoldStill();
        RemoveEnemies();
        ui = engine::Object::FindFirstObjectByType<game::UIManager>();
        ASSERT_NE(ui, nullptr);
        popup = ui->GetFields().interstitialAdReward;
        countdown = engine::Object::FindFirstObjectByType<game::InterstitialAdCountdown>(true);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(countdown, nullptr);
        ads = game::ApplicationManager::AdManager();
        ASSERT_NE(ads, nullptr);
    }
    struct Seen {
        int32_t count = 0;
        bool countdownShown = false;
        bool popupShown = false;
        int pauses = 0;
        TimerClock clock = TimerClock::Game;
    };
    // What the screen shows at each new whole-second count, until the interstitial is on.
    std::vector<Seen> RunCountdown() {
        std::vector<Seen> seen;
        const InterstitialAdTimer& timer = *manager->GetInterstitialTimer();
        int32_t last = timer.LastWholeSeconds();
        for (int i = 0; i < FramesFor(kInterval + 5) && !Ads().IsShowing(); ++i) {
            Step();
            if (timer.LastWholeSeconds() == last) continue;
            last = timer.LastWholeSeconds();
            seen.push_back(
                {last, countdown->IsShown(), popup->IsShown(), game::GameClock::PauseCount(), timer.Clock()});
        }
        return seen;
    }
    int ShowCalls() const { return static_cast<int>(Ads().Calls().Of("ShowInterstitial").size()); }
    float Money() const { return data->MoneyData().Money()->Value(); }
    engine::Button* NextStageButton() const {
        for (engine::Button* b : ui->GetGameObject().GetComponentsInChildren<engine::Button>(true))
            if (b->GetGameObject().Name() == "NextStageButton") return b;
        return nullptr;
    }
    // Clears the stage, declines the result panel's ad offers and goes on through its views as
    // they come, then taps its way on.
    void LeaveTheClearedStage() {
        manager->OnCleanSweepButton(-1, -1);
        engine::Button* next = NextStageButton();
        ASSERT_NE(next, nullptr);
        for (int frame = 0; frame < 3000 && !next->GetGameObject().ActiveInHierarchy(); frame += 30) {
            Step(30);
            for (engine::Button* b : ui->GetGameObject().GetComponentsInChildren<engine::Button>())
                if (b->IsInteractable() && (b->GetGameObject().Name() == "NoThanksButton" ||
                                            b->GetGameObject().Name() == "ContinueButton")) {
                    Tap(*b);
                    break;
                }
        }
        ASSERT_TRUE(next->GetGameObject().ActiveInHierarchy());
        Step(30);
        Tap(*next);
    }

    game::UIManager* ui = nullptr;
    game::InterstitialAdReward* popup = nullptr;
    game::InterstitialAdCountdown* countdown = nullptr;
    game::AdManager* ads = nullptr;
};

class StageCountdownTest : public StageInterstitialTest, public testing::WithParamInterface<bool> {};

// With the switch on the text counts the 5 s before the popup's 3, and the popup holds play
// paused on the engine clock until the ad, which pays 10 drops of a tenth of the reward; with
// it off the text counts the last 5 s, nothing pauses before the ad and nothing is paid.
TEST_P(StageCountdownTest, TheCountRunsItsViewsThenTheAdWhichPausesAndWithTheSwitchPays) {
    const bool on = GetParam();
    BootStill(on);
    const float money = Money();
    const std::vector<Seen> seen = RunCountdown();
    ASSERT_FALSE(seen.empty());
    ASSERT_TRUE(Ads().IsShowing()) << "the interstitial came";
    EXPECT_GE(seen.front().count, static_cast<int32_t>(kInterval) - 2);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const Seen& s = seen[i];
        SCOPED_TRACE(s.count);
        EXPECT_EQ(s.count, seen.front().count - static_cast<int32_t>(i)) << "one count a second";
        const bool text = on ? s.count >= 4 && s.count <= 8 : s.count >= 1 && s.count <= 5;
        const bool shown = on && s.count >= 1 && s.count <= 3;
        EXPECT_EQ(s.countdownShown, text);
        EXPECT_EQ(s.popupShown, shown);
        EXPECT_EQ(s.clock, on && s.count <= 3 ? TimerClock::Engine : TimerClock::Game);
        if (s.count > 0) {
            EXPECT_EQ(s.pauses, shown ? 1 : 0);
        }
    }
    EXPECT_EQ(seen.back().count, 0);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(game::GameClock::PauseCount(), 1) << "the ad's pause";
    EXPECT_EQ(ShowCalls(), 1);

    ASSERT_GT(StepUntil([] { return !Ads().IsShowing(); }, 600), 0);
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    EXPECT_EQ(manager->GetInterstitialTimer()->Clock(), TimerClock::Game);
    EXPECT_NEAR(InterstitialAdTimer::RemainingSeconds(), kInterval + (on ? 3.0f : 0.0f), 0.1f);
    ASSERT_GT(StepUntil([this] { return manager->GetValuableItemTracker()->Count() == 0; }, 600), 0);
    Step(30);
    EXPECT_FLOAT_EQ(Money() - money, on ? kReward : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(CountdownSwitch, StageCountdownTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "On" : "Off"; });

TEST_F(StageInterstitialTest, ThePopupsSkipButtonShowsTheInterstitialAtOnce) {
    BootStill(true);
    ASSERT_GT(StepUntil([this] { return popup->IsShown(); }, FramesFor(kInterval + 5)), 0);
    EXPECT_EQ(ShowCalls(), 0);
    engine::Button* skip = popup->GetGameObject().GetComponentInChildren<engine::Button>();
    ASSERT_NE(skip, nullptr);
    Tap(*skip);
    ASSERT_GT(StepUntil([] { return Ads().IsShowing(); }, 3), 0);
    EXPECT_EQ(ShowCalls(), 1);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(StageInterstitialTest, TheInterstitialOnLeavingTakesNoPausePaysNothingAndTheNextStageFollowsIt) {
    BootStill(true);
    Ads().SetShowFrames(60);
    LeaveTheClearedStage();
    ASSERT_GT(StepUntil([] { return Ads().IsShowing(); },
                        FramesFor(game::GameManager::kLeaveInterstitialWaitSeconds)),
              0);
    EXPECT_EQ(ShowCalls(), 1);
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    const float money = Money();
    ASSERT_GT(StepUntil([] { return !Ads().IsShowing(); }, 120), 0);
    EXPECT_FLOAT_EQ(Money(), money);
    // Then the next stage's world scene.
    ASSERT_GT(StepUntil([this] {
                  auto* next = engine::Object::FindFirstObjectByType<game::WorldSceneController>();
                  return next != nullptr && next != controller && next->Manager() != nullptr &&
                         next->Manager()->IsStartupComplete();
              }),
              0);
}

// A scene load while the leaving interstitial is on screen ends the game manager; the ad's close
// then calls nothing of it (the sanitizer build sees any write into the freed manager).
TEST_F(StageInterstitialTest, TheStageGoingWhileItsLeavingInterstitialShowsLeavesNoHandlerBehind) {
    BootStill(true);
    Ads().SetShowFrames(600);
    const int hidden = ads->OnInterstitialHiddenAction.Count();
    const int failed = ads->OnInterstitialFailedToDisplayAction.Count();
    LeaveTheClearedStage();
    ASSERT_GT(StepUntil([] { return Ads().IsShowing(); },
                        FramesFor(game::GameManager::kLeaveInterstitialWaitSeconds)),
              0);
    const engine::Ref<game::GameManager> stage = manager;
    game::ApplicationManager::instance()->LoadScene(game::GameConstants::GetSceneName(game::PlayMode::STown));
    ASSERT_GT(StepUntil([&stage] { return stage.Get() == nullptr; }, 300), 0);
    ASSERT_TRUE(Ads().IsShowing());
    // The stage's countdown and its leaving wait both went with it.
    EXPECT_LT(ads->OnInterstitialHiddenAction.Count(), hidden);
    EXPECT_LT(ads->OnInterstitialFailedToDisplayAction.Count(), failed);
    ASSERT_GT(StepUntil([] { return !Ads().IsShowing(); }, 900), 0);
    Step(10);
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
}

} // namespace
