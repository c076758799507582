#pragma once
// The modal popup that shows what an opened treasure box holds and lets the player choose: the
// no-thanks button takes the plain reward, the ad button the larger one. It pauses play while
// open, reports the pressed button and never hides itself; its owner requests the ad, pays and
// hides it. The same view serves the stage and the town.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/SoundId.h"
#include "game/stage/TreasureBoxReward.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

enum class RewardReceiveMode : int32_t { Normal = 0, Ad = 1 };
enum class RewardItemKind : int32_t { Money = 0, Gem = 1, Collection = 2, BuildingMoney = 3 };
enum class RewardItemSlot : int32_t { NormalItem = 0, AdItem1 = 1, AdItem2 = 2, AdItem3 = 3 };

// One reward line: an icon and a number. Hidden from its creation until shown.
class TreasureBoxRewardItem final : public engine::Behaviour {
public:
    void SetParts(engine::Image* icon, engine::Text* value) {
        _iconImage = icon;
        _valueText = value;
    }
    void Show();
    void Hide();
    void SetIcon(const engine::Sprite* sprite);
    void SetValue(int32_t value);

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> _iconImage;
    engine::Ref<engine::Text> _valueText;
};

class TreasureBoxRewardView final : public engine::Behaviour {
public:
    static constexpr int kItemCount = 4;
    // The collection item's own picture by its collection ID; none for an ID without a row.
    using CollectionSpriteLoader = std::function<engine::Task<const engine::Sprite*>(
        int32_t collectionId, engine::CancellationToken ct)>;

    // Scene data.
    void SetBoxIcon(engine::Image* image, std::vector<const engine::Sprite*> spritesByKind);
    void SetItemSprites(std::array<const engine::Sprite*, 4> sprites) { _itemSprites = sprites; }
    void SetItem(RewardItemSlot slot, TreasureBoxRewardItem* item);
    // [0] no thanks, [1] ad; either may be null. Bound at once.
    void SetButtons(engine::Button* noThanks, engine::Button* ad);
    void SetCollectionIcon(engine::Image* image) { _collectionIconImage = image; }
    void SetTexts(engine::Text* adButton, engine::Text* noThanks) {
        _adButtonText = adButton;
        _noThanksText = noThanks;
    }
    void SetCollectionSpriteLoader(CollectionSpriteLoader loader) {
        _loadCollectionSprite = std::move(loader);
    }

    // Holds one pause of the game clock, fills and shows the popup, and completes once the
    // collection picture has loaded.
    engine::Task<> RunAsync(TreasureBoxRewardViewData data);
    // Gives back one pause and hides the view.
    void Hide();
    engine::Observable<RewardReceiveMode>& OnClicked() { return *_clicked; }

    const TreasureBoxRewardViewData& Settings() const { return _settings; }
    int AdItemCount() const { return _adItemCount; }
    // Publishes the mode, then plays its sound (what a button press does).
    void Publish(RewardReceiveMode mode);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FillItem(int slot, RewardItemKind kind, int32_t value);
    void AddAdItem(RewardItemKind kind, int32_t value);
    void BindButtons();

    engine::Ref<engine::Image> _boxIconImage;
    std::vector<const engine::Sprite*> _boxIconSprites;
    std::array<const engine::Sprite*, 4> _itemSprites{};
    std::array<engine::Ref<TreasureBoxRewardItem>, 4> _items;
    std::array<engine::Ref<engine::Button>, 2> _buttons;
    engine::Ref<engine::Image> _collectionIconImage;
    engine::Ref<engine::Text> _adButtonText;
    engine::Ref<engine::Text> _noThanksText;
    CollectionSpriteLoader _loadCollectionSprite;
    std::unique_ptr<engine::Subject<RewardReceiveMode>> _clicked =
        std::make_unique<engine::Subject<RewardReceiveMode>>();
    TreasureBoxRewardViewData _settings;
    int _adItemCount = 0;
    bool _buttonsBound = false;
};

} // namespace game
