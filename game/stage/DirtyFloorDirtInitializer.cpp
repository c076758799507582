/*
 * Turns the colliders under one object into world-space spheres and boxes and tests points against
 * them. Setup takes the snapshot, TryDeleteObject then removes the object or alters its colliders,
 * and Check reads only the snapshot and the transform's yaw.
 */
#include "game/stage/DirtyFloorDirtInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"

namespace game {

// The order matters: recording after the shrink would store the reduced sizes.
void DirtyFloorDirtInitializer::Awake() {
    Setup();
    TryDeleteObject();
}

void DirtyFloorDirtInitializer::Setup() {
    _transform = &GetTransform();
    const engine::GameObject& self = GetGameObject();
    const std::vector<engine::SphereCollider*> spheres =
        self.GetComponentsInChildren<engine::SphereCollider>();
    const std::vector<engine::BoxCollider*> boxes = self.GetComponentsInChildren<engine::BoxCollider>();
    const engine::Vector3 position = _transform->Position();
    const engine::Quaternion rotation = _transform->Rotation();
    const engine::Vector3 scale = _transform->LossyScale();
    // Scale is applied per axis before the rotation. With scale (2, 1, 1), a centre at (1, 0, 0)
    // becomes the offset (2, 0, 0), which is then turned.
    const auto scaled = [&](engine::Vector3 v) {
        return engine::Vector3(v.x * scale.x, v.y * scale.y, v.z * scale.z);
    };
    for (const engine::SphereCollider* sphere : spheres) {
        // A sphere has a single radius, so the largest axis scale decides: 0.5 under scale (1, 2,
        // 1) is recorded as 1.
        _sphereShapes.push_back({position + rotation * scaled(sphere->Center()),
                                 sphere->Radius() * engine::Mathf::Max({scale.x, scale.y, scale.z})});
    }
    for (const engine::BoxCollider* box : boxes)
        _boxShapes.push_back({position + rotation * scaled(box->Center()), scaled(box->Size())});
}

void DirtyFloorDirtInitializer::TryDeleteObject() {
    if (_deleteOnStart) {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    const engine::GameObject& self = GetGameObject();
    // The amount is taken off in the collider's own units, before scaling. A radius of 0.5 becomes
    // 0.35, while a box width of 1 becomes 0.85, which draws each side in by 0.075.
    for (engine::SphereCollider* sphere : self.GetComponentsInChildren<engine::SphereCollider>())
        sphere->SetRadius(sphere->Radius() - kShrink);
    for (engine::BoxCollider* box : self.GetComponentsInChildren<engine::BoxCollider>()) {
        const engine::Vector3 size = box->Size();
        box->SetSize({size.x - kShrink, size.y, size.z - kShrink});
    }
}

int32_t DirtyFloorDirtInitializer::Check(engine::Vector3 point) const {
    if (_sphereShapes.empty() && _boxShapes.empty()) return 0;
    for (const SphereShape& sphere : _sphereShapes) {
        if (sphere.radius >= engine::Vector3::Distance(sphere.center, point)) return _additionalWeight;
    }
    const engine::Transform& transform = _transform != nullptr ? *_transform : GetTransform();
    // Turning the offset back by the yaw lets the box be tested along its own axes. At a yaw of 90
    // degrees, a box of size (4, 1, 1) contains a point 1.5 away along world z, because that
    // offset lands on the box's x axis.
    const engine::Quaternion unturn = engine::Quaternion::Euler(0.0f, -transform.EulerAngles().y, 0.0f);
    for (const BoxShape& box : _boxShapes) {
        const engine::Vector3 d = unturn * (point - box.center);
        if (engine::Mathf::Abs(d.x) <= box.size.x / 2.0f && engine::Mathf::Abs(d.y) <= box.size.y / 2.0f &&
            engine::Mathf::Abs(d.z) <= box.size.z / 2.0f)
            return _additionalWeight;
    }
    return 0;
}

} // namespace game
