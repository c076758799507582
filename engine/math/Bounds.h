#pragma once
// An axis-aligned box: center and (full) size. Contains and Intersects include the faces.

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 size;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size_) : center(center_), size(size_) {}

    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) {
        Bounds b;
        b.SetMinMax(min, max);
        return b;
    }

    constexpr Vector3 Extents() const { return size * 0.5f; }
    constexpr Vector3 Min() const { return center - Extents(); }
    constexpr Vector3 Max() const { return center + Extents(); }
    constexpr void SetExtents(Vector3 e) { size = e * 2.0f; }
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        Vector3 e = (max - min) * 0.5f;
        center = min + e;
        size = e * 2.0f;
    }

    // Inclusive of the faces.
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // The point of the box nearest to p (p itself when inside).
    constexpr Vector3 ClosestPoint(Vector3 p) const {
        Vector3 lo = Min(), hi = Max();
        return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
    }
    // Squared distance from p to the box (0 inside).
    constexpr float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).SqrMagnitude(); }
    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& o) const {
        Vector3 lo = Min(), hi = Max(), olo = o.Min(), ohi = o.Max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
               hi.z >= olo.z;
    }

    // Grows the box to include p (or the other box).
    constexpr void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p)); }
    constexpr void Encapsulate(const Bounds& o) {
        Encapsulate(o.center - o.Extents());
        Encapsulate(o.center + o.Extents());
    }
    // Grows the size by amount on every axis (half of it on each side).
    constexpr void Expand(float amount) { size += Vector3(amount, amount, amount); }
    constexpr void Expand(Vector3 amount) { size += amount; }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.size == b.size;
    }
};

} // namespace engine
