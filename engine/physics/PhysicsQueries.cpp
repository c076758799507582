// The world's ray and overlap queries: statics through the grid, moving colliders by a
// scan (there are few of them).

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeContact.h"
#include "engine/physics/ShapeRaycast.h"

#include <algorithm>

namespace engine {

bool PhysicsWorld::Accepts(const physics::ColliderSlot& s, LayerMask mask, QueryTriggers triggers) const {
    if (s.collider == nullptr || !s.Live()) return false;
    if (!mask.Contains(s.Layer())) return false;
    return triggers == QueryTriggers::Collide || !s.IsTrigger();
}

namespace {

// The ray's direction, or false when there is no ray to cast.
bool PrepareRay(Vector3 origin, Vector3 direction, float maxDistance, Vector3& dir) {
    if (!physics::IsFinite(origin) || !physics::IsFinite(direction) || !(maxDistance >= 0.0f)) return false;
    if (direction.IsNearlyZero()) return false;
    dir = direction.Normalized();
    return !dir.IsNearlyZero();
}

// The ray walk of both ray queries: the static cells the ray crosses, nearest first, then
// the moving colliders. Each collider that accept() takes is tested once, up to reach, and
// every hit goes to visit(slot, hit), which may shorten reach: cells that the ray enters
// beyond it hold nothing nearer and are skipped.
template <class Accept, class Visit>
void WalkRay(physics::ColliderRegistry& registry, Vector3 origin, Vector3 dir, float& reach, Accept&& accept,
             Visit&& visit) {
    auto test = [&](int32_t s) {
        const physics::ColliderSlot& slot = registry.Slot(s);
        if (!accept(slot)) return;
        physics::ShapeRayHit h;
        if (physics::RaycastShape(slot.shape, origin, dir, reach, h)) visit(s, h);
    };
    const uint32_t stamp = registry.NextStamp();
    registry.Grid().TraverseRay(origin, dir, reach, [&](const std::vector<int32_t>& slots, float entry) {
        if (entry > reach) return false;
        for (int32_t s : slots) {
            physics::ColliderSlot& slot = registry.Slot(s);
            if (slot.stamp == stamp) continue;
            slot.stamp = stamp;
            test(s);
        }
        return true;
    });
    for (int32_t s : registry.Tracked())
        test(s);
}

} // namespace

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, QueryTriggers triggers) {
    Vector3 dir;
    if (!PrepareRay(origin, direction, maxDistance, dir)) return false;
    _registry.Flush();
    float best = maxDistance;
    int32_t bestSlot = -1;
    Vector3 bestNormal;
    WalkRay(
        _registry, origin, dir, best,
        [&](const physics::ColliderSlot& s) { return Accepts(s, mask, triggers); },
        [&](int32_t s, const physics::ShapeRayHit& h) {
            // Equal distances go to the older collider, whatever order the cells came in.
            if (bestSlot >= 0 && h.distance == best &&
                _registry.Slot(bestSlot).serial < _registry.Slot(s).serial)
                return;
            best = h.distance;
            bestSlot = s;
            bestNormal = h.normal;
        });
    if (bestSlot < 0) return false;
    const physics::ColliderSlot& slot = _registry.Slot(bestSlot);
    hit.Point = origin + dir * best;
    hit.Normal = bestNormal;
    hit.Distance = best;
    hit.HitCollider = slot.collider;
    hit.HitRigidbody = slot.body;
    return true;
}

int PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results,
                             float maxDistance, LayerMask mask, QueryTriggers triggers) {
    results.clear();
    Vector3 dir;
    if (!PrepareRay(origin, direction, maxDistance, dir)) return 0;
    _registry.Flush();
    float reach = maxDistance; // every hit counts: the reach never shortens
    WalkRay(
        _registry, origin, dir, reach,
        [&](const physics::ColliderSlot& s) { return Accepts(s, mask, triggers); },
        [&](int32_t s, const physics::ShapeRayHit& h) {
            const physics::ColliderSlot& slot = _registry.Slot(s);
            results.push_back(
                RaycastHit{origin + dir * h.distance, h.normal, h.distance, slot.collider, slot.body});
        });
    std::sort(results.begin(), results.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.Distance != b.Distance) return a.Distance < b.Distance;
        return a.HitCollider->CreationSerial() < b.HitCollider->CreationSerial();
    });
    return static_cast<int>(results.size());
}

int PhysicsWorld::Overlap(const physics::Shape& shape, std::vector<Collider*>& results, LayerMask mask,
                          QueryTriggers triggers) {
    results.clear();
    _registry.Flush();
    const physics::Aabb box = shape.Bounds();
    auto test = [&](int32_t s) {
        const physics::ColliderSlot& slot = _registry.Slot(s);
        if (!Accepts(slot, mask, triggers)) return;
        if (physics::ComputeContact(shape, slot.shape).distance <= 0.0f) results.push_back(slot.collider);
    };
    _registry.ForEachStatic(box, test);
    _registry.ForEachTracked(box, test);
    std::sort(results.begin(), results.end(),
              [](const Collider* a, const Collider* b) { return a->CreationSerial() < b->CreationSerial(); });
    return static_cast<int>(results.size());
}

} // namespace engine
