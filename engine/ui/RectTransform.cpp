/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position,
 * and reads the anchored position back when the local position was set from outside. ApplyAnchors
 * writes the local position and records what it placed; SyncFromLocal compares the current
 * position with that record. Setters therefore sync first, change their value, re-apply and then
 * mark the element dirty. ComputeRect works on a given parent rectangle, while GetRect climbs
 * through the parents for it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDirty.h"

#include <array>
#include <memory>
#include <typeinfo>

namespace engine {

// The class is final, so comparing the dynamic type is enough, and cheaper than a cast
// on the paths that walk every element.
RectTransform* AsRectTransform(Transform* t) {
    return t != nullptr && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
}

const RectTransform* AsRectTransform(const Transform* t) {
    return t != nullptr && typeid(*t) == typeid(RectTransform) ? static_cast<const RectTransform*>(t)
                                                               : nullptr;
}

GameObject* CreateUIObject(std::string name, Transform* parent) {
    return GameObject::CreateWithTransform(std::move(name), parent, std::make_unique<RectTransform>());
}

RectTransform& RectTransformOf(const GameObject& g) {
    auto* rt = AsRectTransform(&g.GetTransform());
    if (rt == nullptr) throw InvalidCastError("'" + g.Name() + "' has no RectTransform");
    return *rt;
}

RectTransform* RectTransform::ParentRectTransform() const {
    // Remembered per parent (by identity, so a new object at a freed address is not
    // taken for the old one): layout asks for it many times per pass.
    Transform* p = Parent();
    const ObjectId id = p != nullptr ? p->InstanceId() : ObjectId{};
    if (p != _parentSeen || !(id == _parentSeenId)) {
        _parentSeen = p;
        _parentSeenId = id;
        _parentRect = AsRectTransform(p);
    }
    return _parentRect;
}

// Climbs through GetRect to the top of the UI tree, so the cost grows with depth; passes that walk
// down hand the rectangle on instead.
Rect RectTransform::ParentRect() const {
    const RectTransform* p = ParentRectTransform();
    return p != nullptr ? p->GetRect() : Rect();
}

Rect RectTransform::ComputeRect(Rect parent) const {
    // Parent width 400, anchors 0.25 to 0.75 and delta 20 give a width of 220; with pivot 0.5 it
    // runs from -110 to 110.
    const Vector2 size = parent.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return Rect(-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y);
}

Rect RectTransform::GetRect() const {
    return ComputeRect(ParentRect());
}

// The point the anchored position is measured from. In a parent from -200 to 200, anchors 0.25 and
// 0.75 lie at -100 and 100, so pivot 0.5 gives 0 and pivot 0 gives -100.
Vector2 RectTransform::AnchorReference(Rect parent) const {
    const Vector2 lo = parent.Min() + parent.Size() * _anchorMin;
    const Vector2 hi = parent.Min() + parent.Size() * _anchorMax;
    return lo + (hi - lo) * _pivot;
}

// Const because the getters need it too; the fields it updates are mutable.
void RectTransform::SyncFromLocal() const {
    const Vector3 local = LocalPosition();
    const Transform* parent = Parent();
    if (_placed && parent != _appliedParent) {
        // Moved to another parent (its world place kept by the transform): the anchored
        // position is now measured from the new parent's anchors.
        _appliedParent = parent;
        _appliedReference = AnchorReference(ParentRect());
        _appliedLocal = Vector3(local.x + 1, local.y, local.z); // forces the re-measure below
    }
    if (local == _appliedLocal) return;
    // With the reference at 30, a tween that moves local x from 50 to 80 turns an anchored x of 20
    // into 50.
    _anchoredPosition = Vector2(local.x, local.y) - _appliedReference;
    _appliedLocal = local;
}

void RectTransform::ApplyAnchors(Rect parent) {
    // Measures an outside move against the reference last applied. Doing it after the record
    // changes would take a parent's resize for a move of this element.
    SyncFromLocal();
    const Vector2 ref = AnchorReference(parent);
    Vector3 local = LocalPosition();
    local.x = ref.x + _anchoredPosition.x;
    local.y = ref.y + _anchoredPosition.y;
    if (!(local == LocalPosition())) SetLocalPosition(local);
    // The record has to match what was just written, or the next sync would take this placement
    // for a move from outside.
    _appliedReference = ref;
    _appliedLocal = local;
    _appliedParent = Parent();
    _placed = true;
}

void RectTransform::Reapply() {
    ApplyAnchors(ParentRect());
}

void RectTransform::RefreshChain() const {
    // Top of the UI tree first: each element's place depends on its parent's rectangle.
    std::array<RectTransform*, 64> chain{};
    std::size_t n = 0;
    // The walk stops after 64 levels; the rectangle above the last one reached then comes from
    // ParentRect.
    for (auto* t = const_cast<RectTransform*>(this); t != nullptr && n < chain.size();
         t = t->ParentRectTransform())
        chain[n++] = t;
    RectTransform* top = chain[n - 1];
    // Only a canvas with no UI parent takes its rectangle from DriveRootTransform, and it must do
    // so before the sizes below it are worked out.
    if (Canvas* c = top->_parts.canvas; c != nullptr && top->ParentRectTransform() == nullptr)
        c->DriveRootTransform();
    Rect parent = top->ParentRect();
    // Going down with the rectangle in hand spares a climb to the top for each element.
    for (std::size_t i = n; i-- > 0;) {
        chain[i]->ApplyAnchors(parent);
        parent = chain[i]->ComputeRect(parent);
    }
}

Vector2 RectTransform::AnchoredPosition() const {
    SyncFromLocal();
    return _anchoredPosition;
}

Vector3 RectTransform::AnchoredPosition3D() const {
    SyncFromLocal();
    return Vector3(_anchoredPosition.x, _anchoredPosition.y, LocalPosition().z);
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // Without this, a pending outside move would be picked up by the sync inside Reapply and
    // overwrite v.
    SyncFromLocal();
    _anchoredPosition = v;
    Reapply();
    ui_detail::MarkPositionDirty(*this);
}

// The z goes in through the local position, which ApplyAnchors leaves alone on that axis; x and y
// then follow from the anchors.
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Vector3 local = LocalPosition();
    local.z = v.z;
    SetLocalPosition(local);
    SetAnchoredPosition(Vector2(v.x, v.y));
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // The sync has to see the old anchors, because after a change of parent it measures the
    // reference with them.
    SyncFromLocal();
    _anchorMin = v;
    Reapply();
    ui_detail::MarkLayoutDirty(this);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    SyncFromLocal();
    _anchorMax = v;
    Reapply();
    ui_detail::MarkLayoutDirty(this);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    SyncFromLocal();
    _sizeDelta = v;
    Reapply();
    ui_detail::MarkLayoutDirty(this);
}

// The anchored position is kept. Where the anchors coincide, the pivot point stays put; where they
// are 200 apart, going from pivot 0.5 to 0 moves the reference point 100 to the left.
void RectTransform::SetPivot(Vector2 v) {
    SyncFromLocal();
    _pivot = v;
    Reapply();
    ui_detail::MarkLayoutDirty(this);
}

// Anchored position 10, size delta 100 and pivot 0.5 give -40 here and 60 from OffsetMax.
Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - _sizeDelta * _pivot;
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + _sizeDelta * (Vector2::One() - _pivot);
}

// Moves the lower corner and holds the upper one. From offsets -40 and 60 with pivot 0.5, setting
// -20 makes the delta 80 and the anchored position 20, and the upper offset is still 60.
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    SyncFromLocal();
    _sizeDelta -= offset;
    _anchoredPosition += offset * (Vector2::One() - _pivot);
    Reapply();
    ui_detail::MarkLayoutDirty(this);
}

// The mirror of SetOffsetMin: setting 80 instead of 60 makes the delta 120 and the anchored
// position 20, and the lower offset stays -40.
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    SyncFromLocal();
    _sizeDelta += offset;
    _anchoredPosition += offset * _pivot;
    Reapply();
    ui_detail::MarkLayoutDirty(this);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    const Rect r = GetRect();
    out[0] = Vector3(r.XMin(), r.YMin(), 0);
    out[1] = Vector3(r.XMin(), r.YMax(), 0);
    out[2] = Vector3(r.XMax(), r.YMax(), 0);
    out[3] = Vector3(r.XMax(), r.YMin(), 0);
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    // The world place depends on each ancestor's placement, which may be out of date before the
    // layout phase.
    RefreshChain();
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i)
        out[i] = TransformPoint(out[i]);
}

// Solves the size formula for the delta: size 250 in a parent 400 wide with anchors half the width
// apart needs 250 - 200 = 50. With the anchors together the delta is the size itself.
void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    const int a = static_cast<int>(axis);
    const Rect parent = ParentRect();
    const float parentSize = a == 0 ? parent.width : parent.height;
    const float span = a == 0 ? (_anchorMax.x - _anchorMin.x) : (_anchorMax.y - _anchorMin.y);
    Vector2 delta = _sizeDelta;
    (a == 0 ? delta.x : delta.y) = size - parentSize * span;
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size) {
    const bool horizontal = edge == RectEdge::Left || edge == RectEdge::Right;
    const bool fromMax = edge == RectEdge::Top || edge == RectEdge::Right;
    const float anchor = fromMax ? 1.0f : 0.0f;
    SyncFromLocal();
    Vector2 aMin = _anchorMin, aMax = _anchorMax, pos = _anchoredPosition, delta = _sizeDelta;
    if (horizontal) {
        aMin.x = aMax.x = anchor;
        delta.x = size;
        // The position runs from the edge to the pivot. Inset 10, size 100 and pivot 0.5 give 60
        // from the left edge and -60 from the right one.
        pos.x = fromMax ? -inset - size * (1 - _pivot.x) : inset + size * _pivot.x;
    } else {
        aMin.y = aMax.y = anchor;
        delta.y = size;
        pos.y = fromMax ? -inset - size * (1 - _pivot.y) : inset + size * _pivot.y;
    }
    // Written together, so the anchors are applied and the layout marked once, not once per value.
    _anchorMin = aMin;
    _anchorMax = aMax;
    _anchoredPosition = pos;
    _sizeDelta = delta;
    Reapply();
    ui_detail::MarkLayoutDirty(this);
}

// The sync settles any outside move first, so that a later one cannot overwrite the driven
// position. The local position does not change until ApplyAnchors runs.
void RectTransform::SetDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition,
                              Vector2 sizeDelta, Vector2 pivot) {
    SyncFromLocal();
    _anchorMin = anchorMin;
    _anchorMax = anchorMax;
    _anchoredPosition = anchoredPosition;
    _sizeDelta = sizeDelta;
    _pivot = pivot;
}

void RectTransform::Awake() {
    // Created under its parent: place it by its anchors there before anyone reads it.
    Reapply();
}

// The layout pass skips inactive children, so an element that appears or goes can change the sizes
// around it.
void RectTransform::OnEnable() {
    ui_detail::MarkLayoutDirty(this);
}

void RectTransform::OnDisable() {
    ui_detail::MarkLayoutDirty(this);
}

void RectTransform::OnHierarchyChanged(Transform* oldParent) {
    if (oldParent == Parent()) {
        // A new place among the siblings: a group above lays them out in that order.
        ui_detail::MarkChildrenDirty(oldParent);
    } else {
        ui_detail::MarkReparented(*this, oldParent);
    }
}

} // namespace engine
