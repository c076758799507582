/*
 * Presents an offer to finish the stage for money and reports the player's choice; it pays nothing
 * itself. RunAsync takes a clock pause, stores the settings and writes the texts, and Hide returns
 * as many pauses as were taken. Button presses go through Publish, which tells subscribers first
 * and then plays the sound for that result; hiding the dialog is left to them. Texts and buttons
 * are found by position, so the builder's order must match the enums.
 */
#include "game/ui/CleanSweepDialogView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/services/GameSound.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"
#include "game/ui/HudArt.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

constexpr auto kAdMoneyFormat = game::Hide("Get {0} money!");
constexpr auto kAdMark = game::Hide("AD");

} // namespace

void CleanSweepDialogView::SetTexts(std::vector<engine::Text*> texts) {
    // Null entries are stored too, because a text's position in the list is its
    // CleanSweepDialogText value.
    _texts.clear();
    for (engine::Text* t : texts)
        _texts.emplace_back(t);
}

void CleanSweepDialogView::SetButtons(engine::Button* close, engine::Button* ad) {
    _buttons = {engine::Ref<engine::Button>(close), engine::Ref<engine::Button>(ad)};
    // Later calls swap the references but add no handlers; a second set would publish each press
    // twice.
    if (_bound) return;
    _bound = true;
    if (close != nullptr) close->OnClick.Add(*this, [this] { Publish(CleanSweepDialogResult::Close); });
    if (ad != nullptr) ad->OnClick.Add(*this, [this] { Publish(CleanSweepDialogResult::Ad); });
}

int32_t CleanSweepDialogView::AdMoney(const CleanSweepDialogSettings& settings) {
    // Widened before multiplying, as the product can pass 32 bits: 50000 by 50000 is 2500000000,
    // which the clamp turns into 2147483647. In 64 bits no pair of 32-bit factors overflows.
    const int64_t product = static_cast<int64_t>(settings.MoneyUnit) * settings.MoneyCount;
    return static_cast<int32_t>(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

engine::Task<> CleanSweepDialogView::RunAsync(CleanSweepDialogSettings settings) {
    GameClock::SetPause(true);
    ++_heldPauses;
    GetGameObject().SetActive(true);
    // Hide does not clear this, so the owner can still read the unit and count after the dialog
    // has closed.
    _settings = settings;
    SetText(CleanSweepDialogText::AdMoney, FormatLocalized(kAdMoneyFormat.Reveal(), AdMoney(settings)));
    SetText(CleanSweepDialogText::Title, LocalizedText::Get(TextKey::SuperClean));
    SetText(CleanSweepDialogText::AdButton, LocalizedText::Get(TextKey::DoCleanSweep));
    co_return;
}

void CleanSweepDialogView::SetText(CleanSweepDialogText slot, const std::string& text) {
    const auto i = static_cast<std::size_t>(slot);
    // A list shorter than the enum is allowed: its missing texts are skipped, as are null ones
    // below.
    if (i >= _texts.size()) return;
    if (engine::Text* t = _texts[i].Get()) t->SetText(text);
}

void CleanSweepDialogView::Hide() {
    // Gives back only what its openings took: a payment that arrives with the dialog hidden
    // releases nothing another popup holds.
    for (; _heldPauses > 0; --_heldPauses)
        GameClock::SetPause(false);
    GetGameObject().SetActive(false);
}

void CleanSweepDialogView::Publish(CleanSweepDialogResult result) {
    if (_clicked) _clicked->OnNext(result);
    const auto i = static_cast<std::size_t>(result);
    // Close is 0 and plays SE_SelectNo, Ad is 1 and plays SE_SelectYes; a value past the table
    // plays nothing.
    if (i < ResultSounds.size()) GameSound::Play(ResultSounds[i], false, SoundChannel::SE);
}

void CleanSweepDialogView::Awake() {
    // No run has taken a pause yet, so there is none to return.
    GetGameObject().SetActive(false);
}

void CleanSweepDialogView::OnDestroy() {
    if (_clicked) _clicked->Dispose();
}

namespace {

using namespace engine;
using hud_art::AddImage;
using hud_art::Label;
using hud_art::MakeButton;
using hud_art::Panel;

} // namespace

CleanSweepDialogView* BuildCleanSweepDialogView(Transform& parent) {
    auto* object = CreateUIObject("CleanSweepDialog", &parent);
    FillParent(*object);
    GameObject& root = *object;
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    AddImage(*object, nullptr, Color(0, 0, 0, 0.6f), true);
    const Vector2 size(860, 860);
    auto* panel = Panel("Panel", &object->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                        Vector2(0, 0), size);
    AddImage(*panel, sprites.Rounded(size), Color(0.16f, 0.18f, 0.24f, 1), true);
    Transform* p = &panel->GetTransform();
    auto* titleArea =
        Panel("Title", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -40), Vector2(780, 120));
    Text* title = Label(*titleArea, "Text", "", 72);
    title->SetColor(Color(0.35f, 0.80f, 0.95f, 1));
    auto* coin = Panel("Coin", p, Vector2(0.5f, 1), Vector2(0.5f, 0.5f), Vector2(0, -280), Vector2(170, 170));
    AddImage(*coin, sprites.Disc(), Color(0.98f, 0.76f, 0.20f, 1));
    Label(*coin, "Mark", "$", 110)->SetColor(Color(0.45f, 0.30f, 0.02f, 1));
    auto* moneyArea =
        Panel("AdMoney", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -400), Vector2(780, 100));
    Text* money = Label(*moneyArea, "Text", "", 60);
    // Built without a caption, so MakeButton adds no label; the one added below is kept for
    // RunAsync to fill.
    Button* ad = MakeButton(root, "AdButton", p, Vector2(0.5f, 0), Vector2(0, 240), Vector2(600, 140),
                            Color(0.30f, 0.78f, 0.52f, 1), "", 52);
    auto* adMark = Panel("AdMark", &ad->GetTransform(), Vector2(0, 0.5f), Vector2(0, 0.5f), Vector2(20, 0),
                         Vector2(110, 80));
    AddImage(*adMark, sprites.Rounded(Vector2(110, 80)), Color(0.95f, 0.35f, 0.45f, 1));
    Label(*adMark, "Text", kAdMark.Reveal(), 40);
    Text* adLabel = Label(ad->GetGameObject(), "Caption", "", 48, 6);
    Button* close = MakeButton(root, "CloseButton", p, Vector2(0.5f, 0), Vector2(0, 90), Vector2(300, 100),
                               Color(0.45f, 0.48f, 0.55f, 1), LocalizedText::Get(TextKey::NoThanks), 40);
    auto* view = object->AddComponent<CleanSweepDialogView>();
    // In enum order: AdMoney, Title, AdButton. Swapping the first two would write the money line
    // into the title.
    view->SetTexts({money, title, adLabel});
    view->SetButtons(close, ad);
    return view;
}

} // namespace game
