/*
 * Keeps one category's skins, selection and price in step with the save store. Load must come
 * first, as it sets the category whose keys the other methods use. UpdatePrice then decides
 * whether a purchase is possible, and BuyRandomSkin acts on that stored answer. Selection and
 * purchase write their result to the store before raising their event, so a listener that reads
 * the store finds the new state.
 */
#include "game/ui/SkinShopCategory.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/math/Random.h"
#include "framework/core/SaveStore.h"
#include "framework/toolkit/WeightedRandom.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"
#include "game/data/MasterQueries.h"

#include <algorithm>

namespace game {

using framework::SaveStore;

namespace {
constexpr auto kPurchaseLog = Hide("SkinShop: category {0} now owns {1}");
constexpr auto kUnknownSkinLog = Hide("SkinShop: category {0} has no skin {1} to select");
constexpr auto kIdSeparator = Hide(",");

std::string JoinIds(const SkinData::OwnedSet& ids) {
    std::string text;
    for (int32_t id : ids) {
        if (!text.empty()) text += kIdSeparator.Reveal();
        text += std::to_string(id);
    }
    return text;
}
} // namespace

// Count 0 costs 100, count 3 costs 100 * 3 + 100 = 400, and from count 9 on the price stays at
// 1000.
int32_t SkinShopCategory::PriceFor(int32_t purchaseCount) {
    // In 64 bits: a stored count near the int limit must not wrap to a cheap price.
    const int64_t price = static_cast<int64_t>(PriceStep) * purchaseCount + BasePrice;
    return static_cast<int32_t>(std::clamp<int64_t>(price, INT32_MIN, MaxPrice));
}

// Leaves the price and the can-buy flag as they were, so UpdatePrice must follow.
void SkinShopCategory::Load(SkinCategoryKind category) {
    _items.clear();
    _selectedSkinId = SaveStore::GetOr(SkinData::GetSelectedSkinKey(category), 1);
    _category = category;
    _ownedSkinIds.Clear();
    // Must precede the loop below, which derives each item's lock from this set.
    SkinData::LoadOwnedSkins(category, _ownedSkinIds);
    const MasterManager* masters = MasterManagerAccess::Get();
    const SkinMaster* table = masters != nullptr ? masters->Skin() : nullptr;
    for (const SkinMasterRow* row : MasterQueries::GetSkinRowsOfType(table, category))
        _items.push_back({row->SkinId, !_ownedSkinIds.Contains(row->SkinId), row->IconAddressablsName});
}

void SkinShopCategory::UpdatePrice(int32_t gems) {
    // Read from the store each time, so a purchase made through another instance also raises this
    // price.
    _purchaseCount = SaveStore::GetOr(SkinData::GetPurchaseCountKey(_category), 0);
    _price = PriceFor(_purchaseCount);
    // A balance equal to the price is enough.
    _canBuy = !IsAllOwned() && gems >= _price;
}

// True for a category without items too, which therefore can never be bought.
bool SkinShopCategory::IsAllOwned() const {
    return std::all_of(_items.begin(), _items.end(),
                       [this](const SkinShopItem& item) { return _ownedSkinIds.Contains(item.SkinId); });
}

void SkinShopCategory::SelectSkin(int32_t skinId) {
    const auto it = std::find_if(_items.begin(), _items.end(),
                                 [skinId](const SkinShopItem& item) { return item.SkinId == skinId; });
    if (it == _items.end()) {
        // The views pass only ids of their own cells.
        engine::Debug::LogError(
            engine::Format(kUnknownSkinLog.Reveal(), static_cast<int32_t>(_category), skinId));
        return;
    }
    // A locked skin leaves the selection and the store untouched; only the event goes out.
    if (it->IsLocked) {
        OnLockedItemSelected.Invoke();
        return;
    }
    _selectedSkinId = skinId;
    SaveStore::SetInt(SkinData::GetSelectedSkinKey(_category), skinId);
    OnSelectionChanged.Invoke();
}

void SkinShopCategory::BuyRandomSkin() {
    // The flag dates from the last UpdatePrice and is not changed here, so UpdatePrice has to run
    // again before another purchase.
    if (!_canBuy) return;
    std::vector<int32_t> locked;
    for (const SkinShopItem& item : _items) {
        if (!_ownedSkinIds.Contains(item.SkinId)) locked.push_back(item.SkinId);
    }
    if (locked.empty()) return;
    // Equal weights give each locked skin the same chance.
    const std::vector<int32_t> weights(locked.size(), 1);
    const float r = _random ? _random() : engine::Random::Value();
    int32_t picked = framework::WeightedRandom::PickIndex(weights, r);
    // Only float rounding at the top end picks nothing; that is the last entry.
    if (picked < 0) picked = static_cast<int32_t>(locked.size()) - 1;
    _lastUnlockedSkinId = locked[static_cast<std::size_t>(picked)];
    _ownedSkinIds.Add(_lastUnlockedSkinId);
    for (SkinShopItem& item : _items) {
        if (item.SkinId == _lastUnlockedSkinId) {
            item.IsLocked = false;
            break;
        }
    }
    engine::Debug::Log(
        engine::Format(kPurchaseLog.Reveal(), static_cast<int32_t>(_category), JoinIds(_ownedSkinIds)));
    SkinData::SaveOwnedSkins(_category, _ownedSkinIds);
    // Added in 64 bits and capped, so the count stops at the int limit instead of wrapping.
    _purchaseCount =
        static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(_purchaseCount) + 1, INT32_MAX));
    SaveStore::SetInt(SkinData::GetPurchaseCountKey(_category), _purchaseCount);
    // The price is still the one this purchase was made at: bought at count 2, it reports 300
    // although the count is now 3.
    OnPurchased.Invoke(_category, _lastUnlockedSkinId, _price);
}

} // namespace game
