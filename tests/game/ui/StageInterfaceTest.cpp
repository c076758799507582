// The stage interface as the world scene builds it and the manager wires it: the power-up
// panel's fades and buttons, the boost and clean-sweep offers with their ads, the treasure-box
// popup, the phases and the interstitial countdown; the game clock's pause count is checked to
// come back where it started after each scenario.

#include "game/ui/StageInterface.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/MasterManager.h"
#include "game/base/GameClock.h"
#include "game/player/Talent.h"
#include "game/save/BoostData.h"
#include "game/save/BoostEvent.h"
#include "game/save/FloorCleanProgress.h"
#include "game/save/MoneyData.h"
#include "game/save/RewardAdState.h"
#include "game/save/StageEnums.h"
#include "game/save/StageProgressData.h"
#include "game/services/AdServices.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/InterstitialAdReward.h"
#include "game/services/RemoteValueSource.h"
#include "game/stage/TreasureBoxReward.h"
#include "game/stage/TreasureBoxRewardView.h"
#include "game/ui/BoostDialog.h"
#include "game/ui/CleanSweepDialogView.h"
#include "game/ui/PanelMain.h"
#include "game/ui/PanelPowerup.h"
#include "game/ui/PanelResult.h"
#include "game/ui/PowerupButton.h"
#include "game/ui/ScreenFollowers.h"
#include "game/ui/StageHudViews.h"
#include "game/ui/UIManager.h"
#include "tests/game/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::GameClock;
using game::RewardedAdPlacement;
using game::TalentKind;

// Remote values by key; every other key answers its default.
class Remote final : public game::IRemoteValueSource {
public:
    // The transparent comparator lets the getters look up a string_view directly, without building
    // a std::string for each query.
    std::map<std::string, int64_t, std::less<>> longs;
    std::map<std::string, bool, std::less<>> bools;
    // Covers both maps, so a key counts as present whichever type it was stored under. A getter of
    // the other type still answers nullopt for it.
    bool HasKey(std::string_view key) const override { return longs.contains(key) || bools.contains(key); }
    std::optional<bool> GetBool(std::string_view key) const override {
        auto it = bools.find(key);
        return it == bools.end() ? std::nullopt : std::optional<bool>(it->second);
    }
    std::optional<int64_t> GetLong(std::string_view key) const override {
        auto it = longs.find(key);
        return it == longs.end() ? std::nullopt : std::optional<int64_t>(it->second);
    }
    std::optional<std::string> GetString(std::string_view) const override { return std::nullopt; }
    bool IsReady() const override { return true; }
    bool IsValid() const override { return true; }
    int32_t GetErrorCode() const override { return 0; }
    std::optional<std::string> GetErrorMessage() const override { return std::nullopt; }
};

// Each scenario calls Build, then drives the interface through the manager, the buttons or events
// raised on the user data, and reads the result from the manager's fields. Remote values and table
// rows are put in place before Build.
class StageInterfaceTest : public ui_test::UiFixture {
protected:
    // This body runs before the members are destroyed, so the global services let go of the raw
    // pointer to remote while it is still alive. Movie capture is global too and is switched off
    // here even when a test stops early on a failed assertion.
    ~StageInterfaceTest() override {
        game::AppServices::SetRemoteConfig(nullptr);
        game::AdServices::SetMovieCapturing(false);
        if (userData) userData->Dispose();
    }

    // A user data with the player's talents, the interface built and set up for world 1
    // stage 1, and the stage in play.
    void Build(int32_t townVisits = -1) {
        game::UserDataNeighbours neighbours;
        // The default of -1 leaves MakeTownData unset, so the user data is made without a town
        // factory. Zero or more installs a FakeTown with that many visits.
        if (townVisits >= 0)
            neighbours.MakeTownData = [townVisits] {
                return std::make_unique<ui_test::FakeTown>(townVisits);
            };
        neighbours.MakeTalent = [](TalentKind kind) -> std::unique_ptr<game::ITalent> {
            return game::MakeTalent(kind);
        };
        userData = std::make_unique<game::UserData>(neighbours);
        userData->Load();
        // World and stage are set before Setup, so the manager finds them in place when it is
        // wired.
        userData->StageProgressData().SetWorldAndStage(1, 1);
        manager = game::BuildStageInterface();
        Step();
        game::WorldMasterRow row;
        // The task is held in a local and checked after one more step; a set-up that failed or was
        // still waiting would stop Build here.
        engine::Task<> setup = manager->Setup(userData.get(), row, {});
        Step();
        ASSERT_EQ(setup.Status(), engine::TaskStatus::Succeeded);
        // The phase changes only after the set-up has succeeded, so the manager is already wired
        // when play starts.
        userData->StageProgressData().SetPhase(game::GamePhase::Playing);
        // Taken last, so it includes any pause that was already held. Tests that want to catch a
        // pause taken during the build compare with a fixed number instead.
        pausesAtStart = GameClock::PauseCount();
    }
    // Installs the given values as the global remote config. The values are copied into a shared
    // source, so changing the caller's Remote afterwards has no effect; call this again to switch
    // values.
    void UseRemote(const Remote& values) {
        remote = std::make_unique<game::GameRemoteConfig>();
        engine::Task<> init = remote->InitializeAsync({}, std::make_shared<Remote>(values));
        // Initialisation is asynchronous, so the app is run until the task completes, with a limit
        // of 10. The config is published to AppServices only after that.
        ASSERT_TRUE(App().RunUntil([&] { return init.IsCompleted(); }, 10));
        game::AppServices::SetRemoteConfig(remote.get());
    }
    // Replaces the world table with a single row for world 1, stage 1, so a lookup of any other
    // stage finds nothing. The text goes into the JSON unescaped and must hold no quotes or
    // backslashes.
    void SetWorldReward(const char* text) {
        std::string json = R"({"Rows":[{"ID":1,"WorldId":1,"StageNo":1,"CleanSweepRewardMoney":")";
        json += text;
        json += R"("}]})";
        // The fixture's tables are its own: rows replaced for this test.
        const_cast<game::WorldMaster*>(masters->World())->ImportJson(json);
    }
    // Returns the fields by value, but the pointers in them lead to the live objects, so state
    // read through them is current at each call.
    game::UIManager::Fields F() const { return manager->GetFields(); }
    // Paths start below the manager's own transform. A missing path fails the test with the path
    // in the message and returns null instead of stopping, so the caller has to expect null.
    engine::GameObject* Find(const char* path) {
        engine::Transform* t = ui_test::FindPath(manager->GetTransform(), path);
        EXPECT_NE(t, nullptr) << path;
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    engine::Button* ButtonAt(const char* path) {
        engine::GameObject* o = Find(path);
        return o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
    }
    // A missing object gives an empty string on top of the failure recorded by Find; the object at
    // the path must carry a Text.
    std::string TextAt(const char* path) {
        engine::GameObject* o = Find(path);
        return o != nullptr ? o->GetComponent<engine::Text>()->GetText() : std::string();
    }
    // The stage-clear button, shown once the floor is clean enough.
    void TapStageClear() {
        // One out of one is a completely clean floor, so the button shows whatever share the
        // threshold asks for. No step is needed before it can be pressed.
        userData->FloorCleanProgress().Setup(1, 1);
        engine::Button* button = ButtonAt("SafeArea/PanelMain/DirtGauge/Gauge/StageClearButton");
        ASSERT_TRUE(button->GetGameObject().ActiveSelf());
        button->Press();
    }
    // Plays the part of an ad that has been watched to the end. The kind must be set first: the
    // event itself takes no argument, so the stored kind is what tells the listeners which
    // placement was paid.
    void PayAd(RewardedAdPlacement placement) {
        userData->RewardAdState().SetKind(placement);
        userData->RewardAdState().RaiseRewardReceived();
    }
    int NotReadyCount() { return static_cast<int>(notReady); }
    // Needs Build first, because the listener is owned by the manager. Call it once per test: a
    // second call would add a second listener and count each notice twice.
    void WatchNotReady() {
        userData->RewardAdState().AdNotReady.Add(*manager, [this] { ++notReady; });
    }

    // Owned here, while the manager receives a raw pointer in Setup, so it has to stay alive as
    // long as the interface is in use.
    std::unique_ptr<game::UserData> userData;
    // AppServices holds a raw pointer to this config, which the destructor clears first.
    std::unique_ptr<game::GameRemoteConfig> remote;
    game::UIManager* manager = nullptr;
    // The pause count right after Build. Scenarios expect this value plus the pauses they hold,
    // and exactly this value once everything is closed.
    int pausesAtStart = 0;
    int notReady = 0;
};

TEST_F(StageInterfaceTest, TheFirstFrameHidesTheBoostDialogAndEveryPopupStartsHiddenWithoutAPause) {
    Build();
    EXPECT_FALSE(F().boostDialog->GetGameObject().ActiveSelf());
    EXPECT_FALSE(F().cleanSweepDialogView->GetGameObject().ActiveSelf());
    EXPECT_FALSE(F().treasureBoxRewardView->GetGameObject().ActiveSelf());
    EXPECT_FALSE(F().powerUpPanel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(F().interstitialAdReward->GetGameObject().ActiveSelf());
    EXPECT_TRUE(F().mainPanel->GetGameObject().ActiveSelf());
    // Compared with 0 and not with pausesAtStart, which is read after the build and would hide a
    // pause taken during it.
    EXPECT_EQ(GameClock::PauseCount(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

// The boost dialog hides itself at its first frame; a pause held by someone else (here from
// before the interface was built) stays held.
TEST_F(StageInterfaceTest, TheBoostDialogsFirstFrameGivesBackNoPauseItDidNotTake) {
    // Taken before the build, so it is already held when the dialog hides itself for the first
    // time.
    GameClock::SetPause(true);
    Build();
    EXPECT_FALSE(F().boostDialog->GetGameObject().ActiveSelf());
    // Two more frames, so that a pause given back late would show as well.
    Step(2);
    EXPECT_EQ(GameClock::PauseCount(), 1);
    // The count is global, so the test returns its own pause; otherwise it would carry over into
    // the next test.
    GameClock::SetPause(false);
}

// While the treasure-box popup holds its pause, the two offers give back only what they took:
// nothing for a payment that finds them hidden, both pauses of a boost offer opened twice (two
// items caught in one step).
TEST_F(StageInterfaceTest, TheOffersGiveBackOnlyThePausesTheyTook) {
    Build();
    game::TreasureBoxReward reward;
    reward.BoxKind = game::TreasureBoxKind::Gold;
    reward.Money = {10, 5};
    manager->OpenTreasureBoxReward(reward);
    // The treasure box holds one pause from here to the end of the loop. Any offer that gives back
    // too much would take this one away.
    ASSERT_EQ(GameClock::PauseCount(), pausesAtStart + 1);
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // The cases share one interface and run in order, so each must leave the count as it found it
    // for the next to start right.
    const Case cases[] = {
        {"a boost payment with the offer hidden", [this] { PayAd(RewardedAdPlacement::Boost); }},
        {"a clean-sweep payment with the offer hidden", [this] { PayAd(RewardedAdPlacement::CleanSweep); }},
        {"the boost offer opened twice and closed",
         [this] {
             manager->OpenBoostDialog(1, 10, 100, 150);
             manager->OpenBoostDialog(1, 10, 100, 150);
             // With the box's pause and two openings the count stands at 3 above the start. This
             // single press has to return two of them, leaving 1.
             ButtonAt("SafeArea/BoostDialog/Panel/CloseButton")->Press();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_FALSE(F().boostDialog->GetGameObject().ActiveSelf());
        EXPECT_FALSE(F().cleanSweepDialogView->GetGameObject().ActiveSelf());
        EXPECT_EQ(GameClock::PauseCount(), pausesAtStart + 1) << "the treasure box's";
    }
    // The box still has its own pause to return, which shows that none of the cases used it up.
    ButtonAt("SafeArea/TreasureBoxRewardView/Panel/NoThanksButton")->Press();
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
}

TEST_F(StageInterfaceTest, ThePanelHoldsTheThreeTalentsThatPayAdLevelUps) {
    Build();
    std::vector<TalentKind> kinds;
    for (const auto& b : F().powerUpPanel->Buttons())
        kinds.push_back(b.Get()->targetTalent());
    // The order matters as well as the set: other tests take index 0 as body size, 1 as walk speed
    // and 2 as buddy. Clean capacity has no button here.
    EXPECT_EQ(kinds,
              (std::vector<TalentKind>{TalentKind::BodySize, TalentKind::WalkSpeed, TalentKind::Buddy}));
}

TEST_F(StageInterfaceTest, EnteringAPowerUpAreaFadesThePanelInEvenWhilePlayIsPaused) {
    Build();
    game::PanelPowerup& panel = *F().powerUpPanel;
    auto* group = panel.GetGameObject().GetComponent<engine::CanvasGroup>();
    // The pause is held through the whole fade, so the fade has to advance on time that the game
    // clock does not stop.
    GameClock::SetPause(true);
    manager->OnEnterPowerupArea();
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    // Opening sets the alpha to 0.01 at once, before any frame has run, and taps stay off until
    // the fade ends.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.01f);
    EXPECT_FALSE(group->Interactable());
    // Nine steps land near the middle of the fade. The bounds are wide so that the test does not
    // depend on the exact curve or frame length.
    Step(9);
    EXPECT_GT(group->Alpha(), 0.3f);
    EXPECT_LT(group->Alpha(), 0.7f);
    EXPECT_FALSE(group->Interactable());
    // A second open neither restarts the fade nor changes the alpha.
    const float halfway = group->Alpha();
    manager->OnEnterPowerupArea();
    EXPECT_FLOAT_EQ(group->Alpha(), halfway);
    // 9 + 11 = 20 steps since the first opening, enough to finish. Had the second opening
    // restarted the fade, only 11 would count, and nine were just seen to leave the alpha below
    // 0.7.
    Step(11);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable());
    GameClock::SetPause(false);
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
}

TEST_F(StageInterfaceTest, ClosingAndOpeningOvertakeEachOthersFades) {
    Build();
    game::PanelPowerup& panel = *F().powerUpPanel;
    auto* group = panel.GetGameObject().GetComponent<engine::CanvasGroup>();
    panel.Open();
    Step(9);
    // Close halfway through the fade-in: no taps at once, then down from full opacity.
    panel.Close(false);
    EXPECT_FALSE(group->Interactable());
    Step();
    // One step after closing the alpha is above 0.9 although the fade-in was only about half done,
    // so the fade-out starts from 1 and not from the value it interrupted.
    EXPECT_GT(group->Alpha(), 0.9f);
    // 1 + 9 = 10 steps into the fade-out, so the panel is still active when it is opened again.
    Step(9);
    // Open halfway through the fade-out: up from 0.01, active all the way.
    panel.Open();
    EXPECT_FLOAT_EQ(group->Alpha(), 0.01f);
    // Long enough for the overtaken fade-out to have ended too. If it were still running it would
    // switch the panel off, and the next check would fail.
    Step(20);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable());
    // The close button fades it out and leaves it inactive.
    ButtonAt("SafeArea/PanelPowerup/Board/CloseButton")->Press();
    Step(20);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // Immediate: at once, no fade.
    panel.Open();
    Step(20);
    panel.Close(true);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // An immediate close must leave nothing running, so a full fade's worth of frames passes
    // before the state is checked again.
    Step(20);
    EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
}

TEST_F(StageInterfaceTest, TheButtonPaysWithMoneyWhenTheRoundedUpBalanceCoversTheCost) {
    Build();
    game::PowerupButton& size = *F().powerUpPanel->Buttons()[0].Get();
    ASSERT_EQ(size.targetTalent(), TalentKind::BodySize);
    EXPECT_EQ(size.CostText()->GetText(), "100");
    EXPECT_EQ(size.LvText()->GetText(), "Lv.1");
    EXPECT_EQ(size.ParameterText()->GetText(), "100% > 110%");
    // The colour is sampled with plenty of money, because a balance below the cost turns the text
    // red and would spoil the comparison below.
    userData->MoneyData().SetAmount(5000);
    const engine::Color normal = size.CostText()->GetColor();
    EXPECT_NE(normal, engine::Color(1, 0, 0, 1));
    struct Case {
        float money;
        bool byMoney;
    };
    // The cost is 100. A balance of 99.2 rounds up to 100 and pays, while 99.0 stays 99 and does
    // not. The 5000 comes after 0 so that the way back from red to the normal colour is covered
    // too.
    for (const Case c :
         {Case{99.2f, true}, Case{100, true}, Case{99.0f, false}, Case{0, false}, Case{5000, true}}) {
        SCOPED_TRACE(c.money);
        // No step follows, so the button has to refresh itself when the money changes and not on
        // the next frame.
        userData->MoneyData().SetAmount(c.money);
        EXPECT_EQ(size.IsUpdateByMoney(), c.byMoney);
        // The ad image and the level-up root are opposites: exactly one of them shows, depending
        // on how the next level would be paid.
        EXPECT_EQ(size.RewardImage()->GetGameObject().ActiveSelf(), !c.byMoney);
        EXPECT_EQ(size.LevelupRoot()->ActiveSelf(), c.byMoney);
        EXPECT_EQ(size.CostText()->GetColor(), c.byMoney ? normal : engine::Color(1, 0, 0, 1));
    }
}

TEST_F(StageInterfaceTest, ALevelUpByMoneyIsRaisedAndOneByAdIsRequested) {
    Build();
    WatchNotReady();
    std::vector<std::pair<TalentKind, bool>> levelups;
    manager->OnLevelupEvent.Add(*manager, [&](TalentKind k, bool m) { levelups.emplace_back(k, m); });
    manager->OnEnterPowerupArea();
    // Waits for the fade-in to finish, since the panel takes no taps before that.
    Step(20);
    game::PowerupButton& speed = *F().powerUpPanel->Buttons()[1].Get();
    userData->MoneyData().SetAmount(100000);
    speed.LevelupButton()->Press();
    userData->MoneyData().SetAmount(0);
    speed.LevelupButton()->Press();
    // A single entry: the press with no money asks for an ad and must not raise the event before
    // that ad has been paid.
    EXPECT_EQ(levelups, (std::vector<std::pair<TalentKind, bool>>{{TalentKind::WalkSpeed, true}}));
    // No ad is ready in a test: the request shows the notice.
    EXPECT_EQ(NotReadyCount(), 1);
    EXPECT_TRUE(F().rewardNotReadyView->GetGameObject().ActiveSelf());
    manager->OnExitPowerupArea();
    Step(20);
    EXPECT_FALSE(F().powerUpPanel->GetGameObject().ActiveSelf());
}

TEST_F(StageInterfaceTest, AtTheTopLevelTheCostGivesWayAndTheButtonTakesNoTaps) {
    Build();
    game::PowerupButton& buddy = *F().powerUpPanel->Buttons()[2].Get();
    // The test works on the concrete Talent, and the next line makes sure the cast succeeded
    // before the pointer is used.
    auto* talent = dynamic_cast<game::Talent*>(userData->BuddyTalent());
    ASSERT_NE(talent, nullptr);
    // Whole buddies, fractions dropped, no unit.
    EXPECT_EQ(buddy.ParameterText()->GetText(),
              std::to_string(static_cast<int>(talent->GetBaseRate())) + " > " +
                  std::to_string(static_cast<int>(talent->GetNextLevelRate())));
    // An empty balance turns the cost red before the top level is reached. The level change then
    // replaces the text but not the colour, which is why red is expected below.
    userData->MoneyData().SetAmount(0);
    talent->SetLevel(talent->GetMaxLevel());
    EXPECT_EQ(buddy.CostText()->GetText(), "MAX");
    EXPECT_EQ(buddy.CostText()->GetColor(), engine::Color(1, 0, 0, 1)); // left as it was
    EXPECT_FALSE(buddy.LevelupButton()->Interactable());
    // With a balance of 0 this image would normally show. At the top level neither payment is
    // offered, so both this and paying by money are off.
    EXPECT_FALSE(buddy.RewardImage()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(buddy.IsUpdateByMoney());
}

TEST_F(StageInterfaceTest, TheBuildingMoneyLineCountsThePaidCostsOfTheTownTalents) {
    Build();
    auto* size = dynamic_cast<game::Talent*>(userData->BodySizeTalent());
    auto* capacity = dynamic_cast<game::Talent*>(userData->CleanCapacityTalent());
    const engine::Text* line =
        Find("SafeArea/PanelPowerup/Board/BuildingMoney/Text")->GetComponent<engine::Text>();
    EXPECT_EQ(game::PanelPowerup::DoubledUpgradeBuildingMoney(*userData), 0);
    size->SetLevel(4); // 100 + 120 + 150 paid: 3 hundreds, doubled
    // Reaching level 4 takes three payments: 100 + 120 + 150 = 370, which holds 3 whole hundreds,
    // doubled to 6. Doubling first would give 740 and therefore 7.
    EXPECT_EQ(game::PanelPowerup::DoubledUpgradeBuildingMoney(*userData), 6);
    // Looks for the digit only, so the wording of the line can change. It also shows that the
    // label follows the level without a step.
    EXPECT_NE(line->GetText().find('6'), std::string::npos) << line->GetText();
    // Clean capacity has paid levels by now too, yet the total must stay at 6.
    capacity->SetLevel(5); // does not count
    EXPECT_EQ(game::PanelPowerup::DoubledUpgradeBuildingMoney(*userData), 6);
}

TEST_F(StageInterfaceTest, TheCleanSweepOfferShowsTheWorldRowAndTheAdPaysItBeforeTheDialogHides) {
    SetWorldReward("15,30");
    Build();
    game::CleanSweepDialogView& dialog = *F().cleanSweepDialogView;
    std::vector<std::string> order;
    // Each entry records the amounts together with whether the dialog was still active when the
    // event came, so one string proves both the payment and its order.
    manager->OnClickedCleanSweepButtonEvent.Add(*manager, [&](int32_t unit, int32_t count) {
        order.push_back(std::to_string(unit) + "x" + std::to_string(count) +
                        (dialog.GetGameObject().ActiveSelf() ? " open" : " hidden"));
    });
    TapStageClear();
    EXPECT_TRUE(dialog.GetGameObject().ActiveSelf());
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart + 1);
    // The row's "15,30" means 30 units of 15, and 15 x 30 = 450 is the sum on the ad line.
    EXPECT_NE(TextAt("SafeArea/CleanSweepDialog/Panel/AdMoney/Text").find("450"), std::string::npos);
    EXPECT_TRUE(dialog.Settings().CleanEnough);
    // The ad button requests the ad; none is ready, so the dialog stays.
    WatchNotReady();
    ButtonAt("SafeArea/CleanSweepDialog/Panel/AdButton")->Press();
    EXPECT_EQ(NotReadyCount(), 1);
    EXPECT_TRUE(dialog.GetGameObject().ActiveSelf());
    // The listeners run inside this call, so the event, the hiding of the dialog and the return of
    // the pause can be checked without a step.
    PayAd(RewardedAdPlacement::CleanSweep);
    EXPECT_EQ(order, std::vector<std::string>{"15x30 open"});
    EXPECT_FALSE(dialog.GetGameObject().ActiveSelf());
    // Once the sweep is paid for, the stage-clear button goes away, so the offer cannot be opened
    // from it again.
    EXPECT_FALSE(F().mainPanel->DirtyView()->IsStageClearButtonShown());
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
}

TEST_F(StageInterfaceTest, WithTheOfferSwitchedOffTheTapRaisesZerosAtOnce) {
    Remote values;
    values.longs["clean_sweep_setting_id"] = 3; // the row without the dialog
    UseRemote(values);
    Build();
    std::vector<std::pair<int32_t, int32_t>> raised;
    manager->OnClickedCleanSweepButtonEvent.Add(*manager,
                                                [&](int32_t u, int32_t c) { raised.emplace_back(u, c); });
    TapStageClear();
    // The event comes within the tap itself. Zero by zero stands for a sweep without ad money, and
    // no pause is taken because no dialog opened.
    EXPECT_EQ(raised, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
    EXPECT_FALSE(F().cleanSweepDialogView->GetGameObject().ActiveSelf());
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
}

TEST_F(StageInterfaceTest, ASettingThatSelectsNoRowOffersTheDialogWithCleanEnoughOn) {
    const int32_t count = masters->CleanSweepSetting()->Count();
    // Settings count from 1, so these are the values just outside both ends of the table, plus a
    // negative one.
    for (int64_t setting : {int64_t{0}, int64_t{-1}, int64_t{count + 1}}) {
        SCOPED_TRACE(setting);
        Remote values;
        values.longs["clean_sweep_setting_id"] = setting;
        UseRemote(values);
        // The offer is read by a static call from the current remote config and master tables, so
        // no interface has to be built.
        const game::UIManager::CleanSweepOffer offer = game::UIManager::ReadCleanSweepOffer(1, 1);
        EXPECT_TRUE(offer.dialogEnabled);
        EXPECT_TRUE(offer.cleanEnough);
    }
    Remote second;
    second.longs["clean_sweep_setting_id"] = 2;
    UseRemote(second);
    // Row 2 has the flag off, which shows that the true values above come from the fallback and
    // not from a constant.
    EXPECT_FALSE(game::UIManager::ReadCleanSweepOffer(1, 1).cleanEnough);
}

TEST_F(StageInterfaceTest, TheOfferFallsBackToTenTimesTwentyAndABrokenTextOpensNothing) {
    struct Case {
        const char* text;
        int32_t world, stage;
        int32_t unit, count;
    };
    // The fallback replaces the pair as a whole: "15" gives 10 x 20 and not 15 x 20. Stage 9 has
    // no row, so its text is not used at all. Of three numbers the first two count, giving 7 x 8.
    for (const Case c : {Case{"15,30", 1, 1, 15, 30}, Case{"15", 1, 1, 10, 20}, Case{"15,30", 1, 9, 10, 20},
                         Case{"", 1, 1, 10, 20}, Case{"7,8,9", 1, 1, 7, 8}}) {
        SCOPED_TRACE(c.text);
        SetWorldReward(c.text);
        const game::UIManager::CleanSweepOffer offer = game::UIManager::ReadCleanSweepOffer(c.world, c.stage);
        EXPECT_EQ(offer.moneyUnit, c.unit);
        EXPECT_EQ(offer.moneyCount, c.count);
    }
    // Two parts are present, so the fallback does not apply, but the first is not a number and
    // cannot be read.
    SetWorldReward("ten,20");
    Build();
    // Errors and exceptions are added together because either way of reporting is accepted. The
    // sum is taken just before the tap, so messages from the build do not count.
    const int errors = log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception);
    TapStageClear();
    EXPECT_FALSE(F().cleanSweepDialogView->GetGameObject().ActiveSelf());
    EXPECT_GT(log.Count(engine::LogType::Error) + log.Count(engine::LogType::Exception), errors);
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
}

TEST_F(StageInterfaceTest, ClosingTheCleanSweepOfferHidesItAndGivesThePauseBack) {
    Build();
    TapStageClear();
    ButtonAt("SafeArea/CleanSweepDialog/Panel/CloseButton")->Press();
    EXPECT_FALSE(F().cleanSweepDialogView->GetGameObject().ActiveSelf());
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
    // 70000 x 70000 is 4,900,000,000, beyond the int32 range, so the amount stops at the largest
    // int32 and does not wrap round.
    EXPECT_EQ(game::CleanSweepDialogView::AdMoney({70000, 70000, true}), 2147483647);
}

TEST_F(StageInterfaceTest, TheFirstBoostIsFreeWhenAllowedAndGetHidesBeforeTheSuccess) {
    Remote values;
    values.bools["boost_without_ad"] = true;
    UseRemote(values);
    Build();
    game::BoostDialog& dialog = *F().boostDialog;
    std::vector<std::string> order;
    manager->OnBoostDialogSuccessEvent.Add(*manager, [&] {
        order.push_back(dialog.GetGameObject().ActiveSelf() ? "success open" : "success hidden");
    });
    // A first argument of 0 marks the first boost, which the remote flag makes free. The 12.9
    // seconds are cut, not rounded, so the label says 12.
    manager->OpenBoostDialog(0, 12.9f, 100, 150);
    EXPECT_TRUE(dialog.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Find("SafeArea/BoostDialog/Panel/GetButton")->ActiveSelf());
    EXPECT_FALSE(Find("SafeArea/BoostDialog/Panel/AdGetButton")->ActiveSelf());
    EXPECT_EQ(TextAt("SafeArea/BoostDialog/Panel/Time/Text"), "for 12 seconds");
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart + 1);
    ButtonAt("SafeArea/BoostDialog/Panel/GetButton")->Press();
    // The free path hides the dialog before raising the success. The ad path does it the other way
    // round: there the success comes while the dialog is still open.
    EXPECT_EQ(order, std::vector<std::string>{"success hidden"});
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
    // From the second boost on, only the ad button shows.
    manager->OpenBoostDialog(1, 10, 100, 150);
    EXPECT_FALSE(Find("SafeArea/BoostDialog/Panel/GetButton")->ActiveSelf());
    EXPECT_TRUE(Find("SafeArea/BoostDialog/Panel/AdGetButton")->ActiveSelf());
    // Hiding the dialog directly returns its pause as well, so the pause does not depend on which
    // button closed it.
    dialog.Hide();
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
}

TEST_F(StageInterfaceTest, TheBoostAdKeepsTheDialogOpenUntilItPaysAndCloseCancelsTheBoost) {
    Build();
    game::BoostDialog& dialog = *F().boostDialog;
    WatchNotReady();
    std::vector<std::string> order;
    manager->OnBoostDialogSuccessEvent.Add(*manager, [&] {
        order.push_back(dialog.GetGameObject().ActiveSelf() ? "success open" : "success hidden");
    });
    std::vector<game::BoostEventKind> boosts;
    userData->BoostData().BoostEvents().Subscribe(
        *manager, [&](const game::BoostEvent& e) { boosts.push_back(e.Kind); });
    manager->OpenBoostDialog(0, 10, 100, 150); // no remote setting: no free boost
    EXPECT_TRUE(Find("SafeArea/BoostDialog/Panel/AdGetButton")->ActiveSelf());
    // This only asks for the ad. As none is ready, the notice is raised, the dialog stays open and
    // its pause is kept.
    ButtonAt("SafeArea/BoostDialog/Panel/AdGetButton")->Press();
    EXPECT_EQ(NotReadyCount(), 1);
    EXPECT_TRUE(dialog.GetGameObject().ActiveSelf());
    PayAd(RewardedAdPlacement::Boost);
    // The success is raised while the dialog still shows; hiding it and returning the pause follow
    // within the same call.
    EXPECT_EQ(order, std::vector<std::string>{"success open"});
    EXPECT_FALSE(dialog.GetGameObject().ActiveSelf());
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
    manager->OpenBoostDialog(1, 10, 100, 150);
    ButtonAt("SafeArea/BoostDialog/Panel/CloseButton")->Press();
    EXPECT_FALSE(dialog.GetGameObject().ActiveSelf());
    // The subscription began before the paid boost, so a single Cancel also proves that the paid
    // one did not publish a cancel when its dialog was hidden.
    EXPECT_EQ(boosts, std::vector<game::BoostEventKind>{game::BoostEventKind::Cancel});
    // Still the one success from the ad: closing must not raise another.
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
}

TEST_F(StageInterfaceTest, TheTreasureBoxRaisesItsChoiceBeforeThePopupHides) {
    Build();
    game::TreasureBoxRewardView& view = *F().treasureBoxRewardView;
    std::vector<std::string> order;
    manager->OnClickedTreasureBoxRewardButtonEvent.Add(*manager, [&](bool ad) {
        order.push_back(std::string(ad ? "ad" : "plain") +
                        (view.GetGameObject().ActiveSelf() ? " open" : " hidden"));
    });
    game::TreasureBoxReward reward;
    reward.BoxKind = game::TreasureBoxKind::Gold;
    reward.Money = {10, 5};
    reward.MoneyWithAd = {10, 15};
    reward.Gem = {1, 3};
    manager->OpenTreasureBoxReward(reward);
    EXPECT_TRUE(view.GetGameObject().ActiveSelf());
    // Each amount is unit times count: 10 x 5 = 50 plain and 10 x 15 = 150 with the ad.
    EXPECT_EQ(view.Settings().Money, 50);
    EXPECT_EQ(view.Settings().MoneyWithAd, 150);
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart + 1);
    ButtonAt("SafeArea/TreasureBoxRewardView/Panel/NoThanksButton")->Press();
    // The first choice hid the popup, so it is opened again, with a fresh pause, to try the ad
    // path.
    manager->OpenTreasureBoxReward(reward);
    PayAd(RewardedAdPlacement::TreasureBox);
    // Both choices must reach the listener while the popup is active. The pause count below then
    // shows that each opening returned its own pause.
    EXPECT_EQ(order, (std::vector<std::string>{"plain open", "ad open"}));
    EXPECT_FALSE(view.GetGameObject().ActiveSelf());
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
}

TEST_F(StageInterfaceTest, APaymentForAnotherPlacementTouchesNoPopup) {
    Build();
    manager->OpenBoostDialog(1, 10, 100, 150);
    // Both offers are now open together and hold a pause each, so a payment handled by the wrong
    // popup would close one of them or raise its event.
    TapStageClear();
    int raised = 0;
    manager->OnBoostDialogSuccessEvent.Add(*manager, [&] { ++raised; });
    manager->OnClickedCleanSweepButtonEvent.Add(*manager, [&](int32_t, int32_t) { ++raised; });
    PayAd(RewardedAdPlacement::LevelUpSize);
    PayAd(RewardedAdPlacement::SkinClaimResult);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(F().boostDialog->GetGameObject().ActiveSelf());
    EXPECT_TRUE(F().cleanSweepDialogView->GetGameObject().ActiveSelf());
    F().boostDialog->Hide();
    F().cleanSweepDialogView->Hide();
    // Both pauses are returned, one by each Hide.
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
}

TEST_F(StageInterfaceTest, TheStageClearSwapsTheHudForTheResultPanel) {
    Build();
    manager->OnEnterPowerupArea();
    Step(20);
    // The sweep phase takes away the stage-clear button at once and starts to close the power-up
    // panel, but the HUD stays until the stage is clear.
    userData->StageProgressData().SetPhase(game::GamePhase::CleanSweep);
    EXPECT_FALSE(F().mainPanel->DirtyView()->IsStageClearButtonShown());
    EXPECT_TRUE(F().mainPanel->GetGameObject().ActiveSelf());
    Step(20);
    EXPECT_FALSE(F().powerUpPanel->GetGameObject().ActiveSelf());
    // The HUD and the result panel change places within this call, with no fade to wait for.
    userData->StageProgressData().SetPhase(game::GamePhase::StageClear);
    EXPECT_FALSE(F().mainPanel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(F().resultPanel->GetGameObject().ActiveSelf());
}

TEST_F(StageInterfaceTest, TheTownStatusButtonIsHeardThroughTheManager) {
    // This scenario asks for a town with one visit, unlike the others, which build without a town
    // factory.
    Build(1);
    int heard = 0;
    manager->OnSTownStatusButtonEvent.Add(*manager, [&] { ++heard; });
    F().mainPanel->STownStatusButton()->Press();
    EXPECT_EQ(heard, 1);
}

TEST_F(StageInterfaceTest, TheCountdownHandsOverToTheRewardViewForTheLastThreeSeconds) {
    Build();
    game::InterstitialAdReward& reward = *F().interstitialAdReward;
    manager->SetupInterstitialAdReward(30, [] {});
    struct Case {
        int32_t count;
        bool rewardShown;
    };
    // The counts run downwards as in play. The view shows at 3 and 1, and goes away at 0. The
    // pause is taken once and held, so at 1 the count is still one above the start and not two.
    for (const Case c :
         {Case{9, false}, Case{8, false}, Case{4, false}, Case{3, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.count);
        manager->SetInterstitialAdCountdownText(c.count);
        EXPECT_EQ(reward.IsShown(), c.rewardShown);
        EXPECT_EQ(GameClock::PauseCount(), pausesAtStart + (c.rewardShown ? 1 : 0));
    }
}

} // namespace

namespace {

TEST_F(StageInterfaceTest, InMovieCaptureTheInterfaceStaysInvisibleAndAdLevelUpsAreNotAsked) {
    // Switched on before the build, so the set-up already sees it and the HUD is transparent from
    // the start.
    game::AdServices::SetMovieCapturing(true);
    Build();
    WatchNotReady();
    auto* hudGroup = F().mainPanel->GetGameObject().GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(F().mainPanel->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(hudGroup->Alpha(), 0.0f);
    game::PanelPowerup& panel = *F().powerUpPanel;
    auto* group = panel.GetGameObject().GetComponent<engine::CanvasGroup>();
    manager->OnEnterPowerupArea();
    // Opening normally sets the alpha to 0.01; during capture it is 0 here, halfway through and at
    // the end.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
    // The panel still goes through its opening and accepts taps at the end; only its visibility is
    // held back.
    EXPECT_TRUE(group->Interactable());
    userData->MoneyData().SetAmount(0);
    // With no money this press would normally ask for an ad and, with none ready, raise the
    // notice. During capture the count has to stay 0.
    panel.Buttons()[0].Get()->LevelupButton()->Press();
    EXPECT_EQ(NotReadyCount(), 0);
    userData->StageProgressData().SetPhase(game::GamePhase::StageClear);
    EXPECT_FALSE(F().resultPanel->GetGameObject().ActiveSelf());
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf()); // phases switch nothing
    game::AdServices::SetMovieCapturing(false);
}

// The interface is put together by hand here, with nothing but a root, one button and its panel,
// because the regular build holds no clean-capacity button.
TEST_F(StageInterfaceTest, AClearCapacityButtonIsAContentErrorAtSetUp) {
    game::UserDataNeighbours neighbours;
    neighbours.MakeTalent = [](TalentKind kind) -> std::unique_ptr<game::ITalent> {
        return game::MakeTalent(kind);
    };
    userData = std::make_unique<game::UserData>(neighbours);
    userData->Load();
    auto* root = engine::GameObject::Create("Root");
    auto* button =
        engine::GameObject::Create("Capacity", &root->GetTransform())->AddComponent<game::PowerupButton>();
    game::PowerupButton::Fields bf;
    bf.targetTalent = TalentKind::CleanCapacity;
    button->SetFields(bf);
    auto* panel =
        engine::GameObject::Create("Panel", &root->GetTransform())->AddComponent<game::PanelPowerup>();
    game::PanelPowerup::Fields pf;
    pf.powerupButtons = {button};
    panel->SetFields(pf);
    manager = root->AddComponent<game::UIManager>();
    game::UIManager::Fields f;
    // The panel is the one field that is filled in, so Setup also has to get through with the
    // others left at their defaults.
    f.powerUpPanel = panel;
    manager->SetFields(f);
    engine::Task<> setup = manager->Setup(userData.get(), game::WorldMasterRow{}, {});
    Step();
    EXPECT_EQ(setup.Status(), engine::TaskStatus::Succeeded);
    // The wrong talent is reported once and does not fail the set-up, which still ends as
    // succeeded.
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(StageInterfaceTest, APaidShowerUnlockIsPublishedByTheStageProgress) {
    Build();
    std::vector<game::AreaEvent> events;
    userData->StageProgressData().AreaEvents()->Subscribe(
        *manager, [&](const game::AreaEvent& e) { events.push_back(e); });
    // Produces the first event and makes area 7 the latest one. The payment that follows names no
    // area, so the stage progress has to supply the 7 itself.
    userData->StageProgressData().NotifyOnArea(7, game::PowerupAreaKind::Both);
    PayAd(RewardedAdPlacement::ShowerUnlock);
    // Fatal on purpose, since the next lines read index 1.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].Kind, game::AreaEventKind::ShowerUnlocked);
    EXPECT_EQ(events[1].AreaId, 7u);
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
}

TEST_F(StageInterfaceTest, NoListenerOutlivesTheInterface) {
    Build();
    int raised = 0;
    // Owned by the manager like the interface's own listeners, so it must disappear together with
    // them.
    userData->RewardAdState().RewardGranted.Add(*manager, [&](RewardedAdPlacement) { ++raised; });
    engine::Object::Destroy(&manager->GetGameObject());
    // Lets the destruction take effect. From here on the manager pointer must not be used, so the
    // rest of the test goes through the user data.
    Step();
    const int before = userData->RewardAdState().RewardGranted.Count();
    // An empty list means that both this test's listener and any added by the interface are gone.
    EXPECT_EQ(before, 0);
    // From here the test raises the events and the phase change that the interface reacts to in
    // other scenarios; a listener left behind would act on destroyed objects or move the pause
    // count.
    PayAd(RewardedAdPlacement::CleanSweep);
    PayAd(RewardedAdPlacement::Boost);
    userData->RewardAdState().RaiseAdNotReady();
    userData->StageProgressData().SetPhase(game::GamePhase::StageClear);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(GameClock::PauseCount(), pausesAtStart);
}

} // namespace
