#pragma once
// Position, rotation and scale of a game object, relative to its parent. World
// values are composed from the parent chain on demand.

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Not final: the UI's RectTransform is a Transform.
class Transform : public Component {
public:
    Transform* Parent() const;
    void SetParent(Transform* p, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int i) const; // throws IndexOutOfRangeError
    Transform* Root() const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* Find(std::string_view childName) const;
    bool IsChildOf(const Transform& p) const;

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = q; }
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 e);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 e);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }
    Vector3 LossyScale() const;

    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    void SetForward(Vector3 f);

    void Translate(Vector3 v, Space s = Space::Self);
    void Rotate(Vector3 eulers, Space s = Space::Self);
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());
    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const;
    Vector3 InverseTransformDirection(Vector3 d) const;
    Vector3 TransformVector(Vector3 v) const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

protected:
    // After the parent changed (oldParent: the one before) or, with oldParent the current
    // parent, the place among the siblings; a derived transform whose layout depends on it
    // (the UI's) marks itself for the layout pass.
    virtual void OnHierarchyChanged(Transform* oldParent) { (void)oldParent; }

private:
    Vector3 _localPosition = Vector3::Zero();
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
};

} // namespace engine
