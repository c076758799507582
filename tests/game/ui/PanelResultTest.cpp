// The result panel with its gem roulette and skin gauge: the order of the celebration, the
// gems reported for no thanks and for a paid ad (and never twice), the one exit button for
// the play mode, the pause the gem view holds, and the gauge's passes with and without a
// claimed skin.

#include "game/ui/PanelResult.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/MasterManager.h"
#include "game/base/GameClock.h"
#include "game/save/InstallData.h"
#include "game/save/PlayModeData.h"
#include "game/save/RewardAdState.h"
#include "game/save/SkinData.h"
#include "game/services/RewardAdRequester.h"
#include "game/ui/ClaimPopupView.h"
#include "game/ui/ReviewController.h"
#include "game/ui/StageClearRewardView.h"
#include "game/ui/UIResultRewardView.h"
#include "tests/game/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using game::PanelResult;
using game::RewardedAdPlacement;
using game::StageClearRewardView;
using game::UIResultRewardView;

// Plays the result sequence on a bare canvas, frame by frame: clear effect, rate prompt where it
// applies, gem roulette, skin gauge, exit button. A test calls Build(), then StartResult() if it
// needs the running sequence, and moves on with Step() or StepUntil(). It answers each stop by
// pressing a button, publishing a choice or paying an ad with PayAd(). Gem payments collect in
// reported and ad presses that found no ad in notReady. These members live as long as the fixture,
// so tests that build more than once clean up between rounds.
class PanelResultTest : public ui_test::UiFixture {
protected:
    // The requester is bound to the user data's ad state, so it is disposed first. The table tests
    // keep the same order between their rows. After those tests userData is null here and the
    // requester is disposed a second time.
    ~PanelResultTest() override {
        requester.Dispose();
        if (userData) userData->Dispose();
    }

    // The arguments go into the stage's master row: clearRewardGem is the "unit,count" text, and
    // reviewEnable lets the rate prompt appear.
    void Build(const std::string& clearRewardGem = "3,8", bool reviewEnable = false) {
        userData = MakeUserData();
        requester.Bind(userData->RewardAdState());
        auto* canvasObject = engine::CreateUIObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::CanvasScaler>();
        auto* screen = engine::CreateUIObject("Screen", &canvasObject->GetTransform());
        engine::FillParent(*screen);
        panel = game::BuildPanelResult(screen->GetTransform());
        game::WorldMasterRow row;
        row.WorldId = 1;
        row.StageNo = 1;
        row.ClearRewardGem = clearRewardGem;
        row.ReviewEnable = reviewEnable;
        engine::Task<> setup = panel->SetupAsync(userData.get(), &requester, row, {});
        // Setup has to finish without a frame being stepped. A failed ASSERT leaves only this
        // helper, before the listeners below are added; the calling test runs on.
        ASSERT_TRUE(setup.IsCompleted());
        panel->OnStageClearRewardFinishedEvent.Add(
            *panel, [this](int32_t unit, int32_t count) { reported.emplace_back(unit, count); });
        userData->RewardAdState().AdNotReady.Add(*panel, [this] { ++notReady; });
    }

    // What the stage interface manager does at the clear.
    void StartResult() {
        // Build() leaves the panel hidden, so it is shown before its task starts.
        panel->GetGameObject().SetActive(true);
        panel->RunTask(panel->ShowResult({}));
    }

    StageClearRewardView& GemView() { return *panel->StageClearReward(); }
    UIResultRewardView& RewardView() { return *panel->ResultRewardView(); }
    std::string TextAt(engine::Component& under, const char* path) {
        engine::Transform* t = ui_test::FindPath(under.GetTransform(), path);
        EXPECT_NE(t, nullptr) << path;
        auto* text = t != nullptr ? t->GetGameObject().GetComponent<engine::Text>() : nullptr;
        return text != nullptr ? text->GetText() : std::string("<none>");
    }
    // The condition is checked before each step and once more after the last, so it stops on the
    // first frame that meets it. The frame count is an upper limit, not an exact time.
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    // Plays the ad service reporting a finished ad. The placement is set before the event is
    // raised, because listeners use it to decide whether the reward is theirs.
    void PayAd(RewardedAdPlacement placement) {
        userData->RewardAdState().SetKind(placement);
        userData->RewardAdState().RaiseRewardReceived();
    }
    bool ButtonShown(engine::Button* button) {
        return button != nullptr && button->GetGameObject().ActiveInHierarchy();
    }
    // Looks under the gauge view and also asks for active parents. Unlike TextAt(), an unknown
    // path is simply "not shown", so a mistyped name would let an EXPECT_FALSE pass.
    bool Shown(const char* path) {
        engine::Transform* t = ui_test::FindPath(RewardView().GetTransform(), path);
        return t != nullptr && t->GetGameObject().ActiveInHierarchy();
    }

    std::unique_ptr<game::UserData> userData;
    game::RewardAdRequester requester;
    PanelResult* panel = nullptr;
    // The (unit, count) pairs in the order they were paid. The gems won are the product: {3, 8} is
    // 24.
    std::vector<std::pair<int32_t, int32_t>> reported;
    int notReady = 0;
};

TEST_F(PanelResultTest, ClearRewardGemTextsGiveUnitAndCountOrTheDefaults) {
    struct Case {
        const char* text;
        std::pair<int32_t, int32_t> expected;
        bool logged;
    };
    // Extra fields and spaces are ignored. A text with fewer than two fields falls back to {2, 10}
    // silently, while a field that is no number or does not fit 32 bits logs one error. A bad text
    // is dropped whole: "3," gives unit 2, not 3.
    const Case cases[] = {
        {"3,8", {3, 8}, false},   {"5,7,9", {5, 7}, false},
        {" 4, 6", {4, 6}, false}, {"2", {2, 10}, false},
        {"", {2, 10}, false},     {"x,8", {2, 10}, true},
        {"3,", {2, 10}, true},    {"99999999999,1", {2, 10}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each row, so that the count below belongs to this text alone.
        log.Clear();
        EXPECT_EQ(PanelResult::ParseClearRewardGem(c.text), c.expected);
        EXPECT_EQ(log.Count(engine::LogType::Error), c.logged ? 1 : 0);
    }
}

TEST_F(PanelResultTest, TheBarsZonesGiveTheirMultiplierAndAdCountIndex) {
    Build();
    StageClearRewardView& view = GemView();
    const float w = view.RootWidth();
    ASSERT_GT(w, 0);
    struct Case {
        float ratio;
        int32_t multiplier;
        int32_t index;
    };
    // The zones mirror each other around the middle: 2, 3, 4, 5, 4, 3, 2. A border belongs to the
    // zone on its right, as 0.59 and 0.6 show. The index is the multiplier minus 2, and past the
    // bar's end the multiplier is 1 with index -1, meaning no ad count.
    const Case cases[] = {{0.0f, 2, 0},  {0.05f, 2, 0}, {0.2f, 3, 1},   {0.3f, 4, 2},
                          {0.5f, 5, 3},  {0.59f, 5, 3}, {0.6f, 4, 2},   {0.8f, 3, 1},
                          {0.95f, 2, 0}, {1.0f, 2, 0},  {1.001f, 1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        const int32_t m = view.GetMultiplierAt(c.ratio * w);
        EXPECT_EQ(m, c.multiplier);
        EXPECT_EQ(StageClearRewardView::GetAdCountIndex(m), c.index);
    }
    EXPECT_EQ(StageClearRewardView::GetAdCountIndex(7), -1);
}

TEST_F(PanelResultTest, AnAdPaidWithTheArrowAtTheMiddlePaysFiveTimesTheCountOnce) {
    Build("3,8");
    StartResult();
    // The clear effect's 2 s come first.
    Step(100);
    EXPECT_FALSE(GemView().IsShown());
    // Frame 120 ends the 2 s at 60 frames a second. 100 are already done, so 40 more leave some
    // room.
    ASSERT_TRUE(StepUntil([this] { return GemView().IsShown(); }, 40));
    EXPECT_EQ(game::GameClock::PauseCount(), 1);
    // The base gems: unit 3 times count 8.
    EXPECT_EQ(TextAt(GemView(), "Card/Gem/Text"), "24");
    // The arrow swings on game-paused frames.
    Step(20);
    auto* arrow = ui_test::FindPath(GemView().GetTransform(), "Card/ArrowRoot/Arrow");
    ASSERT_NE(arrow, nullptr);
    auto& arrowRect = static_cast<engine::RectTransform&>(*arrow);
    EXPECT_GT(arrowRect.AnchoredPosition().x, 0);
    EXPECT_FLOAT_EQ(arrowRect.AnchoredPosition().x, arrowRect.LocalPosition().x);

    // Moving the arrow by hand changes nothing but its position; OnArrowMoved() then works out the
    // zone and the texts from it.
    arrowRect.SetAnchoredPosition(
        engine::Vector2(0.5f * GemView().RootWidth(), arrowRect.AnchoredPosition().y));
    GemView().OnArrowMoved();
    EXPECT_EQ(TextAt(GemView(), "Card/AdGemRate/Text"), "x5");
    // 24 base gems times 5.
    EXPECT_EQ(TextAt(GemView(), "Card/AdButton/AdGem/Text"), "120");
    std::vector<int32_t> clicks;
    GemView().OnClicked().Subscribe(*panel, [&clicks](int32_t i) { clicks.push_back(i); });
    auto* adButton = ui_test::FindPath(GemView().GetTransform(), "Card/AdButton");
    adButton->GetGameObject().GetComponent<engine::Button>()->Press();
    // The click carries the ad count index, 5 - 2 = 3, not the multiplier.
    EXPECT_EQ(clicks, std::vector<int32_t>{3});
    // No ad is ready here: the view stays open with its arrow stopped.
    EXPECT_EQ(notReady, 1);
    Step(30);
    EXPECT_TRUE(GemView().IsShown());
    // The arrow has not moved in 30 frames, so the zone chosen by the press still holds when the
    // ad pays later.
    EXPECT_FLOAT_EQ(arrowRect.AnchoredPosition().x, 0.5f * GemView().RootWidth());
    EXPECT_TRUE(reported.empty());

    PayAd(RewardedAdPlacement::StageClearGem);
    // The multiplier goes into the count and the unit stays: 8 x 5 = 40, and 3 x 40 is the 120
    // shown on the button.
    EXPECT_EQ(reported, (std::vector<std::pair<int32_t, int32_t>>{{3, 40}}));
    EXPECT_FALSE(GemView().IsShown());
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    EXPECT_EQ(GemView().RewardSettings().FinalGemCount(), 40);
    // A second report of the same ad, or another placement, pays nothing.
    PayAd(RewardedAdPlacement::StageClearGem);
    PayAd(RewardedAdPlacement::Boost);
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
}

TEST_F(PanelResultTest, TheSwingShowsEveryZonesGemsAcrossTheBar) {
    Build("2,10");
    StartResult();
    ASSERT_TRUE(StepUntil([this] { return GemView().IsShown(); }, 200));
    EXPECT_EQ(TextAt(GemView(), "Card/Gem/Text"), "20");
    std::vector<std::string> shown;
    // One leg, left to right, is 1.5 s.
    for (int frame = 0; frame < 92; ++frame) {
        const std::string text = TextAt(GemView(), "Card/AdButton/AdGem/Text");
        // Keeps a text only when it differs from the last one, so the list holds one entry for
        // each zone crossed, however many frames the arrow spent there.
        if (!text.empty() && (shown.empty() || shown.back() != text)) shown.push_back(text);
        Step();
    }
    // 20 base gems times 2, 3, 4, 5, 4, 3, 2.
    EXPECT_EQ(shown, (std::vector<std::string>{"40", "60", "80", "100", "80", "60", "40"}));
    EXPECT_EQ(TextAt(GemView(), "Card/AdButton/AdButtonText/Text"), "Get");
}

TEST_F(PanelResultTest, AnArrowPastTheBarsEndSelectsNoAdCountAndItsAdPressTakesTheBaseGems) {
    Build("3,8");
    StartResult();
    ASSERT_TRUE(StepUntil([this] { return GemView().IsShown(); }, 200));
    Step(10);
    auto& arrow = static_cast<engine::RectTransform&>(
        *ui_test::FindPath(GemView().GetTransform(), "Card/ArrowRoot/Arrow"));
    // First a known zone, so that the button has a text to keep when the arrow leaves the bar.
    arrow.SetAnchoredPosition(engine::Vector2(0.5f * GemView().RootWidth(), 0));
    GemView().OnArrowMoved();
    const std::string before = TextAt(GemView(), "Card/AdButton/AdGem/Text");
    EXPECT_EQ(before, "120");
    arrow.SetAnchoredPosition(engine::Vector2(1.01f * GemView().RootWidth(), 0));
    GemView().OnArrowMoved();
    EXPECT_EQ(GemView().RewardSettings().SelectedIndex, -1);
    EXPECT_EQ(GemView().RewardSettings().SelectedAdGemCount(), 0);
    EXPECT_EQ(TextAt(GemView(), "Card/AdGemRate/Text"), "x1");
    // Outside the bar the rate text changes to x1, but the button keeps its last gem count.
    EXPECT_EQ(TextAt(GemView(), "Card/AdButton/AdGem/Text"), before);
    GemView().Publish(game::StageClearRewardChoice::Ad);
    // With no ad count selected no ad is asked for: the counter stays at 0 and the plain {3, 8} is
    // paid.
    EXPECT_EQ(notReady, 0);
    EXPECT_EQ(reported, (std::vector<std::pair<int32_t, int32_t>>{{3, 8}}));
    EXPECT_FALSE(GemView().IsShown());
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
}

TEST_F(PanelResultTest, NoThanksPaysTheBaseGemsAndALateAdRewardNothingMore) {
    Build("3,8");
    StartResult();
    ASSERT_TRUE(StepUntil([this] { return GemView().IsShown(); }, 200));
    auto* noThanks = ui_test::FindPath(GemView().GetTransform(), "Card/NoThanksButton");
    EXPECT_EQ(TextAt(GemView(), "Card/NoThanksButton/Caption"), "No thanks");
    noThanks->GetGameObject().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(reported, (std::vector<std::pair<int32_t, int32_t>>{{3, 8}}));
    EXPECT_FALSE(GemView().IsShown());
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    // The choice is already made and paid, so a reward that comes in now must not be added to it.
    PayAd(RewardedAdPlacement::StageClearGem);
    EXPECT_EQ(reported.size(), 1u);
    // 8 pieces give the drop 0.24 s before the gauge fades in.
    Step(10);
    // 10 frames are about 0.17 s, still inside the 0.24 s of the drop.
    EXPECT_FLOAT_EQ(RewardView().GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
    ASSERT_TRUE(StepUntil(
        [this] { return RewardView().GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha() > 0; },
        60));
}

TEST_F(PanelResultTest, TheSequenceEndsWithTheOneExitButtonOfThePlayMode) {
    struct Case {
        game::PlayMode mode;
        bool withCamera;
    };
    for (const Case c : {Case{game::PlayMode::World, false}, Case{game::PlayMode::STown, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        if (c.withCamera) {
            // Only the second row has a main camera; the first shows that the sequence also runs
            // to its end without one.
            auto* cameraObject = engine::GameObject::Create("Main Camera");
            cameraObject->SetTag("MainCamera");
            cameraObject->AddComponent<engine::Camera>();
        }
        Build("2,10");
        // Set after the panel's setup and before the sequence starts, so the panel has to read the
        // mode while it runs.
        userData->PlayModeData().SetPlayMode(c.mode);
        int nextClicks = 0;
        int townClicks = 0;
        panel->OnClickNextStageButton.Add(*panel, [&nextClicks] { ++nextClicks; });
        panel->OnClickSlimeTownButton.Add(*panel, [&townClicks] { ++townClicks; });
        EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
        EXPECT_FALSE(ButtonShown(panel->NextStageButton()));
        EXPECT_FALSE(ButtonShown(panel->STownButton()));
        StartResult();
        // 135 frames are 2.25 s, just past the clear effect.
        Step(135);
        // The town mode is reached by clearing a world, so it shows the world's banner in place of
        // the stage's.
        const bool worldClear = c.mode == game::PlayMode::STown;
        EXPECT_EQ(panel->WorldClearObject()->ActiveSelf(), worldClear);
        EXPECT_EQ(panel->StageClearObject()->ActiveSelf(), !worldClear);
        ASSERT_TRUE(StepUntil([this] { return GemView().IsShown(); }, 120));
        GemView().Publish(game::StageClearRewardChoice::NoThanks);
        EXPECT_EQ(reported, (std::vector<std::pair<int32_t, int32_t>>{{2, 10}}));
        // A fresh gauge takes one pass below 100 and waits for a tap.
        ASSERT_TRUE(StepUntil([this] { return Shown("TouchToContinue"); }, 200));
        EXPECT_FALSE(ButtonShown(panel->NextStageButton()));
        auto* cover = ui_test::FindPath(RewardView().GetTransform(), "ContinueButton");
        // ContinueButton is the control that takes the tap; TouchToContinue is only the sign that
        // the view is waiting for it.
        cover->GetGameObject().GetComponent<engine::Button>()->Press();
        ASSERT_TRUE(StepUntil([this] { return !RewardView().GetGameObject().ActiveSelf(); }, 30));
        EXPECT_EQ(ButtonShown(panel->NextStageButton()), c.mode == game::PlayMode::World);
        EXPECT_EQ(ButtonShown(panel->STownButton()), c.mode == game::PlayMode::STown);
        if (c.mode == game::PlayMode::World) {
            panel->NextStageButton()->Press();
        } else {
            EXPECT_EQ(TextAt(*panel->STownButton(), "Caption"), "Go to Town");
            panel->STownButton()->Press();
        }
        // One press, one event: the button of one mode must not raise the other mode's event as
        // well.
        EXPECT_EQ(nextClicks + townClicks, 1);
        EXPECT_EQ(game::GameClock::PauseCount(), 0);
        // The next run of the table starts from a fresh scene.
        requester.Dispose();
        userData->Dispose();
        userData.reset();
        // Destroys the whole canvas through its root, not just the panel, as the next Build()
        // makes a new one.
        engine::Object::Destroy(&panel->GetTransform().Root()->GetGameObject());
        Step();
        // A fixture member, so this row's payment would otherwise still be in the list for the
        // next row.
        reported.clear();
    }
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(PanelResultTest, TheRatePromptComesOnlyForAReviewRowAndAPlayerWhoNeverRated) {
    struct Case {
        bool reviewEnable;
        int32_t rating;
        bool prompted;
    };
    // A rating of -1 means never rated. Each of the last two rows breaks one of the two
    // conditions.
    for (const Case c : {Case{true, -1, true}, Case{true, 3, false}, Case{false, -1, false}}) {
        SCOPED_TRACE(testing::Message() << c.reviewEnable << " " << c.rating);
        Build("2,10", c.reviewEnable);
        // For -1 nothing is written, so the prompted row runs on the untouched install data.
        if (c.rating >= 0) userData->InstallData().SetReviewRating(c.rating);
        std::vector<game::ReviewResult> results;
        panel->OnReviewFinishedEvent.Add(*panel, [&results](game::ReviewResult r) { results.push_back(r); });
        StartResult();
        // 125 frames end just after the 2 s effect, where either the prompt or the gem view has to
        // be up, never both.
        Step(125);
        game::Review* popup = panel->Review()->GetReview();
        EXPECT_EQ(popup->GetGameObject().ActiveSelf(), c.prompted);
        EXPECT_EQ(GemView().IsShown(), !c.prompted);
        if (c.prompted) {
            popup->CloseButton()->Press();
            Step(2);
            ASSERT_EQ(results.size(), 1u);
            // Closing without a star reports 0 stars but leaves the saved rating at -1, so the
            // player still counts as never having rated.
            EXPECT_EQ(results[0].Stars, 0);
            EXPECT_EQ(userData->InstallData().ReviewRating(), -1);
            // Closed without a rating, the prompt gives way to the gems within a few frames.
            EXPECT_TRUE(StepUntil([this] { return GemView().IsShown(); }, 5));
        }
        requester.Dispose();
        userData->Dispose();
        userData.reset();
        engine::Object::Destroy(&panel->GetTransform().Root()->GetGameObject());
        Step();
        // The gem view is still open here and holds its pause, so destroying it has to give the
        // pause back. The reset below keeps a failure in one row from spoiling the next.
        EXPECT_EQ(game::GameClock::PauseCount(), 0);
        game::GameClock::ResetPause();
    }
}

// Adds a shortcut to the gauge on top of the inherited fixture. A test still calls Build() itself,
// and sets the skin gauge between Build() and RunToGauge(), because the gem choice made there
// leads straight into the gauge's pass.
class ResultRewardViewTest : public PanelResultTest {
protected:
    // Straight to the gauge: the gem view passed up at once.
    void RunToGauge() {
        StartResult();
        ASSERT_TRUE(StepUntil([this] { return GemView().IsShown(); }, 200));
        GemView().Publish(game::StageClearRewardChoice::NoThanks);
    }
};

TEST_F(ResultRewardViewTest, AFullGaugeOffersTheSkinAndTheOverflowFillsTheNextOne) {
    Build();
    game::SkinData& skin = userData->SkinData();
    ASSERT_EQ(skin.RewardSequence(), 0);
    (void)skin.AddSkinGauge(90);
    RunToGauge();
    ASSERT_TRUE(StepUntil([this] { return Shown("ClaimButton"); }, 300));
    // The gauge stops at 100 for as long as the offer is open; what goes beyond is held back for
    // the next skin.
    EXPECT_EQ(skin.RewardGauge(), 100);
    EXPECT_TRUE(Shown("ProgressComplete"));
    EXPECT_FALSE(Shown("ProgressText/Text") && Shown("ProgressText"));
    // The claim button comes alone at first.
    EXPECT_FALSE(Shown("NoThanksButton"));
    auto& complete = static_cast<engine::RectTransform&>(
        *ui_test::FindPath(RewardView().GetTransform(), "ProgressComplete"));
    // By the time the claim is offered, the complete mark has reached its resting height.
    EXPECT_NEAR(complete.AnchoredPosition().y, UIResultRewardView::CompleteMarkY, 0.01f);
    // Passing it up is offered 1.5 s later.
    ASSERT_TRUE(StepUntil([this] { return Shown("NoThanksButton"); }, 100));
    EXPECT_EQ(TextAt(RewardView(), "NoThanksButton/Caption"), "No thanks");
    ui_test::FindPath(RewardView().GetTransform(), "NoThanksButton")
        ->GetGameObject()
        .GetComponent<engine::Button>()
        ->Press();
    // The next skin, filled from 0 by the overflow, then a tap.
    ASSERT_TRUE(StepUntil([this] { return Shown("TouchToContinue"); }, 200));
    // Passing the skin up moves the sequence on to the next one, just as claiming it does.
    EXPECT_EQ(skin.RewardSequence(), 1);
    // The gain of a clear is not fixed, so a range is checked. From 90, an overflow of 10 to 25
    // means that 20 to 35 points were added.
    EXPECT_GE(skin.RewardGauge(), 10);
    EXPECT_LE(skin.RewardGauge(), 25);
    EXPECT_EQ(TextAt(RewardView(), "ProgressText/Text"), std::to_string(skin.RewardGauge()) + "%");
    EXPECT_EQ(TextAt(RewardView(), "TouchToContinue/Text"), "Tap to continue");
    RewardView().OnContinueClicked();
    ASSERT_TRUE(StepUntil([this] { return ButtonShown(panel->NextStageButton()); }, 30));
}

TEST_F(ResultRewardViewTest, AClaimPaidByAdShowsThePopupAndItsCloseEndsThePass) {
    // The icon of the first reward skin, 120 x 80 pixels: shown 560 high.
    engine::AssetRegistry::RegisterDataAssetFactory<engine::Sprite>("SkinIcons/Face_Wink", [] {
        return std::shared_ptr<const engine::Sprite>(
            engine::Sprite::CreateBlank("Face_Wink", 120, 80, engine::Color::White()));
    });
    Build();
    game::SkinData& skin = userData->SkinData();
    (void)skin.AddSkinGauge(99);
    // The game manager's part: the skin is granted when the claim ad pays.
    userData->RewardAdState().RewardGranted.Add(*panel, [this](RewardedAdPlacement p) {
        if (p == RewardedAdPlacement::SkinClaimResult) userData->SkinData().ClaimResultRewardSkin();
    });
    RunToGauge();
    ASSERT_TRUE(StepUntil([this] { return Shown("ClaimButton"); }, 300));
    EXPECT_EQ(RewardView().ProgressSkinName(), "SkinIcons/Face_Wink");
    auto& icon =
        static_cast<engine::RectTransform&>(*ui_test::FindPath(RewardView().GetTransform(), "RewardSkin"));
    EXPECT_NEAR(icon.SizeDelta().y, UIResultRewardView::IconHeight, 0.01f);
    // The height is fixed and the width follows the sprite's shape: 120 / 80 = 1.5, so 560 x 1.5 =
    // 840.
    EXPECT_NEAR(icon.SizeDelta().x, UIResultRewardView::IconHeight * 1.5f, 0.01f);
    // No ad is ready: the offer stays.
    ui_test::FindPath(RewardView().GetTransform(), "ClaimButton")
        ->GetGameObject()
        .GetComponent<engine::Button>()
        ->Press();
    // The press found no ad, which is counted once and leaves the offer open for another try.
    EXPECT_EQ(notReady, 1);
    EXPECT_TRUE(Shown("ClaimButton"));
    PayAd(RewardedAdPlacement::SkinClaimResult);
    EXPECT_FALSE(Shown("ClaimButton"));
    EXPECT_FALSE(Shown("NoThanksButton"));
    game::SkinData::OwnedSet owned;
    game::SkinData::LoadOwnedSkins(game::SkinCategoryKind::Face, owned);
    // The first reward skin is number 2 of the Face category.
    EXPECT_TRUE(owned.Contains(2));
    // The no-thanks button does not come back under the popup.
    Step(120);
    // 120 frames are 2 s, longer than the 1.5 s after which the button is normally offered, so a
    // delay still running would have shown it by now.
    EXPECT_FALSE(Shown("NoThanksButton"));
    // The ad has paid, but the pass counts as decided only when the popup is closed.
    EXPECT_FALSE(RewardView().IsDecided());
    // The argument true makes the search include inactive objects.
    auto* popup = panel->GetGameObject().GetComponentInChildren<game::ClaimPopupView>(true);
    ASSERT_NE(popup, nullptr);
    popup->Close();
    EXPECT_TRUE(RewardView().IsDecided());
    // The overflow fills the next skin's gauge, which waits for a tap.
    ASSERT_TRUE(StepUntil([this] { return Shown("TouchToContinue"); }, 200));
    EXPECT_EQ(skin.RewardSequence(), 1);
    RewardView().OnContinueClicked();
    ASSERT_TRUE(StepUntil([this] { return ButtonShown(panel->NextStageButton()); }, 300));
    // The tap to continue only ends the view; it does not move on to another skin.
    EXPECT_EQ(skin.RewardSequence(), 1);
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
}

TEST_F(ResultRewardViewTest, WithEveryRewardSkinOwnedTheGaugeCountsUnseenAndTheExitComesAtOnce) {
    for (const game::ResultRewardMasterRow& row : masters->ResultReward()->Rows()) {
        game::SkinData::OwnedSet owned;
        // Loaded, extended and saved again for each row, so skins of the same category added by
        // earlier rows are kept.
        game::SkinData::LoadOwnedSkins(row.SkinType, owned);
        owned.Add(row.SkinId);
        game::SkinData::SaveOwnedSkins(row.SkinType, owned);
    }
    userData = MakeUserData();
    // With nothing left to win the sequence becomes -1. This user data serves only to establish
    // that and is disposed, because Build() makes its own.
    userData->SkinData().SelectNextResultRewardSkin();
    ASSERT_EQ(userData->SkinData().RewardSequence(), -1);
    userData->Dispose();
    Build();
    game::SkinData& skin = userData->SkinData();
    int ends = 0;
    RewardView().OnRewardEndEvent.Add(*panel, [&ends] { ++ends; });
    RunToGauge();
    // Only 30 frames are allowed after the gem choice: there is no gauge to watch and no tap to
    // wait for.
    ASSERT_TRUE(StepUntil([this] { return ButtonShown(panel->NextStageButton()); }, 30));
    EXPECT_GE(ends, 1);
    // The points are still added although no skin is left to fill.
    EXPECT_GE(skin.RewardGauge(), 20);
    EXPECT_FALSE(Shown("TouchToContinue"));
    EXPECT_FALSE(Shown("ClaimButton"));
    // The view was never faded in, so the player does not see the count.
    EXPECT_FLOAT_EQ(RewardView().GetGameObject().GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(ResultRewardViewTest, TheFillCountsInWholeStepsAndRoundsHalvesToEven) {
    struct Case {
        int32_t start, end;
        float progress;
        int32_t value;
    };
    // Exact halves go to the even number: 7.5 becomes 8, 2.5 becomes 2, 3.5 becomes 4, and between
    // 90 and 100 the values 92.5 and 97.5 become 92 and 98. Progress below 0 or above 1 is held at
    // the start or end value.
    const Case cases[] = {{0, 15, 0.0f, 0},     {0, 15, 0.1f, 2},    {0, 15, 0.5f, 8}, {0, 15, 1.0f, 15},
                          {0, 15, 1.5f, 15},    {0, 15, -1.0f, 0},   {0, 5, 0.5f, 2},  {0, 7, 0.5f, 4},
                          {90, 100, 0.25f, 92}, {90, 100, 0.75f, 98}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " at " << c.progress);
        EXPECT_EQ(UIResultRewardView::FillValueAt(c.start, c.end, c.progress), c.value);
    }
    EXPECT_EQ(UIResultRewardView::ProgressText(0), "0%");
    EXPECT_EQ(UIResultRewardView::ProgressText(35), "35%");
    EXPECT_EQ(UIResultRewardView::ProgressText(100), "100%");
    // A null rect gives the zero vector instead of being dereferenced.
    EXPECT_EQ(UIResultRewardView::RectTransformToScreenSpace(nullptr), engine::Vector3(0, 0, 0));
}

} // namespace
