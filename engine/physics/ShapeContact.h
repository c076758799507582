#pragma once
// Distance, penetration and contact points between two shapes: what triggers, the
// rigid-body response and the character controller's sweeps are built on.

#include "engine/physics/Shape.h"

namespace engine::physics {

struct ShapeContact {
    // Signed gap: positive apart, negative when the shapes overlap by that depth. For two
    // boxes that are apart it is a lower bound of the true gap (the best separating axis).
    float distance = 0.0f;
    // Unit, from B towards A: moving A along it by -distance separates them.
    Vector3 normal = Vector3::Up();
    // The nearest (or, when overlapping, deepest) points on A and on B.
    Vector3 pointA;
    Vector3 pointB;
};

ShapeContact ComputeContact(const Shape& a, const Shape& b);

// Up to four contact points in world space for reporting a touch; tolerance is how far
// apart two surfaces may be and still count as touching.
int ContactPoints(const Shape& a, const Shape& b, const ShapeContact& c, float tolerance, Vector3 (&out)[4]);

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p);
// Closest points c1 on p1-q1 and c2 on p2-q2.
void ClosestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2);

} // namespace engine::physics
