#pragma once
// Ray against one shape. A ray that starts inside a shape does not hit it, so a probe
// from within a volume sees what lies beyond.

#include "engine/physics/Shape.h"

namespace engine::physics {

struct ShapeRayHit {
    float distance = 0.0f;
    Vector3 normal;
};

// dir must be unit. Hits at distances in [0, maxDistance] only.
bool RaycastShape(const Shape& s, Vector3 origin, Vector3 dir, float maxDistance, ShapeRayHit& hit);

} // namespace engine::physics
