#pragma once
// The physics world of one engine: its colliders and bodies, the settings, the step and
// the contact dispatch. It plugs into every fixed step of the player loop: the
// simulation after the FixedUpdate callbacks, the contact callbacks after that. Inside
// both, Time::DeltaTime() is the fixed step.

#include "engine/core/Engine.h"
#include "engine/physics/BodySolver.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/ColliderRegistry.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PairFinder.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsTypes.h"

#include <cstdint>
#include <vector>

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;

class PhysicsWorld final : public EngineModule {
public:
    using BroadPhase = physics::BroadPhaseMode;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's world, created on first use. Throws InvalidOperationError when
    // no engine runs.
    static PhysicsWorld& Get();
    // Null when no engine runs or its world is gone (during teardown).
    static PhysicsWorld* TryGet();

    // One step: bodies move, then the contacts are found.
    void Simulate();
    // Enter, Stay and Exit callbacks for what the last Simulate found.
    void DispatchContacts();

    PhysicsSettings& Settings() { return _settings; }
    const PhysicsSettings& Settings() const { return _settings; }

    // Queries; the direction need not be unit. See Physics for the rules.
    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, LayerMask mask,
                 QueryTriggers triggers);
    int RaycastAll(Vector3 origin, Vector3 direction, std::vector<RaycastHit>& results, float maxDistance,
                   LayerMask mask, QueryTriggers triggers);
    int Overlap(const physics::Shape& shape, std::vector<Collider*>& results, LayerMask mask,
                QueryTriggers triggers);
    // Re-reads every collider's transform now.
    void SyncTransforms();

    // Tuning and diagnostics.
    void SetBroadPhase(BroadPhase mode) { _broadPhase = mode; }
    BroadPhase GetBroadPhase() const { return _broadPhase; }
    // Throws ArgumentOutOfRangeError unless positive and finite.
    void SetCellSize(float size);
    float CellSize() const { return _registry.Grid().CellSize(); }
    // Colliders the rolling transform check visits per step (0 turns it off).
    void SetAuditPerStep(int count) { _auditPerStep = count < 0 ? 0 : count; }
    int AuditPerStep() const { return _auditPerStep; }
    int ColliderCount() const { return _registry.Count(); }
    int TrackedColliderCount() const { return static_cast<int>(_registry.Tracked().size()); }
    int ContactPairCount() const { return _dispatcher.PairCount(); }

    // Engine-internal: colliders and bodies report their lifecycle here.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void ColliderChanged(Collider& c);
    void ColliderFreed(Collider& c, bool deliverExits);
    void AddBody(Rigidbody& b);
    // reclassify is false from a destructor, when the hierarchy may no longer be walked.
    void RemoveBody(Rigidbody& b, bool reclassify = true);
    CollisionFlags MoveController(CharacterController& cc, Vector3 motion, Vector3& displacement);

private:
    // A trigger whose layer the matrix lets meet no layer can never pair, with a body or
    // not; the colliders that joined since the last step are checked once they are set up
    // (a trigger flag or layer is often set right after AddComponent enabled it).
    void WarnTriggersThatNeverPair();
    bool Accepts(const physics::ColliderSlot& s, LayerMask mask, QueryTriggers triggers) const;

    PhysicsSettings _settings;
    physics::ColliderRegistry _registry;
    physics::BodySolver _solver;
    physics::PairFinder _finder;
    physics::ContactDispatcher _dispatcher;
    physics::CharacterMotor _motor;
    std::vector<Rigidbody*> _bodies;
    std::vector<physics::ContactPair> _found;
    // Slots of the colliders that joined since the last step (see WarnTriggersThatNeverPair).
    std::vector<int32_t> _joined;
    BroadPhase _broadPhase = BroadPhase::Grid;
    int _auditPerStep = 8;
};

} // namespace engine
