/*
 * Builds and runs the popup that offers to open a locked area for a video. BuildShowerUnlockPopup
 * creates the object inactive, fills in the fields and then activates it, so that Awake finds the
 * buttons it binds; Start hides the popup again. Show pauses the game clock and picks the pictures
 * for the area kind, and Hide gives that pause back, with _isShown recording whether it is held.
 * The close button hides the popup itself, while the ad button just raises OnAdButtonClicked.
 */
#include "game/ui/ShowerUnlockPopup.h"

#include "engine/core/Errors.h"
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
#include "game/ui/HudArt.h"

namespace game {

namespace {
constexpr auto kTitle = Hide("Locked area");
constexpr auto kShower = Hide("Shower");
constexpr auto kPowerUp = Hide("Power-up");
constexpr auto kMessage = Hide("Watch a video to open it now!");
// Positions in _unlockTargets. They have to match the order in which BuildShowerUnlockPopup adds
// the pictures, or Show would hide the wrong one.
constexpr std::size_t kShowerPicture = 0;
constexpr std::size_t kPowerupPicture = 1;
} // namespace

void ShowerUnlockPopup::SetFields(const Fields& fields) {
    for (std::size_t i = 0; i < _buttons.size(); ++i)
        _buttons[i] = fields.buttons[i];
    _unlockTargets.clear();
    // Null targets are kept as empty slots, so the picture positions after them do not shift.
    for (engine::GameObject* target : fields.unlockTargets)
        _unlockTargets.emplace_back(target);
    for (std::size_t i = 0; i < _texts.size(); ++i)
        _texts[i] = fields.texts[i];
}

void ShowerUnlockPopup::Awake() {
    if (engine::Button* b = _buttons[static_cast<std::size_t>(ShowerUnlockPopupButton::NoThanks)].Get())
        b->OnClick.Add(*this, [this] { OnCloseButton(); });
    if (engine::Button* b = _buttons[static_cast<std::size_t>(ShowerUnlockPopupButton::Ad)].Get())
        b->OnClick.Add(*this, [this] { OnAdButton(); });
}

void ShowerUnlockPopup::Start() {
    // The object had to be active for Awake and Start to run, so it is hidden here. _isShown is
    // still false unless Show came first, and then no pause is released.
    Hide();
    SetText(ShowerUnlockPopupText::UnlockButton, LocalizedText::Get(TextKey::Unlock));
}

void ShowerUnlockPopup::OnDestroy() {
    // Drops the listeners, so none stays registered on a destroyed popup.
    OnAdButtonClicked.Clear();
}

void ShowerUnlockPopup::Show(PowerupAreaKind kind) {
    // A second Show while the popup is open does nothing: no new pause, no sound, and its kind is
    // ignored. One Hide therefore matches one Show.
    if (_isShown) return;
    _isShown = true;
    GameClock::SetPause(true);
    GetGameObject().SetActive(true);
    // Everything is switched on first because an earlier Show may have hidden a picture. After
    // Upgrade and then Both, the shower picture would otherwise stay missing.
    for (const auto& target : _unlockTargets) {
        if (engine::GameObject* t = target.Get()) t->SetActive(true);
    }
    auto hide = [this](std::size_t index) {
        if (index >= _unlockTargets.size()) return;
        if (engine::GameObject* t = _unlockTargets[index].Get()) t->SetActive(false);
    };
    // Each single kind hides the other kind's picture: Upgrade leaves the power-up one and Shower
    // the shower one. Both matches neither test, so the two stay visible.
    if (kind == PowerupAreaKind::Upgrade) hide(kShowerPicture);
    if (kind == PowerupAreaKind::Shower) hide(kPowerupPicture);
    GameSound::Play(SoundId::SE_SelectYes);
}

void ShowerUnlockPopup::Hide() {
    // Gives back only the pause it holds: the first frame's close and a second close release
    // nothing another popup may be holding.
    if (_isShown) GameClock::SetPause(false);
    GetGameObject().SetActive(false);
    _isShown = false;
}

void ShowerUnlockPopup::SetText(ShowerUnlockPopupText index, const std::string& text) {
    const auto& ref = engine::At(_texts, static_cast<std::size_t>(static_cast<int32_t>(index)));
    if (engine::Text* t = ref.Get()) t->SetText(text);
}

void ShowerUnlockPopup::OnCloseButton() {
    Hide();
    GameSound::Play(SoundId::SE_SelectNo);
}

void ShowerUnlockPopup::OnAdButton() {
    GameSound::Play(SoundId::SE_SelectReward);
    // Hide is not called here, so unless a listener closes the popup it stays open and the clock
    // stays paused.
    OnAdButtonClicked.Invoke();
}

ShowerUnlockPopup* BuildShowerUnlockPopup(engine::Transform& parent) {
    using namespace engine;
    using hud_art::AddImage;
    using hud_art::Label;
    using hud_art::Panel;
    auto* object = CreateUIObject("ShowerUnlockPopup", &parent);
    // Inactive from here on, so adding the component below does not yet run its Awake.
    FillParent(*object);
    // Wakes only once its fields are set.
    object->SetActive(false);
    HudSpriteHolder& sprites = hud_art::SpritesOf(*object);
    AddImage(*object, nullptr, Color(0, 0, 0, 0.6f), true);
    auto* frame = Panel("Frame", &object->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                        Vector2(0, 0), Vector2(860, 980));
    AddImage(*frame, sprites.Rounded(Vector2(860, 980)), Color(0.16f, 0.18f, 0.24f, 1), true);
    Transform* f = &frame->GetTransform();
    auto* title = Panel("Title", f, Vector2(0.5f, 1), Vector2(0.5f, 1), Vector2(0, -40), Vector2(780, 100));
    Label(*title, "Text", kTitle.Reveal(), 64);

    ShowerUnlockPopup::Fields fields;
    // The two pictures share the middle; kind Both shows them side by side.
    const Color water(0.35f, 0.75f, 0.98f, 1);
    const Color upgrade(0.98f, 0.76f, 0.20f, 1);
    auto picture = [&](const char* name, float x, Color color, const std::string& caption) {
        auto* p =
            Panel(name, f, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(x, 120), Vector2(300, 300));
        AddImage(*p, sprites.Disc(), color);
        Label(*p, "Caption", caption, 44)->SetColor(Color(0.10f, 0.11f, 0.14f, 1));
        return p;
    };
    // At 300 wide with centres at -170 and 170, the pictures span -320 to -20 and 20 to 320, which
    // leaves a gap of 40. The shower goes in first to match kShowerPicture.
    fields.unlockTargets.push_back(picture("ShowerPicture", -170, water, kShower.Reveal()));
    fields.unlockTargets.push_back(picture("PowerupPicture", 170, upgrade, kPowerUp.Reveal()));
    auto* message =
        Panel("Message", f, Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f), Vector2(0, -95), Vector2(780, 80));
    Label(*message, "Text", kMessage.Reveal(), 40);
    // Added third, after both picture positions, so Show switches it on with the rest and no kind
    // hides it.
    fields.unlockTargets.push_back(message);

    Button* ad = hud_art::MakeButton(*object, "AdButton", f, Vector2(0.5f, 0), Vector2(0, 250),
                                     Vector2(560, 130), Color(0.30f, 0.78f, 0.52f, 1), "", 52);
    // The caption starts empty and is kept in the fields because Start writes the localized text
    // into it.
    fields.texts[0] = Label(ad->GetGameObject(), "Caption", "", 52, 6);
    Button* noThanks =
        hud_art::MakeButton(*object, "NoThanksButton", f, Vector2(0.5f, 0), Vector2(0, 100), Vector2(360, 90),
                            Color(0.45f, 0.48f, 0.55f, 1), LocalizedText::Get(TextKey::NoThanks), 40);
    // The order has to agree with the values of ShowerUnlockPopupButton, which Awake uses as
    // indexes; swapped, the ad button would close the popup.
    fields.buttons = {noThanks, ad};
    auto* popup = object->AddComponent<ShowerUnlockPopup>();
    popup->SetFields(fields);
    // Must follow SetFields: Awake binds the clicks from the stored buttons and skips empty
    // references, so waking earlier would leave both buttons without a handler.
    object->SetActive(true);
    return popup;
}

} // namespace game
