#pragma once
// A pair of colliders in contact at the end of a step, as the pair finder reports it to
// the contact dispatch. Pairs are keyed by the creation serials of the two colliders,
// lower first, and by their kind.

#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {
class Collider;
}

namespace engine::physics {

enum class ContactKind : unsigned char { Trigger, Collision };

struct ContactData {
    // From the higher side towards the lower side.
    Vector3 normal = Vector3::Up();
    Vector3 points[4];
    int pointCount = 0;
    float separation = 0.0f;
    // Velocity of the higher side minus that of the lower side.
    Vector3 relativeVelocity;
};

struct ContactPair {
    Collider* low = nullptr;
    Collider* high = nullptr;
    uint64_t lowSerial = 0;
    uint64_t highSerial = 0;
    ContactKind kind = ContactKind::Trigger;
    ContactData data;
};

// Dispatch order: lower serial first, then the higher serial, then the kind.
inline bool PairKeyLess(uint64_t al, uint64_t ah, ContactKind ak, uint64_t bl, uint64_t bh, ContactKind bk) {
    if (al != bl) return al < bl;
    if (ah != bh) return ah < bh;
    return ak < bk;
}

} // namespace engine::physics
