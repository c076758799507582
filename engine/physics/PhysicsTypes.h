#pragma once
// Small value types of the physics API: force modes, the trigger option of queries,
// the controller's collision flags and ray hits.

#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

class Collider;
class Rigidbody;

// How AddForce changes a body's velocity: Force and Acceleration act over the next
// step (Force divided by the mass); Impulse and VelocityChange act at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Whether a query sees trigger colliders. Queries ignore them unless asked.
enum class QueryTriggers { Ignore, Collide };

// Where a CharacterController.Move was blocked.
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
constexpr bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (set & flag) != CollisionFlags::None;
}

struct RaycastHit {
    Vector3 Point;
    Vector3 Normal;
    float Distance = 0.0f;
    Collider* HitCollider = nullptr;
    // The hit collider's body, or null for a static collider.
    Rigidbody* HitRigidbody = nullptr;
};

} // namespace engine
