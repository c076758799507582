#pragma once
// The saved state of the stage world in an interrupted run: which dirt points and dirty-object
// vertices are clean, which collection items and treasure boxes are still placed, which scraps
// still lie, which stage characters are not yet happy, which boost-item generators placed an item,
// which shower locks are open, and the enemy's level and ground position. The stage's components
// write into it the moment something changes; StageInterruptionStore loads, saves and clears it.
//
// Saved form (engine::JsonSerializer, members in this order):
//   {"_floorDirtyMax":0,"_floorDirtyRest":0,"_floorCleanFlags":[5 bit-set arrays],
//    "_dirtyObjectCleanFlagsDict":{"_pairs":[{"Key":uid,"Value":{bit set}}]},
//    "_collectionDict":{"_pairs":[...]},"_treasureBoxDict":{"_pairs":[...]},
//    "_scrapHashSet":{"_keys":[...]},"_humanHashSet":{...},"_boostItemHashSet":{...},
//    "_showerUnlockHashSet":{...},"_enemyLevel":0,"_enemyPositionX":0,"_enemyPositionZ":0}

#include "engine/math/Vector3.h"
#include "engine/serial/Json.h"
#include "game/base/ChangeableBitFlag.h"
#include "game/base/ChangeableBitFlags.h"
#include "game/base/SerializableDictionary.h"
#include "game/base/SerializableHashSet.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace game {

// What a resumed record must match, taken from the stage it is resumed on: the dirt points of each
// tile of each floor area (the areas the stage does not have stay empty in the record), and the
// ids of the stage's objects of each kind the record is keyed by.
struct InterruptionStageShape {
    std::string Stage;                            // the stage's name, for the log
    std::vector<std::vector<int32_t>> TilePoints; // [floor area][tile]: the tile's dirt points
    std::set<uint32_t> DirtyObjects;
    std::set<uint32_t> CollectionItemGenerators;
    std::set<uint32_t> TreasureBoxGenerators;
    std::set<uint32_t> Scraps;
    std::set<uint32_t> Humans;
    std::set<uint32_t> BoostItemGenerators;
    std::set<uint32_t> ShowerUnlocks;
};

class InterruptionStageData {
public:
    // A stage's floor areas carry the indices 0 to 4.
    static constexpr int kFloorAreaCount = 5;

    using BitFlagDictionary = SerializableDictionary<uint32_t, std::shared_ptr<ChangeableBitFlag>>;
    using IdDictionary = SerializableDictionary<uint32_t, int32_t>;
    using UidSet = SerializableHashSet<uint32_t>;

    InterruptionStageData();

    // Kept in the text; nothing in the game sets or reads them.
    int32_t FloorDirtyMax() const { return _floorDirtyMax; }
    void SetFloorDirtyMax(int32_t value) { _floorDirtyMax = value; }
    int32_t FloorDirtyRest() const { return _floorDirtyRest; }
    void SetFloorDirtyRest(int32_t value) { _floorDirtyRest = value; }

    // The cleaned flags of one floor area (category = floor within the area, flag = dirt point).
    // Throws engine::IndexOutOfRangeError for an index outside 0..4.
    ChangeableBitFlags& GetFloorCleanFlags(int floorAreaIndex);
    const ChangeableBitFlags& GetFloorCleanFlags(int floorAreaIndex) const;

    // Dirty-object map uid -> one flag per vertex of its dirt mesh (set = cleaned).
    BitFlagDictionary& DirtyObjectCleanFlagsDict() { return _dirtyObjectCleanFlagsDict; }
    const BitFlagDictionary& DirtyObjectCleanFlagsDict() const { return _dirtyObjectCleanFlagsDict; }
    // Collection-item generator uid -> id of the collection row of the item still on the map.
    IdDictionary& CollectionDict() { return _collectionDict; }
    const IdDictionary& CollectionDict() const { return _collectionDict; }
    // Treasure-box generator uid -> rank of the box still unopened.
    IdDictionary& TreasureBoxDict() { return _treasureBoxDict; }
    const IdDictionary& TreasureBoxDict() const { return _treasureBoxDict; }
    UidSet& ScrapHashSet() { return _scrapHashSet; }
    const UidSet& ScrapHashSet() const { return _scrapHashSet; }
    UidSet& HumanHashSet() { return _humanHashSet; }
    const UidSet& HumanHashSet() const { return _humanHashSet; }
    UidSet& BoostItemHashSet() { return _boostItemHashSet; }
    const UidSet& BoostItemHashSet() const { return _boostItemHashSet; }
    UidSet& ShowerUnlockHashSet() { return _showerUnlockHashSet; }
    const UidSet& ShowerUnlockHashSet() const { return _showerUnlockHashSet; }

    int32_t EnemyLevel() const { return _enemyLevel; }
    // Written by the enemy model.
    void SetEnemyLevel(int32_t level) { _enemyLevel = level; }
    // (x, 0, z): the height is never stored; a resumed enemy keeps its own.
    engine::Vector3 EnemyPosition() const { return {_enemyPositionX, 0.0f, _enemyPositionZ}; }
    void SetEnemyPosition(engine::Vector3 position) {
        _enemyPositionX = position.x;
        _enemyPositionZ = position.z;
    }

    template <class V> void VisitFields(V& v) {
        v.Field("_floorDirtyMax", _floorDirtyMax);
        v.Field("_floorDirtyRest", _floorDirtyRest);
        v.Field("_floorCleanFlags", _floorCleanFlags);
        v.Field("_dirtyObjectCleanFlagsDict", _dirtyObjectCleanFlagsDict);
        v.Field("_collectionDict", _collectionDict);
        v.Field("_treasureBoxDict", _treasureBoxDict);
        v.Field("_scrapHashSet", _scrapHashSet);
        v.Field("_humanHashSet", _humanHashSet);
        v.Field("_boostItemHashSet", _boostItemHashSet);
        v.Field("_showerUnlockHashSet", _showerUnlockHashSet);
        v.Field("_enemyLevel", _enemyLevel);
        v.Field("_enemyPositionX", _enemyPositionX);
        v.Field("_enemyPositionZ", _enemyPositionZ);
    }

    // Throws engine::SerializationError when a stored text (already parsed) does not have the
    // record's shape: a floor-area list of other than five entries, or a bit set whose counts are
    // out of range. Such a record cannot be resumed safely.
    static void CheckStoredForm(const engine::Json& root);

    // Empty when the record can be resumed on the stage of that shape; otherwise the first member
    // that does not match it, and how ("_floorCleanFlags[0]._categoryNum: 42 tiles stored, the
    // stage's floor area 0 has 12"). A record of another stage, or one damaged so that it still
    // reads, would otherwise be applied to tiles and objects it was not written for.
    std::string FindMismatch(const InterruptionStageShape& stage) const;

private:
    int32_t _floorDirtyMax = 0;
    int32_t _floorDirtyRest = 0;
    std::vector<ChangeableBitFlags> _floorCleanFlags;
    BitFlagDictionary _dirtyObjectCleanFlagsDict;
    IdDictionary _collectionDict;
    IdDictionary _treasureBoxDict;
    UidSet _scrapHashSet;
    UidSet _humanHashSet;
    UidSet _boostItemHashSet;
    UidSet _showerUnlockHashSet;
    int32_t _enemyLevel = 0;
    float _enemyPositionX = 0.0f;
    float _enemyPositionZ = 0.0f;
};

} // namespace game
