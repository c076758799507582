#include "engine/physics/ShapeContact.h"

#include <limits>

namespace engine::physics {
namespace {

constexpr float kTiny = 1e-12f;

Vector3 ClampToBox(Vector3 p, Vector3 h) {
    return {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)};
}

// Any unit vector perpendicular to v (v need not be unit; a zero v gives up).
Vector3 Perpendicular(Vector3 v) {
    const Vector3 c = Vector3::Cross(v, std::fabs(v.y) < 0.9f ? Vector3::Up() : Vector3::Right());
    const Vector3 n = c.Normalized();
    return n.IsNearlyZero() ? Vector3::Up() : n;
}

ShapeContact CapsuleCapsule(const Shape& a, const Shape& b) {
    Vector3 ca, cb;
    ClosestPointsOfSegments(a.a, a.b, b.a, b.b, ca, cb);
    const Vector3 v = ca - cb;
    const float d = v.Magnitude();
    ShapeContact c;
    if (d > 1e-6f) {
        c.normal = v / d;
    } else {
        // Crossing cores: any direction across A's axis separates them.
        c.normal = Perpendicular(a.b - a.a);
    }
    c.distance = d - a.radius - b.radius;
    c.pointA = ca - c.normal * a.radius;
    c.pointB = cb + c.normal * b.radius;
    return c;
}

// Parameter of the point of segment s0-s1 (box coordinates) nearest to the box. The
// squared distance is convex along the segment, so its slope changes sign once.
float SegmentBoxParameter(Vector3 s0, Vector3 s1, Vector3 h) {
    const Vector3 d = s1 - s0;
    if (d.SqrMagnitude() < kTiny) return 0.0f;
    auto slope = [&](float t) {
        const Vector3 p = s0 + d * t;
        return Vector3::Dot(p - ClampToBox(p, h), d);
    };
    if (slope(0.0f) >= 0.0f) return 0.0f;
    if (slope(1.0f) <= 0.0f) return 1.0f;
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i < 32; ++i) {
        const float mid = (lo + hi) * 0.5f;
        if (slope(mid) < 0.0f) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return (lo + hi) * 0.5f;
}

// Normal from the box towards the capsule.
ShapeContact CapsuleBox(const Shape& cap, const Shape& box) {
    const Vector3 s0 = box.ToLocal(cap.a);
    const Vector3 s1 = box.ToLocal(cap.b);
    const Vector3 h = box.half;
    const float t = SegmentBoxParameter(s0, s1, h);
    const Vector3 p = s0 + (s1 - s0) * t;
    const Vector3 q = ClampToBox(p, h);
    const Vector3 diff = p - q;
    const float d = diff.Magnitude();
    ShapeContact c;
    if (d > 1e-6f) {
        c.normal = box.ToWorldDirection(diff / d);
        c.distance = d - cap.radius;
        c.pointB = box.ToWorld(q);
        c.pointA = box.ToWorld(p) - c.normal * cap.radius;
        return c;
    }
    // The core touches the box: the axis of least overlap (box faces, and the core's
    // direction across the box edges) gives the way out.
    const Vector3 dir = (s1 - s0).Normalized();
    Vector3 candidates[6] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    int count = 3;
    if (!dir.IsNearlyZero()) {
        for (const Vector3 e : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
            const Vector3 x = Vector3::Cross(dir, e);
            if (x.SqrMagnitude() > 1e-8f) candidates[count++] = x.Normalized();
        }
    }
    float best = std::numeric_limits<float>::infinity();
    Vector3 bestNormal = Vector3::Up();
    for (int i = 0; i < count; ++i) {
        const Vector3 n = candidates[i];
        const float rb = std::fabs(n.x) * h.x + std::fabs(n.y) * h.y + std::fabs(n.z) * h.z;
        const float p0 = Vector3::Dot(s0, n), p1 = Vector3::Dot(s1, n);
        const float lo = Mathf::Min(p0, p1), hi = Mathf::Max(p0, p1);
        const float outPositive = rb - lo;
        const float outNegative = hi + rb;
        // Face axes win ties, so a capsule resting on a box gets the face normal.
        const float bias = i < 3 ? 0.0f : 1e-5f;
        if (outPositive + bias < best) {
            best = outPositive + bias;
            bestNormal = n;
        }
        if (outNegative + bias < best) {
            best = outNegative + bias;
            bestNormal = -n;
        }
    }
    const float depth = Mathf::Max(best, 0.0f);
    // The end of the core that lies deepest against the way out.
    const Vector3 deepest = Vector3::Dot(s0, bestNormal) <= Vector3::Dot(s1, bestNormal) ? s0 : s1;
    c.normal = box.ToWorldDirection(bestNormal);
    c.distance = -(depth + cap.radius);
    c.pointA = box.ToWorld(deepest) - c.normal * cap.radius;
    c.pointB = box.ToWorld(deepest) + c.normal * depth;
    return c;
}

// Separating-axis test over the fifteen axes of two boxes; normal from B towards A.
ShapeContact BoxBox(const Shape& a, const Shape& b) {
    const Vector3 t = a.center - b.center;
    const float ha[3] = {a.half.x, a.half.y, a.half.z};
    const float hb[3] = {b.half.x, b.half.y, b.half.z};
    float bestScore = -std::numeric_limits<float>::infinity();
    float bestDistance = 0.0f;
    Vector3 bestNormal = Vector3::Up();
    auto test = [&](Vector3 axis, bool edge) {
        const float sqr = axis.SqrMagnitude();
        if (sqr < 1e-8f) return; // parallel edges: a face axis covers it
        const Vector3 l = axis / std::sqrt(sqr);
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i) {
            ra += std::fabs(Vector3::Dot(a.axes[i], l)) * ha[i];
            rb += std::fabs(Vector3::Dot(b.axes[i], l)) * hb[i];
        }
        const float along = Vector3::Dot(t, l);
        const float distance = std::fabs(along) - (ra + rb);
        // Face axes win near-ties, so resting boxes get face normals.
        const float score = edge ? distance - 1e-4f * (ra + rb) - 1e-6f : distance;
        if (score > bestScore) {
            bestScore = score;
            bestDistance = distance;
            bestNormal = along >= 0.0f ? l : -l;
        }
    };
    for (int i = 0; i < 3; ++i)
        test(a.axes[i], false);
    for (int i = 0; i < 3; ++i)
        test(b.axes[i], false);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            test(Vector3::Cross(a.axes[i], b.axes[j]), true);
    }
    ShapeContact c;
    c.distance = bestDistance;
    c.normal = bestNormal;
    c.pointA = a.Support(-bestNormal);
    c.pointB = b.Support(bestNormal);
    return c;
}

ShapeContact Swapped(ShapeContact c) {
    c.normal = -c.normal;
    const Vector3 p = c.pointA;
    c.pointA = c.pointB;
    c.pointB = p;
    return c;
}

void BoxCorners(const Shape& s, Vector3 (&out)[8]) {
    for (int i = 0; i < 8; ++i) {
        const Vector3 l((i & 1) != 0 ? s.half.x : -s.half.x, (i & 2) != 0 ? s.half.y : -s.half.y,
                        (i & 4) != 0 ? s.half.z : -s.half.z);
        out[i] = s.ToWorld(l);
    }
}

bool InsideBox(const Shape& box, Vector3 p, float tolerance) {
    const Vector3 l = box.ToLocal(p);
    return std::fabs(l.x) <= box.half.x + tolerance && std::fabs(l.y) <= box.half.y + tolerance &&
           std::fabs(l.z) <= box.half.z + tolerance;
}

} // namespace

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = b - a;
    const float sqr = ab.SqrMagnitude();
    if (sqr < kTiny) return a;
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / sqr);
}

void ClosestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = Vector3::Dot(d1, d1), e = Vector3::Dot(d2, d2), f = Vector3::Dot(d2, r);
    float s = 0.0f, t = 0.0f;
    if (a <= kTiny && e <= kTiny) {
        // Both are points.
    } else if (a <= kTiny) {
        t = Mathf::Clamp01(f / e);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kTiny) {
            s = Mathf::Clamp01(-c / a);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments: any s works; start from p1.
            s = denom > 1e-10f * a * e ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = Mathf::Clamp01(-c / a);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = Mathf::Clamp01((b - c) / a);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

ShapeContact ComputeContact(const Shape& a, const Shape& b) {
    using K = Shape::Kind;
    if (a.kind == K::Capsule && b.kind == K::Capsule) return CapsuleCapsule(a, b);
    if (a.kind == K::Capsule) return CapsuleBox(a, b);
    if (b.kind == K::Capsule) return Swapped(CapsuleBox(b, a));
    return BoxBox(a, b);
}

int ContactPoints(const Shape& a, const Shape& b, const ShapeContact& c, float tolerance, Vector3 (&out)[4]) {
    if (a.kind != Shape::Kind::Box || b.kind != Shape::Kind::Box) {
        out[0] = (c.pointA + c.pointB) * 0.5f;
        return 1;
    }
    // Corners of each box that reach into the other; the deepest four are kept.
    struct Candidate {
        Vector3 point;
        float depth;
    };
    Candidate found[16];
    int n = 0;
    const float tol = tolerance + Mathf::Max(0.0f, -c.distance) + 1e-4f;
    Vector3 corners[8];
    BoxCorners(a, corners);
    for (const Vector3 p : corners) {
        if (InsideBox(b, p, tol)) found[n++] = {p, Vector3::Dot(c.pointB - p, c.normal)};
    }
    BoxCorners(b, corners);
    for (const Vector3 p : corners) {
        if (InsideBox(a, p, tol)) found[n++] = {p, Vector3::Dot(p - c.pointA, c.normal)};
    }
    if (n == 0) {
        out[0] = (c.pointA + c.pointB) * 0.5f;
        return 1;
    }
    // Selection of the deepest by repeated maximum: at most 16 candidates.
    const int keep = n < 4 ? n : 4;
    for (int k = 0; k < keep; ++k) {
        int best = k;
        for (int i = k + 1; i < n; ++i) {
            if (found[i].depth > found[best].depth) best = i;
        }
        const Candidate tmp = found[k];
        found[k] = found[best];
        found[best] = tmp;
        out[k] = found[k].point;
    }
    return keep;
}

} // namespace engine::physics
