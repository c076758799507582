/*
 * Keeps colliders in reusable slots and sorts them into those that belong to a body and those that
 * are static. Joining, setters and hierarchy changes only queue a slot; Flush then classifies it,
 * computes its shape and puts it in either the tracked list or the grid. Audit samples the slots
 * in turn and queues those whose owner or static pose no longer matches. Until a Flush, queries
 * still see the old placement of a queued slot.
 */
#include "engine/physics/ColliderRegistry.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <typeinfo>

namespace engine::physics {
namespace {

// All null for a static collider. The body can sit above the owner: for a collider under a
// controller whose parent carries a Rigidbody, owner is the controller's object and body is the
// parent's Rigidbody.
struct Classification {
    Rigidbody* body = nullptr;
    GameObject* owner = nullptr;
    const CharacterController* controller = nullptr;
};

// One walk up the hierarchy finds the body, its owner (the nearest object with a
// Rigidbody or a CharacterController) and the controller that moves the collider.
// Rigidbody and CharacterController are final, so comparing type ids replaces the casts.
Classification ClassifyCollider(const Collider& c) {
    Classification k;
    // A controller is a collider too and owns itself. With owner set before the walk, the walk can
    // only add a body.
    if (typeid(c) == typeid(CharacterController)) {
        k.owner = &c.GetGameObject();
        k.controller = static_cast<const CharacterController*>(&c);
    }
    for (GameObject* g = &c.GetGameObject(); g != nullptr && k.body == nullptr; g = g->Parent()) {
        for (const auto& comp : g->Components()) {
            Component* p = comp.get();
            const std::type_info& type = typeid(*p);
            if (type == typeid(Rigidbody)) {
                auto* rb = static_cast<Rigidbody*>(p);
                // A body outside the world does not count, so the search goes on upwards and may
                // end with none.
                if (!rb->IsInWorld()) continue;
                k.body = rb;
                if (k.owner == nullptr) k.owner = g;
                break;
            }
            if (type == typeid(CharacterController) && k.owner == nullptr &&
                static_cast<CharacterController*>(p)->IsInWorld()) {
                k.owner = g;
                k.controller = static_cast<CharacterController*>(p);
            }
        }
    }
    return k;
}

} // namespace

bool ColliderSlot::Live() const {
    return collider != nullptr && !collider->IsDestroyPending() &&
           !collider->GetGameObject().IsDestroyPending();
}

bool ColliderSlot::IsTrigger() const {
    return collider->IsTrigger();
}

// False for a collider that only a controller owns, since it has no body.
bool ColliderSlot::Dynamic() const {
    return body != nullptr && !body->IsKinematic();
}

int ColliderSlot::Layer() const {
    return collider->GetGameObject().Layer();
}

// Does nothing if c already has a slot. A reused index may have belonged to another collider, and
// growing the vector invalidates references to slots. Shape and bounds are not valid until Flush
// places the slot.
void ColliderRegistry::Add(Collider& c) {
    if (c._slot >= 0) return;
    int32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<int32_t>(_slots.size());
        _slots.emplace_back();
    }
    ColliderSlot& s = Slot(index);
    s.collider = &c;
    s.serial = c.CreationSerial();
    c._slot = index;
    ++_count;
    Queue(index);
    // Colliders below a controller take it as their owner, so its arrival can turn static ones
    // into tracked ones.
    if (typeid(c) == typeid(CharacterController)) MarkSubtreePending(c.GetGameObject());
}

void ColliderRegistry::Remove(Collider& c) {
    const int32_t index = c._slot;
    if (index < 0) return;
    // Must come before the slot is reset, which wipes the trackedIndex needed to find its entry in
    // the tracked list.
    SetTracked(index, false);
    _grid.Remove(index);
    ColliderSlot& s = Slot(index);
    // If the flag were lost, reusing this slot before the next Flush would list its index twice.
    const bool queued = s.queued;
    s = ColliderSlot{};
    s.queued = queued; // still in the pending list, which skips free slots
    c._slot = -1;
    _free.push_back(index);
    --_count;
    if (typeid(c) == typeid(CharacterController)) MarkSubtreePending(c.GetGameObject());
}

ColliderSlot* ColliderRegistry::SlotOf(const Collider& c) {
    return c._slot >= 0 ? &Slot(c._slot) : nullptr;
}

int32_t ColliderRegistry::IndexOf(const Collider& c) const {
    return c._slot;
}

void ColliderRegistry::Queue(int32_t index) {
    ColliderSlot& s = Slot(index);
    if (s.queued) return;
    s.queued = true;
    _pending.push_back(index);
}

void ColliderRegistry::MarkPending(Collider& c) {
    if (c._slot >= 0) Queue(c._slot);
}

void ColliderRegistry::MarkSubtreePending(const GameObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>(true))
        MarkPending(*c);
}

// The body pointer is cleared at once; owner and tracked keep their old values until Flush
// classifies the slot again.
void ColliderRegistry::ForgetBody(const Rigidbody& body) {
    const GameObject* object = &body.GetGameObject();
    for (int32_t i = 0; i < SlotCount(); ++i) {
        ColliderSlot& s = Slot(i);
        if (s.collider == nullptr) continue;
        if (s.body == &body || s.owner == object) {
            s.body = nullptr;
            Queue(i);
        }
    }
}

void ColliderRegistry::Classify(ColliderSlot& s) const {
    const Classification k = ClassifyCollider(*s.collider);
    s.body = k.body;
    s.owner = k.owner;
    s.controller = k.controller;
    s.tracked = s.owner != nullptr;
}

void ColliderRegistry::SetTracked(int32_t index, bool on) {
    ColliderSlot& s = Slot(index);
    // Tests trackedIndex and not the tracked flag, which Classify has already overwritten when
    // Place gets here.
    if (on == (s.trackedIndex >= 0)) return;
    if (on) {
        s.trackedIndex = static_cast<int32_t>(_tracked.size());
        _tracked.push_back(index);
        return;
    }
    // Removal moves the last entry into the gap, so order is not kept. Taking slot 4 out of {4, 7,
    // 9} gives {9, 7}, and slot 9 now has trackedIndex 0. When the slot is itself the last entry,
    // the final reset to -1 must come after these writes.
    const int32_t last = _tracked.back();
    _tracked[static_cast<std::size_t>(s.trackedIndex)] = last;
    Slot(last).trackedIndex = s.trackedIndex;
    _tracked.pop_back();
    s.trackedIndex = -1;
}

void ColliderRegistry::Place(int32_t index) {
    ColliderSlot& s = Slot(index);
    Classify(s);
    s.shape = s.collider->ComputeShape();
    s.bounds = s.shape.Bounds();
    SetTracked(index, s.tracked);
    if (s.tracked) {
        _grid.Remove(index);
    } else {
        _grid.Insert(index, s.bounds);
    }
}

void ColliderRegistry::Flush() {
    // Placing never queues, so one pass over the list empties it.
    for (std::size_t i = 0; i < _pending.size(); ++i) {
        const int32_t index = _pending[i];
        ColliderSlot& s = Slot(index);
        // Cleared for free slots too, or a later Add into the slot could not queue it.
        s.queued = false;
        if (s.collider != nullptr) Place(index);
    }
    _pending.clear();
}

void ColliderRegistry::Audit(int count) {
    const int32_t n = SlotCount();
    if (n == 0 || count <= 0) return;
    int examined = 0;
    // Only compared slots count towards the limit, and visited stops the loop after one lap when
    // few qualify. With 100 occupied slots and a count of 8, a full round takes 13 calls.
    for (int32_t visited = 0; visited < n && examined < count; ++visited) {
        if (_auditCursor >= n) _auditCursor = 0;
        const int32_t index = _auditCursor++;
        ColliderSlot& s = Slot(index);
        if (s.collider == nullptr || s.queued) continue;
        ++examined;
        const Classification k = ClassifyCollider(*s.collider);
        if (k.body != s.body || k.owner != s.owner || k.controller != s.controller) {
            Queue(index);
            continue;
        }
        // Tracked slots skip this comparison because RefreshTracked recomputes their shape anyway.
        if (!s.tracked && !(s.collider->ComputeShape() == s.shape)) Queue(index);
    }
    Flush();
}

void ColliderRegistry::RefreshTracked() {
    for (int32_t index : _tracked)
        RefreshSlot(index);
}

// Leaves the grid alone, so a static that moved needs Place to be found at its new position.
void ColliderRegistry::RefreshSlot(int32_t index) {
    ColliderSlot& s = Slot(index);
    if (s.collider == nullptr) return;
    s.shape = s.collider->ComputeShape();
    s.bounds = s.shape.Bounds();
}

void ColliderRegistry::SyncAll() {
    for (int32_t i = 0; i < SlotCount(); ++i) {
        if (Slot(i).collider != nullptr) Queue(i);
    }
    Flush();
}

void ColliderRegistry::SetCellSize(float cellSize) {
    // The new grid starts empty; SyncAll enters the statics again.
    _grid = StaticGrid(cellSize);
    SyncAll();
}

uint32_t ColliderRegistry::NextStamp() {
    // Slots start with stamp 0, so 0 is not handed out as a mark.
    if (++_stamp == 0) {
        // Wrapped: old marks could collide with new ones.
        for (ColliderSlot& s : _slots)
            s.stamp = 0;
        _stamp = 1;
    }
    return _stamp;
}

} // namespace engine::physics
