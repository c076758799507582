#pragma once
// The skin shop's model of one skin category: its skins in shop order, which are owned, the
// selected one, and the price of the next purchase, which grows with the skins bought so far.
// A purchase unlocks one of the still locked skins at random. State lives in the save store
// (through the skin section's keys), read in Load and UpdatePrice and written by the
// selection and the purchase; the shop panel and its menu button each keep their own set.

#include "engine/core/Event.h"
#include "game/data/MasterEnums.h"
#include "game/save/SkinData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

struct SkinShopItem {
    int32_t SkinId = 0;
    bool IsLocked = true;
    std::string IconAddress;
};

class SkinShopCategory {
public:
    static constexpr int32_t BasePrice = 100;
    static constexpr int32_t PriceStep = 100;
    static constexpr int32_t MaxPrice = 1000;

    // The price after that many purchases: 100, 200, ... up to 1000.
    static int32_t PriceFor(int32_t purchaseCount);

    void Load(SkinCategoryKind category);
    void UpdatePrice(int32_t gems);
    bool IsAllOwned() const;
    // The player tapped the cell of that skin.
    void SelectSkin(int32_t skinId);
    // Unlocks a random locked skin and stores it with the new purchase count; takes no gems
    // (the listener of OnPurchased does). Nothing while CanBuy is false.
    void BuyRandomSkin();

    const std::vector<SkinShopItem>& Items() const { return _items; }
    SkinCategoryKind Category() const { return _category; }
    const SkinData::OwnedSet& OwnedSkinIds() const { return _ownedSkinIds; }
    int32_t SelectedSkinId() const { return _selectedSkinId; }
    int32_t LastUnlockedSkinId() const { return _lastUnlockedSkinId; }
    int32_t PurchaseCount() const { return _purchaseCount; }
    int32_t Price() const { return _price; }
    bool CanBuy() const { return _canBuy; }

    // Draws r in [0, 1) for the random pick; the engine's shared generator when unset.
    void SetRandomSource(std::function<float()> random) { _random = std::move(random); }

    engine::Event<SkinShopCategory, SkinCategoryKind, int32_t, int32_t> OnPurchased;
    engine::Event<SkinShopCategory> OnSelectionChanged;
    engine::Event<SkinShopCategory> OnLockedItemSelected;

private:
    SkinCategoryKind _category = SkinCategoryKind::Face;
    std::vector<SkinShopItem> _items;
    SkinData::OwnedSet _ownedSkinIds;
    int32_t _selectedSkinId = 1;
    int32_t _lastUnlockedSkinId = 0;
    int32_t _purchaseCount = 0;
    int32_t _price = BasePrice;
    bool _canBuy = false;
    std::function<float()> _random;
};

} // namespace game
