/*
 * Builds the whole stage HUD in code and connects it to the user data. Each builder creates its
 * objects under a given parent, adds the view component, hands it the parts through SetFields and
 * returns it. BuildStageHud calls the builders in an order that fixes what is drawn over what,
 * since later siblings lie in front. SetupStageHud comes afterwards: it gives the views their data
 * and links the events that open the settings panel and the missing-ad notice.
 */
#include "game/ui/StageHud.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/save/UserData.h"
#include "game/services/CanvasSafeAreaAdjuster.h"
#include "game/services/InterstitialAdCountdown.h"
#include "game/services/LocalizedText.h"
#include "game/ui/HudArt.h"
#include "game/ui/PanelConfig.h"
#include "game/ui/PanelMain.h"
#include "game/ui/ScreenFollowers.h"
#include "game/ui/SkinShopViews.h"
#include "game/ui/StageHudViews.h"
#include "game/ui/Sugoroku.h"
#include "game/ui/VirtualJoystick.h"

#include <memory>
#include <string>

namespace game {

namespace {

using namespace engine;
using hud_art::AddImage;
using hud_art::kBlue;
using hud_art::kGreen;
using hud_art::kGrey;
using hud_art::kYellow;
using hud_art::Label;
using hud_art::MakeButton;
using hud_art::Panel;

constexpr auto kSettings = game::Hide("Settings");
constexpr auto kSkins = game::Hide("Skins");
constexpr auto kCollection = game::Hide("Collection");
constexpr auto kZoom = game::Hide("Zoom");
constexpr auto kTown = game::Hide("Town");
constexpr auto kClear = game::Hide("CLEAR!");
constexpr auto kMusic = game::Hide("Music");
constexpr auto kSound = game::Hide("Sound");
constexpr auto kVibration = game::Hide("Vibration");
constexpr auto kOn = game::Hide("ON");
constexpr auto kOff = game::Hide("OFF");
constexpr auto kClose = game::Hide("Close");
constexpr auto kNoAd = game::Hide("No video is ready. Please try again later.");
// Both the controller and the animation below refer to the states by these names; if the two sides
// differ, the notice is never seen as shown.
constexpr auto kShownState = game::Hide("Shown");
constexpr auto kHiddenState = game::Hide("Hidden");

const Color kDark(0.10f, 0.11f, 0.14f, 0.85f);

// Shows the notice's object while the animator is in its shown state: the notice's own
// animation, which ends by itself.
class NoticeAnimation final : public Behaviour {
public:
    void SetGroup(CanvasGroup* group) { _group = group; }

protected:
    // Polls the animator on each update instead of being told that the state ended. The object is
    // switched off only on a change from shown to not shown, so updates that run before the
    // trigger takes effect, with the state still hidden, leave it active.
    void Update() override {
        auto* animator = GetGameObject().GetComponent<Animator>();
        CanvasGroup* group = _group.Get();
        if (animator == nullptr || group == nullptr) return;
        const bool shown = animator->IsInState(0, kShownState.Reveal());
        group->SetAlpha(shown ? 1.0f : 0.0f);
        if (!shown && _wasShown) GetGameObject().SetActive(false);
        // Also reached on the update that deactivates the object, so the next showing starts from
        // false.
        _wasShown = shown;
    }

private:
    Ref<CanvasGroup> _group;
    bool _wasShown = false;
};

std::shared_ptr<const AnimatorController> NoticeController() {
    // Built on the first call and then shared, so later notices reuse the same immutable
    // controller.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->Name = "RewardNotReady";
        AnimatorParameter trigger;
        // The any-state transition below tests this same name; the two must change together.
        trigger.Name = "Show";
        trigger.Type = AnimatorParameterType::Trigger;
        c->Parameters.push_back(trigger);
        AnimatorLayer layer;
        // Starting hidden keeps a freshly built notice transparent until the trigger fires.
        layer.DefaultState = kHiddenState.Reveal();
        layer.AddState(kHiddenState.Reveal(), 1, true);
        layer.AddState(kShownState.Reveal(), 1.8f);
        layer.AddAnyStateTransition(kShownState.Reveal()).When("Show", AnimatorConditionMode::If);
        // The return needs no trigger: reaching the exit time leads back to the hidden state,
        // which NoticeAnimation then notices and answers by deactivating the object.
        layer.AddTransition(kShownState.Reveal(), kHiddenState.Reveal()).AtExitTime(1);
        c->Layers.push_back(layer);
        return c;
    }();
    return controller;
}

// The two vectors after the parent are the anchor and the pivot, then come position and size. Here
// both are the top left corner, so the panel starts 30 units from the left edge and spans 150 to
// 250 units below the top.
UIMoneyView* BuildMoney(GameObject& root, Transform* parent) {
    auto* panel = Panel("Money", parent, Vector2(0, 1), Vector2(0, 1), Vector2(30, -150), Vector2(300, 100));
    AddImage(*panel, hud_art::SpritesOf(root).Rounded(Vector2(300, 100)), kDark);
    auto* coin = Panel("Coin", &panel->GetTransform(), Vector2(0, 0.5f), Vector2(0, 0.5f), Vector2(14, 0),
                       Vector2(72, 72));
    AddImage(*coin, hud_art::SpritesOf(root).Disc(), kYellow);
    Label(*coin, "Mark", "$", 44)->SetColor(Color(0.45f, 0.30f, 0.02f, 1));
    // The coin ends at 14 + 72 = 86, so the amount begins 10 units after it.
    auto* textArea = Panel("Amount", &panel->GetTransform(), Vector2(0, 0.5f), Vector2(0, 0.5f),
                           Vector2(96, 0), Vector2(220, 100));
    Text* amount = Label(*textArea, "Text", "0", 56);
    amount->SetAlignment(TextAnchor::MiddleLeft);
    auto* view = panel->AddComponent<UIMoneyView>();
    view->SetFields(amount);
    return view;
}

UIDirtyView* BuildDirtGauge(GameObject& root, Transform* parent) {
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    // The frame is 24 units larger than the gauge both ways (538 + 24 by 56 + 24), which leaves an
    // even dark border of 12 around it.
    auto* frame = Panel("DirtGauge", parent, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -40),
                        Vector2(UIDirtyView::GaugeWidth + 24, 80));
    AddImage(*frame, sprites.Rounded(Vector2(UIDirtyView::GaugeWidth + 24, 80)), kDark);
    // The gauge proper: 538 units, filled from the left.
    auto* gauge = Panel("Gauge", &frame->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                        Vector2(0, 0), Vector2(UIDirtyView::GaugeWidth, 56));
    Image* mask = AddImage(*gauge, sprites.Rounded(Vector2(UIDirtyView::GaugeWidth, 56)),
                           Color(0.25f, 0.20f, 0.16f, 1));
    // Zero width with the pivot on the left edge: the bar starts empty, and widening it extends it
    // to the right only.
    auto* current = Panel("Current", &gauge->GetTransform(), Vector2(0, 0.5f), Vector2(0, 0.5f),
                          Vector2(0, 0), Vector2(0, 56));
    Image* currentImage = AddImage(*current, nullptr, Color(0.35f, 0.80f, 0.95f, 1));
    // The target starts as wide as the gauge and the tick hangs on its right end, so changing the
    // target's width moves the tick. At a width of 269 the tick would stand at the middle of the
    // gauge.
    auto* target = Panel("ClearTarget", &gauge->GetTransform(), Vector2(0, 0.5f), Vector2(0, 0.5f),
                         Vector2(0, 0), Vector2(UIDirtyView::GaugeWidth, 72));
    auto* tick = Panel("Tick", &target->GetTransform(), Vector2(1, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0),
                       Vector2(8, 72));
    AddImage(*tick, nullptr, kYellow);
    // Created after the fill and the target, so the percentage is drawn over both.
    auto* rateArea = CreateUIObject("Rate", &gauge->GetTransform());
    FillParent(*rateArea);
    Text* rate = Label(*rateArea, "Text", "0%", 40);
    // Below the gauge's right end.
    auto* buttonObject = Panel("StageClearButton", &gauge->GetTransform(), Vector2(0, 0), Vector2(0.5f, 1),
                               UIDirtyView::StageClearButtonPosition, Vector2(230, 96));
    // The last argument lets the image take presses; the gauge's other images are added without
    // it.
    Image* buttonImage =
        AddImage(*buttonObject, sprites.Rounded(Vector2(230, 96)), Color(0.95f, 0.35f, 0.45f, 1), true);
    auto* button = buttonObject->AddComponent<Button>();
    button->SetTargetGraphic(buttonImage);
    Label(*buttonObject, "Caption", kClear.Reveal(), 44, 4);
    // The button starts hidden, so a new HUD does not offer the clear until the button is
    // activated.
    buttonObject->SetActive(false);
    // A child of the frame with its pivot on the right edge, so it stands outside on the left,
    // from 72 to 8 units before the frame.
    auto* hand = Panel("TutorialHand", &frame->GetTransform(), Vector2(0, 0.5f), Vector2(1, 0.5f),
                       Vector2(-8, 0), Vector2(64, 64));
    AddImage(*hand, sprites.Disc(), kYellow);
    Label(*hand, "Mark", "!", 44)->SetColor(Color(0.45f, 0.30f, 0.02f, 1));
    auto* view = frame->AddComponent<UIDirtyView>();
    view->SetFields(currentImage, mask, rate, button, &RectTransformOf(*target), hand);
    return view;
}

Sugoroku* BuildBoard(GameObject& root, Transform* parent) {
    auto* board =
        Panel("Sugoroku", parent, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(-60, -270), Vector2(740, 230));
    auto* group = board->AddComponent<CanvasGroup>();
    // The board is display only: presses on it fall through to what lies behind, such as the
    // joystick area.
    group->SetBlocksRaycasts(false);
    // The backing is the first child, so the title and the squares are drawn over it.
    auto* back = Panel("Back", &board->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                       Vector2(0, 0), Vector2(740, 230));
    AddImage(*back, hud_art::SpritesOf(root).Rounded(Vector2(740, 230)), Color(0.10f, 0.11f, 0.14f, 0.6f));
    auto* titleArea = Panel("Title", &board->GetTransform(), Vector2(0.5f, 1), Vector2(0.5f, 1),
                            Vector2(0, -10), Vector2(700, 70));
    Text* title = Label(*titleArea, "Text", "", 46);
    auto* squares = Panel("Squares", &board->GetTransform(), Vector2(0.5f, 0), Vector2(0.5f, 0),
                          Vector2(0, 15), Vector2(720, 140));
    // With size control and forced expansion off, the squares keep their own size and are centred
    // as a group. Five squares 100 wide would take 5 * 100 + 4 * 24 = 596 of the 720 units.
    auto* layout = squares->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(24);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    auto* sugoroku = board->AddComponent<Sugoroku>();
    sugoroku->SetFields(&RectTransformOf(*squares), group, title);
    // Shown when the stage starts.
    board->SetActive(false);
    return sugoroku;
}

UITutorialView* BuildTutorial(GameObject& root, Transform* parent) {
    // Anchored to the bottom edge by its centre, so it covers 440 to 680 units above that edge.
    auto* view =
        Panel("Tutorial", parent, Vector2(0.5f, 0), Vector2(0.5f, 0.5f), Vector2(0, 560), Vector2(520, 240));
    auto* finger = Panel("Finger", &view->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                         Vector2(0, -30), Vector2(110, 110));
    AddImage(*finger, hud_art::SpritesOf(root).Disc(), Color(1, 1, 1, 0.9f));
    auto* captionArea = Panel("Caption", &view->GetTransform(), Vector2(0.5f, 1), Vector2(0.5f, 1),
                              Vector2(0, 0), Vector2(520, 80));
    AddImage(*captionArea, hud_art::SpritesOf(root).Rounded(Vector2(520, 80)), kDark);
    // The text is looked up once, while building, so the caption keeps the language that was in
    // force then.
    Label(*captionArea, "Text", LocalizedText::Get(TextKey::Move), 44, 4);
    auto* tutorial = view->AddComponent<UITutorialView>();
    tutorial->SetFields(&RectTransformOf(*finger));
    return tutorial;
}

// Collects the parts in a local Fields and adds PanelMain last, so the component receives a
// complete set in one call. A new part needs its field filled before SetFields.
PanelMain* BuildPanelMain(GameObject& root, Transform* parent) {
    auto* panelObject = CreateUIObject("PanelMain", parent);
    FillParent(*panelObject);
    PanelMain::Fields f;
    // The group sits on the panel's root, so its alpha and raycast settings apply to everything
    // built below it, the countdown included.
    f.canvasGroup = panelObject->AddComponent<CanvasGroup>();
    f.moneyView = BuildMoney(root, &panelObject->GetTransform());
    f.dirtyView = BuildDirtGauge(root, &panelObject->GetTransform());
    f.sugoroku = BuildBoard(root, &panelObject->GetTransform());
    f.tutorialView = BuildTutorial(root, &panelObject->GetTransform());

    // The menu column at the right edge.
    Transform* column = &panelObject->GetTransform();
    const Vector2 size(190, 92);
    // Rows are 112 apart for buttons 92 high, which leaves gaps of 20. Row 0 is at -310 and row 3
    // at -310 - 336 = -646.
    auto at = [](int row) { return Vector2(-125, -310 - 112.0f * static_cast<float>(row)); };
    f.configButton = MakeButton(root, "ConfigButton", column, Vector2(1, 1), Vector2(-125, -80), size, kGrey,
                                kSettings.Reveal(), 34);
    f.skinShopMenuButton =
        MakeButton(root, "SkinShopButton", column, Vector2(1, 1), at(0), size, kBlue, kSkins.Reveal(), 34);
    // A red "!" at its corner while some skin is affordable.
    Image* noticeImage = hud_art::NoticeMark(root, f.skinShopMenuButton->GetTransform(), 46, 10, 34);
    // The notice logic shares the button's object and gets the mark and the button directly, so
    // both must exist before this point.
    auto* skinMenu = f.skinShopMenuButton->GetGameObject().AddComponent<SkinShopMenuButton>();
    skinMenu->_noticeIcon = noticeImage;
    skinMenu->_button = f.skinShopMenuButton;
    f.collectionMenuButton = MakeButton(root, "CollectionButton", column, Vector2(1, 1), at(1), size, kBlue,
                                        kCollection.Reveal(), 30);
    // Made with an empty caption on purpose: the real one is added after the "On" image, otherwise
    // the green would cover the text.
    Button* zoomButton =
        MakeButton(root, "CameraZoomOutButton", column, Vector2(1, 1), at(2), size, kGrey, "", 30);
    auto* zoomOn = CreateUIObject("On", &zoomButton->GetTransform());
    // An inset of 6 on each side turns the button's 190 by 92 into 178 by 80, the size the rounded
    // sprite below is asked for. Changing the button size means changing both.
    FillParent(*zoomOn, 6);
    Image* onImage = AddImage(*zoomOn, hud_art::SpritesOf(root).Rounded(Vector2(178, 80)), kGreen);
    Label(zoomButton->GetGameObject(), "Caption", kZoom.Reveal(), 34, 6);
    auto* zoom = zoomButton->GetGameObject().AddComponent<CameraZoomOutButton>();
    zoom->SetFields(zoomButton, onImage);
    f.cameraZoomOutButton = zoom;
    f.sTownStatusButton =
        MakeButton(root, "STownStatusButton", column, Vector2(1, 1), at(3), size, kGreen, kTown.Reveal(), 34);

    // The small countdown before an interstitial.
    auto* countdownObject = Panel("InterstitialAdCountdown", &panelObject->GetTransform(), Vector2(0, 1),
                                  Vector2(0, 1), Vector2(30, -530), Vector2(110, 110));
    AddImage(*countdownObject, hud_art::SpritesOf(root).Disc(), Color(0.95f, 0.35f, 0.45f, 0.95f));
    Text* countText = Label(*countdownObject, "Count", "", 60);
    auto* countdown = countdownObject->AddComponent<InterstitialAdCountdown>();
    countdown->SetInterstitialAdText(countText);
    f.interstitialAdCountdown = countdown;

    auto* panel = panelObject->AddComponent<PanelMain>();
    panel->SetFields(f);
    return panel;
}

BoostGauge* BuildBoostGauge(GameObject& root, Transform* parent) {
    // The component lives on an object that fills the parent, while the visible bar is a child
    // passed to SetFields. The bar can thus be moved freely without moving the object that carries
    // the logic.
    auto* object = CreateUIObject("BoostGauge", parent);
    FillParent(*object);
    auto* gaugeRoot = Panel("Gauge", &object->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                            Vector2(0, 0), Vector2(180, 30));
    AddImage(*gaugeRoot, hud_art::SpritesOf(root).Rounded(Vector2(180, 30)), kDark);
    auto* fill = CreateUIObject("Fill", &gaugeRoot->GetTransform());
    FillParent(*fill, 5);
    Image* fillImage = AddImage(*fill, nullptr, kYellow);
    // A filled image is cut to its fill amount instead of being resized. Origin 0 fills from the
    // left, the opposite of the volume cover in VolumeRow.
    fillImage->SetType(ImageType::Filled);
    fillImage->SetFillMethod(FillMethod::Horizontal);
    fillImage->SetFillOrigin(0);
    auto* gauge = object->AddComponent<BoostGauge>();
    gauge->SetFields(&RectTransformOf(*gaugeRoot), fillImage);
    return gauge;
}

EnemyName* BuildEnemyName(Transform* parent) {
    auto* object = CreateUIObject("EnemyName", parent);
    FillParent(*object);
    // The pivot is at the bottom centre, so the name stands above the point where the label is
    // placed.
    auto* labelRoot = Panel("Label", &object->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0),
                            Vector2(0, 0), Vector2(320, 70));
    Text* text = Label(*labelRoot, "Text", "", 44);
    auto* name = object->AddComponent<EnemyName>();
    name->SetFields(&RectTransformOf(*labelRoot), text, nullptr);
    return name;
}

RewardNotReadyView* BuildRewardNotReady(GameObject& root, Transform* parent) {
    auto* object = Panel("RewardNotReady", parent, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 200),
                         Vector2(860, 150));
    auto* group = object->AddComponent<CanvasGroup>();
    // The notice never takes presses, so the HUD behind it stays usable while the message is up.
    group->SetBlocksRaycasts(false);
    // Matches the animator's hidden default state, so nothing flashes up before the first update
    // of NoticeAnimation.
    group->SetAlpha(0);
    Image* icon = AddImage(*object, hud_art::SpritesOf(root).Rounded(Vector2(860, 150)),
                           Color(0.10f, 0.11f, 0.14f, 0.92f));
    Label(*object, "Text", kNoAd.Reveal(), 38, 12);
    // The animator must be on the same object as NoticeAnimation, which looks it up there on each
    // update.
    object->AddComponent<Animator>()->SetController(NoticeController());
    object->AddComponent<NoticeAnimation>()->SetGroup(group);
    auto* view = object->AddComponent<RewardNotReadyView>();
    view->SetIcon(icon);
    return view;
}

// One volume row: a caption, and a slider over a bar whose dark cover (the gauge, filled
// from the right) takes 1 minus the volume.
Slider* VolumeRow(GameObject& root, Transform* parent, const std::string& caption, float y, Image*& gauge) {
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    // The caption and the slider share the same y, so a row is moved by its one argument.
    auto* captionArea =
        Panel("Caption", parent, Vector2(0.5f, 1), Vector2(0.5f, 0.5f), Vector2(-290, y), Vector2(220, 90));
    Label(*captionArea, "Text", caption, 42)->SetAlignment(TextAnchor::MiddleLeft);
    auto* sliderObject =
        Panel("Slider", parent, Vector2(0.5f, 1), Vector2(0.5f, 0.5f), Vector2(110, y), Vector2(520, 90));
    // A clear image that takes presses over the full 520 by 90, so a finger need not hit the bar,
    // which is only 480 by 36.
    AddImage(*sliderObject, nullptr, Color(0, 0, 0, 0), true);
    auto* bar = Panel("Bar", &sliderObject->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                      Vector2(0, 0), Vector2(480, 36));
    AddImage(*bar, sprites.Rounded(Vector2(480, 36)), kGreen);
    auto* cover = CreateUIObject("Gauge", &bar->GetTransform());
    FillParent(*cover);
    // Handed back through the reference parameter, so the caller can drive the cover apart from
    // the slider. At volume 0.7 the cover takes 0.3 from the right and leaves 336 of the 480 units
    // green.
    gauge = AddImage(*cover, nullptr, Color(0.20f, 0.22f, 0.27f, 1));
    gauge->SetType(ImageType::Filled);
    gauge->SetFillMethod(FillMethod::Horizontal);
    gauge->SetFillOrigin(1);
    // Created after the cover, so the handle is drawn over it. The area spans the bar exactly,
    // which makes the bar's two ends the limits of the handle's anchor.
    auto* handleArea = CreateUIObject("HandleArea", &bar->GetTransform());
    FillParent(*handleArea);
    auto* handle = Panel("Handle", &handleArea->GetTransform(), Vector2(0, 0.5f), Vector2(0.5f, 0.5f),
                         Vector2(0, 0), Vector2(64, 64));
    AddImage(*handle, sprites.Disc(), Color::White());
    auto* slider = sliderObject->AddComponent<Slider>();
    // Only the handle is given to the slider; the cover does not follow it by itself and has to be
    // updated when the value changes.
    slider->SetHandleRect(&RectTransformOf(*handle));
    return slider;
}

PanelConfig* BuildPanelConfig(GameObject& root, Transform* parent) {
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    auto* object = CreateUIObject("PanelConfig", parent);
    FillParent(*object);
    // The dim backdrop takes every tap behind the modal panel.
    AddImage(*object, nullptr, Color(0, 0, 0, 0.6f), true);
    auto* panel = Panel("Panel", &object->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                        Vector2(0, 0), Vector2(900, 1060));
    AddImage(*panel, sprites.Rounded(Vector2(900, 1060)), Color(0.16f, 0.18f, 0.24f, 1), true);
    Transform* p = &panel->GetTransform();
    auto* titleArea =
        Panel("Title", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -30), Vector2(800, 100));
    Label(*titleArea, "Text", kSettings.Reveal(), 64);

    PanelConfig::Fields f;
    // Each call fills two fields: the slider by its return value and the cover image through the
    // reference argument.
    f.bgmVolumeSlider = VolumeRow(root, p, kMusic.Reveal(), -200, f.bgmVolumeGaugeImage);
    f.seVolumeSlider = VolumeRow(root, p, kSound.Reveal(), -320, f.seVolumeGaugeImage);
    auto* vibCaption =
        Panel("Vibration", p, Vector2(0.5f, 1), Vector2(0.5f, 0.5f), Vector2(-230, -450), Vector2(340, 90));
    Label(*vibCaption, "Text", kVibration.Reveal(), 42)->SetAlignment(TextAnchor::MiddleLeft);
    // The ON and OFF buttons lie on exactly the same spot, so just one of them should be active at
    // a time. That choice is not made here.
    f.vibOnButton = MakeButton(root, "VibOnButton", p, Vector2(0.5f, 1), Vector2(220, -450), Vector2(200, 90),
                               kGreen, kOn.Reveal(), 40);
    f.vibOffButton = MakeButton(root, "VibOffButton", p, Vector2(0.5f, 1), Vector2(220, -450),
                                Vector2(200, 90), kGrey, kOff.Reveal(), 40);
    // The two page buttons get no caption from MakeButton; their labels are added separately so
    // that the Text objects can be kept in the fields and filled in later.
    Button* pp = MakeButton(root, "PrivacyPolicyButton", p, Vector2(0.5f, 1), Vector2(0, -600),
                            Vector2(640, 100), kBlue, "", 38);
    f.ppText = Label(pp->GetGameObject(), "Caption", "", 38, 6);
    Button* tos = MakeButton(root, "TermsOfServiceButton", p, Vector2(0.5f, 1), Vector2(0, -730),
                             Vector2(640, 100), kBlue, "", 38);
    f.tosText = Label(tos->GetGameObject(), "Caption", "", 38, 6);
    // The order matters to whoever reads the array by index: privacy policy first, terms of
    // service second.
    f.privacyPolicyButtons = {pp, tos};
    f.closeButton = MakeButton(root, "CloseButton", p, Vector2(0.5f, 0), Vector2(0, 110), Vector2(360, 110),
                               Color(0.85f, 0.35f, 0.40f, 1), kClose.Reveal(), 44);
    // Clear, over the whole panel; enabled while a page is being opened.
    auto* maskObject = CreateUIObject("ProcessingMask", &object->GetTransform());
    FillParent(*maskObject);
    f.processingMask = AddImage(*maskObject, nullptr, Color(0, 0, 0, 0), true);
    // As the last child it lies over the whole panel, so while enabled it swallows each press, the
    // close button's included. It therefore has to start disabled.
    f.processingMask->SetEnabled(false);

    auto* config = object->AddComponent<PanelConfig>();
    config->SetFields(f);
    // Done after SetFields, so the panel is fully wired while closed. The settings button opens it
    // through Show once SetupStageHud has run.
    object->SetActive(false);
    return config;
}

} // namespace

// BuildStageHud calls this on each build, so whatever is registered here must tolerate being
// registered again.
void RegisterStageHudTemplates() {
    RegisterSugorokuSquare();
}

VirtualJoystick* BuildVirtualJoystick(Transform& parent) {
    auto* area = CreateUIObject("VirtualJoystick", &parent);
    RectTransform& areaRect = FillParent(*area);
    // The touch area: clear, but hit by touches.
    AddImage(*area, nullptr, Color(0, 0, 0, 0), true);
    auto* group = area->AddComponent<CanvasGroup>();
    HudSpriteHolder& sprites = hud_art::SpritesOf(*area);
    // The ring is the stick's travel both ways plus 60, so it reaches 30 units beyond the range on
    // each side. A range of 100 would give a ring of 260.
    auto* ring = Panel(
        "StickRoot", &area->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, 0),
        Vector2(2 * VirtualJoystick::DefaultStickRange + 60, 2 * VirtualJoystick::DefaultStickRange + 60));
    AddImage(*ring, sprites.Disc(), Color(1, 1, 1, 0.28f));
    // A child of the ring, so moving the ring takes the knob along and the knob's position is an
    // offset from the ring's centre.
    auto* knob = Panel("Stick", &ring->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                       Vector2(0, 0), Vector2(150, 150));
    AddImage(*knob, sprites.Disc(), Color(1, 1, 1, 0.85f));
    auto* joystick = area->AddComponent<VirtualJoystick>();
    joystick->SetFields(nullptr, group, &areaRect, &RectTransformOf(*ring), &RectTransformOf(*knob));
    // Hides the ring and the knob at the start. The group's raycast blocking is left as it was,
    // since the area still has to receive the press that begins a drag.
    group->SetAlpha(0);
    return joystick;
}

// Only builds: the views have no user data until SetupStageHud is called with the returned struct.
// Without options.withJoystick the joystick member keeps its default.
StageHud BuildStageHud(Transform* parent, StageHudOptions options) {
    RegisterStageHudTemplates();
    StageHud hud;
    auto* canvasObject = CreateUIObject("StageCanvas", parent);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->SetSortingOrder(options.sortingOrder);
    canvasObject->AddComponent<CanvasScaler>();
    hud.canvas = canvasObject;
    // The returned holder is not needed here; the builders fetch it again by passing this same
    // canvas object, and the joystick by passing its own area below it.
    hud_art::SpritesOf(*canvasObject);
    Transform* canvasTransform = &canvasObject->GetTransform();

    // Back to front: the stick (a press nothing else takes), the followers, the HUD, the
    // notice, the settings panel.
    if (options.withJoystick) hud.joystick = BuildVirtualJoystick(*canvasTransform);
    auto* safeArea = CreateUIObject("SafeArea", canvasTransform);
    // The main panel, the notice and the settings go under this object, so one adjuster serves all
    // three.
    FillParent(*safeArea);
    safeArea->AddComponent<CanvasSafeAreaAdjuster>();
    Transform* safe = &safeArea->GetTransform();
    hud.boostGauge = BuildBoostGauge(*canvasObject, canvasTransform);
    hud.enemyName = BuildEnemyName(canvasTransform);
    // The followers sit outside the safe area: they track the screen, not the notch.
    hud.boostGauge->GetTransform().SetSiblingIndex(safeArea->GetTransform().GetSiblingIndex());
    // Taking the safe area's index pushes the safe area one place on. With a joystick at 0 and the
    // safe area at 1, the boost gauge takes 1 and the safe area moves to 2; the name then takes 2
    // and the safe area ends at 3, in front of both. The index must therefore be read afresh for
    // each follower.
    hud.enemyName->GetTransform().SetSiblingIndex(safeArea->GetTransform().GetSiblingIndex());
    hud.panelMain = BuildPanelMain(*canvasObject, safe);
    hud.rewardNotReady = BuildRewardNotReady(*canvasObject, safe);
    hud.panelConfig = BuildPanelConfig(*canvasObject, safe);
    return hud;
}

// Each part is set up only if it is present, so a partly filled hud is accepted. Call it once per
// HUD: a second call would add the handlers again, and one press would then call Show twice.
void SetupStageHud(StageHud& hud, UserData& userData) {
    if (hud.panelMain != nullptr) hud.panelMain->Setup(userData);
    if (hud.panelConfig != nullptr) {
        // The panel gets its data before the handler that can show it is added.
        hud.panelConfig->Setup(userData.ConfigData());
        if (hud.panelMain != nullptr) {
            // The handler keeps a Ref and asks it again at each press, so a panel destroyed in the
            // meantime is skipped instead of being reached through a stale pointer.
            Ref<PanelConfig> config(hud.panelConfig);
            hud.panelMain->OnConfigButtonClicked.Add(*hud.panelConfig, [config] {
                if (PanelConfig* c = config.Get()) c->Show();
            });
        }
    }
    if (hud.boostGauge != nullptr) hud.boostGauge->Setup(userData);
    if (hud.enemyName != nullptr) hud.enemyName->Setup(userData);
    if (hud.rewardNotReady != nullptr) {
        // The event belongs to the user data, not to the HUD, and may fire when the view is gone;
        // hence the same check through a Ref.
        Ref<RewardNotReadyView> notice(hud.rewardNotReady);
        userData.RewardAdState().AdNotReady.Add(*hud.rewardNotReady, [notice] {
            if (RewardNotReadyView* view = notice.Get()) view->Show();
        });
    }
}

} // namespace game
