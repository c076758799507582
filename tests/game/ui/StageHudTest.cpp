// The stage HUD: the money and clean-rate texts, the stage-clear button against the clear
// threshold and after it was hidden for good, the interstitial countdown with the remote
// switch off and on, the tutorial finger, the camera zoom switch's sounds, the town status
// button and the menu buttons in the clean-sweep phases; all on the HUD as the stage screen
// builds it.

#include "game/ui/StageHud.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/save/StageEnums.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/InterstitialAdCountdown.h"
#include "game/services/RemoteValueSource.h"
#include "game/ui/PanelMain.h"
#include "game/ui/StageHudViews.h"
#include "game/ui/Sugoroku.h"
#include "tests/game/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using game::UIDirtyView;

// Runs the stage HUD as a whole: user data is created, the HUD is built and then set up from it,
// and from there changes to the data have to reach the texts, gauge and buttons without the test
// touching the views. Some cases use a bare view or panel to see how it behaves when parts are
// absent. Objects are found by their path under the canvas, so the paths are part of what is
// tested. A HUD has to be set up after its data has its starting values.
class StageHudTest : public ui_test::UiFixture {
protected:
    // The HUD as the stage screen builds it, set up from the user data.
    void Build(int32_t townVisits = -1) {
        userData = MakeUserData(townVisits);
        hud = game::BuildStageHud();
        game::SetupStageHud(hud, *userData);
        Step();
    }
    // The check covers tests that make no user data or have already released it themselves.
    ~StageHudTest() override {
        if (userData) userData->Dispose();
    }
    game::UIDirtyView& Dirty() { return *hud.panelMain->DirtyView(); }
    // A missing path is recorded as a failure and gives an empty string, so the test carries on to
    // its other checks instead of crashing on a null pointer.
    std::string Text(const char* path) {
        engine::Transform* t = ui_test::FindPath(hud.canvas->GetTransform(), path);
        EXPECT_NE(t, nullptr) << path;
        return t != nullptr ? t->GetGameObject().GetComponent<engine::Text>()->GetText() : std::string();
    }
    // Gives null for a path that does not exist. Inactive objects are found too, which the tests
    // rely on when they expect a button to be hidden.
    engine::GameObject* Find(const char* path) {
        engine::Transform* t = ui_test::FindPath(hud.canvas->GetTransform(), path);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }

    std::unique_ptr<game::UserData> userData;
    game::StageHud hud;
};

TEST(StageHudTexts, MoneyIsRoundedUpAndTheRateCutToTwoDecimals) {
    // Any fraction rounds up, so 1234.2 reads 1235, while a whole amount stays as it is.
    EXPECT_EQ(game::UIMoneyView::FormatMoney(1234.2f), "1235");
    EXPECT_EQ(game::UIMoneyView::FormatMoney(1234.0f), "1234");
    EXPECT_EQ(game::UIMoneyView::FormatMoney(0.0f), "0");
    struct RateCase {
        float ratio;
        const char* text;
    };
    // Digits past the second decimal are cut, not rounded: 12.3456 becomes 12.34, and 99.999 reads
    // 99.99, so 100% appears only when the ratio is really complete. Trailing zeros are dropped,
    // as with 50%, and 0.009 falls to plain 0%.
    const RateCase cases[] = {{0.123456f, "12.34%"}, {0.99999f, "99.99%"}, {1.0f, "100%"},
                              {0.0f, "0%"},          {0.5f, "50%"},        {0.00009f, "0%"}};
    for (const RateCase& c : cases)
        EXPECT_EQ(UIDirtyView::FormatRate(c.ratio), c.text) << c.ratio;
}

TEST_F(StageHudTest, TheMoneyAndTheRateFollowTheUserData) {
    Build();
    userData->MoneyData().SetAmount(1234.2f);
    EXPECT_EQ(Text("SafeArea/PanelMain/Money/Amount/Text"), "1235");
    userData->FloorCleanProgress().Setup(0.123456f * 1000000, 1000000);
    // The expected text and width are built from the rate the data chooses to display, not from
    // the raw ratio of 0.123456, so the two need not be equal for the test to hold.
    const float shown = userData->FloorCleanProgress().DisplayRate().Value();
    EXPECT_EQ(Text("SafeArea/PanelMain/DirtGauge/Gauge/Rate/Text"), UIDirtyView::FormatRate(shown));
    EXPECT_NEAR(engine::RectTransformOf(*Find("SafeArea/PanelMain/DirtGauge/Gauge/Current")).SizeDelta().x,
                shown * 538, 1e-3f);
}

TEST_F(StageHudTest, TheStageClearButtonShowsAtTheThresholdAndNeverAfterTheCleanSweep) {
    // Build() is not used here because the threshold has to be in the data before the HUD is set
    // up from it.
    userData = MakeUserData();
    userData->FloorCleanProgress().SetClearThreshold(0.8f);
    hud = game::BuildStageHud();
    game::SetupStageHud(hud, *userData);
    UIDirtyView& dirty = Dirty();
    EXPECT_EQ(dirty.ClearThreshold(), 0.8f);
    // The target marker's width is the threshold's share of the 538 unit gauge: 0.8 gives 430.4.
    EXPECT_NEAR(
        engine::RectTransformOf(*Find("SafeArea/PanelMain/DirtGauge/Gauge/ClearTarget")).SizeDelta().x,
        0.8f * 538, 1e-3f);
    const engine::Vector2 at =
        engine::RectTransformOf(*Find("SafeArea/PanelMain/DirtGauge/Gauge/StageClearButton"))
            .AnchoredPosition();
    EXPECT_NEAR(at.x, 521.86f, 1e-4f);
    EXPECT_EQ(at.y, 0.0f);
    struct Case {
        float ratio;
        bool shown;
    };
    // The threshold itself counts as reached. The button is not latched: after showing at 0.95 it
    // goes away again at 0.7999 and returns at 1.
    for (const Case c : {Case{0, false}, Case{0.7999f, false}, Case{0.8f, true}, Case{0.95f, true},
                         Case{0.7999f, false}, Case{1, true}}) {
        dirty.SetDirty(c.ratio);
        EXPECT_EQ(dirty.IsStageClearButtonShown(), c.shown) << c.ratio;
    }
    int taps = 0;
    hud.panelMain->OnClickCleanSweepButtonEven.Add(*hud.panelMain, [&taps] { ++taps; });
    Find("SafeArea/PanelMain/DirtGauge/Gauge/StageClearButton")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(taps, 1);
    // From here on the hiding is final and takes the target marker with it; ratios that would have
    // shown the button a moment ago no longer do.
    hud.panelMain->HideStageClearButton();
    EXPECT_FALSE(dirty.IsStageClearButtonShown());
    EXPECT_FALSE(Find("SafeArea/PanelMain/DirtGauge/Gauge/ClearTarget")->ActiveSelf());
    for (float ratio : {0.8f, 0.9f, 1.0f}) {
        dirty.SetDirty(ratio);
        EXPECT_FALSE(dirty.IsStageClearButtonShown()) << ratio;
    }
}

TEST_F(StageHudTest, TheHandAtTheGaugeShowsUntilMoreThanTwoStagesWereCleared) {
    Build();
    EXPECT_FALSE(userData->StageProgressData().IsClearCountAbove2());
    EXPECT_TRUE(Find("SafeArea/PanelMain/DirtGauge/TutorialHand")->ActiveSelf());
    // A view on its own with just the hand wired, so the hand's rule can be tested with the flag
    // off and without clearing stages first.
    auto* view = engine::GameObject::Create("Dirty")->AddComponent<UIDirtyView>();
    auto* hand = engine::GameObject::Create("Hand");
    view->SetFields(nullptr, nullptr, nullptr, nullptr, nullptr, hand);
    view->Setup(0.5f, false);
    EXPECT_FALSE(hand->ActiveSelf());
    // Nothing but the hand: every step with a missing part is skipped.
    view->SetDirty(0.7f);
    view->HideStageClearButton();
    // There was no button to hide, so the view does not record one as hidden.
    EXPECT_FALSE(view->IsClearButtonHidden());
}

// A remote source that knows a single key and is ready at once, so a test can pin the countdown
// switch without any network.
class FixedRemote final : public game::IRemoteValueSource {
public:
    explicit FixedRemote(bool countdownSwitch) : _switch(countdownSwitch) {}
    bool HasKey(std::string_view key) const override { return key == "interstitial_countdown_switch"; }
    // Other keys give no value at all, which is not the same as a false one.
    std::optional<bool> GetBool(std::string_view key) const override {
        return HasKey(key) ? std::optional<bool>(_switch) : std::nullopt;
    }
    std::optional<int64_t> GetLong(std::string_view) const override { return std::nullopt; }
    std::optional<std::string> GetString(std::string_view) const override { return std::nullopt; }
    bool IsReady() const override { return true; }
    bool IsValid() const override { return true; }
    int32_t GetErrorCode() const override { return 0; }
    std::optional<std::string> GetErrorMessage() const override { return std::string(); }

private:
    bool _switch;
};

TEST_F(StageHudTest, TheInterstitialCountdownWithTheRemoteSwitchOffAndOn) {
    Build();
    auto* countdown =
        Find("SafeArea/PanelMain/InterstitialAdCountdown")->GetComponent<game::InterstitialAdCountdown>();
    const std::string countText = "SafeArea/PanelMain/InterstitialAdCountdown/Count";
    struct Case {
        int32_t count;
        bool shown;
        const char* text; // when shown
    };
    struct Run {
        bool remoteSwitch;
        std::vector<Case> cases;
    };
    // With the switch off the count is shown as it is, from 5 down to 1. With it on, three is
    // taken off first: 8 shows 5, 4 shows 1, and 3 comes to nothing left and hides the label. Each
    // run tests both ends and the count just outside them.
    const Run runs[] = {
        {false, {{6, false, ""}, {5, true, "5"}, {1, true, "1"}, {0, false, ""}}},
        {true, {{9, false, ""}, {8, true, "5"}, {4, true, "1"}, {3, false, ""}}},
    };
    for (const Run& run : runs) {
        auto config = std::make_unique<game::GameRemoteConfig>();
        engine::Task<> init = config->InitializeAsync({}, std::make_shared<FixedRemote>(run.remoteSwitch));
        // Initialisation is asynchronous, so the app is run until it completes; the switch must
        // not be read before that.
        ASSERT_TRUE(App().RunUntil([&] { return init.IsCompleted(); }, 10));
        game::AppServices::SetRemoteConfig(config.get());
        ASSERT_EQ(game::GameRemoteConfig::InterstitialCountdownSwitch(config.get()), run.remoteSwitch);
        for (const Case& c : run.cases) {
            SCOPED_TRACE(testing::Message() << "switch " << run.remoteSwitch << " count " << c.count);
            // The HUD was built before either config was installed, so the switch has to be looked
            // up when a count arrives and not remembered from the setup.
            hud.panelMain->SetInterstitialAdCountdownText(c.count);
            EXPECT_EQ(countdown->IsShown(), c.shown);
            // A hidden label may still hold its last text, so the text is compared only while it
            // is visible.
            if (c.shown) {
                EXPECT_EQ(Text(countText.c_str()), c.text);
            }
        }
        // The services hold a bare pointer to a config owned by this round, so it is taken back
        // before the config is destroyed at the end of the loop body.
        game::AppServices::SetRemoteConfig(nullptr);
    }
}

TEST_F(StageHudTest, TheExtraCountdownLabelIsDestroyedWithItsTextAndALoneTextIsWritten) {
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<game::PanelMain>();
    auto* label = engine::CreateUIObject("Label");
    auto* labelText = label->AddComponent<engine::Text>();
    game::PanelMain::Fields withObject;
    withObject.interstitialCountObject = label;
    withObject.interstitialCountText = labelText;
    withObject.interstitialAdCountdown =
        engine::GameObject::Create("Countdown")->AddComponent<game::InterstitialAdCountdown>();
    panel->SetFields(withObject);
    // Destruction needs a frame to take effect before the search below.
    Step();
    // This test builds no HUD, so the label's text was the one text in existence, and finding none
    // proves that it went with its object.
    EXPECT_EQ(engine::Object::FindFirstObjectByType<engine::Text>(true), nullptr);

    auto* other = engine::GameObject::Create("Panel2")->AddComponent<game::PanelMain>();
    auto* lone = engine::CreateUIObject("Lone")->AddComponent<engine::Text>();
    game::PanelMain::Fields textOnly;
    textOnly.interstitialCountText = lone;
    textOnly.interstitialAdCountdown = withObject.interstitialAdCountdown;
    other->SetFields(textOnly);
    // With a text but no label object, nothing is destroyed and the count is written into the
    // text. A countdown component still has to be present for that.
    other->SetInterstitialAdCountdownText(7);
    EXPECT_EQ(lone->GetText(), "7");
    // Without a countdown nothing is written at all.
    game::PanelMain::Fields noCountdown;
    noCountdown.interstitialCountText = lone;
    auto* third = engine::GameObject::Create("Panel3")->AddComponent<game::PanelMain>();
    third->SetFields(noCountdown);
    third->SetInterstitialAdCountdownText(3);
    EXPECT_EQ(lone->GetText(), "7");
}

TEST_F(StageHudTest, TheTutorialFingerGoesOnceThePlayerMovedFarEnoughInTheGroundPlane) {
    Build();
    game::UITutorialView& finger = *hud.panelMain->TutorialView();
    EXPECT_FALSE(userData->StageProgressData().TutorialDone());
    EXPECT_TRUE(finger.GetGameObject().ActiveSelf());
    // Not armed for 2 s of engine time: positions are ignored meanwhile.
    hud.panelMain->OnUpdatePlayerPosition(engine::Vector3(50, 0, 50));
    // The wait is split so that both sides are seen: still unarmed after 60 frames, armed after
    // 122.
    Step(60);
    EXPECT_FALSE(finger.IsArmed());
    Step(62);
    EXPECT_TRUE(finger.IsArmed());
    EXPECT_TRUE(finger.GetGameObject().ActiveSelf());
    // The first position after arming is the start point; standing still keeps the finger.
    hud.panelMain->OnUpdatePlayerPosition(engine::Vector3(1, 0, 2));
    // The start point is made of x and z, with the height left out. The far position sent before
    // arming has left no trace in it.
    EXPECT_EQ(finger.StartPoint(), engine::Vector2(1, 2));
    for (int i = 0; i < 10; ++i)
        hud.panelMain->OnUpdatePlayerPosition(engine::Vector3(1, 0, 2));
    // Going up alone never counts.
    hud.panelMain->OnUpdatePlayerPosition(engine::Vector3(1, 40, 2));
    EXPECT_TRUE(finger.GetGameObject().ActiveSelf());
    // 3.1 units: 9.61, not past 10; 3.2 units: 10.24.
    hud.panelMain->OnUpdatePlayerPosition(engine::Vector3(4.1f, 0, 2));
    EXPECT_TRUE(finger.GetGameObject().ActiveSelf());
    // This move is along z, so both ground axes count. It is measured from the start point: 5.2
    // less 2 is 3.2, whose square is past the limit.
    hud.panelMain->OnUpdatePlayerPosition(engine::Vector3(1, 0, 5.2f));
    EXPECT_FALSE(finger.GetGameObject().ActiveSelf());
}

TEST_F(StageHudTest, TheTutorialFingerStaysAwayOnceTheTutorialIsDone) {
    auto* view = engine::CreateUIObject("Tutorial")->AddComponent<game::UITutorialView>();
    view->Setup(true);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

TEST_F(StageHudTest, TheCameraZoomSwitchSoundsOncePerTapAndNotAtTheStart) {
    UseSoundManager();
    Build();
    EXPECT_TRUE(Playing().empty());
    auto* zoomObject = Find("SafeArea/PanelMain/CameraZoomOutButton");
    auto* zoom = zoomObject->GetComponent<game::CameraZoomOutButton>();
    auto* onImage = Find("SafeArea/PanelMain/CameraZoomOutButton/On")->GetComponent<engine::Image>();
    // The view has been told the stored value once during setup. That first notification sets the
    // picture but must stay silent, or opening the stage would play a tap sound.
    EXPECT_EQ(zoom->NotifyCount(), 1);
    EXPECT_FALSE(onImage->Enabled());
    zoomObject->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(userData->ConfigData().IsCameraZoomOn());
    EXPECT_TRUE(onImage->Enabled());
    EXPECT_EQ(Playing(), std::vector<std::string>{"SE_SelectYes"});
    zoomObject->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(userData->ConfigData().IsCameraZoomOn());
    EXPECT_FALSE(onImage->Enabled());
    EXPECT_EQ(Playing(), (std::vector<std::string>{"SE_SelectYes", "SE_SelectNo"}));
    // Saved at once: the next run starts with it off again.
    Restart();
    // A second set of user data is loaded from the saved file. The fixture does not own it, so the
    // test disposes it itself.
    auto next = MakeUserData();
    EXPECT_FALSE(next->ConfigData().IsCameraZoomOn());
    next->Dispose();
}

TEST_F(StageHudTest, ATownStatusButtonOnlyAfterAVisit) {
    struct Case {
        int32_t visits; // -1: no town section at all
        bool shown;
    };
    for (const Case c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{5, true}}) {
        SCOPED_TRACE(c.visits);
        auto data = MakeUserData(c.visits);
        game::StageHud built = game::BuildStageHud();
        // Just the main panel is set up, from data local to this round, because the button's
        // visibility is decided there.
        built.panelMain->Setup(*data);
        EXPECT_EQ(built.panelMain->STownStatusButton()->GetGameObject().ActiveSelf(), c.shown);
        // The HUD goes first, with a frame for it, and the data it was set up from is disposed
        // after that.
        engine::Object::Destroy(built.canvas);
        Step();
        data->Dispose();
    }
}

TEST_F(StageHudTest, TheCleanSweepPhasesTakeTheMenuButtonsAwayAndPlayingShowsTheBoard) {
    // Either sweep phase has to remove the buttons by itself. Since they do not come back within a
    // stage, each phase gets its own user data and HUD.
    for (game::GamePhase sweep : {game::GamePhase::CleanSweep, game::GamePhase::AdCleanSweep}) {
        SCOPED_TRACE(static_cast<int>(sweep));
        Build();
        const char* buttons[] = {"SafeArea/PanelMain/ConfigButton", "SafeArea/PanelMain/SkinShopButton",
                                 "SafeArea/PanelMain/CollectionButton",
                                 "SafeArea/PanelMain/CameraZoomOutButton"};
        game::Sugoroku* board = hud.panelMain->GetSugoroku();
        EXPECT_FALSE(board->GetGameObject().ActiveSelf());
        userData->StageProgressData().SetPhase(game::GamePhase::Playing);
        EXPECT_TRUE(board->GetGameObject().ActiveSelf());
        // Entering the playing phase both activates the board and starts its showing state, within
        // the phase change itself.
        EXPECT_EQ(board->State(), game::SugorokuState::Showing);
        for (const char* b : buttons)
            EXPECT_TRUE(Find(b)->ActiveSelf()) << b;
        userData->StageProgressData().SetPhase(sweep);
        for (const char* b : buttons)
            EXPECT_FALSE(Find(b)->ActiveSelf()) << b;
        // For the rest of the stage.
        userData->StageProgressData().SetPhase(game::GamePhase::StageClear);
        for (const char* b : buttons)
            EXPECT_FALSE(Find(b)->ActiveSelf()) << b;
        EXPECT_TRUE(Find("SafeArea/PanelMain/STownStatusButton") != nullptr);
        engine::Object::Destroy(hud.canvas);
        Step();
        userData->Dispose();
        // Leaves the pointer null, so the fixture's destructor does not dispose the same data a
        // second time after the last round.
        userData.reset();
    }
}

TEST_F(StageHudTest, TheHudButtonsRaiseThePanelEvents) {
    Build();
    std::vector<std::string> raised;
    hud.panelMain->OnSkinShopButtonClicked.Add(*hud.panelMain, [&] { raised.push_back("skin"); });
    hud.panelMain->OnCollectionMenuButtonClicked.Add(*hud.panelMain, [&] { raised.push_back("collection"); });
    hud.panelMain->OnSTownStatusButtonClicked.Add(*hud.panelMain, [&] { raised.push_back("town"); });
    hud.panelMain->OnConfigButtonClicked.Add(*hud.panelMain, [&] { raised.push_back("config"); });
    // The town event is subscribed but its button is not pressed: with no town section in this
    // data the button is hidden. The expected list therefore has three entries, in the order of
    // the presses.
    for (const char* b : {"SafeArea/PanelMain/SkinShopButton", "SafeArea/PanelMain/CollectionButton",
                          "SafeArea/PanelMain/ConfigButton"})
        Find(b)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(raised, (std::vector<std::string>{"skin", "collection", "config"}));
    hud.panelMain->SetCanvasGroupAlpha(0);
}

} // namespace
