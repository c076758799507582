#pragma once
// The colliders in the world, each in a slot with its cached world shape and its place
// in the broad phase. Colliders that belong to a body (a Rigidbody or a
// CharacterController on themselves or an ancestor) are tracked: re-posed every step. All others are static:
// entered in the grid when they join and again only when they change (a setter, an enable,
// Collider::SyncTransform, a body appearing or leaving above them) or when the rolling audit finds that their
// transform moved. The audit re-checks a few colliders per step, so a static collider moved without notice is
// picked up within a bounded number of steps at a fixed small cost.

#include "engine/physics/Shape.h"
#include "engine/physics/StaticGrid.h"

#include <cstdint>
#include <vector>

namespace engine {
class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
} // namespace engine

namespace engine::physics {

struct ColliderSlot {
    Collider* collider = nullptr; // null: a free slot
    uint64_t serial = 0;          // creation order: the contact dispatch order
    Shape shape;
    Aabb bounds;
    uint32_t stamp = 0;        // dedupe mark of the last query that visited it (here it fills padding)
    Rigidbody* body = nullptr; // the attached Rigidbody (self or nearest ancestor)
    // The nearest object (self or ancestor) with a Rigidbody or a CharacterController: the
    // body the collider belongs to. Null for a static collider.
    GameObject* owner = nullptr;
    // The controller that makes the collider belong to a body (itself or an ancestor's).
    const CharacterController* controller = nullptr;
    int32_t trackedIndex = -1;
    bool tracked = false;   // belongs to a body: re-posed every step, may pair with statics
    bool queued = false;    // waiting in the pending list
    bool joinCheck = false; // joined since the last step: the world checks it can pair at all

    bool Live() const;
    bool IsBody() const { return owner != nullptr; }
    bool IsTrigger() const;
    bool Dynamic() const;
    int Layer() const;
};

class ColliderRegistry {
public:
    explicit ColliderRegistry(float cellSize) : _grid(cellSize) {}

    void Add(Collider& c);
    void Remove(Collider& c);
    // The collider's shape or settings changed: re-pose (and for a static, re-index) it.
    void MarkPending(Collider& c);
    // A body or controller appeared or left at root: everything below it is reclassified.
    void MarkSubtreePending(const GameObject& root);
    // A body left: no slot may keep pointing at it.
    void ForgetBody(const Rigidbody& body);

    // Classifies and indexes the pending colliders. Cheap when nothing is pending.
    void Flush();
    // Compares count more colliders (round robin) with their transforms and reclassifies
    // or re-indexes those that changed.
    void Audit(int count);
    // Re-poses every tracked collider from its transform.
    void RefreshTracked();
    void RefreshSlot(int32_t slot);
    // Re-poses every collider now and re-indexes the statics that moved.
    void SyncAll();
    // Rebuilds the grid with another cell size.
    void SetCellSize(float cellSize);

    ColliderSlot& Slot(int32_t i) { return _slots[static_cast<std::size_t>(i)]; }
    const ColliderSlot& Slot(int32_t i) const { return _slots[static_cast<std::size_t>(i)]; }
    int32_t SlotCount() const { return static_cast<int32_t>(_slots.size()); }
    int Count() const { return _count; }
    // The collider's slot while it is in the world, else null.
    ColliderSlot* SlotOf(const Collider& c);
    int32_t IndexOf(const Collider& c) const;
    const std::vector<int32_t>& Tracked() const { return _tracked; }
    const StaticGrid& Grid() const { return _grid; }

    // A fresh mark for deduping slots within one query.
    uint32_t NextStamp();

    // Each static collider whose bounds meet box, once.
    template <class F> void ForEachStatic(const Aabb& box, F&& visit) {
        const uint32_t stamp = NextStamp();
        _grid.Query(box, [&](int32_t s) {
            ColliderSlot& slot = Slot(s);
            if (slot.stamp == stamp) return;
            slot.stamp = stamp;
            if (slot.bounds.Overlaps(box)) visit(s);
        });
    }
    template <class F> void ForEachTracked(const Aabb& box, F&& visit) {
        for (int32_t s : _tracked) {
            if (Slot(s).bounds.Overlaps(box)) visit(s);
        }
    }

private:
    void Classify(ColliderSlot& s) const;
    void Place(int32_t index);
    void Queue(int32_t index);
    void SetTracked(int32_t index, bool on);

    std::vector<ColliderSlot> _slots;
    std::vector<int32_t> _free;
    std::vector<int32_t> _pending;
    std::vector<int32_t> _tracked;
    StaticGrid _grid;
    int _count = 0;
    int32_t _auditCursor = 0;
    uint32_t _stamp = 0;
};

} // namespace engine::physics
