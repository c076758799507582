#pragma once
// Finds the colliders in contact after a step. A pair needs a collider that belongs to a
// body (a Rigidbody or a CharacterController on itself or an ancestor); the layer matrix
// must let the two layers meet; parts of one body never pair. A trigger on either side makes a
// trigger contact (the shapes overlap or touch); two solid colliders make a collision
// contact only when one of them is on a dynamic body (the surfaces within the contact
// offset). Statics are found through the grid around each body's collider, so static
// colliders that no body reaches cost nothing.

#include "engine/physics/ContactPair.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
struct PhysicsSettings;
}

namespace engine::physics {

class ColliderRegistry;
struct ColliderSlot;

enum class BroadPhaseMode { Grid, BruteForce };

class PairFinder {
public:
    // Fills out (cleared first), sorted by pair key.
    void Find(ColliderRegistry& registry, const PhysicsSettings& settings, BroadPhaseMode mode,
              std::vector<ContactPair>& out);

    // What the slot moves at: a dynamic body before this step's response, a kinematic body
    // as its transform moved, a controller as it was moved; statics stand still.
    static Vector3 SlotVelocity(const ColliderSlot& s);

private:
    void Consider(ColliderRegistry& registry, int32_t a, int32_t b, std::vector<ContactPair>& out) const;

    const PhysicsSettings* _settings = nullptr;
    std::vector<std::pair<float, int32_t>> _sweep;
};

} // namespace engine::physics
