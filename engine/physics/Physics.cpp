/*
 * Forwards the game-facing calls to the running PhysicsWorld, which is looked up on each call;
 * nothing is stored here. Settings calls check their arguments first and throw before writing
 * anything, so a rejected value leaves the settings as they were. Queries treat bad input
 * differently: they report no hit or an empty result. The world's ray queries check their own
 * input, while the overlap queries have theirs checked here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape.h"

#include <string>

namespace engine {
namespace {

// Guards array indices and shift counts alike: shifting a 32-bit value by 32 or more, or by a
// negative count, is undefined.
void CheckLayer(int layer, const char* what) {
    if (layer < 0 || layer >= LayerCount) {
        throw ArgumentOutOfRangeError(std::string(what) + ": layer " + std::to_string(layer) +
                                      " is outside 0..31");
    }
}

} // namespace

Vector3 Physics::Gravity() {
    return PhysicsWorld::Get().Settings().Gravity;
}

void Physics::SetGravity(Vector3 g) {
    if (!physics::IsFinite(g)) throw ArgumentError("Physics.SetGravity: the gravity must be finite");
    PhysicsWorld::Get().Settings().Gravity = g;
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    CheckLayer(layerA, "Physics.IgnoreLayerCollision");
    CheckLayer(layerB, "Physics.IgnoreLayerCollision");
    auto& masks = PhysicsWorld::Get().Settings().LayerCollisionMasks;
    const auto a = static_cast<std::size_t>(layerA), b = static_cast<std::size_t>(layerB);
    // The matrix holds each pair of different layers twice, so both rows change together: for
    // layers 2 and 5, bit 5 of row 2 and bit 2 of row 5. Changing one alone would break the
    // symmetry.
    if (ignore) {
        masks[a] &= ~(1u << layerB);
        masks[b] &= ~(1u << layerA);
    } else {
        masks[a] |= 1u << layerB;
        masks[b] |= 1u << layerA;
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    CheckLayer(layerA, "Physics.GetIgnoreLayerCollision");
    CheckLayer(layerB, "Physics.GetIgnoreLayerCollision");
    return !LayersCollide(PhysicsWorld::Get().Settings(), layerA, layerB);
}

void Physics::SetLayerName(int layer, std::string name) {
    CheckLayer(layer, "Physics.SetLayerName");
    PhysicsWorld::Get().Settings().LayerNames[static_cast<std::size_t>(layer)] = std::move(name);
}

void Physics::ApplySettings(const PhysicsSettings& settings) {
    if (!physics::IsFinite(settings.Gravity))
        throw ArgumentError("Physics.ApplySettings: the gravity must be finite");
    // The negated comparison catches NaN as well as negative values; infinity passes it and needs
    // the second test.
    if (!(settings.ContactOffset >= 0.0f) || !std::isfinite(settings.ContactOffset)) {
        throw ArgumentOutOfRangeError(
            "Physics.ApplySettings: the contact offset must be a finite value >= 0");
    }
    PhysicsSettings s = settings;
    bool asymmetric = false;
    for (int i = 0; i < LayerCount; ++i) {
        for (int j = 0; j < LayerCount; ++j) {
            const bool ij = ((s.LayerCollisionMasks[static_cast<std::size_t>(i)] >> j) & 1u) != 0;
            const bool ji = ((s.LayerCollisionMasks[static_cast<std::size_t>(j)] >> i) & 1u) != 0;
            // If row 2 has bit 5 but row 5 lacks bit 2, both end up clear. The pair is met again
            // as i = 5, j = 2, by then equal, so nothing more happens.
            if (ij != ji) {
                asymmetric = true;
                s.LayerCollisionMasks[static_cast<std::size_t>(i)] &= ~(1u << j);
                s.LayerCollisionMasks[static_cast<std::size_t>(j)] &= ~(1u << i);
            }
        }
    }
    if (asymmetric) Debug::LogWarning("Physics.ApplySettings: the layer collision matrix was not symmetric");
    PhysicsWorld::Get().Settings() = std::move(s);
}

const PhysicsSettings& Physics::Settings() {
    // A reference to the live settings, not a snapshot: later SetGravity or ApplySettings calls
    // show through it.
    return PhysicsWorld::Get().Settings();
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    return PhysicsWorld::Get().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, LayerMask mask,
                      QueryTriggers triggers) {
    RaycastHit ignored;
    return PhysicsWorld::Get().Raycast(origin, direction, ignored, maxDistance, mask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            LayerMask mask, QueryTriggers triggers) {
    std::vector<RaycastHit> results;
    PhysicsWorld::Get().RaycastAll(origin, direction, results, maxDistance, mask, triggers);
    return results;
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results,
                             float maxDistance, LayerMask mask, QueryTriggers triggers) {
    // The world clears the vector before it looks at the ray, so a bad ray also leaves it empty.
    return PhysicsWorld::Get().RaycastAll(origin, direction, results, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, LayerMask mask,
                                              QueryTriggers triggers) {
    std::vector<Collider*> results;
    OverlapSphereNonAlloc(center, radius, results, mask, triggers);
    return results;
}

int Physics::OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                   LayerMask mask, QueryTriggers triggers) {
    // Cleared before the checks, since a rejected sphere returns without reaching the world's
    // Overlap, which does its own clearing.
    results.clear();
    if (!(radius >= 0.0f) || !physics::IsFinite(center) || !std::isfinite(radius)) return 0;
    return PhysicsWorld::Get().Overlap(physics::Shape::Sphere(center, radius), results, mask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           LayerMask mask, QueryTriggers triggers) {
    std::vector<Collider*> results;
    OverlapBoxNonAlloc(center, halfExtents, results, orientation, mask, triggers);
    return results;
}

int Physics::OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& results,
                                Quaternion orientation, LayerMask mask, QueryTriggers triggers) {
    results.clear();
    if (!physics::IsFinite(center) || !physics::IsFinite(halfExtents)) return 0;
    // NaN was ruled out above, so plain comparisons are enough; a zero extent is allowed and gives
    // a flat box.
    if (halfExtents.x < 0.0f || halfExtents.y < 0.0f || halfExtents.z < 0.0f) return 0;
    // The orientation is normalised here, so one that has drifted from unit length still describes
    // a plain rotation.
    return PhysicsWorld::Get().Overlap(
        physics::Shape::Box(center, Quaternion::Normalize(orientation), halfExtents), results, mask,
        triggers);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Get().SyncTransforms();
}

} // namespace engine
