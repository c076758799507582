#pragma once
// The physics entry points of game code: gravity, layers and their collision matrix,
// ray casts and overlap queries against the running engine's world.
//
// Queries see the colliders that are in the world (enabled, on active objects, not
// being destroyed), statics where they were last indexed and moving colliders where the
// last step or the last CharacterController.Move left them. They ignore triggers unless
// given QueryTriggers::Collide. A ray never hits a collider it starts inside, and a zero
// direction never hits anything.

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"

#include <string>
#include <vector>

namespace engine {

class Collider;

class Physics {
public:
    // (0, -9.81, 0) unless set.
    static Vector3 Gravity();
    static void SetGravity(Vector3 g);

    // Layers 0..31; others throw ArgumentOutOfRangeError. All layers collide by default;
    // the matrix is symmetric. A change takes effect at the next step (ending or
    // starting contacts then).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // Names for LayerMask::NameToLayer and GetMask. Layer 0 is "Default".
    static void SetLayerName(int layer, std::string name);
    // The whole physics part of the engine settings at once. A matrix that is not
    // symmetric is made so (a pair ignored on either side is ignored) with a warning.
    static void ApplySettings(const PhysicsSettings& settings);
    static const PhysicsSettings& Settings();

    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::Everything(),
                        QueryTriggers triggers = QueryTriggers::Ignore);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                        LayerMask mask = LayerMask::Everything(),
                        QueryTriggers triggers = QueryTriggers::Ignore);
    // Every collider the ray hits (each once), nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                              float maxDistance = Mathf::Infinity,
                                              LayerMask mask = LayerMask::Everything(),
                                              QueryTriggers triggers = QueryTriggers::Ignore);
    // The same into a caller's vector (cleared first), for per-frame use; returns the count.
    static int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results,
                               float maxDistance = Mathf::Infinity, LayerMask mask = LayerMask::Everything(),
                               QueryTriggers triggers = QueryTriggers::Ignore);

    // Colliders that overlap or touch the sphere or box, in creation order. A negative
    // radius or extent finds nothing.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                                LayerMask mask = LayerMask::Everything(),
                                                QueryTriggers triggers = QueryTriggers::Ignore);
    static int OverlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                     LayerMask mask = LayerMask::Everything(),
                                     QueryTriggers triggers = QueryTriggers::Ignore);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                             Quaternion orientation = Quaternion::Identity(),
                                             LayerMask mask = LayerMask::Everything(),
                                             QueryTriggers triggers = QueryTriggers::Ignore);
    static int OverlapBoxNonAlloc(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& results,
                                  Quaternion orientation = Quaternion::Identity(),
                                  LayerMask mask = LayerMask::Everything(),
                                  QueryTriggers triggers = QueryTriggers::Ignore);

    // Re-reads every collider's transform now (statics are otherwise re-indexed when
    // they change through the collider, or by the rolling check).
    static void SyncTransforms();
};

} // namespace engine
