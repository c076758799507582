/*
 * Sets, adds to or shifts a transform's position, scale and Euler angles, in world or local terms.
 * Setters given a full triple write it directly; those that change only some components, and the
 * adders, go through Modify, which reads the vector, runs a small edit on it and writes it back.
 * The Translate family leaves the sum to the engine and differs only in whose axes x, y and z
 * refer to.
 */
#include "framework/toolkit/TransformPlacement.h"

#include "engine/core/Errors.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace framework::TransformExtensions {

namespace {

engine::Transform& Checked(engine::Transform* transform) {
    return engine::Deref(transform, "TransformExtensions: transform");
}

// Reads a vector property, lets edit change it, writes it back.
template <class Get, class Set, class Edit>
void Modify(engine::Transform* transform, Get get, Set set, Edit edit) {
    // The null check comes before the read, so the edit never runs for a missing transform.
    engine::Transform& t = Checked(transform);
    // The getter and setter are member pointers and must belong to the same property; mixing a
    // world getter with a local setter would compile and move the transform wrongly. The helpers
    // below fix the pairs.
    engine::Vector3 v = (t.*get)();
    // The edit gets a reference to this local copy, so nothing reaches the transform until the
    // setter is called once with the whole vector.
    edit(v);
    (t.*set)(v);
}

void ModifyPosition(engine::Transform* t, auto edit) {
    Modify(t, &engine::Transform::Position, &engine::Transform::SetPosition, edit);
}
void ModifyLocalPosition(engine::Transform* t, auto edit) {
    Modify(t, &engine::Transform::LocalPosition, &engine::Transform::SetLocalPosition, edit);
}
void ModifyLocalScale(engine::Transform* t, auto edit) {
    Modify(t, &engine::Transform::LocalScale, &engine::Transform::SetLocalScale, edit);
}
// Angles the edit leaves alone are written back as the engine reported them, not as a caller may
// have set them earlier.
void ModifyEulerAngles(engine::Transform* t, auto edit) {
    Modify(t, &engine::Transform::EulerAngles, &engine::Transform::SetEulerAngles, edit);
}
// The same round trip for the angles relative to the parent.
void ModifyLocalEulerAngles(engine::Transform* t, auto edit) {
    Modify(t, &engine::Transform::LocalEulerAngles, &engine::Transform::SetLocalEulerAngles, edit);
}

} // namespace

// Replaces all three components, so no read is needed.
void SetPosition(engine::Transform* transform, float x, float y, float z) {
    Checked(transform).SetPosition({x, y, z});
}
void SetPosition(engine::Transform* transform, float x, float y) {
    // Capturing by reference is sound because Modify runs the edit before this call returns and
    // does not keep it.
    ModifyPosition(transform, [&](engine::Vector3& v) {
        v.x = x;
        v.y = y;
    });
}
void SetPositionX(engine::Transform* transform, float x) {
    ModifyPosition(transform, [&](engine::Vector3& v) { v.x = x; });
}
void SetPositionY(engine::Transform* transform, float y) {
    ModifyPosition(transform, [&](engine::Vector3& v) { v.y = y; });
}
void SetPositionZ(engine::Transform* transform, float z) {
    ModifyPosition(transform, [&](engine::Vector3& v) { v.z = z; });
}

// Local forms measure against the parent, so the same numbers give another world position under a
// moved, turned or scaled parent.
void SetLocalPosition(engine::Transform* transform, float x, float y, float z) {
    Checked(transform).SetLocalPosition({x, y, z});
}
void SetLocalPosition(engine::Transform* transform, float x, float y) {
    ModifyLocalPosition(transform, [&](engine::Vector3& v) {
        v.x = x;
        v.y = y;
    });
}
void SetLocalPositionX(engine::Transform* transform, float x) {
    ModifyLocalPosition(transform, [&](engine::Vector3& v) { v.x = x; });
}
void SetLocalPositionY(engine::Transform* transform, float y) {
    ModifyLocalPosition(transform, [&](engine::Vector3& v) { v.y = y; });
}
void SetLocalPositionZ(engine::Transform* transform, float z) {
    ModifyLocalPosition(transform, [&](engine::Vector3& v) { v.z = z; });
}

// Moves along the transform's own axes: after a quarter turn about z, an x of 1 shifts it along
// world y.
void Translate(engine::Transform* transform, float x, float y, float z) {
    Checked(transform).Translate({x, y, z}, engine::Space::Self);
}
void TranslateX(engine::Transform* transform, float x) {
    Translate(transform, x, 0, 0);
}
void TranslateY(engine::Transform* transform, float y) {
    Translate(transform, 0, y, 0);
}
void TranslateZ(engine::Transform* transform, float z) {
    Translate(transform, 0, 0, z);
}
// Moves along the axes of another transform. A null relativeTo raises an error and does not mean
// world axes.
void Translate(engine::Transform* transform, float x, float y, float z, const engine::Transform* relativeTo) {
    engine::Transform& t = Checked(transform);
    const engine::Transform& axes = engine::Deref(relativeTo, "TransformExtensions: relativeTo");
    // The offset is turned into a world direction first, so it must be applied in world space;
    // with Space::Self the transform's own rotation would be applied on top.
    t.Translate(axes.TransformDirection({x, y, z}), engine::Space::World);
}
void TranslateX(engine::Transform* transform, float x, const engine::Transform* relativeTo) {
    Translate(transform, x, 0, 0, relativeTo);
}
void TranslateY(engine::Transform* transform, float y, const engine::Transform* relativeTo) {
    Translate(transform, 0, y, 0, relativeTo);
}
void TranslateZ(engine::Transform* transform, float z, const engine::Transform* relativeTo) {
    Translate(transform, 0, 0, z, relativeTo);
}

void SetLocalScale(engine::Transform* transform, float x, float y, float z) {
    Checked(transform).SetLocalScale({x, y, z});
}
// Changes one component of the scale and leaves the others, so a uniform scale becomes uneven.
void SetLocalScaleX(engine::Transform* transform, float x) {
    ModifyLocalScale(transform, [&](engine::Vector3& v) { v.x = x; });
}
void SetLocalScaleY(engine::Transform* transform, float y) {
    ModifyLocalScale(transform, [&](engine::Vector3& v) { v.y = y; });
}
void SetLocalScaleZ(engine::Transform* transform, float z) {
    ModifyLocalScale(transform, [&](engine::Vector3& v) { v.z = z; });
}
// Adds and does not multiply: a scale of 2 with 0.5 added becomes 2.5, and 0 leaves a component as
// it is. A negative amount can take a component through zero and mirror the object.
void AddLocalScale(engine::Transform* transform, float x, float y, float z) {
    ModifyLocalScale(transform, [&](engine::Vector3& v) { v += {x, y, z}; });
}
void AddLocalScaleX(engine::Transform* transform, float x) {
    ModifyLocalScale(transform, [&](engine::Vector3& v) { v.x += x; });
}
void AddLocalScaleY(engine::Transform* transform, float y) {
    ModifyLocalScale(transform, [&](engine::Vector3& v) { v.y += y; });
}
void AddLocalScaleZ(engine::Transform* transform, float z) {
    ModifyLocalScale(transform, [&](engine::Vector3& v) { v.z += z; });
}

void SetEulerAngles(engine::Transform* transform, float x, float y, float z) {
    Checked(transform).SetEulerAngles({x, y, z});
}
// LerpEulerAngleX finishes its step here, and may pass an angle outside 0..360.
void SetEulerAngleX(engine::Transform* transform, float x) {
    ModifyEulerAngles(transform, [&](engine::Vector3& v) { v.x = x; });
}
void SetEulerAngleY(engine::Transform* transform, float y) {
    ModifyEulerAngles(transform, [&](engine::Vector3& v) { v.y = y; });
}
void SetEulerAngleZ(engine::Transform* transform, float z) {
    ModifyEulerAngles(transform, [&](engine::Vector3& v) { v.z = z; });
}
// Adds to the angles one by one, which in general is not the same as turning the transform further
// about its own axes. Sums are not wrapped here: 350 plus 20 hands 370 to the engine.
void AddEulerAngles(engine::Transform* transform, float x, float y, float z) {
    ModifyEulerAngles(transform, [&](engine::Vector3& v) { v += {x, y, z}; });
}
void AddEulerAngleX(engine::Transform* transform, float x) {
    ModifyEulerAngles(transform, [&](engine::Vector3& v) { v.x += x; });
}
void AddEulerAngleY(engine::Transform* transform, float y) {
    ModifyEulerAngles(transform, [&](engine::Vector3& v) { v.y += y; });
}
void AddEulerAngleZ(engine::Transform* transform, float z) {
    ModifyEulerAngles(transform, [&](engine::Vector3& v) { v.z += z; });
}

// Angles relative to the parent; under a parent that is not turned they describe the same rotation
// as the world forms.
void SetLocalEulerAngles(engine::Transform* transform, float x, float y, float z) {
    Checked(transform).SetLocalEulerAngles({x, y, z});
}
void SetLocalEulerAngleX(engine::Transform* transform, float x) {
    ModifyLocalEulerAngles(transform, [&](engine::Vector3& v) { v.x = x; });
}
void SetLocalEulerAngleY(engine::Transform* transform, float y) {
    ModifyLocalEulerAngles(transform, [&](engine::Vector3& v) { v.y = y; });
}
void SetLocalEulerAngleZ(engine::Transform* transform, float z) {
    ModifyLocalEulerAngles(transform, [&](engine::Vector3& v) { v.z = z; });
}
// Same addition as AddEulerAngles, but on the local angles, so the parent's rotation stays out of
// the sum.
void AddLocalEulerAngles(engine::Transform* transform, float x, float y, float z) {
    ModifyLocalEulerAngles(transform, [&](engine::Vector3& v) { v += {x, y, z}; });
}
void AddLocalEulerAngleX(engine::Transform* transform, float x) {
    ModifyLocalEulerAngles(transform, [&](engine::Vector3& v) { v.x += x; });
}
void AddLocalEulerAngleY(engine::Transform* transform, float y) {
    ModifyLocalEulerAngles(transform, [&](engine::Vector3& v) { v.y += y; });
}
void AddLocalEulerAngleZ(engine::Transform* transform, float z) {
    ModifyLocalEulerAngles(transform, [&](engine::Vector3& v) { v.z += z; });
}

} // namespace framework::TransformExtensions
