#pragma once
// What the slime wears: per skin category the owned skin ids and the equipped one, the face
// expression, and the gauge toward the next result-reward skin. The owned sets live only in
// the save store; the static operations read and write them for the skin shop, the buddies
// and the townspeople without an instance.

#include "engine/core/OrderedSet.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/data/MasterEnums.h"
#include "game/save/UserDataSection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

enum class SlimeExpression : int32_t { Normal = 0, Smile = 1, Sad = 2 };

class SkinData final : public IUserDataSection {
public:
    using OwnedSet = engine::OrderedSet<int32_t>;

    SkinData();

    void Load() override;
    void Save() override {}
    void OnEvent(UserDataEvent) override {}
    void Dispose() override;

    // The four equipped ids from the stored selection (1 where none is stored).
    void RestoreEquippedSkins();
    SlimeExpression GetExpression() const { return _expression; }
    void SetExpression(SlimeExpression expression);
    // Fills the gauge up to 100 and stores it; answers amount + previous gauge - 100.
    int32_t AddSkinGauge(int32_t amount);
    // Chooses the reward skin that follows the current sequence among the unowned ones (-1
    // when every reward skin is owned) and stores it with a gauge of 0.
    void SelectNextResultRewardSkin();
    // Equips and owns the current reward skin (the caller has checked the sequence is 0 or
    // more); flushes the store.
    void ClaimResultRewardSkin();

    int32_t RewardSequence() const { return _rewardSequence; }
    int32_t RewardGauge() const { return _rewardGauge; }
    int32_t PreviousRewardGauge() const { return _previousRewardGauge; }

    // Null once disposed.
    engine::ReadOnlyReactiveProperty<int32_t>* BodySkinId() { return _body.get(); }
    engine::ReadOnlyReactiveProperty<int32_t>* FaceSkinId() { return _face.get(); }
    engine::ReadOnlyReactiveProperty<int32_t>* ToppingSkinId() { return _topping.get(); }
    engine::ReadOnlyReactiveProperty<int32_t>* ColorSkinId() { return _color.get(); }
    engine::ReadOnlyReactiveProperty<SlimeExpression>* Expression() { return _expressionValue.get(); }

    // The key of that stored value; the empty text for a value outside Face..Color.
    static std::string GetOwnedSkinsKey(SkinCategoryKind category);
    static std::string GetSelectedSkinKey(SkinCategoryKind category);
    static std::string GetPurchaseCountKey(SkinCategoryKind category);

    // The stored set ({1} when the text is missing or empty). Pieces that do not parse are
    // logged and left out; when none parses the set is {1}.
    static void LoadOwnedSkins(SkinCategoryKind category, OwnedSet& owned);
    static void LoadOwnedSkinsWithExtra(SkinCategoryKind category, const std::vector<int32_t>* extra,
                                        OwnedSet& owned);
    // Writes the set and flushes the store.
    static void SaveOwnedSkins(SkinCategoryKind category, const OwnedSet& owned);
    // The owned set (with the extra ids) in a fresh random order.
    static void GetShuffledOwnedSkins(SkinCategoryKind category, std::vector<int32_t>& skins);
    static void GetShuffledOwnedSkins(SkinCategoryKind category, const std::vector<int32_t>* extra,
                                      std::vector<int32_t>& skins);

private:
    void StoreReward() const;

    std::unique_ptr<engine::ReactiveProperty<int32_t>> _body;
    std::unique_ptr<engine::ReactiveProperty<int32_t>> _face;
    std::unique_ptr<engine::ReactiveProperty<int32_t>> _topping;
    std::unique_ptr<engine::ReactiveProperty<int32_t>> _color;
    std::unique_ptr<engine::ReactiveProperty<SlimeExpression>> _expressionValue;
    SlimeExpression _expression = SlimeExpression::Normal;
    int32_t _rewardSequence = 0;
    int32_t _rewardGauge = 0;
    int32_t _previousRewardGauge = 0;
};

} // namespace game
