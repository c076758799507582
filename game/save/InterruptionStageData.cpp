/*
 * Guards the record of an interrupted stage in two steps. CheckStoredForm looks at the raw JSON
 * and throws when its shape cannot be used; FindMismatch compares the loaded record with the stage
 * it should resume and returns a text naming the first difference, or an empty text when the
 * record fits. Neither changes the record.
 */
#include "game/save/InterruptionStageData.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "game/base/HiddenText.h"
#include "game/save/StoredBitSetShape.h"

#include <cmath>
#include <string>
#include <type_traits>

namespace game {

namespace {

constexpr auto kFloorAreaCountWrong = game::Hide("stage record: floor-area entries stored: ");

} // namespace

// Starts with one default entry per floor area, so the getters have an element for each area index
// even before anything is loaded.
InterruptionStageData::InterruptionStageData() : _floorCleanFlags(kFloorAreaCount) {}

ChangeableBitFlags& InterruptionStageData::GetFloorCleanFlags(int floorAreaIndex) {
    return engine::At(_floorCleanFlags, floorAreaIndex);
}

const ChangeableBitFlags& InterruptionStageData::GetFloorCleanFlags(int floorAreaIndex) const {
    return engine::At(_floorCleanFlags, floorAreaIndex);
}

void InterruptionStageData::CheckStoredForm(const engine::Json& root) {
    // An absent list keeps the five fresh entries; a present one must have exactly five, since the
    // floor areas index it.
    if (root.is_object()) {
        // Judges only the length of a list that is present: four entries throw with the count 4 in
        // the message, while a value that is not an array passes this test.
        if (const auto it = root.find("_floorCleanFlags");
            it != root.end() && it->is_array() && it->size() != static_cast<std::size_t>(kFloorAreaCount))
            throw engine::SerializationError(kFloorAreaCountWrong.Reveal() + std::to_string(it->size()));
    }
    CheckStoredBitSets(root);
}

namespace {

constexpr auto kTileCountWrong =
    game::Hide("_floorCleanFlags[{0}]._categoryNum: {1} tiles stored, the stage's floor area {0} has {2}");
constexpr auto kPointCountWrong = game::Hide(
    "_floorCleanFlags[{0}]._bitFlags[{1}]._totalFlagNum: {2} points stored, the stage's tile has {3}");
constexpr auto kStrangeKey = game::Hide("{0}: {1} is no {2} of the stage");
constexpr auto kEnemyNowhere = game::Hide("_enemyPositionX, _enemyPositionZ: not a finite position");

// The keys of a dictionary (key-value pairs) or of a set.
template <class Entry> uint32_t KeyOf(const Entry& entry) {
    // The choice is made at compile time because a plain uint32_t has no member first; an ordinary
    // if would not compile for sets.
    if constexpr (std::is_same_v<Entry, uint32_t>) {
        return entry;
    } else {
        return entry.first;
    }
}

// Checks one direction only. With stored keys 3 and 8 and stage ids 3 and 5, key 8 is reported,
// while id 5 missing from the record is no mismatch. Returns an empty text when each stored key is
// known.
template <class Keys, std::size_t M, std::size_t K>
std::string FindStrangeKey(const HiddenText<M>& member, const Keys& keys, const std::set<uint32_t>& ids,
                           const HiddenText<K>& kind) {
    for (const auto& entry : keys) {
        const uint32_t key = KeyOf(entry);
        if (ids.count(key) == 0)
            return engine::Format(kStrangeKey.Reveal(), member.Reveal(), key, kind.Reveal());
    }
    return {};
}

} // namespace

std::string InterruptionStageData::FindMismatch(const InterruptionStageShape& stage) const {
    const std::vector<int32_t> none;
    for (std::size_t area = 0; area < _floorCleanFlags.size(); ++area) {
        // An area the stage does not have counts as one with no tiles, so its stored flags must be
        // empty as well. For a stage with three areas, entries 3 and 4 must hold 0 tiles.
        const std::vector<int32_t>& tiles = area < stage.TilePoints.size() ? stage.TilePoints[area] : none;
        const ChangeableBitFlags& flags = _floorCleanFlags[area];
        // This has to precede the loop below, which indexes the stored flags by the stage's tile
        // numbers.
        if (static_cast<std::size_t>(flags.CategoryNum()) != tiles.size())
            return engine::Format(kTileCountWrong.Reveal(), area, flags.CategoryNum(), tiles.size());
        for (std::size_t tile = 0; tile < tiles.size(); ++tile) {
            const int stored = flags.BitFlags()[tile].TotalFlagNum();
            if (stored != tiles[tile])
                return engine::Format(kPointCountWrong.Reveal(), area, tile, stored, tiles[tile]);
        }
    }
    // All seven searches run before the first result is looked at; the order of the entries
    // decides which problem is reported when there are several.
    const std::string problems[] = {
        FindStrangeKey(Hide("_dirtyObjectCleanFlagsDict"), _dirtyObjectCleanFlagsDict.Dictionary(),
                       stage.DirtyObjects, Hide("dirty object")),
        FindStrangeKey(Hide("_collectionDict"), _collectionDict.Dictionary(), stage.CollectionItemGenerators,
                       Hide("collection item generator")),
        FindStrangeKey(Hide("_treasureBoxDict"), _treasureBoxDict.Dictionary(), stage.TreasureBoxGenerators,
                       Hide("treasure box generator")),
        FindStrangeKey(Hide("_scrapHashSet"), _scrapHashSet.HashSet(), stage.Scraps, Hide("scrap")),
        FindStrangeKey(Hide("_humanHashSet"), _humanHashSet.HashSet(), stage.Humans, Hide("stage character")),
        FindStrangeKey(Hide("_boostItemHashSet"), _boostItemHashSet.HashSet(), stage.BoostItemGenerators,
                       Hide("boost item generator")),
        FindStrangeKey(Hide("_showerUnlockHashSet"), _showerUnlockHashSet.HashSet(), stage.ShowerUnlocks,
                       Hide("shower lock")),
    };
    for (const std::string& problem : problems)
        if (!problem.empty()) return problem;
    // Comes last, so a bad position is reported only when the flags and keys all match. One
    // coordinate that is NaN or infinite is enough to reject the record.
    if (!std::isfinite(_enemyPositionX) || !std::isfinite(_enemyPositionZ)) return kEnemyNowhere.Reveal();
    return {};
}

} // namespace game
