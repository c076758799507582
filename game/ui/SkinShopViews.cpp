/*
 * Shows the skin shop's model in its widgets and passes taps on as events or callbacks. The grid
 * builds its cells once from a category, then copies locks and selection into them on each
 * refresh; a tap only reports the skin id, and changing the model is left to the listener. The
 * menu button owns separate categories and reprices them whenever the gem balance changes. Most
 * widget references may be empty and are then skipped, while those passed through Deref are
 * required.
 */
#include "game/ui/SkinShopViews.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/base/HiddenText.h"
#include "game/common/ComponentExtensions.h"
#include "game/base/GameClock.h"
#include "game/common/LayoutUtil.h"
#include "game/save/GemData.h"
#include "game/save/UserData.h"
#include "game/services/AssetLoader.h"
#include "game/services/GameSound.h"
#include "game/services/LocalizedText.h"

#include <algorithm>

namespace game {

namespace {
constexpr auto kGemFormat = Hide("{0}");
constexpr auto kPriceFormat = Hide("{0}");
constexpr auto kRewardFormat = Hide("+{0}");
} // namespace

// ---- tab ----

void SkinShopTabView::SetNoticeIcon(bool on) {
    if (engine::Image* icon = _noticeIcon.Get()) icon->GetGameObject().SetActive(on);
}

// ---- cell ----

engine::Task<> SkinShopContentItemView::UpdateItemImage(std::string address, engine::CancellationToken ct) {
    if (address.empty()) {
        if (engine::Image* image = _itemImage.Get()) image->GetGameObject().SetActive(false);
        if (engine::Image* shadow = _itemImageShadow.Get()) shadow->GetGameObject().SetActive(false);
        co_return;
    }
    // The address is a by-value parameter and so lives in the coroutine, which may outlast the
    // item it was copied from.
    engine::Task<std::shared_ptr<const engine::Sprite>> load =
        AssetLoader::LoadAssetAsync<engine::Sprite>(address, ct, false);
    std::shared_ptr<const engine::Sprite> sprite = co_await load;
    // Without a sprite both images stay as they were.
    if (!sprite) co_return;
    // The images get only a raw pointer, so the cell holds the shared one to keep the sprite alive
    // after this task ends.
    _sprite = sprite;
    const engine::Rect rect = sprite->GetRect();
    // The smaller ratio makes both sides fit: a 480 by 240 icon gets min(0.5, 1) = 0.5 and ends up
    // 240 by 120. Icons smaller than the box are enlarged.
    const float fit = std::min(IconBox / rect.width, IconBox / rect.height);
    if (engine::Image* image = _itemImage.Get()) {
        image->SetSprite(_sprite.get());
        // Going back to the native size first keeps a repeated load from scaling an already scaled
        // rect.
        image->SetNativeSize();
        ComponentExtensions::ScaleSizeDelta(engine::RectTransformOf(image->GetGameObject()), fit);
        image->GetGameObject().SetActive(true);
    }
    if (engine::Image* shadow = _itemImageShadow.Get()) {
        shadow->SetSprite(_sprite.get());
        shadow->SetNativeSize();
        ComponentExtensions::ScaleSizeDelta(engine::RectTransformOf(shadow->GetGameObject()), fit);
    }
}

void SkinShopContentItemView::SetLockedEx(bool locked) {
    // Switches the image component only; the active flag of its object belongs to UpdateItemImage.
    if (engine::Image* shadow = _itemImageShadow.Get()) shadow->SetEnabled(locked);
}

// ---- grid ----

void SkinShopContentView::Setup(const SkinShopCategory& category) {
    engine::Transform& root = engine::Deref(_contentRoot.Get(), "SkinShopContentView: content root");
    _contentItems.clear();
    for (const SkinShopItem& item : category.Items()) {
        engine::GameObject* cell = engine::Object::Instantiate(_contentPrefab, &root);
        auto& view = engine::Deref(cell != nullptr ? cell->GetComponent<SkinShopContentItemView>() : nullptr,
                                   "SkinShopContentView: cell view");
        // The tap handler reports this id and Refresh compares it with the selection, so it must
        // be set before either runs.
        view.Id = item.SkinId;
        view.OnTouch.Add(*this, [this](framework::LockedToggle& touched) { OnCellTouched(touched); });
        // Not awaited, so the grid is complete before its icons arrive. The token is the grid's
        // own: destroying the grid cancels loads still running.
        view.RunTask(view.UpdateItemImage(item.IconAddress, GetCancellationTokenOnDestroy()));
        // Kept in the order of the category's items, which Refresh relies on.
        _contentItems.emplace_back(&view);
    }
}

// Pairs cells and items by position, so it needs the category that Setup was given, with its items
// in the same order. A cell destroyed meanwhile is skipped.
void SkinShopContentView::Refresh(const SkinShopCategory& category) {
    const auto& items = category.Items();
    for (std::size_t i = 0; i < _contentItems.size() && i < items.size(); ++i) {
        SkinShopContentItemView* cell = _contentItems[i].Get();
        if (cell == nullptr) continue;
        cell->SetLocked(items[i].IsLocked);
        cell->SetLockedEx(items[i].IsLocked);
        cell->SetToggled(cell->Id == category.SelectedSkinId());
    }
}

void SkinShopContentView::OnCellTouched(framework::LockedToggle& cell) {
    // The event hands over the base toggle type; the cast gets back to the cell that carries the
    // skin id.
    auto* item = dynamic_cast<SkinShopContentItemView*>(&cell);
    if (item == nullptr) return;
    GameSound::Play(SoundId::SE_SelectTab);
    OnItemSelected.Invoke(item->Id);
}

// ---- gem box and buy button ----

void SkinShopGemBoxView::SetGemNum(int32_t gems) {
    if (engine::Text* text = _text.Get()) text->SetText(engine::Format(kGemFormat.Reveal(), gems));
}

// The button is required, unlike the text and the mask, so SetButtonEnable fails here when it is
// not set.
engine::Button& SkinShopBuyButton::Button() const {
    return engine::Deref(_button.Get(), "SkinShopBuyButton: button");
}

void SkinShopBuyButton::SetButtonEnable(bool enable) {
    Button().SetInteractable(enable);
    // The mask is the inverse of the button: it shows while buying is disabled.
    if (engine::Image* mask = _mask.Get()) mask->GetGameObject().SetActive(!enable);
}

void SkinShopBuyButton::SetPrice(int32_t price) {
    if (engine::Text* text = _text.Get()) text->SetText(engine::Format(kPriceFormat.Reveal(), price));
}

// ---- gems for an ad ----

void SkinGemReward::Awake() {
    _rectTransform = &engine::RectTransformOf(GetGameObject());
    _sizeFitters.clear();
    // Collected once for Show to use; fitters added to the popup later are not rebuilt.
    for (engine::ContentSizeFitter* fitter :
         GetGameObject().GetComponentsInChildren<engine::ContentSizeFitter>(true))
        _sizeFitters.emplace_back(fitter);
}

void SkinGemReward::Start() {
    // Hidden without touching the pause: it holds none yet.
    GetGameObject().SetActive(false);
    if (engine::Button* noThanks = _noThanksButton.Get()) {
        noThanks->OnClick.Add(*this, [this] {
            GameSound::Play(SoundId::SE_SelectNo);
            Hide();
        });
    }
    if (engine::Button* reward = _rewardButton.Get()) {
        reward->OnClick.Add(*this, [this] {
            GameSound::Play(SoundId::SE_SelectReward);
            // The popup stays open and keeps its pause after this tap; closing it is up to whoever
            // handles the request. Before Setup the tap only plays its sound.
            if (_requestAd) _requestAd();
        });
    }
    if (engine::Text* message = _rewardMessage.Get()) message->SetText(LocalizedText::Get(TextKey::AddGem));
    if (engine::Text* ad = _adButtonText.Get()) ad->SetText(LocalizedText::Get(TextKey::Get));
}

void SkinGemReward::Setup(UserData* userData, std::function<void()> requestAd) {
    _userData = userData;
    _requestAd = std::move(requestAd);
}

void SkinGemReward::Show(int32_t amount) {
    GetGameObject().SetActive(true);
    if (engine::Text* text = _rewardButtonText.Get())
        text->SetText(engine::Format(kRewardFormat.Reveal(), amount));
    std::vector<engine::ContentSizeFitter*> fitters;
    for (const auto& fitter : _sizeFitters)
        fitters.push_back(fitter.Get());
    // Runs after the amount is written, so that the layout is measured with the new text, such as
    // "+50".
    if (engine::RectTransform* rect = _rectTransform.Get()) LayoutUtil::RebuildLayouts(*rect, fitters);
    GameSound::Play(SoundId::SE_SelectYes);
    // A second show while open keeps the one pause it holds.
    if (_isShown) return;
    _isShown = true;
    GameClock::SetPause(true);
}

void SkinGemReward::Hide() {
    GetGameObject().SetActive(false);
    // Gives back only the pause it holds (a reward may come in while it is closed).
    if (!_isShown) return;
    _isShown = false;
    GameClock::SetPause(false);
}

// ---- menu button ----

void SkinShopMenuButton::Setup(UserData& userData) {
    // The slot number doubles as the category's enum value, and Category looks entries up the same
    // way, so the enum has to stay at 0 to 3 in step with the array size.
    for (std::size_t i = 0; i < _categories.size(); ++i) {
        _categories[i] = std::make_unique<SkinShopCategory>();
        _categories[i]->Load(static_cast<SkinCategoryKind>(i));
    }
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(*this, [this] { OnButtonClicked.Invoke(); });
    engine::ReadOnlyReactiveProperty<int32_t>& gems =
        engine::Deref(userData.GemData().Gems(), "SkinShopMenuButton: gem balance");
    // Subscribed after the loop above, so the first balance to arrive finds every category loaded.
    gems.Subscribe(*this, [this](int32_t balance) { OnGems(balance); });
}

void SkinShopMenuButton::OnGems(int32_t gems) {
    bool any = false;
    for (const auto& category : _categories) {
        if (!category) continue;
        // Called ahead of the check below, so each category gets its new price even when an
        // earlier one has already turned the notice on. With 300 gems and prices of 400 and 300,
        // the second is enough to show it.
        category->UpdatePrice(gems);
        any = any || category->CanBuy();
    }
    if (engine::Image* icon = _noticeIcon.Get()) icon->GetGameObject().SetActive(any);
}

// Reads the icon's own active flag, so a hidden parent does not change the answer; without an icon
// it is false.
bool SkinShopMenuButton::IsNoticeShown() const {
    const engine::Image* icon = _noticeIcon.Get();
    return icon != nullptr && icon->GetGameObject().ActiveSelf();
}

// Valid only after Setup, since the entries are empty until then.
const SkinShopCategory& SkinShopMenuButton::Category(SkinCategoryKind category) const {
    const auto& entry = engine::At(_categories, static_cast<std::size_t>(static_cast<int32_t>(category)));
    return engine::Deref(entry.get(), "SkinShopMenuButton: category");
}

} // namespace game
