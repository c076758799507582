#pragma once
// Where the player controller gets the collection item of a treasure-box reward: the stage's
// collection-item maker registers itself here while it lives. The maker belongs to the collection
// layer, above the player in the build; with none registered no item is delivered.

#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "game/data/CollectionSkinTownMasters.h"

#include <cstdint>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class ICollectionItemPort {
public:
    // The map uid of an item that belongs to no map slot.
    static constexpr uint32_t kNoMapUId = 0xFFFFFFFFu;

    virtual ~ICollectionItemPort() = default;
    // The new collection item of row under parent (the scene root when none): a catchable item
    // carrying its collection data. A failed instantiation fails the task.
    virtual engine::Task<engine::GameObject*>
    InstantiateCollectionItemAsync(uint32_t mapUId, CollectionMasterRow row, engine::Transform* parent,
                                   engine::CancellationToken ct) = 0;

    static ICollectionItemPort* Instance() { return _instance; }
    static void SetInstance(ICollectionItemPort* port) { _instance = port; }
    // Withdraws port when it is the one registered.
    static void Clear(const ICollectionItemPort* port) {
        if (_instance == port) _instance = nullptr;
    }

private:
    static inline ICollectionItemPort* _instance = nullptr;
};

} // namespace game
