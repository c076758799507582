/*
 * Advances the bodies in a fixed order: apply queued poses and measure kinematic velocities,
 * re-pose the tracked colliders and hand each body its slots, then integrate the dynamic bodies
 * one by one. During the sub-steps only the collider slots move; the Transform gets its new
 * position once, at the end. Bodies are solved in list order, so a later one meets the positions
 * and velocities that earlier ones left behind. _obstacles is scratch space that GatherObstacles
 * refills for both HasSupport and Integrate.
 */
#include "engine/physics/BodySolver.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/PairFinder.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeContact.h"

namespace engine::physics {
namespace {

constexpr int kMaxSubsteps = 8;
// A body slower than this while touching something for this many steps falls asleep.
constexpr float kSleepSpeed = 0.1f;
// The steps must be consecutive: one step without contact or above the speed limit starts the
// count again.
constexpr int kStepsToSleep = 25;
// Below this approach speed a landing does not bounce, so resting bodies stay put.
constexpr float kBounceThreshold = 1.0f;

// Shifts shape and cached bounds together, triggers included, so the overlap tests inside a step
// see the moved body while its Transform still holds the old position.
void TranslateBody(ColliderRegistry& registry, const std::vector<int32_t>& slots, Vector3 d) {
    for (int32_t s : slots) {
        ColliderSlot& slot = registry.Slot(s);
        slot.shape.Translate(d);
        slot.bounds.min += d;
        slot.bounds.max += d;
    }
}

} // namespace

void BodySolver::Step(ColliderRegistry& registry, const std::vector<Rigidbody*>& bodies,
                      const PhysicsSettings& settings, float dt) {
    for (Rigidbody* b : bodies) {
        Transform& t = b->GetTransform();
        // Queued targets are applied before the velocity is measured below, so a kinematic body's
        // queued move shows up in this step's velocity.
        if (b->_pendingPosition) {
            t.SetPosition(*b->_pendingPosition);
            b->_pendingPosition.reset();
        }
        if (b->_pendingRotation) {
            t.SetRotation(*b->_pendingRotation);
            b->_pendingRotation.reset();
        }
        // Emptied for every body here and refilled from the tracked slots below, so no slot index
        // survives from an earlier step.
        b->_colliderSlots.clear();
        if (b->_isKinematic) {
            const Vector3 p = t.Position();
            // Moving 0.1 in a step of 0.02 gives 5. The first step has no earlier position to
            // compare with and gives zero.
            b->_measuredVelocity =
                b->_lastPosition && dt > 0.0f ? (p - *b->_lastPosition) / dt : Vector3::Zero();
            b->_lastPosition = p;
        }
    }
    // Kinematic bodies and controllers were moved by their owners: re-pose everything
    // that moves before dynamic bodies collide with it.
    registry.RefreshTracked();
    for (int32_t s : registry.Tracked()) {
        ColliderSlot& slot = registry.Slot(s);
        if (slot.body != nullptr) slot.body->_colliderSlots.push_back(s);
    }
    for (Rigidbody* b : bodies) {
        if (!b->_isKinematic) Integrate(registry, *b, settings, dt);
    }
}

// Collects the possible obstacles around the union of the body's solid bounds, grown by reach.
// Layers are left to the callers, which test them per collider pair because one body's colliders
// may sit on different layers.
void BodySolver::GatherObstacles(ColliderRegistry& registry, const Rigidbody& body, float reach) {
    _obstacles.clear();
    bool any = false;
    Aabb box;
    const GameObject* owner = nullptr;
    for (int32_t s : body._colliderSlots) {
        const ColliderSlot& own = registry.Slot(s);
        if (own.IsTrigger()) continue;
        box = any ? Aabb::Union(box, own.bounds) : own.bounds;
        owner = own.owner;
        any = true;
    }
    // A body with only triggers, or no colliders, gets an empty list and so collides with nothing.
    if (!any) return;
    auto accept = [&](int32_t o) {
        const ColliderSlot& other = registry.Slot(o);
        if (other.body == &body || other.IsTrigger() || !other.Live()) return;
        if (owner != nullptr && other.owner == owner) return;
        _obstacles.push_back(o);
    };
    const Aabb reachBox = box.Expanded(reach);
    registry.ForEachStatic(reachBox, accept);
    registry.ForEachTracked(reachBox, accept);
}

// True when some contact lies within ContactOffset of touching and none is deeper. With an offset
// of 0.01, a distance of 0.004 supports, 0.03 does not count, and -0.02 ends the search with
// false.
bool BodySolver::HasSupport(ColliderRegistry& registry, const Rigidbody& body,
                            const PhysicsSettings& settings) {
    GatherObstacles(registry, body, settings.ContactOffset);
    bool supported = false;
    for (int32_t s : body._colliderSlots) {
        const ColliderSlot& own = registry.Slot(s);
        if (own.IsTrigger()) continue;
        for (int32_t o : _obstacles) {
            const ColliderSlot& other = registry.Slot(o);
            if (!LayersCollide(settings, own.Layer(), other.Layer())) continue;
            const float d = ComputeContact(own.shape, other.shape).distance;
            // Something pressing in wakes the body as surely as losing the ground.
            if (d < -settings.ContactOffset) return false;
            if (d <= settings.ContactOffset) supported = true;
        }
    }
    return supported;
}

void BodySolver::Integrate(ColliderRegistry& registry, Rigidbody& b, const PhysicsSettings& settings,
                           float dt) {
    Transform& tr = b.GetTransform();
    // A supported sleeper skips gravity and all motion; one that lost its support wakes and is
    // integrated in this same step.
    if (b._sleeping) {
        b._stepStartVelocity = Vector3::Zero();
        if (HasSupport(registry, b, settings)) return;
        b.WakeUp();
    }
    Vector3 v = b._velocity + b._acceleration * dt;
    if (b._useGravity) v += settings.Gravity * dt;
    // Dividing by 1 + drag * dt, rather than subtracting, means a non-negative drag can slow the
    // body but never reverse it: drag 2 with dt 0.5 halves the speed.
    v *= 1.0f / (1.0f + b._drag * dt);
    Vector3 w = (b._angularVelocity + b._angularAcceleration * dt) * (1.0f / (1.0f + b._angularDrag * dt));
    // Accumulated accelerations act for one step only.
    b._acceleration = Vector3::Zero();
    b._angularAcceleration = Vector3::Zero();
    b._stepStartVelocity = v;

    const float spin = w.Magnitude();
    // w holds the axis in its direction and radians per second in its length, hence the conversion
    // to degrees. The turn is applied on the left, about world axes, and normalized so rounding
    // does not build up.
    if (spin > 1e-6f) {
        tr.SetRotation(
            Quaternion::Normalize(Quaternion::AngleAxis(spin * dt * Mathf::Rad2Deg, w) * tr.Rotation()));
        // The shapes must take the new rotation before their thickness and bounds are read below.
        for (int32_t s : b._colliderSlots)
            registry.RefreshSlot(s);
    }

    // Sub-steps keep each move within half the thinnest solid part of the body.
    float thin = Mathf::Infinity;
    for (int32_t s : b._colliderSlots) {
        const ColliderSlot& own = registry.Slot(s);
        if (!own.IsTrigger()) thin = Mathf::Min(thin, own.shape.MinHalfThickness());
    }
    const float travel = v.Magnitude() * dt;
    int steps = 1;
    if (thin < Mathf::Infinity && travel > thin) {
        // Travel 0.9 with half thickness 0.25 gives 3.6, rounded up to 4 sub-steps. A nearly flat
        // shape goes straight to the cap instead of dividing by almost zero.
        steps = thin > 1e-4f ? Mathf::Clamp(Mathf::CeilToInt(travel / thin), 1, kMaxSubsteps) : kMaxSubsteps;
    }
    // Reach covers the whole travel, so one gathering serves all sub-steps.
    GatherObstacles(registry, b, travel + settings.ContactOffset);

    const Vector3 start = tr.Position();
    const float invMass = 1.0f / b._mass;
    Vector3 moved;
    bool touched = false;
    for (int i = 0; i < steps; ++i) {
        // Recomputed from v each time, so a bounce in one sub-step redirects the following ones.
        const Vector3 d = v * (dt / static_cast<float>(steps));
        TranslateBody(registry, b._colliderSlots, d);
        moved += d;
        for (int32_t own : b._colliderSlots) {
            const ColliderSlot& me = registry.Slot(own);
            if (me.IsTrigger()) continue;
            for (int32_t o : _obstacles) {
                const ColliderSlot& other = registry.Slot(o);
                if (!me.bounds.Expanded(settings.ContactOffset).Overlaps(other.bounds)) continue;
                if (!LayersCollide(settings, me.Layer(), other.Layer())) continue;
                const ShapeContact k = ComputeContact(me.shape, other.shape);
                // Written as a negation so that a NaN distance is skipped too.
                if (!(k.distance <= settings.ContactOffset)) continue;
                touched = true;
                // Being close is enough to count as touching for sleep; only a real overlap is
                // pushed apart.
                if (k.distance >= 0.0f) continue;
                Rigidbody* ob = other.Dynamic() ? other.body : nullptr;
                const float otherInvMass = ob != nullptr ? 1.0f / ob->_mass : 0.0f;
                // The lighter body yields more: masses 1 (this) and 3 (other) give a share of
                // 0.75. Anything not dynamic has inverse mass 0, so this body takes the full push.
                const float share = invMass / (invMass + otherInvMass);
                const Vector3 push = k.normal * (-k.distance * share);
                TranslateBody(registry, b._colliderSlots, push);
                moved += push;
                const Vector3 vo = ob != nullptr ? ob->_velocity : PairFinder::SlotVelocity(other);
                // The normal points from the obstacle towards this body, so a negative vn means
                // approaching; a separating pair gets no impulse.
                const float vn = Vector3::Dot(v - vo, k.normal);
                if (vn >= 0.0f) continue;
                const float e = -vn > kBounceThreshold ? b._bounciness : 0.0f;
                // Mass 1 hitting a wall at vn = -4 with e = 0.5 gives j = 6, turning -4 into +2.
                const float j = -(1.0f + e) * vn / (invMass + otherInvMass);
                v += k.normal * (j * invMass);
                if (ob != nullptr) {
                    ob->_velocity -= k.normal * (j * otherInvMass);
                    ob->WakeUp();
                }
                // Coulomb friction: the tangential speed drops by at most friction times
                // the normal speed change.
                const Vector3 rel = v - (ob != nullptr ? ob->_velocity : vo);
                // Measured after the impulse, so only the sliding part of the updated velocity is
                // slowed.
                const Vector3 tangent = rel - k.normal * Vector3::Dot(rel, k.normal);
                const float tangentSpeed = tangent.Magnitude();
                if (tangentSpeed > 1e-6f) {
                    const float drop = b._friction * j * invMass;
                    // Capping the fraction at 1 lets friction stop the sliding but not reverse it.
                    // With friction 0.5 and a normal change of 6 the drop is 3, so a slide of 4
                    // slows to 1.
                    v -= tangent * Mathf::Min(1.0f, drop / tangentSpeed);
                }
            }
        }
    }
    Vector3 end = start + moved;
    // Checked before position and velocity are stored. The Transform still holds the start
    // position here, so refreshing the slots takes back the sub-step moves.
    if (!IsFinite(end) || !IsFinite(v) || !IsFinite(w)) {
        Debug::LogError("Rigidbody: the motion is not finite; the body stops", &b);
        v = Vector3::Zero();
        w = Vector3::Zero();
        end = start;
        for (int32_t s : b._colliderSlots)
            registry.RefreshSlot(s);
    }
    tr.SetPosition(end);
    b._velocity = v;
    b._angularVelocity = w;
    // Gives the velocity measurement a starting point should the body become kinematic later.
    b._lastPosition = end;
    const float rest = kSleepSpeed * kSleepSpeed;
    if (touched && v.SqrMagnitude() < rest && w.SqrMagnitude() < rest) {
        if (++b._restSteps >= kStepsToSleep) b.Sleep();
    } else {
        b._restSteps = 0;
    }
}

} // namespace engine::physics
