#pragma once
// Keeps an interface element over a point of the 3D world: each frame it projects the
// target's position (plus an offset) through the world camera and places the element at the
// matching point of its parent rectangle, seen through the interface camera. With
// _clampScreenEdge a point outside the parent is pulled in so the element lies wholly inside,
// on the side where the point lies (behind the camera too). Missing references skip the frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

namespace framework {

class Tracking3DPosition final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::Camera> _targetCamera;
    engine::Ref<engine::Camera> _uiCamera;
    engine::Vector3 _offset{0, 0, 0};
    bool _clampScreenEdge = false;

    void SetTrackParams(engine::Transform* target, engine::Camera* targetCamera, engine::Camera* uiCamera);
    // The point clamped, per axis, into the parent rectangle shrunk by half the element's size.
    static engine::Vector2 ClampInsideRect(engine::Rect parent, engine::Vector2 point,
                                           engine::Vector2 elementSize);

protected:
    // After the frame's tweens and moves, before the frame is drawn.
    void LateUpdate() override;
};

} // namespace framework
