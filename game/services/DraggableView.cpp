/*
 * Follows one pointer from press to release: a press stores its id, drags and releases with
 * another id are dropped, and the matching release clears it. Setup must run before the collider
 * size or position is set, because both use the references it caches and throw without them.
 */
#include "game/services/DraggableView.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"

namespace game {

void DraggableView::Setup(bool keepDepth) {
    _transform = &GetTransform();
    _boxCollider = GetGameObject().GetComponent<engine::BoxCollider>();
    _keepDepth = keepDepth;
}

void DraggableView::SetColliderSize(engine::Vector2 size) {
    engine::BoxCollider& collider = engine::Deref(_boxCollider.Get(), "DraggableView box collider");
    const engine::Vector3 current = collider.Size();
    collider.SetSize({size.x, size.y, current.z});
}

void DraggableView::SetWorldPosition(engine::Vector3 position) {
    engine::Transform& t = engine::Deref(_transform.Get(), "DraggableView transform");
    if (_keepDepth) position.z = t.Position().z;
    t.SetPosition(position);
}

void DraggableView::OnPointerDown(engine::PointerEventData& e) {
    if (_heldPointer > 0) return;
    _heldPointer = e.PointerId;
    OnHoldEvent.Invoke(e.Position);
}

void DraggableView::OnDrag(engine::PointerEventData& e) {
    if (e.PointerId == _heldPointer) OnDragEvent.Invoke(e.Position);
}

void DraggableView::OnPointerUp(engine::PointerEventData& e) {
    if (e.PointerId != _heldPointer) return;
    // Cleared before the event is raised, so a handler that reads HeldPointer sees 0 and a new
    // press can be accepted.
    _heldPointer = 0;
    OnReleaseEvent.Invoke(e.Position);
}

} // namespace game
