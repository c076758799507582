/*
 * Fills and runs the reward popup. RunAsync takes a pause of the game clock, activates the view,
 * puts the plain reward in slot 0 and packs the ad rewards into the slots after it, then waits for
 * the collection picture. Button presses travel through Publish to the subscribers of OnClicked.
 * Closing is left to the caller: each RunAsync needs one matching Hide, or the pause stays held.
 */
#include "game/stage/TreasureBoxRewardView.h"

#include "engine/core/GameObject.h"
#include "game/base/HiddenText.h"
#include "game/base/GameClock.h"
#include "game/common/LayoutUtil.h"
#include "game/services/LocalizedText.h"
#include "game/services/TextKey.h"
#include "game/stage/StageAreas.h"

#include <string>

namespace game {

namespace {
// Indexed by the number of RewardReceiveMode, so the order must follow that enum: Normal (0) plays
// SE_SelectYes, Ad (1) plays SE_SelectReward.
constexpr std::array<SoundId, 2> kResultSounds{SoundId::SE_SelectYes, SoundId::SE_SelectReward};
} // namespace

void TreasureBoxRewardItem::Awake() {
    Hide();
}

void TreasureBoxRewardItem::Show() {
    GetGameObject().SetActive(true);
}

void TreasureBoxRewardItem::Hide() {
    GetGameObject().SetActive(false);
}

void TreasureBoxRewardItem::SetIcon(const engine::Sprite* sprite) {
    if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(sprite);
}

void TreasureBoxRewardItem::SetValue(int32_t value) {
    if (engine::Text* text = _valueText.Get()) text->SetText(std::to_string(value));
}

void TreasureBoxRewardView::SetBoxIcon(engine::Image* image,
                                       std::vector<const engine::Sprite*> spritesByKind) {
    _boxIconImage = image;
    _boxIconSprites = std::move(spritesByKind);
}

void TreasureBoxRewardView::SetItem(RewardItemSlot slot, TreasureBoxRewardItem* item) {
    // A negative slot wraps to a huge unsigned number here, so the one upper-bound test rejects it
    // as well.
    const auto i = static_cast<std::size_t>(slot);
    if (i < _items.size()) _items[i] = item;
}

void TreasureBoxRewardView::SetButtons(engine::Button* noThanks, engine::Button* ad) {
    _buttons = {engine::Ref<engine::Button>(noThanks), engine::Ref<engine::Button>(ad)};
    // Cleared so that BindButtons, which otherwise runs once, subscribes to the pair just set.
    _buttonsBound = false;
    BindButtons();
}

void TreasureBoxRewardView::BindButtons() {
    if (_buttonsBound) return;
    _buttonsBound = true;
    if (engine::Button* b = _buttons[0].Get())
        b->OnClickAsObservable().Subscribe(*this, [this] { Publish(RewardReceiveMode::Normal); });
    if (engine::Button* b = _buttons[1].Get())
        b->OnClickAsObservable().Subscribe(*this, [this] { Publish(RewardReceiveMode::Ad); });
}

void TreasureBoxRewardView::Awake() {
    GetGameObject().SetActive(false);
}

void TreasureBoxRewardView::OnDestroy() {
    // The subject is disposed but not freed, so the reference that OnClicked returns still points
    // at a live object.
    if (_clicked) _clicked->Dispose();
}

void TreasureBoxRewardView::Publish(RewardReceiveMode mode) {
    _clicked->OnNext(mode);
    StageAreaSound::Play(kResultSounds[static_cast<std::size_t>(mode)]);
}

void TreasureBoxRewardView::FillItem(int slot, RewardItemKind kind, int32_t value) {
    if (slot < 0 || slot >= kItemCount) return;
    TreasureBoxRewardItem* item = _items[static_cast<std::size_t>(slot)].Get();
    if (item == nullptr) return;
    item->SetIcon(_itemSprites[static_cast<std::size_t>(kind)]);
    item->SetValue(value);
}

void TreasureBoxRewardView::AddAdItem(RewardItemKind kind, int32_t value) {
    // Ad lines fill up without gaps, since slot 0 belongs to the plain reward. Money, gems and a
    // collection item take slots 1, 2 and 3; a town box with building money alone uses slot 1.
    const int slot = _adItemCount + 1;
    if (slot < kItemCount)
        if (TreasureBoxRewardItem* item = _items[static_cast<std::size_t>(slot)].Get()) item->Show();
    FillItem(slot, kind, value);
    ++_adItemCount;
}

engine::Task<> TreasureBoxRewardView::RunAsync(TreasureBoxRewardViewData data) {
    GameClock::SetPause(true);
    // Activation comes before the lines are filled: an item whose Awake first runs now hides
    // itself, and the Show calls below must come after that.
    GetGameObject().SetActive(true);
    if (engine::Image* box = _boxIconImage.Get()) {
        // A kind outside the table (Invalid among them) has no picture.
        const bool known =
            data.BoxKind >= 0 && static_cast<std::size_t>(data.BoxKind) < _boxIconSprites.size();
        box->GetGameObject().SetActive(known);
        if (known) box->SetSprite(_boxIconSprites[static_cast<std::size_t>(data.BoxKind)]);
    }
    for (const engine::Ref<TreasureBoxRewardItem>& item : _items)
        if (TreasureBoxRewardItem* i = item.Get()) i->Hide();
    _adItemCount = 0;
    _settings = data;

    if (TreasureBoxRewardItem* plain = _items[0].Get()) plain->Show();
    if (data.Money > 0)
        FillItem(0, RewardItemKind::Money, data.Money);
    else if (data.BuildingMoney > 0)
        FillItem(0, RewardItemKind::BuildingMoney, data.BuildingMoney);

    if (data.MoneyWithAd > 0) AddAdItem(RewardItemKind::Money, data.MoneyWithAd);
    if (data.Gem > 0) AddAdItem(RewardItemKind::Gem, data.Gem);
    // The absent value is -1, so this test admits 0, unlike the amounts above. The number shown is
    // a quantity of one, not the ID.
    if (data.CollectionId >= 0) AddAdItem(RewardItemKind::Collection, 1);
    if (data.BuildingMoneyWithAd > 0) AddAdItem(RewardItemKind::BuildingMoney, data.BuildingMoneyWithAd);

    if (auto* rect = dynamic_cast<engine::RectTransform*>(&GetTransform())) LayoutUtil::RebuildLayouts(*rect);
    if (engine::Text* t = _adButtonText.Get()) t->SetText(LocalizedText::Get(TextKey::Get));
    if (engine::Text* t = _noThanksText.Get()) t->SetText(LocalizedText::Get(TextKey::NoThanks));

    // The popup is already filled and visible here, so a button can be pressed while the picture
    // loads. Without a sprite the image keeps what it had. The image reference is resolved after
    // the wait because the object may be gone by then.
    if (_loadCollectionSprite) {
        engine::Task<const engine::Sprite*> load =
            _loadCollectionSprite(data.CollectionId, GetCancellationTokenOnDestroy());
        co_await load;
        const engine::Sprite* sprite = load.GetResult();
        if (sprite != nullptr)
            if (engine::Image* image = _collectionIconImage.Get()) image->SetSprite(sprite);
    }
}

void TreasureBoxRewardView::Hide() {
    GameClock::SetPause(false);
    GetGameObject().SetActive(false);
}

} // namespace game
