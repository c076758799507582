/*
 * Shows one skin icon in a popup, loading its sprite asynchronously. ShowAsync dims the screen at
 * once, keeps the frame hidden while the load runs, then sets the icon and reveals the frame;
 * ShowAsyncBySkinId first looks up the sprite's name in the skin table. Close hides the popup,
 * drops the sprite and raises OnPopupEndEvent. The shared state is _showSerial, which marks the
 * newest show, and _sprite, which keeps the displayed sprite alive. SetFields must run before
 * Start, which reads the references to bind the close button.
 */
#include "game/ui/ClaimPopupView.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"
#include "game/services/AssetLoader.h"
#include "game/services/GameSound.h"
#include "game/ui/HudArt.h"

namespace game {

namespace {
constexpr auto kCaption = Hide("NEW SKIN!");
constexpr auto kClose = Hide("OK");
} // namespace

void ClaimPopupView::SetFields(const Fields& fields) {
    _iconImage = fields.iconImage;
    _closeButton = fields.closeButton;
    _maskCanvasGroup = fields.maskCanvasGroup;
    _frameRoot = fields.frameRoot;
    _captionText = fields.captionText;
}

void ClaimPopupView::Start() {
    GetGameObject().SetActive(false);
    if (engine::Button* close = _closeButton.Get()) close->OnClick.Add(*this, [this] { Close(); });
    if (engine::Text* caption = _captionText.Get()) caption->SetText(kCaption.Reveal());
}

engine::Task<> ClaimPopupView::ShowAsync(std::string spriteName) {
    GetGameObject().SetActive(true);
    if (engine::CanvasGroup* mask = _maskCanvasGroup.Get()) mask->SetAlpha(1);
    if (engine::GameObject* frame = _frameRoot.Get()) frame->SetActive(false);
    // If show 1 is still loading when show 2 starts, the counter reads 2; load 1 then resumes with
    // serial 1 and leaves without touching the icon, the sound or the frame.
    const uint64_t serial = ++_showSerial;
    engine::Task<std::shared_ptr<const engine::Sprite>> load =
        AssetLoader::LoadAssetAsync<engine::Sprite>(spriteName, GetCancellationTokenOnDestroy(), false);
    std::shared_ptr<const engine::Sprite> sprite = co_await load;
    // A later show owns the icon, whichever load finishes first.
    if (serial != _showSerial) co_return;
    if (engine::Image* icon = _iconImage.Get()) {
        // SetSprite gets a bare pointer, so the member shares ownership past the end of this
        // coroutine.
        _sprite = sprite;
        icon->SetSprite(_sprite.get());
        // The size must be reset to the sprite's own before doubling, or each show would double
        // the last one: 240, 480, 960. A native 100 by 100 becomes 200 by 200.
        icon->SetNativeSize();
        engine::RectTransform& rect = engine::RectTransformOf(icon->GetGameObject());
        rect.SetSizeDelta(rect.SizeDelta() * 2.0f);
    }
    GameSound::Play(SoundId::SE_SkinGet);
    if (engine::GameObject* frame = _frameRoot.Get()) frame->SetActive(true);
}

engine::Task<> ClaimPopupView::ShowAsyncBySkinId(int32_t skinType, int32_t skinId) {
    const MasterManager* masters = MasterManagerAccess::Get();
    const SkinMaster* table = masters != nullptr ? masters->Skin() : nullptr;
    if (table == nullptr) co_return;
    std::string address;
    // Kept apart from the address, so a matching row with an empty name still goes on to
    // ShowAsync.
    bool found = false;
    for (const SkinMasterRow& row : table->Rows()) {
        if (static_cast<int32_t>(row.SkinType) == skinType && row.SkinId == skinId) {
            address = row.IconAddressablsName;
            found = true;
            break;
        }
    }
    if (!found) co_return;
    engine::Task<> show = ShowAsync(address);
    co_await show;
}

void ClaimPopupView::Close() {
    GameSound::Play(SoundId::SE_SelectReward);
    GetGameObject().SetActive(false);
    // The image lets go of its bare pointer before the sprite is released; listeners are called
    // last and find the popup already hidden.
    if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(nullptr);
    _sprite.reset();
    OnPopupEndEvent.Invoke();
}

ClaimPopupView* BuildClaimPopupView(engine::Transform& parent) {
    using namespace engine;
    using hud_art::AddImage;
    using hud_art::Panel;
    auto* object = CreateUIObject("ClaimPopupView", &parent);
    FillParent(*object);
    HudSpriteHolder& sprites = hud_art::SpritesOf(*object);
    // The dimming mask takes every tap behind the popup.
    auto* maskObject = CreateUIObject("Mask", &object->GetTransform());
    FillParent(*maskObject);
    AddImage(*maskObject, nullptr, Color(0, 0, 0, 0.7f), true);
    // The group sits on the mask, a sibling of the frame, so its alpha fades the backdrop alone.
    auto* mask = maskObject->AddComponent<CanvasGroup>();
    auto* frame = Panel("Frame", &object->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                        Vector2(0, 0), Vector2(720, 860));
    AddImage(*frame, sprites.Rounded(Vector2(720, 860)), Color(0.16f, 0.18f, 0.24f, 1), true);
    auto* captionArea = Panel("Caption", &frame->GetTransform(), Vector2(0.5f, 1), Vector2(0.5f, 1),
                              Vector2(0, -40), Vector2(640, 110));
    Text* caption = hud_art::Label(*captionArea, "Text", "", 64);
    caption->SetColor(Color(0.98f, 0.76f, 0.20f, 1));
    auto* iconBack = Panel("IconBack", &frame->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                           Vector2(0, 20), Vector2(520, 520));
    AddImage(*iconBack, sprites.Disc(), Color(1, 1, 1, 0.12f));
    auto* iconObject = Panel("Icon", &frame->GetTransform(), Vector2(0.5f, 0.5f), Vector2(0.5f, 0.5f),
                             Vector2(0, 20), Vector2(240, 240));
    Image* icon = AddImage(*iconObject, nullptr, Color::White());
    // As a child of the frame it is hidden with it, so the popup cannot be closed by this button
    // while the icon loads.
    Button* close =
        hud_art::MakeButton(*object, "CloseButton", &frame->GetTransform(), Vector2(0.5f, 0), Vector2(0, 110),
                            Vector2(360, 120), Color(0.30f, 0.78f, 0.52f, 1), kClose.Reveal(), 52);
    auto* view = object->AddComponent<ClaimPopupView>();
    view->SetFields({icon, close, mask, frame, caption});
    return view;
}

} // namespace game
