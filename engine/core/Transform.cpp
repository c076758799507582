/*
 * Computes world position, rotation and scale by walking up the parent chain, and turns world
 * values back into local ones when they are set. Only local values are stored, so moving a parent
 * moves its children with no update step, and each world query costs one pass up the chain. The
 * hierarchy itself lives in the game objects and the scene's root list; the sibling methods edit
 * those lists directly. OnHierarchyChanged is called after a change is complete.
 */
#include "engine/core/Transform.h"

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {
namespace {

// A zero scale cannot be undone, so that axis gives 0 instead of an infinity that would spread
// into positions and scales.
float SafeInverse(float v) {
    return v == 0.0f ? 0.0f : 1.0f / v;
}

Vector3 InverseScale(Vector3 s) {
    return Vector3(SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z));
}

} // namespace

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject().Parent();
    return p != nullptr ? &p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    GameObject& g = GetGameObject();
    Transform* const oldParent = Parent();
    // World values must be read before the parent changes, because afterwards they would be
    // composed from the new chain.
    const Vector3 pos = Position();
    const Quaternion rot = Rotation();
    const Vector3 scale = LossyScale();
    g.SetParentInternal(p != nullptr ? &p->GetGameObject() : nullptr, g._scene);
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        Transform* np = Parent();
        // With a world scale of 2 under a parent of world scale 4, the local scale becomes 0.5. A
        // parent axis of 0 gives 0.
        _localScale = np != nullptr ? Vector3::Scale(scale, InverseScale(np->LossyScale())) : scale;
    }
    // Setting the parent it already has raises no notification.
    if (Parent() != oldParent) OnHierarchyChanged(oldParent);
}

int Transform::ChildCount() const {
    return GetGameObject().ChildCount();
}

Transform* Transform::GetChild(int i) const {
    return &GetGameObject().Child(i)->GetTransform();
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->Parent() != nullptr)
        t = t->Parent();
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    GameObject& g = GetGameObject();
    // A root object's siblings are the roots of its scene.
    auto& list = g.Parent() != nullptr ? g.Parent()->_children : g.GetScene()._roots;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == &g) return static_cast<int>(i);
    }
    return -1;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& g = GetGameObject();
    auto& list = g.Parent() != nullptr ? g.Parent()->_children : g.GetScene()._roots;
    const int from = GetSiblingIndex();
    if (from < 0) return;
    const int last = static_cast<int>(list.size()) - 1;
    // The highest target is the last index, which after the erase below is the end of the
    // shortened list and still a valid place to insert.
    const int to = std::clamp(index, 0, last);
    if (to == from) return;
    // The owning pointer is taken out before the erase, which would otherwise destroy the object.
    // Moving A from 0 to 2 in A B C D leaves B C D, then gives B C A D.
    auto item = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(item));
    OnHierarchyChanged(Parent());
}

void Transform::SetAsLastSibling() {
    // Any index past the end is clamped to the last place.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Looks at direct children only; of several with the same name the first wins.
Transform* Transform::Find(std::string_view childName) const {
    for (int i = 0; i < ChildCount(); ++i) {
        Transform* c = GetChild(i);
        if (c->GetGameObject().Name() == childName) return c;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& p) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t != nullptr; t = t->Parent()) {
        if (t == &p) return true;
    }
    return false;
}

Vector3 Transform::Position() const {
    const Transform* p = Parent();
    return p != nullptr ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 v) {
    const Transform* p = Parent();
    _localPosition = p != nullptr ? p->InverseTransformPoint(v) : v;
}

Quaternion Transform::Rotation() const {
    const Transform* p = Parent();
    return p != nullptr ? p->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* p = Parent();
    // Undoes the parent's world rotation on the left, the reverse of how Rotation() composes it.
    _localRotation = p != nullptr ? Quaternion::Inverse(p->Rotation()) * q : q;
}

Vector3 Transform::EulerAngles() const {
    return Rotation().EulerAngles();
}
void Transform::SetEulerAngles(Vector3 e) {
    SetRotation(Quaternion::Euler(e.x, e.y, e.z));
}
Vector3 Transform::LocalEulerAngles() const {
    return _localRotation.EulerAngles();
}
void Transform::SetLocalEulerAngles(Vector3 e) {
    _localRotation = Quaternion::Euler(e.x, e.y, e.z);
}

// Multiplies scales axis by axis and ignores rotation, so skew from a rotated child under an
// unevenly scaled parent is not represented.
Vector3 Transform::LossyScale() const {
    const Transform* p = Parent();
    return p != nullptr ? Vector3::Scale(p->LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::Forward() const {
    return Rotation() * Vector3::Forward();
}
Vector3 Transform::Right() const {
    return Rotation() * Vector3::Right();
}
Vector3 Transform::Up() const {
    return Rotation() * Vector3::Up();
}

void Transform::SetForward(Vector3 f) {
    // A zero vector has no direction to face, so the rotation is kept.
    if (f.IsNearlyZero()) return;
    SetRotation(Quaternion::LookRotation(f, Vector3::Up()));
}

void Transform::Translate(Vector3 v, Space s) {
    // Self turns the offset by the world rotation but does not scale it, so the distance is in
    // world units.
    SetPosition(Position() + (s == Space::Self ? TransformDirection(v) : v));
}

void Transform::Rotate(Vector3 e, Space s) {
    const Quaternion q = Quaternion::Euler(e.x, e.y, e.z);
    if (s == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left to turn about the world's.
        _localRotation = _localRotation * q;
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    const Vector3 dir = target - Position();
    if (dir.IsNearlyZero()) return;
    SetRotation(Quaternion::LookRotation(dir, up));
}

Vector3 Transform::TransformPoint(Vector3 v) const {
    // Scale, then rotation, then offset: x = 3 with scale 2, no rotation and position 1 gives 7.
    const Vector3 local = _localPosition + _localRotation * Vector3::Scale(_localScale, v);
    const Transform* p = Parent();
    return p != nullptr ? p->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 v) const {
    const Transform* p = Parent();
    // The parents are undone first, from the root down, then this transform's steps in reverse: (7
    // - 1) / 2 = 3.
    const Vector3 inParent = p != nullptr ? p->InverseTransformPoint(v) : v;
    return Vector3::Scale(InverseScale(_localScale),
                          Quaternion::Inverse(_localRotation) * (inParent - _localPosition));
}

Vector3 Transform::TransformDirection(Vector3 d) const {
    // Rotation only, so the length is kept; TransformVector applies scale as well, and neither
    // adds position.
    return Rotation() * d;
}
Vector3 Transform::InverseTransformDirection(Vector3 d) const {
    return Quaternion::Inverse(Rotation()) * d;
}

Vector3 Transform::TransformVector(Vector3 v) const {
    const Vector3 local = _localRotation * Vector3::Scale(_localScale, v);
    const Transform* p = Parent();
    return p != nullptr ? p->TransformVector(local) : local;
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

} // namespace engine
