#pragma once
// A collider's shape in world space, as the narrow phase sees it: a capsule (a segment
// swept by a radius; a sphere when both ends meet) or an oriented box. Colliders build
// one from their transform; queries build them from their arguments.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cmath>

namespace engine::physics {

// An axis-aligned box by its corners (the broad phase compares corners, not centres).
struct Aabb {
    Vector3 min;
    Vector3 max;

    // Touching boxes overlap. False when either holds a NaN.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    Aabb Expanded(float margin) const {
        const Vector3 m(margin, margin, margin);
        return {min - m, max + m};
    }
    static Aabb Union(const Aabb& a, const Aabb& b) {
        return {Vector3::Min(a.min, b.min), Vector3::Max(a.max, b.max)};
    }
    friend bool operator==(const Aabb& a, const Aabb& b) { return a.min == b.min && a.max == b.max; }
};

struct Shape {
    enum class Kind : unsigned char { Capsule, Box };

    Kind kind = Kind::Capsule;
    // Capsule: the segment a-b and the radius.
    Vector3 a;
    Vector3 b;
    float radius = 0.0f;
    // Box: centre, unit axes (the rotated right, up and forward) and half extents.
    Vector3 center;
    Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 half;

    static Shape Sphere(Vector3 c, float r);
    static Shape Capsule(Vector3 a, Vector3 b, float r);
    static Shape Box(Vector3 c, Quaternion rotation, Vector3 halfExtents);

    Aabb Bounds() const;
    void Translate(Vector3 d);
    // The point of the shape nearest to p: p itself when p lies inside.
    Vector3 ClosestPoint(Vector3 p) const;
    // The point of the shape farthest along dir.
    Vector3 Support(Vector3 dir) const;
    // Half of the thinnest dimension: how far the shape may move in one go without
    // passing through a thin obstacle.
    float MinHalfThickness() const;

    // Box helpers: world point to box coordinates and back.
    Vector3 ToLocal(Vector3 p) const {
        const Vector3 d = p - center;
        return {Vector3::Dot(d, axes[0]), Vector3::Dot(d, axes[1]), Vector3::Dot(d, axes[2])};
    }
    Vector3 ToWorldDirection(Vector3 l) const { return axes[0] * l.x + axes[1] * l.y + axes[2] * l.z; }
    Vector3 ToWorld(Vector3 l) const { return center + ToWorldDirection(l); }

    friend bool operator==(const Shape& x, const Shape& y);
};

inline bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

inline Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

inline float MaxComponent(Vector3 v) {
    return Mathf::Max(v.x, Mathf::Max(v.y, v.z));
}

} // namespace engine::physics
