/*
 * Loads and stores the equipped and owned skins of four categories and runs the reward skin that a
 * gauge fills up to. The reward is remembered as a sequence number of the reward table:
 * AddSkinGauge fills the gauge, ClaimResultRewardSkin records the skin as owned and selected, and
 * SelectNextResultRewardSkin picks the next unowned one and empties the gauge. Owned skins are
 * read from the store each time they are needed, while the equipped ones are held in reactive
 * properties that RestoreEquippedSkins refreshes.
 */
#include "game/save/SkinData.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "framework/core/SaveStore.h"
#include "game/base/HiddenText.h"
#include "game/data/MasterManagerAccess.h"
#include "game/base/Shuffle.h"

#include <algorithm>
#include <array>

namespace game {

using framework::SaveStore;

namespace {
constexpr auto kSeparator = Hide(",");
constexpr auto kRewardSequenceKey = Hide("user.skin.reward_sequence");
constexpr auto kRewardGaugeKey = Hide("user.skin.reward_gauge");
constexpr auto kBadOwnedLog =
    Hide("SkinData: the owned skins under {0} hold pieces that are not ids: \"{1}\"");
constexpr auto kNoRewardTableLog = Hide("SkinData: no ResultRewardMaster table; no reward skin is offered");
constexpr auto kNoRewardRowLog =
    Hide("SkinData: no ResultRewardMaster row has sequence {0}; nothing claimed");
constexpr int32_t kGaugeFull = 100;

constexpr std::array<SkinCategoryKind, 4> kLoadOrder{SkinCategoryKind::Body, SkinCategoryKind::Face,
                                                     SkinCategoryKind::Topping, SkinCategoryKind::Color};

// A range test, so it relies on Face having the lowest and Color the highest category value.
bool IsCategory(SkinCategoryKind category) {
    return category >= SkinCategoryKind::Face && category <= SkinCategoryKind::Color;
}

// One of four per-category keys, by category value.
std::string KeyOf(SkinCategoryKind category, const std::array<std::string, 4>& keys) {
    // An unknown category gives an empty key, which the owned-skin loader and saver take as
    // nothing to read or write.
    if (!IsCategory(category)) return {};
    return keys[static_cast<std::size_t>(category)];
}

int32_t StoredSelection(SkinCategoryKind category) {
    const std::string key = SkinData::GetSelectedSkinKey(category);
    return SaveStore::GetOr(key, 1);
}

// Null (with an error) when the master manager or its table is missing.
const ResultRewardMaster* RewardTable() {
    const MasterManager* manager = MasterManagerAccess::Get();
    const ResultRewardMaster* table = manager != nullptr ? manager->ResultReward() : nullptr;
    if (table == nullptr) engine::Debug::LogError(kNoRewardTableLog.Reveal());
    return table;
}
} // namespace

SkinData::SkinData()
    : _body(std::make_unique<engine::ReactiveProperty<int32_t>>(1)),
      _face(std::make_unique<engine::ReactiveProperty<int32_t>>(1)),
      _topping(std::make_unique<engine::ReactiveProperty<int32_t>>(1)),
      _color(std::make_unique<engine::ReactiveProperty<int32_t>>(1)),
      _expressionValue(std::make_unique<engine::ReactiveProperty<SlimeExpression>>(SlimeExpression::Normal)) {
}

void SkinData::Load() {
    RestoreEquippedSkins();
    _rewardSequence = SaveStore::GetOr(kRewardSequenceKey.Reveal(), -1);
    _rewardGauge = SaveStore::GetOr(kRewardGaugeKey.Reveal(), 0);
    // -1 means no reward is chosen, so each load tries again and can find rows added to the table
    // since. A gauge that was stored full also moves on to the next skin.
    if (_rewardSequence == -1 || _rewardGauge >= kGaugeFull) SelectNextResultRewardSkin();
}

void SkinData::Dispose() {
    // The pointers are reset after disposal, and the setters test them, so a late call publishes
    // nothing instead of failing.
    for (auto* value : {&_body, &_face, &_topping, &_color}) {
        if (*value) (*value)->Dispose();
        value->reset();
    }
    if (_expressionValue) _expressionValue->Dispose();
    _expressionValue.reset();
}

void SkinData::RestoreEquippedSkins() {
    if (_body) _body->SetValue(StoredSelection(SkinCategoryKind::Body));
    if (_face) _face->SetValue(StoredSelection(SkinCategoryKind::Face));
    if (_topping) _topping->SetValue(StoredSelection(SkinCategoryKind::Topping));
    if (_color) _color->SetValue(StoredSelection(SkinCategoryKind::Color));
}

void SkinData::SetExpression(SlimeExpression expression) {
    _expression = expression;
    if (_expressionValue) _expressionValue->SetValue(expression);
}

int32_t SkinData::AddSkinGauge(int32_t amount) {
    _previousRewardGauge = _rewardGauge;
    // Summed in 64 bits so that a large amount cannot overflow. From 70, adding 50 gives 120: the
    // gauge stops at 100 and 20 is returned. From 30, the same step gives 80 and returns -20, the
    // part still missing.
    const int64_t sum = static_cast<int64_t>(amount) + _previousRewardGauge;
    _rewardGauge = static_cast<int32_t>(std::min<int64_t>(kGaugeFull, sum));
    StoreReward();
    return static_cast<int32_t>(std::clamp<int64_t>(sum - kGaugeFull, INT32_MIN, INT32_MAX));
}

void SkinData::SelectNextResultRewardSkin() {
    std::array<OwnedSet, 4> owned;
    for (SkinCategoryKind category : kLoadOrder)
        LoadOwnedSkins(category, owned[static_cast<std::size_t>(category)]);

    const ResultRewardMaster* table = RewardTable();
    const std::vector<ResultRewardMasterRow> none;
    const auto& rows = table != nullptr ? table->Rows() : none;

    int64_t maxSequence = 0;
    bool anyRow = false;
    for (const auto& row : rows) {
        // The first row sets the maximum, so the initial 0 does not count as a sequence.
        maxSequence = anyRow ? std::max<int64_t>(maxSequence, row.Sequence) : row.Sequence;
        anyRow = true;
    }
    // With no current reward, -1 + 1 makes the search start at 0.
    const int64_t start = std::max<int64_t>(static_cast<int64_t>(_rewardSequence) + 1, 0);

    // The row whose sequence follows the current one comes first; the order wraps around.
    const ResultRewardMasterRow* best = nullptr;
    int64_t bestKey = 0;
    for (const auto& row : rows) {
        if (!IsCategory(row.SkinType)) continue;
        // Owned skins are passed over, so the reward chosen is one the player does not have yet.
        if (owned[static_cast<std::size_t>(row.SkinType)].Contains(row.SkinId)) continue;
        const int64_t dividend = row.Sequence + maxSequence - start;
        // The key is the distance from the start, wrapped at the highest sequence. With sequences
        // 1, 2, 3 and 1 as the current one, the start is 2 and the keys are 2, 0, 1, so 2 is
        // offered first, then 3, then 1. A maximum of 0 skips the remainder, which would divide by
        // zero.
        const int64_t key = maxSequence == 0 ? dividend : dividend % maxSequence;
        if (best == nullptr || key < bestKey) {
            best = &row;
            bestKey = key;
        }
    }
    // With no table or no unowned skin left, -1 is stored and a claim finds nothing.
    _rewardSequence = best != nullptr ? best->Sequence : -1;
    _rewardGauge = 0;
    StoreReward();
}

void SkinData::ClaimResultRewardSkin() {
    const ResultRewardMaster* table = RewardTable();
    if (table == nullptr) return;
    const ResultRewardMasterRow* claimed = nullptr;
    // Keeps the "none" value -1 from matching a row.
    if (_rewardSequence >= 0) {
        for (const auto& row : table->Rows()) {
            if (row.Sequence == _rewardSequence) {
                claimed = &row;
                break;
            }
        }
    }
    if (claimed == nullptr || !IsCategory(claimed->SkinType)) {
        engine::Debug::LogError(engine::Format(kNoRewardRowLog.Reveal(), _rewardSequence));
        return;
    }
    // Only the stored selection changes; the published skin follows when RestoreEquippedSkins
    // runs. The sequence and gauge also stay, until SelectNextResultRewardSkin is called.
    SaveStore::SetInt(GetSelectedSkinKey(claimed->SkinType), claimed->SkinId);
    OwnedSet owned;
    LoadOwnedSkins(claimed->SkinType, owned);
    owned.Add(claimed->SkinId);
    SaveOwnedSkins(claimed->SkinType, owned);
}

std::string SkinData::GetOwnedSkinsKey(SkinCategoryKind category) {
    // The keys are indexed by category value, so face, body, topping, color must keep that order;
    // the two functions below depend on it too.
    return KeyOf(category,
                 {Hide("user.skin.face.owned").Reveal(), Hide("user.skin.body.owned").Reveal(),
                  Hide("user.skin.topping.owned").Reveal(), Hide("user.skin.color.owned").Reveal()});
}

std::string SkinData::GetSelectedSkinKey(SkinCategoryKind category) {
    return KeyOf(category,
                 {Hide("user.skin.face.selected").Reveal(), Hide("user.skin.body.selected").Reveal(),
                  Hide("user.skin.topping.selected").Reveal(), Hide("user.skin.color.selected").Reveal()});
}

std::string SkinData::GetPurchaseCountKey(SkinCategoryKind category) {
    return KeyOf(category,
                 {Hide("user.skin.face.purchases").Reveal(), Hide("user.skin.body.purchases").Reveal(),
                  Hide("user.skin.topping.purchases").Reveal(), Hide("user.skin.color.purchases").Reveal()});
}

void SkinData::LoadOwnedSkins(SkinCategoryKind category, OwnedSet& owned) {
    owned.Clear();
    const std::string key = GetOwnedSkinsKey(category);
    const auto text = key.empty() ? std::nullopt : SaveStore::GetString(key);
    if (text.has_value() && !text->empty()) {
        const std::string separator = kSeparator.Reveal();
        bool broken = false;
        for (const std::string& piece : engine::Split(*text, separator[0], true)) {
            int32_t id = 0;
            // A bad piece is skipped and the rest is kept: "1,x,5" yields 1 and 5, with one error
            // for the whole text.
            if (engine::TryParseInt(piece, id)) {
                owned.Add(id);
            } else {
                broken = true;
            }
        }
        if (broken) engine::Debug::LogError(engine::Format(kBadOwnedLog.Reveal(), key, *text));
    }
    // Skin 1 is the fallback when nothing usable is stored, matching the default selection, so the
    // set is not left empty.
    if (owned.Empty()) owned.Add(1);
}

void SkinData::LoadOwnedSkinsWithExtra(SkinCategoryKind category, const std::vector<int32_t>* extra,
                                       OwnedSet& owned) {
    LoadOwnedSkins(category, owned);
    if (extra == nullptr) return;
    // The extra ids join the caller's set only; nothing is written to the store.
    for (int32_t id : *extra)
        owned.Add(id);
}

void SkinData::SaveOwnedSkins(SkinCategoryKind category, const OwnedSet& owned) {
    const std::string key = GetOwnedSkinsKey(category);
    if (key.empty()) return;
    SaveStore::SetString(key, engine::Join(kSeparator.Reveal(), owned.ToVector()));
    // Unlike StoreReward, this calls the store's own Save at once. In a claim the selection has
    // been set by then.
    SaveStore::Save();
}

void SkinData::GetShuffledOwnedSkins(SkinCategoryKind category, std::vector<int32_t>& skins) {
    GetShuffledOwnedSkins(category, nullptr, skins);
}

void SkinData::GetShuffledOwnedSkins(SkinCategoryKind category, const std::vector<int32_t>* extra,
                                     std::vector<int32_t>& skins) {
    OwnedSet owned;
    LoadOwnedSkinsWithExtra(category, extra, owned);
    // Replaces whatever the caller's list held.
    skins = owned.ToVector();
    ShuffleWithFreshGenerator(skins);
}

void SkinData::StoreReward() const {
    // The sequence and gauge are written together, so the stored gauge belongs to the stored
    // reward.
    SaveStore::SetInt(kRewardSequenceKey.Reveal(), _rewardSequence);
    SaveStore::SetInt(kRewardGaugeKey.Reveal(), _rewardGauge);
}

} // namespace game
