/*
 * Casts a ray against one shape. RaycastShape sends boxes to a slab test in the box's own axes and
 * everything else to the capsule test, which solves two end spheres and a cylinder side and keeps
 * the nearest entry. The helpers ignore range; RaycastShape applies maxDistance last and writes
 * hit only on success. The formulas rely on a unit direction.
 */
#include "engine/physics/ShapeRaycast.h"

#include "engine/physics/ShapeContact.h"

#include <limits>

namespace engine::physics {
namespace {

constexpr float kTiny = 1e-12f;

// The entry of a ray that starts outside the sphere.
bool RaySphere(Vector3 c, float r, Vector3 o, Vector3 d, float& t, Vector3& n) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d);
    const float q = Vector3::Dot(m, m) - r * r;
    // q is positive only outside the sphere, and a positive b means the centre lies behind the
    // ray.
    if (q <= 0.0f || b > 0.0f) return false;
    // A unit d makes the quadratic's leading factor 1. From 5 units before the centre with r = 2:
    // b = -5, q = 21, disc = 4, so t = 5 - 2 = 3.
    const float disc = b * b - q;
    if (disc < 0.0f) return false;
    t = Mathf::Max(0.0f, -b - std::sqrt(disc));
    n = r > 0.0f ? (o + d * t - c) / r : -d;
    return true;
}

bool RayCapsule(const Shape& s, Vector3 o, Vector3 d, float& t, Vector3& n) {
    const float r = s.radius;
    const Vector3 onCore = ClosestPointOnSegment(s.a, s.b, o);
    // Needed before the end spheres are tried: a ray starting midway inside the capsule could
    // otherwise report entering an end sphere from within.
    if ((o - onCore).SqrMagnitude() <= r * r) return false;
    float best = std::numeric_limits<float>::infinity();
    float ti;
    Vector3 ni;
    if (RaySphere(s.a, r, o, d, ti, ni) && ti < best) {
        best = ti;
        n = ni;
    }
    if (!(s.a == s.b) && RaySphere(s.b, r, o, d, ti, ni) && ti < best) {
        best = ti;
        n = ni;
    }
    const Vector3 ba = s.b - s.a;
    const float baba = Vector3::Dot(ba, ba);
    if (baba > kTiny) {
        // The side: an infinite cylinder about the core, kept where it lies between the ends.
        const Vector3 oa = o - s.a;
        // Dropping the parts along the core leaves a 2D circle test. dPerp is not unit, so qa
        // stays in the formula.
        const Vector3 dPerp = d - ba * (Vector3::Dot(d, ba) / baba);
        const Vector3 mPerp = oa - ba * (Vector3::Dot(oa, ba) / baba);
        const float qa = Vector3::Dot(dPerp, dPerp);
        const float qb = Vector3::Dot(mPerp, dPerp);
        const float qc = Vector3::Dot(mPerp, mPerp) - r * r;
        if (qa > kTiny) {
            const float disc = qb * qb - qa * qc;
            if (disc >= 0.0f) {
                const float tc = (-qb - std::sqrt(disc)) / qa;
                // y is the fraction along the core, 0 at a and 1 at b; entries beyond the ends
                // belong to the end spheres.
                const float y = Vector3::Dot(oa + d * tc, ba) / baba;
                if (tc >= 0.0f && y >= 0.0f && y <= 1.0f && tc < best) {
                    best = tc;
                    n = r > 0.0f ? (mPerp + dPerp * tc) / r : -d;
                }
            }
        }
    }
    if (!(best < std::numeric_limits<float>::infinity())) return false;
    t = best;
    return true;
}

bool RayBox(const Shape& s, Vector3 o, Vector3 d, float& t, Vector3& n) {
    const Vector3 lo = s.ToLocal(o);
    const Vector3 ld(Vector3::Dot(d, s.axes[0]), Vector3::Dot(d, s.axes[1]), Vector3::Dot(d, s.axes[2]));
    const float origin[3] = {lo.x, lo.y, lo.z};
    const float dir[3] = {ld.x, ld.y, ld.z};
    const float half[3] = {s.half.x, s.half.y, s.half.z};
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these two faces: the ray is between them for its whole length or never, and
        // dividing would blow up.
        if (std::fabs(dir[i]) < kTiny) {
            if (origin[i] < -half[i] || origin[i] > half[i]) return false;
            continue;
        }
        float t1 = (-half[i] - origin[i]) / dir[i];
        float t2 = (half[i] - origin[i]) / dir[i];
        if (t1 > t2) {
            const float tmp = t1;
            t1 = t2;
            t2 = tmp;
        }
        // The ray is inside only once it has entered all three slabs, so the latest entry counts
        // and its axis gives the face.
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
            sign = dir[i] > 0.0f ? -1.0f : 1.0f;
        }
        if (t2 < tExit) tExit = t2;
        if (tEnter > tExit) return false;
    }
    // An origin inside the box (or a box behind the ray) gives no entry.
    if (axis < 0 || tEnter < 0.0f) return false;
    t = tEnter;
    n = s.axes[axis] * sign;
    return true;
}

} // namespace

bool RaycastShape(const Shape& s, Vector3 origin, Vector3 dir, float maxDistance, ShapeRayHit& hit) {
    float t = 0.0f;
    Vector3 n;
    const bool found =
        s.kind == Shape::Kind::Box ? RayBox(s, origin, dir, t, n) : RayCapsule(s, origin, dir, t, n);
    // The negated comparison also turns a NaN distance into a miss.
    if (!found || !(t <= maxDistance)) return false;
    hit.distance = t;
    hit.normal = n;
    return true;
}

} // namespace engine::physics
