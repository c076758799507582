/*
 * Builds world-space capsules and boxes and answers the geometric questions put to them: bounds,
 * nearest point and farthest point. The methods branch on kind, since each kind fills only its own
 * fields; center is the one both set. Box maths relies on the axes being unit length and
 * perpendicular, so the rotation passed in must be normalised.
 */
#include "engine/physics/Shape.h"

#include "engine/physics/ShapeContact.h"

namespace engine::physics {

Shape Shape::Sphere(Vector3 c, float r) {
    return Capsule(c, c, r);
}

Shape Shape::Capsule(Vector3 a, Vector3 b, float r) {
    Shape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.radius = r;
    s.center = (a + b) * 0.5f;
    return s;
}

Shape Shape::Box(Vector3 c, Quaternion rotation, Vector3 halfExtents) {
    Shape s;
    s.kind = Kind::Box;
    s.center = c;
    s.axes[0] = rotation * Vector3::Right();
    s.axes[1] = rotation * Vector3::Up();
    s.axes[2] = rotation * Vector3::Forward();
    s.half = halfExtents;
    return s;
}

Aabb Shape::Bounds() const {
    if (kind == Kind::Capsule) {
        const Vector3 r(radius, radius, radius);
        return {Vector3::Min(a, b) - r, Vector3::Max(a, b) + r};
    }
    Vector3 e;
    for (int i = 0; i < 3; ++i) {
        // Each half extent adds its share along the world axes: half extents (2, 1, 1) turned 45
        // degrees about Y reach 0.707 * 2 + 0.707 * 1 = 2.12 along X.
        e += Abs(axes[i]) * (i == 0 ? half.x : i == 1 ? half.y : half.z);
    }
    return {center - e, center + e};
}

void Shape::Translate(Vector3 d) {
    a += d;
    b += d;
    center += d;
}

Vector3 Shape::ClosestPoint(Vector3 p) const {
    if (kind == Kind::Capsule) {
        const Vector3 q = ClosestPointOnSegment(a, b, p);
        const Vector3 v = p - q;
        const float sqr = v.SqrMagnitude();
        // Also keeps the division below from meeting a zero length. With radius 1 and p 4 away
        // from the core, v is scaled by 0.25.
        if (sqr <= radius * radius) return p;
        return q + v * (radius / std::sqrt(sqr));
    }
    const Vector3 l = ToLocal(p);
    const Vector3 c(Mathf::Clamp(l.x, -half.x, half.x), Mathf::Clamp(l.y, -half.y, half.y),
                    Mathf::Clamp(l.z, -half.z, half.z));
    if (c == l) return p;
    return ToWorld(c);
}

Vector3 Shape::Support(Vector3 dir) const {
    if (kind == Kind::Capsule) {
        // A tie takes a. Only this branch normalises dir; the box needs just signs, and a zero dot
        // product picks the positive side.
        const Vector3 end = Vector3::Dot(a, dir) >= Vector3::Dot(b, dir) ? a : b;
        return end + dir.Normalized() * radius;
    }
    Vector3 p = center;
    const float h[3] = {half.x, half.y, half.z};
    for (int i = 0; i < 3; ++i) {
        p += axes[i] * (Vector3::Dot(axes[i], dir) >= 0.0f ? h[i] : -h[i]);
    }
    return p;
}

float Shape::MinHalfThickness() const {
    if (kind == Kind::Capsule) return radius;
    return Mathf::Min(half.x, Mathf::Min(half.y, half.z));
}

bool operator==(const Shape& x, const Shape& y) {
    if (x.kind != y.kind) return false;
    // The unused box fields are left out. Swapped ends compare as different.
    if (x.kind == Shape::Kind::Capsule) return x.a == y.a && x.b == y.b && x.radius == y.radius;
    return x.center == y.center && x.axes[0] == y.axes[0] && x.axes[1] == y.axes[1] &&
           x.axes[2] == y.axes[2] && x.half == y.half;
}

} // namespace engine::physics
