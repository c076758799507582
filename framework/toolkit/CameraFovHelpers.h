#pragma once
// Conversions between a perspective camera's vertical field of view and the height of its view
// frustum at the near clip plane, and an off-centre perspective projection. A null camera raises
// engine::NullReferenceError; the near distance must be non-zero, and the frustum's left and right,
// bottom and top, near and far must differ.

namespace engine {
class Camera;
} // namespace engine

namespace framework::CameraFovHelpers {

// 2 × near × tan(fov / 2).
float GetNearPlaneHeight(const engine::Camera* camera);
// The field of view whose near-plane height is height.
void SetNearPlaneHeight(engine::Camera* camera, float height);
// The frustum with the given edges at the near plane, in view space looking down -z.
void SetOffCenterProjection(engine::Camera* camera, float left, float right, float bottom, float top,
                            float near, float far);

} // namespace framework::CameraFovHelpers
