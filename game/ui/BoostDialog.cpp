/*
 * Builds a modal boost offer, fills it and passes its button presses on to subscribers.
 * BuildBoostDialog creates the objects, then hands their pointers to the component through
 * SetFields, which binds the buttons. Show and Hide work as a pair: each Show takes one clock
 * pause and counts it in _heldPauses, and Hide returns the counted pauses. A press only goes
 * through Publish to the _clicked subject; it neither starts a boost nor hides the dialog, so a
 * subscriber must do both.
 */
#include "game/ui/BoostDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/services/AppServices.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/GameSound.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextFormat.h"
#include "game/ui/HudArt.h"

namespace game {

namespace {

constexpr auto kStatusFormat = game::Hide("Size {0}% > {1}%");
constexpr auto kTimeFormat = game::Hide("for {0} seconds");
constexpr auto kTitle = game::Hide("BOOST!");
constexpr auto kCloseMark = game::Hide("X");
constexpr auto kAdMark = game::Hide("AD");

} // namespace

void BoostDialog::SetFields(const Fields& fields) {
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        _buttons[i] = fields.buttons[i];
    _buttonText = fields.buttonText;
    _adButtonText = fields.adButtonText;
    _statusText = fields.statusText;
    _timeText = fields.timeText;
    // A later call still replaces the references above, but a second set of handlers would publish
    // each press twice.
    if (_bound) return;
    _bound = true;
    if (engine::Button* b = _buttons[0].Get())
        b->OnClick.Add(*this, [this] { Publish(BoostDialogButton::Get); });
    if (engine::Button* b = _buttons[1].Get())
        b->OnClick.Add(*this, [this] {
            GameSound::Play(SoundId::SE_SelectReward, false, SoundChannel::SE);
            Publish(BoostDialogButton::AdGet);
        });
    if (engine::Button* b = _buttons[2].Get())
        b->OnClick.Add(*this, [this] { Publish(BoostDialogButton::Close); });
}

// Without a remote config the answer is no, so the offer falls back to the ad. With the setting
// on, a count of 0 gives true and a count of 1 gives false.
bool BoostDialog::IsFreeGet(int32_t boostCount) {
    const GameRemoteConfig* remote = AppServices::RemoteConfig();
    return remote != nullptr && remote->BoostWithoutAd() && boostCount == 0;
}

void BoostDialog::Show(int32_t boostCount, float boostTime, float currentSize, float boostedSize) {
    GameClock::SetPause(true);
    // Counted so that Hide can return exactly this many: two shows in a row leave 2 here, and one
    // Hide then calls SetPause(false) twice.
    ++_heldPauses;
    GetGameObject().SetActive(true);
    const bool free = IsFreeGet(boostCount);
    // Exactly one of the two Get buttons is switched on; they are built at the same place, so
    // showing both would stack them.
    if (engine::Button* b = _buttons[0].Get()) b->GetGameObject().SetActive(free);
    if (engine::Button* b = _buttons[1].Get()) b->GetGameObject().SetActive(!free);
    if (engine::Text* t = _statusText.Get())
        t->SetText(FormatLocalized(kStatusFormat.Reveal(), currentSize, boostedSize));
    // Whole seconds, the fraction dropped.
    if (engine::Text* t = _timeText.Get())
        t->SetText(FormatLocalized(kTimeFormat.Reveal(), static_cast<int32_t>(boostTime)));
    // The builder leaves both captions empty, so they have no text until the first show.
    const std::string get = LocalizedText::Get(TextKey::Get);
    if (engine::Text* t = _buttonText.Get()) t->SetText(get);
    if (engine::Text* t = _adButtonText.Get()) t->SetText(get);
}

void BoostDialog::Hide() {
    // Gives back only the pauses its shows took: the first frame's hide, a late ad payment and a
    // second close release nothing another popup holds.
    for (; _heldPauses > 0; --_heldPauses)
        GameClock::SetPause(false);
    GetGameObject().SetActive(false);
}

void BoostDialog::Publish(BoostDialogButton button) {
    // The subject is gone after OnDestroy, and a press that comes later is dropped.
    if (_clicked) _clicked->OnNext(button);
}

void BoostDialog::Start() {
    // No pause is held at this point unless Show ran before the first frame; such a show would be
    // undone here, pause included.
    Hide();
}

void BoostDialog::OnDestroy() {
    if (_clicked) _clicked->Dispose();
    _clicked.reset();
}

namespace {

using namespace engine;
using hud_art::AddImage;
using hud_art::Label;
using hud_art::MakeButton;
using hud_art::Panel;

} // namespace

BoostDialog* BuildBoostDialog(Transform& parent) {
    auto* object = CreateUIObject("BoostDialog", &parent);
    FillParent(*object);
    GameObject& root = *object;
    HudSpriteHolder& sprites = hud_art::SpritesOf(root);
    // The dim backdrop takes every tap behind the modal dialog.
    AddImage(*object, nullptr, Color(0, 0, 0, 0.6f), true);
    const Vector2 size(860, 900);
    auto* panel = Panel("Panel", &object->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                        Vector2(0, 0), size);
    AddImage(*panel, sprites.Rounded(size), Color(0.16f, 0.18f, 0.24f, 1), true);
    Transform* p = &panel->GetTransform();
    auto* titleArea =
        Panel("Title", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -40), Vector2(700, 120));
    Label(*titleArea, "Text", kTitle.Reveal(), 84)->SetColor(Color(0.98f, 0.76f, 0.20f, 1));
    // The pivot is the star's centre, unlike the texts, which hang by their top edge: 280 below
    // the panel's top with a height of 200, it covers 180 to 380.
    auto* star = Panel("Star", p, Vector2(0.5f, 1), Vector2(0.5f, 0.5f), Vector2(0, -280), Vector2(200, 200));
    AddImage(*star, sprites.Star(), Color(0.98f, 0.76f, 0.20f, 1));
    auto* statusArea =
        Panel("Status", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -410), Vector2(780, 90));
    BoostDialog::Fields f;
    f.statusText = Label(*statusArea, "Text", "", 56);
    auto* timeArea = Panel("Time", p, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -500), Vector2(780, 80));
    f.timeText = Label(*timeArea, "Text", "", 46);
    const Color green(0.30f, 0.78f, 0.52f, 1);
    f.buttons[0] =
        MakeButton(root, "GetButton", p, Vector2(0.5f, 0), Vector2(0, 250), Vector2(520, 140), green, "", 56);
    // MakeButton adds no label for an empty caption, so this is the button's only one, and its
    // pointer is kept for Show to fill.
    f.buttonText = Label(f.buttons[0]->GetGameObject(), "Caption", "", 56, 6);
    f.buttons[1] = MakeButton(root, "AdGetButton", p, Vector2(0.5f, 0), Vector2(0, 250), Vector2(520, 140),
                              green, "", 56);
    auto* adMark = Panel("AdMark", &f.buttons[1]->GetTransform(), Vector2(0, 0.5f), Vector2(0, 0.5f),
                         Vector2(20, 0), Vector2(110, 80));
    AddImage(*adMark, sprites.Rounded(Vector2(110, 80)), Color(0.95f, 0.35f, 0.45f, 1));
    Label(*adMark, "Text", kAdMark.Reveal(), 40);
    f.adButtonText = Label(f.buttons[1]->GetGameObject(), "Caption", "", 56, 6);
    f.buttons[2] = MakeButton(root, "CloseButton", p, Vector2(0.5f, 0), Vector2(0, 90), Vector2(300, 100),
                              Color(0.45f, 0.48f, 0.55f, 1), LocalizedText::Get(TextKey::NoThanks), 40);
    auto* dialog = object->AddComponent<BoostDialog>();
    dialog->SetFields(f);
    return dialog;
}

} // namespace game
