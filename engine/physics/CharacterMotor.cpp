#include "engine/physics/CharacterMotor.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeContact.h"

namespace engine::physics {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kSweepIterations = 32;
// A sweep ends when the gap to the skin is this small.
constexpr float kGapTolerance = 1e-4f;
// Normals with a y above this face up (ground), below its negative face down.
constexpr float kFacing = 1e-3f;

CollisionFlags Classify(Vector3 n) {
    if (n.y > kFacing) return CollisionFlags::Below;
    if (n.y < -kFacing) return CollisionFlags::Above;
    return CollisionFlags::Sides;
}

} // namespace

void CharacterMotor::Gather(ColliderRegistry& registry, const PhysicsSettings& settings, int32_t selfSlot,
                            const Aabb& box) {
    _obstacles.clear();
    const ColliderSlot& self = registry.Slot(selfSlot);
    auto accept = [&](int32_t o) {
        if (o == selfSlot) return;
        const ColliderSlot& other = registry.Slot(o);
        if (other.IsTrigger() || !other.Live()) return;
        if (self.owner != nullptr && other.owner == self.owner) return;
        if (self.body != nullptr && other.body == self.body) return;
        // Falling and thrown bodies neither block a controller nor push it out of their way.
        if (other.body != nullptr && !other.body->IsKinematic()) return;
        if (!LayersCollide(settings, self.Layer(), other.Layer())) return;
        _obstacles.push_back(o);
    };
    registry.ForEachStatic(box, accept);
    registry.ForEachTracked(box, accept);
}

void CharacterMotor::Depenetrate(ColliderRegistry& registry, Vector3& offset) const {
    for (int iteration = 0; iteration < 4; ++iteration) {
        bool pushed = false;
        for (int32_t o : _obstacles) {
            Shape s = _base;
            s.Translate(offset);
            const ShapeContact k = ComputeContact(s, registry.Slot(o).shape);
            if (k.distance < -kGapTolerance) {
                offset += k.normal * (-k.distance);
                pushed = true;
            }
        }
        if (!pushed) return;
    }
}

bool CharacterMotor::Sweep(ColliderRegistry& registry, Vector3 offset, Vector3 motion, float& t,
                           Vector3& normal) const {
    const float length = motion.Magnitude();
    if (length < 1e-7f) return false;
    // Closing slower than this (per unit of motion) counts as sliding past.
    const float minClosing = 1e-5f * length;
    float best = 1.0f;
    bool hit = false;
    for (int32_t o : _obstacles) {
        const Shape& other = registry.Slot(o).shape;
        float ti = 0.0f;
        Shape s = _base;
        s.Translate(offset);
        for (int iteration = 0; iteration < kSweepIterations; ++iteration) {
            const ShapeContact k = ComputeContact(s, other);
            const float gap = k.distance - _skin;
            const float closing = -Vector3::Dot(motion, k.normal);
            if (gap <= kGapTolerance) {
                if (closing > minClosing && ti < best) {
                    best = ti;
                    normal = k.normal;
                    hit = true;
                }
                break;
            }
            if (closing <= minClosing) break;
            ti += gap / closing;
            if (ti >= best) break;
            s = _base;
            s.Translate(offset + motion * ti);
        }
    }
    t = best;
    return hit;
}

Vector3 CharacterMotor::Slide(ColliderRegistry& registry, Vector3 offset, Vector3 motion, Pass pass,
                              CollisionFlags& flags, Vector3* lastNormal) const {
    Vector3 remaining = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
        if (remaining.SqrMagnitude() < 1e-12f) break;
        float t = 1.0f;
        Vector3 n;
        if (!Sweep(registry, offset, remaining, t, n)) {
            offset += remaining;
            break;
        }
        offset += remaining * t;
        remaining *= 1.0f - t;
        flags |= Classify(n);
        if (lastNormal != nullptr) *lastNormal = n;
        // Landing on walkable ground absorbs the rest of the fall.
        if (pass == Pass::Down && n.y >= _cosSlope) break;
        if (pass == Pass::Side && n.y < _cosSlope) {
            // Walls and slopes too steep to walk: slide around them, never up them.
            n = Vector3(n.x, 0.0f, n.z).Normalized();
            if (n.IsNearlyZero()) break;
        }
        const float into = Vector3::Dot(remaining, n);
        if (into < 0.0f) remaining -= n * into;
    }
    return offset;
}

CollisionFlags CharacterMotor::Move(ColliderRegistry& registry, const PhysicsSettings& settings,
                                    const CharacterController& cc, int32_t selfSlot, Vector3 motion,
                                    Vector3& displacement) {
    _base = cc.ComputeShape();
    _skin = Mathf::Max(cc.SkinWidth(), 0.0f);
    _cosSlope = Mathf::Cos(Mathf::Clamp(cc.SlopeLimit(), 0.0f, 180.0f) * Mathf::Deg2Rad);
    const float stepOffset = Mathf::Max(cc.StepOffset(), 0.0f);
    const Vector3 horizontal(motion.x, 0.0f, motion.z);
    const bool walking = horizontal.SqrMagnitude() > 1e-12f;
    const float rise = Mathf::Max(motion.y, 0.0f);
    const float fall = Mathf::Min(motion.y, 0.0f);
    const float stepUp = walking ? stepOffset : 0.0f;

    // Sliding turns the motion, never lengthens it: everything the passes can reach lies
    // within the motion's length (plus the step) of the start, in any direction.
    Gather(registry, settings, selfSlot,
           _base.Bounds().Expanded(motion.Magnitude() + stepOffset + _skin + settings.ContactOffset + 0.01f));

    CollisionFlags flags = CollisionFlags::None;
    Vector3 offset;
    Depenetrate(registry, offset);

    const Vector3 beforeUp = offset;
    if (rise + stepUp > 0.0f) {
        CollisionFlags ignored = CollisionFlags::None;
        offset = Slide(registry, offset, Vector3(0.0f, rise + stepUp, 0.0f), Pass::Up, ignored, nullptr);
    }
    const float raised = offset.y - beforeUp.y;
    if (rise > 0.0f && raised < rise - 1e-5f) flags |= CollisionFlags::Above;
    // The rise comes first; whatever was raised beyond it is the step, lowered again below.
    const float stepTaken = Mathf::Clamp(raised - rise, 0.0f, stepUp);

    offset = Slide(registry, offset, horizontal, Pass::Side, flags, nullptr);

    const float lower = stepTaken - fall;
    if (lower > 0.0f) {
        Vector3 ground;
        CollisionFlags down = CollisionFlags::None;
        offset = Slide(registry, offset, Vector3(0.0f, -lower, 0.0f), Pass::Down, down, &ground);
        const bool climbedSteep = stepTaken > 0.0f && HasFlag(down, CollisionFlags::Below) &&
                                  ground.y < _cosSlope && offset.y > beforeUp.y + rise + 1e-4f;
        if (climbedSteep) {
            // The step put the capsule on ground too steep to stand on: walk at the old height.
            flags = flags & CollisionFlags::Above;
            offset = beforeUp + Vector3(0.0f, raised - stepTaken, 0.0f);
            offset = Slide(registry, offset, horizontal, Pass::Side, flags, nullptr);
            if (fall < 0.0f)
                offset = Slide(registry, offset, Vector3(0.0f, fall, 0.0f), Pass::Down, flags, nullptr);
        } else {
            flags |= down;
        }
    }
    // Resting on the ground counts as grounded even when the move did not press into it.
    if (motion.y <= 0.0f && !HasFlag(flags, CollisionFlags::Below)) {
        float t = 1.0f;
        Vector3 n;
        if (Sweep(registry, offset, Vector3(0.0f, -(_skin + 1e-3f), 0.0f), t, n) && n.y > kFacing) {
            flags |= CollisionFlags::Below;
        }
    }
    displacement = offset;
    return flags;
}

} // namespace engine::physics
