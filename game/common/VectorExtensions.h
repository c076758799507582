#pragma once
// Copies of vectors with some components replaced, and small component-wise helpers.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

class VectorExtensions {
public:
    static constexpr engine::Vector3 WithXY(engine::Vector3 v, float x, float y) { return {x, y, v.z}; }
    static constexpr engine::Vector3 WithXZ(engine::Vector3 v, float x, float z) { return {x, v.y, z}; }
    static constexpr engine::Vector3 WithX(engine::Vector3 v, float x) { return {x, v.y, v.z}; }
    static constexpr engine::Vector3 WithY(engine::Vector3 v, float y) { return {v.x, y, v.z}; }
    static constexpr engine::Vector3 WithZ(engine::Vector3 v, float z) { return {v.x, v.y, z}; }
    static constexpr engine::Vector2 WithX(engine::Vector2 v, float x) { return {x, v.y}; }
    static constexpr engine::Vector2 WithY(engine::Vector2 v, float y) { return {v.x, y}; }

    // All three components set to one value.
    static constexpr engine::Vector3 All(float value) { return {value, value, value}; }
    // Component-wise product.
    static constexpr engine::Vector3 Multiply(engine::Vector3 a, engine::Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
};

} // namespace game
