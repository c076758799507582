/*
 * Places an element over a world point in LateUpdate: world position to screen point, screen point
 * to the parent's local space, an optional clamp, then the local position. The references are read
 * again on each call, so SetTrackParams may change them at any time, and a null one leaves the
 * element where it was.
 */
#include "framework/widgets/Tracking3DPosition.h"

#include "engine/core/Errors.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace framework {

void Tracking3DPosition::SetTrackParams(engine::Transform* target, engine::Camera* targetCamera,
                                        engine::Camera* uiCamera) {
    _target = target;
    _targetCamera = targetCamera;
    _uiCamera = uiCamera;
}

namespace {

// Gives a defined result even when low is above high, as for an element larger than its parent:
// with low 10 and high -10, 0 gives 10 and 20 gives -10.
float ClampAxis(float v, float low, float high) {
    if (v < low) return low;
    if (v > high) return high;
    return v;
}

} // namespace

engine::Vector2 Tracking3DPosition::ClampInsideRect(engine::Rect parent, engine::Vector2 point,
                                                    engine::Vector2 elementSize) {
    // Half the size on each side suits an element with its pivot at the centre: a parent from -100
    // to 100 and a width of 40 leave x between -80 and 80.
    const float left = parent.XMin() + elementSize.x * 0.5f;
    const float right = parent.XMax() - elementSize.x * 0.5f;
    const float bottom = parent.YMin() + elementSize.y * 0.5f;
    const float top = parent.YMax() - elementSize.y * 0.5f;
    return {ClampAxis(point.x, left, right), ClampAxis(point.y, bottom, top)};
}

void Tracking3DPosition::LateUpdate() {
    auto* target = _target.Get();
    auto* targetCamera = _targetCamera.Get();
    auto* uiCamera = _uiCamera.Get();
    if (target == nullptr || targetCamera == nullptr || uiCamera == nullptr) return;
    auto& own = engine::Deref(engine::AsRectTransform(&GetTransform()), "Tracking3DPosition: rect transform");
    auto& parent = engine::Deref(own.ParentRectTransform(), "Tracking3DPosition: parent rect transform");

    const engine::Vector3 screen = targetCamera->WorldToScreenPoint(target->Position() + _offset);
    engine::Vector2 local{0, 0};
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(parent, {screen.x, screen.y},
                                                                          uiCamera, local)) {
        // A screen point that cannot be mapped onto the parent falls back to the parent's local
        // origin.
        local = {0, 0};
    }
    if (_clampScreenEdge) {
        // A negative depth means the target is behind the camera, where the projection comes out
        // mirrored. Negating both axes restores the side: (-50, 10) becomes (50, -10).
        if (screen.z < 0) local = {-local.x, -local.y};
        const engine::Rect parentRect = parent.GetRect();
        if (!parentRect.Contains(local)) {
            const engine::Rect ownRect = own.GetRect();
            local = ClampInsideRect(parentRect, local, {ownRect.width, ownRect.height});
        }
    }
    own.SetLocalPosition({local.x, local.y, 0});
}

} // namespace framework
