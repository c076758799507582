#pragma once
// The collection entry a collection item on the stage stands for, and the id of the map spot that
// made it (all bits set for an item made outside a spot). The item catcher hands the entry to the
// collection when the item's release ends; the item then takes itself out of the interrupted-stage
// record. It sits with the player because the catcher reads it.

#include "engine/core/Component.h"
#include "game/data/CollectionSkinTownMasters.h"

#include <cstdint>

namespace game {

class MapCollectionItemData final : public engine::Behaviour {
public:
    static constexpr uint32_t kNoUId = 0xFFFFFFFFu;

    void Setup(uint32_t uid, CollectionMasterRow data) {
        _uid = uid;
        _data = std::move(data);
    }
    uint32_t UId() const { return _uid; }
    const CollectionMasterRow& Data() const { return _data; }

    // Outside play nothing. During play, while the interrupted-stage record is active, removes the
    // spot's entry from the record's collection dictionary and destroys the item's object;
    // otherwise nothing.
    void DestroyCollectionItem();

private:
    uint32_t _uid = kNoUId;
    CollectionMasterRow _data;
};

} // namespace game
