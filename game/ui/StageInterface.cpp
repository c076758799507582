/*
 * Assembles the stage canvas: BuildStageHud makes the HUD, the popups are added beside the HUD
 * panel, and a UIManager on the canvas receives pointers to all of them. Two popups, the treasure
 * reward and the interstitial countdown, are laid out here; the others come from their own
 * builders. Both are a ModalFrame filled with parts that are then handed to a view component,
 * which gets its texts and buttons by pointer. Sibling order decides what covers what, so the
 * order of the build calls and the final reordering matter.
 */
#include "game/ui/StageInterface.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/services/InterstitialAdReward.h"
#include "game/services/LocalizedText.h"
#include "game/stage/TreasureBoxRewardView.h"
#include "game/ui/BoostDialog.h"
#include "game/ui/CleanSweepDialogView.h"
#include "game/ui/HudArt.h"
#include "game/ui/PanelConfig.h"
#include "game/ui/PanelMain.h"
#include "game/ui/PanelPowerup.h"
#include "game/ui/PanelResult.h"
#include "game/ui/PanelSkinShop.h"
#include "game/ui/ScreenFollowers.h"
#include "game/ui/ShowerUnlockPopup.h"
#include "game/ui/StageHud.h"
#include "game/ui/UIManager.h"

#include <array>

namespace game {

namespace {

using namespace engine;
using hud_art::AddImage;
using hud_art::kGreen;
using hud_art::kGrey;
using hud_art::Label;
using hud_art::MakeButton;
using hud_art::Panel;

constexpr auto kTreasureTitle = game::Hide("TREASURE!");
constexpr auto kAdMark = game::Hide("AD");
constexpr auto kInterstitialTitle = game::Hide("An ad starts soon");
constexpr auto kSkip = game::Hide("Skip the wait");

const Color kBoard(0.16f, 0.18f, 0.24f, 1);
const Color kGold(0.98f, 0.76f, 0.20f, 1);

// A modal frame: a dim backdrop that takes every tap and a panel of the size in the middle.
Transform* ModalFrame(GameObject& object, Vector2 size) {
    FillParent(object);
    AddImage(object, nullptr, Color(0, 0, 0, 0.6f), true);
    auto* panel =
        Panel("Panel", &object.GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0), size);
    AddImage(*panel, hud_art::SpritesOf(object).Rounded(size), kBoard, true);
    // Callers hang the contents on this inner panel but put the view component on the outer
    // object, so deactivating that object takes the backdrop away together with the panel.
    return &panel->GetTransform();
}

// Builds one 220 x 220 reward cell, placed from the centre of its parent. The icon gets no sprite
// and the value no text here; the item component receives both parts to be filled later.
TreasureBoxRewardItem* RewardCell(GameObject& root, Transform* parent, const char* name, Vector2 position) {
    auto* cell = Panel(name, parent, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), position, Vector2(220, 220));
    AddImage(*cell, hud_art::SpritesOf(root).Rounded(Vector2(220, 220)), Color(0.22f, 0.25f, 0.33f, 1));
    // Hung from the top edge, the icon covers 16 to 136 units down; the value area below starts
    // 140 down (220 - 10 - 70), which leaves a gap of 4.
    auto* iconObject = Panel("Icon", &cell->GetTransform(), Vector2(0.5f, 1), Vector2(0.5f, 1),
                             Vector2(0, -16), Vector2(120, 120));
    Image* icon = AddImage(*iconObject, nullptr, Color::White());
    auto* valueArea = Panel("Value", &cell->GetTransform(), Vector2(0.5f, 0), Vector2(0.5f, 0),
                            Vector2(0, 10), Vector2(210, 70));
    Text* value = Label(*valueArea, "Text", "", 48);
    auto* item = cell->AddComponent<TreasureBoxRewardItem>();
    item->SetParts(icon, value);
    return item;
}

// The root is passed apart from the parent because the sprites are looked up from the canvas,
// while the popup itself hangs under the safe area.
TreasureBoxRewardView* BuildTreasureBoxRewardView(GameObject& root, Transform& parent) {
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    auto* object = CreateUIObject("TreasureBoxRewardView", &parent);
    Transform* p = ModalFrame(*object, Vector2(940, 1100));
    auto* titleArea =
        Panel("Title", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -40), Vector2(800, 120));
    Label(*titleArea, "Text", kTreasureTitle.Reveal(), 80)->SetColor(kGold);
    // Unlike the title, the box has its pivot in its middle, so -280 is its centre: it spans 190
    // to 370 units below the panel's top, clear of the title, which ends at 160.
    auto* boxObject =
        Panel("Box", p, Vector2(0.5f, 1), Vector2(0.5f, 0.5f), Vector2(0, -280), Vector2(220, 180));
    Image* box = AddImage(*boxObject, sprites.Rounded(Vector2(220, 180)), Color(0.75f, 0.50f, 0.25f, 1));
    auto* view = object->AddComponent<TreasureBoxRewardView>();
    // Silver, gold and the town's box share the drawing; the tint tells them apart.
    view->SetBoxIcon(box, {sprites.Rounded(Vector2(220, 180)), sprites.Rounded(Vector2(221, 180)),
                           sprites.Rounded(Vector2(222, 180))});
    view->SetItemSprites(
        {sprites.Disc(), sprites.Star(), sprites.Rounded(Vector2(120, 120)), sprites.Disc()});
    // The normal item stands apart on the left, and the three ad items form a group. AdItem1 ends
    // at x = 100 and AdItem2 starts at 110; AdItem3 sits a row lower at x = 110, between their
    // centres, with 20 units between the rows. Moving one cell means checking these gaps, as
    // nothing here lays them out automatically.
    view->SetItem(RewardItemSlot::NormalItem, RewardCell(root, p, "NormalItem", Vector2(-300, 20)));
    view->SetItem(RewardItemSlot::AdItem1, RewardCell(root, p, "AdItem1", Vector2(-10, 20)));
    view->SetItem(RewardItemSlot::AdItem2, RewardCell(root, p, "AdItem2", Vector2(220, 20)));
    view->SetItem(RewardItemSlot::AdItem3, RewardCell(root, p, "AdItem3", Vector2(110, -220)));
    // The button's own caption stays empty; a separate label is added so that its Text can be
    // handed to the view, which needs it for SetTexts. The ad button does the same.
    Button* noThanks = MakeButton(root, "NoThanksButton", p, Vector2(0.5f, 0), Vector2(-230, 110),
                                  Vector2(340, 120), kGrey, "", 44);
    Text* noThanksText = Label(noThanks->GetGameObject(), "Caption", "", 44, 6);
    Button* ad = MakeButton(root, "AdButton", p, Vector2(0.5f, 0), Vector2(190, 110), Vector2(420, 120),
                            kGreen, "", 48);
    // Pinned to the button's left edge, the mark takes up 16 to 116 of its 420 units.
    auto* adMark = Panel("AdMark", &ad->GetTransform(), Vector2(0, 0.5f), Vector2(0, 0.5f), Vector2(16, 0),
                         Vector2(100, 76));
    AddImage(*adMark, sprites.Rounded(Vector2(100, 76)), Color(0.95f, 0.35f, 0.45f, 1));
    Label(*adMark, "Text", kAdMark.Reveal(), 38);
    Text* adText = Label(ad->GetGameObject(), "Caption", "", 48, 6);
    view->SetButtons(noThanks, ad);
    // The order is the reverse of SetButtons: here the ad text comes first. Both parameters are
    // Text pointers, so swapping them would still compile and put each caption on the wrong
    // button.
    view->SetTexts(adText, noThanksText);
    return view;
}

// Stacks title, time and reward down from the panel's top with gaps of 30 and 20: the title ends
// at 140, the time spans 170 to 330 and the reward starts at 350. The skip button is anchored to
// the bottom instead, so changing the panel's height moves it relative to the other three.
InterstitialAdReward* BuildInterstitialAdReward(GameObject& root, Transform& parent) {
    auto* object = CreateUIObject("InterstitialAdReward", &parent);
    Transform* p = ModalFrame(*object, Vector2(860, 700));
    auto* titleArea =
        Panel("Title", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -40), Vector2(780, 100));
    Label(*titleArea, "Text", kInterstitialTitle.Reveal(), 56);
    auto* timeArea =
        Panel("Time", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -170), Vector2(300, 160));
    // Time and reward start empty, as their content changes at run time; the title and the skip
    // caption are fixed and written at once.
    Text* time = Label(*timeArea, "Text", "", 120);
    time->SetColor(kGold);
    auto* rewardArea =
        Panel("Reward", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -350), Vector2(780, 90));
    Text* reward = Label(*rewardArea, "Text", "", 60);
    Button* skip = MakeButton(root, "TimeSkipButton", p, Vector2(0.5f, 0), Vector2(0, 110), Vector2(480, 120),
                              kGreen, kSkip.Reveal(), 46);
    auto* view = object->AddComponent<InterstitialAdReward>();
    view->SetTimeText(time);
    view->SetRewardText(reward);
    view->SetTimeSkipButton(skip);
    return view;
}

} // namespace

UIManager* BuildStageInterface(Transform* parent) {
    StageHudOptions options;
    options.withJoystick = false;
    StageHud hud = BuildStageHud(parent, options);
    // The canvas, the HUD panel, the settings panel and the no-ad notice are all dereferenced
    // below without a check, so BuildStageHud has to supply each of them.
    GameObject& canvas = *hud.canvas;
    // The panels and popups go into the safe area, between the HUD and the no-ad notice, which
    // stays in front of every popup that asks for an ad.
    Transform& safe = hud.panelMain->GetTransform().Parent() != nullptr
                          ? *hud.panelMain->GetTransform().Parent()
                          : canvas.GetTransform();
    UIManager::Fields f;
    f.mainPanel = hud.panelMain;
    f.configPanel = hud.panelConfig;
    f.boostGauge = hud.boostGauge;
    f.enemyName = hud.enemyName;
    f.rewardNotReadyView = hud.rewardNotReady;
    // Each popup is added behind the ones built after it, so reordering these calls changes which
    // popup covers which when two are open.
    f.powerUpPanel = BuildPanelPowerup(safe);
    f.showerUnlockPopup = BuildShowerUnlockPopup(safe);
    f.treasureBoxRewardView = BuildTreasureBoxRewardView(canvas, safe);
    f.boostDialog = BuildBoostDialog(safe);
    f.cleanSweepDialogView = BuildCleanSweepDialogView(safe);
    f.interstitialAdReward = BuildInterstitialAdReward(canvas, safe);
    f.resultPanel = BuildPanelResult(safe);
    f.skinShopPanel = BuildPanelSkinShop(safe);
    // The settings panel came with the HUD and would lie behind the popups just added. The notice
    // has to be moved after it: with the two calls swapped, the settings panel would cover the
    // notice.
    hud.panelConfig->GetTransform().SetAsLastSibling();
    hud.rewardNotReady->GetTransform().SetAsLastSibling();
    // Added once every part exists, and given its fields straight away, so that the manager is
    // complete when the caller gets it and runs Setup.
    auto* manager = canvas.AddComponent<UIManager>();
    manager->SetFields(f);
    return manager;
}

} // namespace game
