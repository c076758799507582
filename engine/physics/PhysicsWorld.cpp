/*
 * Runs physics in two phases of each fixed step and takes lifecycle reports in between. Simulate
 * flushes the registry, lets the solver move the bodies and has the finder fill _found from the
 * result; DispatchContacts then hands that list to the dispatcher and empties it. Colliders and
 * bodies that join, change or leave mostly just mark registry slots as pending, so a burst of
 * changes waits for the next flush. Controller moves flush on their own, because they need current
 * slots at once.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

PhysicsWorld* g_world = nullptr;

constexpr float kDefaultCellSize = 2.0f;

} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : _registry(kDefaultCellSize) {
    g_world = this;
    engine.AddPhaseCallback(LoopPhase::FixedUpdate, [this] { Simulate(); });
    engine.AddPhaseCallback(LoopPhase::FixedContacts, [this] { DispatchContacts(); });
}

PhysicsWorld::~PhysicsWorld() {
    // A world built later may have replaced this one in g_world; its pointer must survive.
    if (g_world == this) g_world = nullptr;
}

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Get().Module<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::TryGet() {
    // Unlike Get, this creates no world, so destructors and OnDisable can call it during teardown.
    return Engine::TryGet() != nullptr ? g_world : nullptr;
}

void PhysicsWorld::Simulate() {
    if (!_joined.empty()) WarnTriggersThatNeverPair();
    _registry.Flush();
    _registry.Audit(_auditPerStep);
    _solver.Step(_registry, _bodies, _settings, Time::FixedDeltaTime());
    // Runs after the solver, so the pairs match where the bodies ended up.
    _finder.Find(_registry, _settings, _broadPhase, _found);
}

void PhysicsWorld::DispatchContacts() {
    _dispatcher.Dispatch(_found, _registry);
    // The pairs hold raw collider pointers that are only good for this dispatch.
    _found.clear();
}

void PhysicsWorld::SyncTransforms() {
    _registry.SyncAll();
}

void PhysicsWorld::SetCellSize(float size) {
    // Written as a negated comparison so that NaN, which fails every comparison, is rejected too.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        throw ArgumentOutOfRangeError("PhysicsWorld.SetCellSize: the size must be positive and finite");
    }
    _registry.SetCellSize(size);
}

void PhysicsWorld::AddCollider(Collider& c) {
    _registry.Add(c);
    physics::ColliderSlot* s = _registry.SlotOf(c);
    if (s == nullptr || s->joinCheck || c._warnedNeverPairs) return;
    s->joinCheck = true;
    _joined.push_back(c._slot);
    // Colliders switched off and on again while no step runs (time scale 0) leave stale
    // and repeated slots behind: keep the list no longer than the slots.
    if (_joined.size() > static_cast<std::size_t>(_registry.SlotCount()) + 16) {
        // Sorting comes first because unique drops only neighbouring repeats: 5, 2, 5 becomes 2,
        // 5. Slots no longer waiting for a check are dropped after that.
        std::sort(_joined.begin(), _joined.end());
        _joined.erase(std::unique(_joined.begin(), _joined.end()), _joined.end());
        std::erase_if(_joined, [&](int32_t i) { return !_registry.Slot(i).joinCheck; });
    }
}

void PhysicsWorld::WarnTriggersThatNeverPair() {
    for (int32_t index : _joined) {
        physics::ColliderSlot& s = _registry.Slot(index);
        // Cleared for a collider that left the world again, and after the first visit.
        if (!s.joinCheck) continue;
        s.joinCheck = false;
        Collider& c = *s.collider;
        if (c._warnedNeverPairs || !c.IsTrigger()) continue;
        const int layer = s.Layer();
        // The range test guards the array access. Layer 40 and a layer whose mask is 0 both end in
        // the warning.
        const bool meetsSomeLayer = layer >= 0 && layer < LayerCount &&
                                    _settings.LayerCollisionMasks[static_cast<std::size_t>(layer)] != 0;
        if (meetsSomeLayer) continue;
        c._warnedNeverPairs = true;
        Debug::LogWarning(
            "This trigger can never pair with anything: the layer collision matrix lets its layer " +
                std::to_string(layer) + " meet no layer",
            &c);
    }
    _joined.clear();
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    _registry.Remove(c);
    _dispatcher.ColliderRemoved(c);
}

void PhysicsWorld::ColliderChanged(Collider& c) {
    _registry.MarkPending(c);
}

void PhysicsWorld::ColliderFreed(Collider& c, bool deliverExits) {
    _registry.Remove(c);
    // Pairs found by Simulate may still await dispatch; one naming c would leave a dangling
    // pointer there.
    std::erase_if(_found, [&](const physics::ContactPair& p) { return p.low == &c || p.high == &c; });
    _dispatcher.ColliderRemoved(c);
    _dispatcher.ColliderFreed(c, deliverExits, _registry);
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (b._registered) return;
    b._registered = true;
    // A position from an earlier stay in the world would make the time away look like motion.
    b._lastPosition.reset();
    _bodies.push_back(&b);
    _registry.MarkSubtreePending(b.GetGameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& b, bool reclassify) {
    if (!b._registered) return;
    b._registered = false;
    std::erase(_bodies, &b);
    // Needed on both paths, since a call from the destructor skips the marking below.
    _registry.ForgetBody(b);
    if (reclassify) _registry.MarkSubtreePending(b.GetGameObject());
}

CollisionFlags PhysicsWorld::MoveController(CharacterController& cc, Vector3 motion, Vector3& displacement) {
    displacement = Vector3::Zero();
    _registry.Flush();
    const int32_t index = _registry.IndexOf(cc);
    if (index < 0) return CollisionFlags::None;
    const CollisionFlags flags = _motor.Move(_registry, _settings, cc, index, motion, displacement);
    Transform& t = cc.GetTransform();
    // Adds what the motor granted, not the motion asked for. The slot is refreshed right after, so
    // the registry has the new pose without waiting for a step.
    t.SetPosition(t.Position() + displacement);
    _registry.RefreshSlot(index);
    return flags;
}

} // namespace engine
