// The skin shop: the category model (prices, random unlocks, selection, what is stored), the
// panel (tabs, grid, buy button, gems for an ad, the pause it holds, the equipped skins on
// close, a purchase that survives a restart), the HUD button's notice, the claim popup and
// the shower unlock popup.

#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/SaveStore.h"
#include "game/base/GameClock.h"
#include "game/save/GemData.h"
#include "game/save/RewardAdState.h"
#include "game/save/SkinData.h"
#include "game/services/GameSound.h"
#include "game/services/LocalizedText.h"
#include "game/services/RewardAdRequester.h"
#include "game/ui/ClaimPopupView.h"
#include "game/ui/PanelSkinShop.h"
#include "game/ui/ShowerUnlockPopup.h"
#include "game/ui/SkinShopCategory.h"
#include "game/ui/SkinShopViews.h"
#include "game/ui/StageHud.h"
#include "tests/game/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using framework::SaveStore;
using game::SkinCategoryKind;
using game::SkinData;
using game::SkinShopCategory;

// Exercises the skin shop from its stored keys up to its popups, always with the save store
// underneath. The model tests load a SkinShopCategory, hand it a balance through UpdatePrice and
// then buy or select; the panel tests reach the same categories through buttons, tabs and cells
// and read back gems, pauses and sounds. The fixtures share one lazily built canvas and one user
// data object, which the base destructor disposes last. This helper reads the owned ids from the
// store rather than from a category, so a test that uses it checks what was saved, not what is
// held in memory.
std::set<int32_t> Owned(SkinCategoryKind category) {
    SkinData::OwnedSet owned;
    SkinData::LoadOwnedSkins(category, owned);
    const auto ids = owned.ToVector();
    return {ids.begin(), ids.end()};
}

// Counts repeats of one sound's name in a list such as Playing(), which lets a test tell a single
// play from a double one; a sound that is absent gives 0.
int CountOf(const std::vector<std::string>& names, game::SoundId id) {
    return static_cast<int>(std::count(names.begin(), names.end(), game::GameSound::GetSoundName(id)));
}

class SkinShopFixture : public ui_test::UiFixture {
protected:
    // Model tests leave userData null, hence the check. A derived fixture's destructor runs before
    // this one, so whatever it has bound to the user data can be released while the data still
    // exists.
    ~SkinShopFixture() override {
        if (userData) userData->Dispose();
    }
    // The selection sounds and the shop's own, silent.
    void UseSounds() {
        UseSoundManager();
        const game::SoundId extra[] = {game::SoundId::SE_SelectReward, game::SoundId::SE_SkinGet};
        // A silent clip is registered just for a name that has no asset yet, so an existing
        // registration is kept.
        for (game::SoundId id : extra)
            if (!engine::AssetRegistry::IsRegistered(game::GameSound::GetSoundName(id)))
                engine::AudioClipRegistry::RegisterSilent(game::GameSound::GetSoundName(id), 10.0f);
        // The tasks are kept until after the two frames so that their status can be read; a load
        // that failed or is still running then shows up here and not as a missing sound later.
        std::vector<engine::Task<>> loads;
        for (game::SoundId id : extra)
            loads.push_back(game::GameSound::LoadSoundAsync(id, {}));
        Step(2);
        for (const auto& l : loads)
            EXPECT_EQ(l.Status(), engine::TaskStatus::Succeeded);
    }
    // Creates the canvas on the first call and returns the same one afterwards, so everything a
    // test builds hangs under one scaled root. Tests that never call it have no canvas.
    engine::Transform& Canvas() {
        if (canvas == nullptr) {
            canvas = engine::CreateUIObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            canvas->AddComponent<engine::CanvasScaler>();
        }
        return canvas->GetTransform();
    }
    std::unique_ptr<game::UserData> userData;
    engine::GameObject* canvas = nullptr;
};

// ---- the model ----

using SkinShopCategoryTest = SkinShopFixture;

TEST_F(SkinShopCategoryTest, NothingSavedOwnsAndSelectsSkinOneAtPriceOneHundred) {
    // The four categories are walked by their numeric values 0 to 3. Nothing is stored, so each
    // load has to fall back to its defaults.
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        SkinShopCategory category;
        category.Load(static_cast<SkinCategoryKind>(i));
        // With a balance of 0 the price still has to come out as 100: it follows the number of
        // purchases, not what the player can afford.
        category.UpdatePrice(0);
        EXPECT_EQ(category.SelectedSkinId(), 1);
        EXPECT_EQ(category.OwnedSkinIds().ToVector(), std::vector<int32_t>{1});
        EXPECT_EQ(category.PurchaseCount(), 0);
        EXPECT_EQ(category.Price(), 100);
        // Stops the test on an empty list, because the next lines index into it.
        ASSERT_FALSE(category.Items().empty());
        EXPECT_FALSE(category.Items()[0].IsLocked);
        EXPECT_TRUE(category.Items()[1].IsLocked);
    }
}

TEST(SkinShopPrices, RiseByOneHundredPerPurchaseUpToOneThousand) {
    // The price is 100 times one more than the count, capped at 1000: count 2 gives 300, count 8
    // gives 900, and from 9 on it stays at 1000. INT32_MAX has to give the cap too, where simply
    // adding one to the count would overflow.
    const std::pair<int32_t, int32_t> cases[] = {{0, 100},  {1, 200},   {2, 300},    {8, 900},
                                                 {9, 1000}, {10, 1000}, {500, 1000}, {INT32_MAX, 1000}};
    for (const auto& [count, price] : cases)
        EXPECT_EQ(SkinShopCategory::PriceFor(count), price) << count;
}

TEST_F(SkinShopCategoryTest, SuccessivePurchasesAskTheRisingPrice) {
    SkinShopCategory category;
    category.Load(SkinCategoryKind::Color); // ten skins: nine to buy
    std::vector<int32_t> prices;
    // Declared after the vector it fills, so it is destroyed first and the callback cannot run on
    // a dead reference. The same order matters for the other subscriptions whose lambdas capture
    // locals.
    engine::ScopedSubscription sub1(
        category.OnPurchased.Add([&](SkinCategoryKind, int32_t, int32_t price) { prices.push_back(price); }));
    // Twelve tries for nine locked skins: the last three must raise no event, which is why the
    // expected list ends at 900. The balance is far above the cap, so running out of skins is what
    // stops the buying.
    for (int i = 0; i < 12; ++i) {
        category.UpdatePrice(999999);
        category.BuyRandomSkin();
    }
    EXPECT_EQ(prices, (std::vector<int32_t>{100, 200, 300, 400, 500, 600, 700, 800, 900}));
    EXPECT_TRUE(category.IsAllOwned());
    EXPECT_FALSE(category.CanBuy());
    // A later count asks the cap.
    SaveStore::SetInt(SkinData::GetPurchaseCountKey(SkinCategoryKind::Color), 9);
    category.UpdatePrice(999999);
    EXPECT_EQ(category.Price(), 1000);
}

TEST_F(SkinShopCategoryTest, GemsEqualToThePriceBuyAndOneLessDoNot) {
    SkinShopCategory category;
    category.Load(SkinCategoryKind::Face);
    category.UpdatePrice(99);
    EXPECT_FALSE(category.CanBuy());
    // Called although CanBuy is false: the purchase itself has to refuse, not just the button in
    // front of it. The owned set therefore still holds skin 1 alone.
    category.BuyRandomSkin();
    EXPECT_EQ(Owned(SkinCategoryKind::Face), std::set<int32_t>{1});
    category.UpdatePrice(100);
    EXPECT_TRUE(category.CanBuy());
    category.BuyRandomSkin();
    // Which skin is drawn is random here, so the size is checked and not the id: skin 1 plus one
    // new skin.
    EXPECT_EQ(Owned(SkinCategoryKind::Face).size(), 2u);
}

TEST_F(SkinShopCategoryTest, AFullyOwnedCategoryNeverBecomesBuyable) {
    // These eight ids are the whole category. With 999999 gems the balance cannot be the reason
    // for a refusal, so the test isolates the all-owned rule.
    SaveStore::SetString(SkinData::GetOwnedSkinsKey(SkinCategoryKind::Body), "1,2,3,4,5,6,7,8");
    SkinShopCategory category;
    category.Load(SkinCategoryKind::Body);
    category.UpdatePrice(999999);
    EXPECT_TRUE(category.IsAllOwned());
    EXPECT_FALSE(category.CanBuy());
    bool bought = false;
    engine::ScopedSubscription sub2(
        category.OnPurchased.Add([&](SkinCategoryKind, int32_t, int32_t) { bought = true; }));
    category.BuyRandomSkin();
    EXPECT_FALSE(bought);
    // The key is still absent, so a refused purchase does not even write a count of zero.
    EXPECT_FALSE(SaveStore::HasKey(SkinData::GetPurchaseCountKey(SkinCategoryKind::Body)));
}

TEST_F(SkinShopCategoryTest, TappingALockedSkinChangesNothing) {
    SkinShopCategory category;
    category.Load(SkinCategoryKind::Topping);
    int locked = 0, changed = 0;
    engine::ScopedSubscription sub3(category.OnLockedItemSelected.Add([&] { ++locked; }));
    engine::ScopedSubscription sub4(category.OnSelectionChanged.Add([&] { ++changed; }));
    // With nothing saved, skin 3 is locked. The tap is answered by the locked event and ends
    // there, before the selection event and before the store is written.
    category.SelectSkin(3);
    EXPECT_EQ(locked, 1);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(category.SelectedSkinId(), 1);
    EXPECT_FALSE(SaveStore::HasKey(SkinData::GetSelectedSkinKey(SkinCategoryKind::Topping)));
    // An owned one is selected and stored.
    SaveStore::SetString(SkinData::GetOwnedSkinsKey(SkinCategoryKind::Topping), "1,3");
    // The owned list was written straight to the store, so the category is loaded again to see it.
    // The subscriptions stay in place across the second load, and the expected total of one change
    // covers both the load and the tap, so loading is not reported as a change.
    category.Load(SkinCategoryKind::Topping);
    category.SelectSkin(3);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(SaveStore::GetInt(SkinData::GetSelectedSkinKey(SkinCategoryKind::Topping)), 3);
}

TEST_F(SkinShopCategoryTest, APurchaseIsStoredBeforeItIsReportedAndKeepsUnknownOwnedIds) {
    // Id 99 matches no face skin. A purchase rewrites the owned list, and ids the shop does not
    // know must come through that rewrite instead of being dropped.
    SaveStore::SetString(SkinData::GetOwnedSkinsKey(SkinCategoryKind::Face), "1,99");
    SkinShopCategory category;
    category.Load(SkinCategoryKind::Face);
    std::set<int32_t> ownedAtReport;
    // Starts at -1 so that a callback that never ran cannot be mistaken for a stored count of 0 or
    // 1.
    int32_t countAtReport = -1, reported = 0;
    engine::ScopedSubscription sub5(
        category.OnPurchased.Add([&](SkinCategoryKind kind, int32_t id, int32_t price) {
            EXPECT_EQ(kind, SkinCategoryKind::Face);
            EXPECT_EQ(price, 100);
            reported = id;
            // Read from the store while the event is still being raised. If the category reported
            // first and saved afterwards, the new id and the count would be missing at this point.
            ownedAtReport = Owned(SkinCategoryKind::Face);
            countAtReport = SaveStore::GetInt(SkinData::GetPurchaseCountKey(SkinCategoryKind::Face));
        }));
    category.UpdatePrice(100);
    category.BuyRandomSkin();
    EXPECT_EQ(reported, category.LastUnlockedSkinId());
    EXPECT_TRUE(ownedAtReport.contains(reported));
    EXPECT_TRUE(ownedAtReport.contains(99));
    EXPECT_EQ(countAtReport, 1);
    // The owned set was flushed to the file.
    Restart();
    EXPECT_TRUE(Owned(SkinCategoryKind::Face).contains(reported));
}

// The random value is scaled by the number of locked skins and cut to a whole index. With seven
// locked, 0.5 gives 3.5, so index 3, which is the fourth entry of 2 to 8: skin 5. The largest
// float below 1 gives just under 7, so index 6 and skin 8, and must not round up past the end.
TEST_F(SkinShopCategoryTest, TheDrawPicksAmongTheLockedSkinsInShopOrder) {
    struct Case {
        float r;
        int32_t skin;
    };
    // Face skins 2..8 are locked: seven entries.
    for (const Case c : {Case{0.0f, 2}, Case{0.5f, 5}, Case{0.99999994f, 8}}) {
        SCOPED_TRACE(c.r);
        // Undoes the previous case's purchase. Otherwise fewer than seven skins would be locked
        // and the price would be 200, more than the 100 gems given below.
        SaveStore::DeleteKey(SkinData::GetOwnedSkinsKey(SkinCategoryKind::Face));
        SaveStore::DeleteKey(SkinData::GetPurchaseCountKey(SkinCategoryKind::Face));
        SkinShopCategory category;
        category.Load(SkinCategoryKind::Face);
        category.SetRandomSource([r = c.r] { return r; });
        category.UpdatePrice(100);
        category.BuyRandomSkin();
        EXPECT_EQ(category.LastUnlockedSkinId(), c.skin);
        // Skin ids start at 1 and list positions at 0, so skin 5 sits at index 4.
        EXPECT_FALSE(category.Items()[static_cast<std::size_t>(c.skin - 1)].IsLocked);
    }
}

// ---- the panel ----

class PanelSkinShopTest : public SkinShopFixture {
protected:
    // Sets up a panel with the given balance. The gems go in before the setup, and the requester
    // is bound to the user data's ad state before the panel receives it. The panel comes out
    // hidden, so a test has to call Show itself.
    void Build(int32_t gems) {
        userData = MakeUserData();
        userData->GemData().AddGems(gems);
        requester.Bind(userData->RewardAdState());
        panel = game::BuildPanelSkinShop(Canvas());
        engine::Task<> setup = panel->SetupAsync(userData.get(), &requester);
        // The setup has to be complete as soon as the call returns, with no frame in between; the
        // frames stepped next are for the icons alone.
        EXPECT_EQ(setup.Status(), engine::TaskStatus::Succeeded);
        Step(2); // the icons load
    }
    // Runs before the base destructor, so the requester lets go while the ad state it was bound to
    // is still there.
    ~PanelSkinShopTest() override { requester.Dispose(); }
    // The index is a position, one less than the skin id. The lookup with at() throws on a bad
    // position instead of reading past the list.
    game::SkinShopContentItemView* Cell(int32_t tab, int32_t index) {
        return panel->ContentView(tab)->Items().at(static_cast<std::size_t>(index)).Get();
    }
    // A locked cell is recognised by its enabled shadow image, so counting shadows counts the
    // locked skins as the player sees them.
    bool Shadowed(game::SkinShopContentItemView* cell) { return cell->_itemImageShadow.Get()->Enabled(); }
    void Tap(game::SkinShopContentItemView* cell) {
        cell->_touchArea.Get()->Press();
        Step();
    }
    std::string PriceText() { return panel->BuyButton()->_text.Get()->GetText(); }

    game::RewardAdRequester requester;
    game::PanelSkinShop* panel = nullptr;
};

TEST_F(PanelSkinShopTest, OpensOnTheFaceTabWithPlayPausedAndOnlyLaterTabSwitchesPlayTheTabSound) {
    UseSounds();
    Build(0);
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    // Setup puts the first tab in place silently; the tab sound belongs to a switch made while the
    // shop is in use.
    EXPECT_EQ(CountOf(Playing(), game::SoundId::SE_SelectTab), 0);
    panel->Show();
    panel->Show(); // a second open holds no second pause
    Step();
    EXPECT_TRUE(panel->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(game::GameClock::PauseCount(), 1);
    EXPECT_EQ(panel->CurrentTab(), 0);
    EXPECT_TRUE(panel->ContentView(0)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->ContentView(1)->GetGameObject().ActiveSelf());
    EXPECT_EQ(panel->ContentView(0)->Items().size(), 8u);
    // One open sound for two Show calls: the second call is ignored as a whole, not just for the
    // pause.
    EXPECT_EQ(CountOf(Playing(), game::SoundId::SE_SelectYes), 1);

    // The switch is driven through the toggle itself. No frame is stepped before the checks, so
    // the panel has to swap the visible content within this call.
    panel->Tab(2)->SetIsOn(true);
    EXPECT_EQ(panel->CurrentTab(), 2);
    EXPECT_TRUE(panel->ContentView(2)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->ContentView(0)->GetGameObject().ActiveSelf());
    EXPECT_EQ(CountOf(Playing(), game::SoundId::SE_SelectTab), 1);
    panel->CloseButton()->Press();
    EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(PanelSkinShopTest, BuyingInFaceTakesTheShownPriceUnlocksACellShowsItAndSurvivesARestart) {
    UseSounds();
    Build(1000);
    panel->Show();
    Step();
    EXPECT_EQ(PriceText(), "100");
    EXPECT_TRUE(panel->BuyButton()->Button().IsInteractable());
    int locked = 0;
    for (int32_t i = 0; i < 8; ++i)
        locked += Shadowed(Cell(0, i)) ? 1 : 0;
    // Eight face skins with skin 1 owned from the start leave seven in shadow; the purchase below
    // brings that to six.
    EXPECT_EQ(locked, 7);

    panel->BuyButton()->Button().Press();
    Step(2);
    // The price shown before the press is what is taken: 1000 less 100. The new price of 200
    // applies to the next purchase.
    EXPECT_EQ(userData->GemData().GetGems(), 900);
    // The draw is random, so the test asks the category which skin it was and then checks exactly
    // that cell.
    const int32_t bought = panel->Category(SkinCategoryKind::Face).LastUnlockedSkinId();
    EXPECT_FALSE(Shadowed(Cell(0, bought - 1)));
    locked = 0;
    for (int32_t i = 0; i < 8; ++i)
        locked += Shadowed(Cell(0, i)) ? 1 : 0;
    EXPECT_EQ(locked, 6);
    EXPECT_EQ(PriceText(), "200");
    game::ClaimPopupView* claim = panel->ClaimPopup();
    EXPECT_TRUE(claim->GetGameObject().ActiveSelf());
    EXPECT_EQ(CountOf(Playing(), game::SoundId::SE_SkinGet), 1);

    // The gems went with the skin and its count: a run killed now finds all three.
    Restart();
    // Read from the reloaded store, since the user data in memory would show 900 whether or not it
    // had been saved.
    EXPECT_EQ(SaveStore::GetInt("user.gems"), 900);
    EXPECT_TRUE(Owned(SkinCategoryKind::Face).contains(bought));
    EXPECT_EQ(SaveStore::GetInt(SkinData::GetPurchaseCountKey(SkinCategoryKind::Face)), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

TEST_F(PanelSkinShopTest, AFullyOwnedCategoryShowsTheButtonMaskedAndItsTabNoNotice) {
    SaveStore::SetString(SkinData::GetOwnedSkinsKey(SkinCategoryKind::Body), "1,2,3,4,5,6,7,8");
    Build(5000);
    panel->Show();
    Step();
    // 5000 gems cover the first price, so a tab with something left to buy carries the notice. The
    // full category's tab stays without one at the same balance.
    EXPECT_TRUE(panel->Tab(0)->_noticeIcon.Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(panel->Tab(1)->_noticeIcon.Get()->GetGameObject().ActiveSelf());
    panel->Tab(1)->SetIsOn(true);
    // There is one buy button for all tabs, so its state has to be worked out again at each
    // switch, here in both directions and without waiting for a frame.
    EXPECT_FALSE(panel->BuyButton()->Button().IsInteractable());
    EXPECT_TRUE(panel->BuyButton()->_mask.Get()->GetGameObject().ActiveSelf());
    panel->Tab(0)->SetIsOn(true);
    EXPECT_TRUE(panel->BuyButton()->Button().IsInteractable());
    EXPECT_FALSE(panel->BuyButton()->_mask.Get()->GetGameObject().ActiveSelf());
}

TEST_F(PanelSkinShopTest, BuyingTheStageResultsRewardSkinMovesTheRewardOn) {
    Build(1000);
    // A fresh save works towards sequence 0, the second face.
    ASSERT_EQ(userData->SkinData().RewardSequence(), 0);
    // A draw of 0 picks the first locked face, skin 2, which is the very skin the stage reward is
    // working towards. Buying it must advance the sequence, or the player would be working for a
    // skin already owned.
    panel->Category(SkinCategoryKind::Face).SetRandomSource([] { return 0.0f; });
    panel->Show();
    Step();
    panel->BuyButton()->Button().Press();
    EXPECT_EQ(panel->Category(SkinCategoryKind::Face).LastUnlockedSkinId(), 2);
    EXPECT_EQ(userData->SkinData().RewardSequence(), 1);
    // Another skin leaves it where it is.
    panel->Category(SkinCategoryKind::Face).SetRandomSource([] { return 0.99f; });
    // Six faces are left, 3 to 8. 0.99 times 6 is 5.94, so index 5 and skin 8, which is not the
    // next reward; the sequence stays at 1.
    panel->BuyButton()->Button().Press();
    EXPECT_EQ(userData->SkinData().RewardSequence(), 1);
}

TEST_F(PanelSkinShopTest, OnlyAnOwnedCellTakesTheSelectionAndTheSlimeChangesWhenTheShopCloses) {
    SaveStore::SetString(SkinData::GetOwnedSkinsKey(SkinCategoryKind::Face), "1,4");
    Build(0);
    panel->Show();
    Step();
    EXPECT_TRUE(Cell(0, 0)->IsOn());
    Tap(Cell(0, 2)); // locked
    EXPECT_TRUE(Cell(0, 0)->IsOn());
    EXPECT_FALSE(Cell(0, 2)->IsOn());
    EXPECT_EQ(panel->Category(SkinCategoryKind::Face).SelectedSkinId(), 1);
    Tap(Cell(0, 3));
    EXPECT_TRUE(Cell(0, 3)->IsOn());
    EXPECT_FALSE(Cell(0, 0)->IsOn());
    // The same cell again keeps it.
    Tap(Cell(0, 3));
    // A plain toggle would switch off on its second tap and leave the category with no cell
    // marked.
    EXPECT_TRUE(Cell(0, 3)->IsOn());
    // The category has already moved to skin 4, but the value the game observes still says 1. The
    // panel hands the choice over when it closes.
    EXPECT_EQ(userData->SkinData().FaceSkinId()->Value(), 1);
    panel->CloseButton()->Press();
    EXPECT_EQ(userData->SkinData().FaceSkinId()->Value(), 4);
}

TEST_F(PanelSkinShopTest, AGrantedAddGemRewardPaysSavesAndClosesItsPopup) {
    Build(0);
    panel->Show();
    Step();
    panel->AddGemButton()->Press();
    game::SkinGemReward* reward = panel->GemReward();
    EXPECT_TRUE(reward->GetGameObject().ActiveSelf());
    // The popup holds a pause of its own on top of the shop's, so the two can close independently
    // without play resuming too early.
    EXPECT_EQ(game::GameClock::PauseCount(), 2);
    EXPECT_EQ(reward->_rewardButtonText.Get()->GetText(), "+100");
    // No ad is ready: the popup stays.
    reward->_rewardButton.Get()->Press();
    EXPECT_TRUE(reward->GetGameObject().ActiveSelf());

    // Another placement's reward is not the shop's.
    userData->RewardAdState().SetKind(game::RewardedAdPlacement::Boost);
    // The kind has to be set before the event is raised, because the receiver uses it to tell
    // whether the reward is meant for the shop.
    userData->RewardAdState().RaiseRewardReceived();
    EXPECT_EQ(userData->GemData().GetGems(), 0);
    userData->RewardAdState().SetKind(game::RewardedAdPlacement::AddGem);
    userData->RewardAdState().RaiseRewardReceived();
    EXPECT_EQ(userData->GemData().GetGems(), 100);
    EXPECT_FALSE(reward->GetGameObject().ActiveSelf());
    EXPECT_EQ(game::GameClock::PauseCount(), 1);
    EXPECT_EQ(panel->GemBoxView()->_text.Get()->GetText(), "100");
    // The 100 gems match the first price exactly, so the payment also has to refresh the buy
    // button and the tab notice, not just the balance text.
    EXPECT_TRUE(panel->BuyButton()->Button().IsInteractable());
    EXPECT_TRUE(panel->Tab(0)->_noticeIcon.Get()->GetGameObject().ActiveSelf());
    Restart();
    EXPECT_EQ(SaveStore::GetInt("user.gems"), 100);

    // The no-thanks button gives back the popup's pause, the close button the shop's.
    panel->AddGemButton()->Press();
    reward->_noThanksButton.Get()->Press();
    EXPECT_EQ(game::GameClock::PauseCount(), 1);
    panel->CloseButton()->Press();
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
}

// ---- the HUD's shop button ----

TEST_F(SkinShopFixture, TheMenuButtonsNoticeShowsAtOneHundredGemsAndNotAtNinetyNine) {
    userData = MakeUserData();
    auto* object = engine::CreateUIObject("SkinShopButton", &Canvas());
    auto* button = object->AddComponent<engine::Button>();
    auto* noticeObject = engine::CreateUIObject("Notice", &object->GetTransform());
    auto* menu = object->AddComponent<game::SkinShopMenuButton>();
    menu->_button = button;
    menu->_noticeIcon = noticeObject->AddComponent<engine::Image>();
    // The fields are wired by hand above and must be in place before Setup, which works out the
    // first notice state from them and the user data.
    menu->Setup(*userData);
    int clicks = 0;
    engine::ScopedSubscription sub6(menu->OnButtonClicked.Add([&] { ++clicks; }));
    EXPECT_FALSE(menu->IsNoticeShown());
    userData->GemData().AddGems(99);
    EXPECT_FALSE(menu->IsNoticeShown());
    // 99 plus 1 reaches the price of 100. The notice follows the balance change itself, as no
    // frame is stepped in between.
    userData->GemData().AddGems(1);
    EXPECT_TRUE(menu->IsNoticeShown());
    button->Press();
    EXPECT_EQ(clicks, 1);

    // Everything owned as loaded: hidden at any balance.
    for (SkinCategoryKind c : {SkinCategoryKind::Face, SkinCategoryKind::Body, SkinCategoryKind::Topping})
        SaveStore::SetString(SkinData::GetOwnedSkinsKey(c), "1,2,3,4,5,6,7,8");
    SaveStore::SetString(SkinData::GetOwnedSkinsKey(SkinCategoryKind::Color), "1,2,3,4,5,6,7,8,9,10");
    // A second button is needed because ownership is taken as it stands at Setup; the first one
    // was set up before these skins were stored.
    auto* other = engine::CreateUIObject("Other", &Canvas());
    auto* full = other->AddComponent<game::SkinShopMenuButton>();
    full->_noticeIcon =
        engine::CreateUIObject("Notice", &other->GetTransform())->AddComponent<engine::Image>();
    // The button field is left null here, and Setup has to cope with that; just the notice is of
    // interest.
    full->Setup(*userData);
    userData->GemData().AddGems(999999);
    EXPECT_FALSE(full->IsNoticeShown());
}

TEST_F(SkinShopFixture, TheStageHudsSkinsButtonCarriesTheNotice) {
    userData = MakeUserData();
    game::StageHud hud = game::BuildStageHud();
    game::SetupStageHud(hud, *userData);
    engine::Transform* t = ui_test::FindPath(hud.canvas->GetTransform(), "SafeArea/PanelMain/SkinShopButton");
    ASSERT_NE(t, nullptr);
    auto* menu = t->GetGameObject().GetComponent<game::SkinShopMenuButton>();
    ASSERT_NE(menu, nullptr);
    userData->GemData().AddGems(99);
    EXPECT_FALSE(menu->IsNoticeShown());
    userData->GemData().AddGems(1);
    EXPECT_TRUE(menu->IsNoticeShown());
    // The HUD is destroyed and given a frame while the user data it follows is still alive; the
    // fixture disposes the data afterwards.
    engine::Object::Destroy(hud.canvas);
    Step();
}

// ---- the claim popup ----

class ClaimPopupViewTest : public SkinShopFixture {
protected:
    static constexpr const char* Address = "TestIcons/Wide";
    void SetUp() override {
        // The two test icons differ in both width and height, so the size on screen tells which
        // one is shown: 120 by 80 against 50 by 90, each doubled.
        engine::AssetRegistry::RegisterDataAssetFactory<engine::Sprite>(
            Address, [] { return engine::Sprite::CreateBlank("Wide", 120, 80, engine::Color::White()); });
        engine::AssetRegistry::RegisterDataAssetFactory<engine::Sprite>("TestIcons/Tall", [] {
            return engine::Sprite::CreateBlank("Tall", 50, 90, engine::Color::White());
        });
        popup = game::BuildClaimPopupView(Canvas());
        endSub = engine::ScopedSubscription(popup->OnPopupEndEvent.Add([this] { ++ended; }));
        Step(); // its first frame hides it
    }
    engine::Image* Icon() {
        return ui_test::FindPath(popup->GetTransform(), "Frame/Icon")
            ->GetGameObject()
            .GetComponent<engine::Image>();
    }
    engine::GameObject* Frame() {
        return &ui_test::FindPath(popup->GetTransform(), "Frame")->GetGameObject();
    }
    game::ClaimPopupView* popup = nullptr;
    int ended = 0;
    // Kept as a member so that events are counted through the whole test. It comes after the
    // counter and is therefore destroyed before it.
    engine::ScopedSubscription endSub;
};

TEST_F(ClaimPopupViewTest, ShowsTheIconAtDoubleSizeAfterTheMaskAndClosesWithOneEvent) {
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    // The delay keeps the icon loading while the next checks run. In that time the popup itself is
    // visible but its frame is not, so the player never sees a frame without its picture.
    engine::AssetRegistry::SetLatencyFrames(Address, 2);
    popup->RunTask(popup->ShowAsync(Address));
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Frame()->ActiveSelf());
    Step(3);
    EXPECT_TRUE(Frame()->ActiveSelf());
    EXPECT_EQ(engine::RectTransformOf(Icon()->GetGameObject()).SizeDelta(), engine::Vector2(240, 160));
    popup->Close();
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    // Closing also drops the sprite, so the next show cannot flash the previous icon.
    EXPECT_EQ(Icon()->GetSprite(), nullptr);
    EXPECT_EQ(ended, 1);
}

TEST_F(ClaimPopupViewTest, ClosedBeforeTheIconLoadsItFinishesInsideTheHiddenPopup) {
    engine::AssetRegistry::SetLatencyFrames(Address, 3);
    popup->RunTask(popup->ShowAsync(Address));
    // Closing does not cancel the load that is under way. The show carries on, sets the sprite and
    // switches the frame's own flag on, but the popup above it stays inactive, so nothing appears
    // and no second end event is raised.
    popup->Close();
    Step(4);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_NE(Icon()->GetSprite(), nullptr);
    EXPECT_TRUE(Frame()->ActiveSelf());
    EXPECT_EQ(ended, 1);
}

TEST_F(ClaimPopupViewTest, TwoShowsInARowShowTheSecondIconAndOneCloseEndsBoth) {
    popup->RunTask(popup->ShowAsync(Address));
    popup->RunTask(popup->ShowAsync("TestIcons/Tall"));
    Step(3);
    // The later call decides what is shown: 50 by 90 doubled. The earlier show must neither put
    // its wide icon back nor add an end event of its own.
    EXPECT_EQ(engine::RectTransformOf(Icon()->GetGameObject()).SizeDelta(), engine::Vector2(100, 180));
    popup->Close();
    Step();
    EXPECT_EQ(ended, 1);
}

TEST_F(ClaimPopupViewTest, BySkinIdShowsTheSkinsIconAndNothingForAnUnknownSkin) {
    // There is no skin 42 in category 3. The popup then never opens, and since nothing was opened
    // no end event is raised either.
    popup->RunTask(popup->ShowAsyncBySkinId(3, 42));
    Step(2);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(ended, 0);
    // Registered before the next show because the category and skin id are turned into this
    // address. The size of 320 is again twice the sprite's 160.
    engine::AssetRegistry::RegisterDataAssetFactory<engine::Sprite>("SkinIcons/Color_Lime", [] {
        return engine::Sprite::CreateBlank("Lime", 160, 160, engine::Color::White());
    });
    popup->RunTask(popup->ShowAsyncBySkinId(3, 3));
    Step(2);
    EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(engine::RectTransformOf(Icon()->GetGameObject()).SizeDelta(), engine::Vector2(320, 320));
}

// ---- the shower unlock popup ----

class ShowerUnlockPopupTest : public SkinShopFixture {
protected:
    void SetUp() override {
        popup = game::BuildShowerUnlockPopup(Canvas());
        Step(); // its first frame closes it
    }
    // Reads the picture's own active flag, which is what Show sets for the kind, independent of
    // whether the popup around it is visible.
    bool Shown(const char* picture) {
        return ui_test::FindPath(popup->GetTransform(), std::string("Frame/") + picture)
            ->GetGameObject()
            .ActiveSelf();
    }
    engine::Button* ButtonAt(const char* name) {
        return ui_test::FindPath(popup->GetTransform(), std::string("Frame/") + name)
            ->GetGameObject()
            .GetComponent<engine::Button>();
    }
    game::ShowerUnlockPopup* popup = nullptr;
};

TEST_F(ShowerUnlockPopupTest, StartsClosedWithTheUnlockCaptionAndNoPauseHeld) {
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    const auto* caption = ui_test::FindPath(popup->GetTransform(), "Frame/AdButton/Caption")
                              ->GetGameObject()
                              .GetComponent<engine::Text>();
    // Compared with the localized entry and not with a fixed word, so the check holds whatever
    // language is active.
    EXPECT_EQ(caption->GetText(), game::LocalizedText::Get(game::TextKey::Unlock));
}

TEST_F(ShowerUnlockPopupTest, EachKindShowsItsPictures) {
    struct Case {
        game::PowerupAreaKind kind;
        bool shower, powerup;
    };
    for (const Case c :
         {Case{game::PowerupAreaKind::Shower, true, false}, Case{game::PowerupAreaKind::Upgrade, false, true},
          Case{game::PowerupAreaKind::Both, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        popup->Show(c.kind);
        EXPECT_TRUE(popup->GetGameObject().ActiveSelf());
        EXPECT_EQ(Shown("ShowerPicture"), c.shower);
        EXPECT_EQ(Shown("PowerupPicture"), c.powerup);
        EXPECT_TRUE(Shown("Message"));
        // Needed between the cases: a Show on an open popup is ignored, so without this the second
        // and third kinds would still display the first one's pictures.
        popup->Hide();
    }
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
}

TEST_F(ShowerUnlockPopupTest, ASecondShowWhileOpenKeepsTheFirstKindAndOnePause) {
    popup->Show(game::PowerupAreaKind::Shower);
    popup->Show(game::PowerupAreaKind::Upgrade);
    EXPECT_TRUE(Shown("ShowerPicture"));
    EXPECT_FALSE(Shown("PowerupPicture"));
    EXPECT_EQ(game::GameClock::PauseCount(), 1);
    popup->Hide();
    popup->Hide(); // closing again gives back nothing it does not hold
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
}

TEST_F(ShowerUnlockPopupTest, TheAdButtonReportsAndLeavesItOpenTheCloseButtonCloses) {
    UseSounds();
    int taps = 0;
    engine::ScopedSubscription sub8(popup->OnAdButtonClicked.Add([&] { ++taps; }));
    popup->Show(game::PowerupAreaKind::Both);
    ButtonAt("AdButton")->Press();
    // The second press shows that the button stays usable after a tap. Both taps are reported and
    // both sound, while the popup and its single pause stay as they were.
    ButtonAt("AdButton")->Press();
    EXPECT_EQ(taps, 2);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(game::GameClock::PauseCount(), 1);
    EXPECT_EQ(CountOf(Playing(), game::SoundId::SE_SelectReward), 2);
    ButtonAt("NoThanksButton")->Press();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(game::GameClock::PauseCount(), 0);
    EXPECT_EQ(CountOf(Playing(), game::SoundId::SE_SelectNo), 1);
}

} // namespace
