/*
 * Converts between field of view and near-plane height in both directions, and builds a projection
 * from six frustum edges.
 */
#include "framework/toolkit/CameraFovHelpers.h"

#include "engine/core/Errors.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Camera.h"

namespace framework::CameraFovHelpers {

namespace {
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
} // namespace

// Half the angle spans half the height, hence the 0.5 and the final 2. A near distance of 0.5 and
// 90 degrees give 0.5 × tan 45° × 2 = 1.
float GetNearPlaneHeight(const engine::Camera* camera) {
    const engine::Camera& c = engine::Deref(camera, "CameraFovHelpers: camera");
    return c.NearClipPlane() * engine::Mathf::Tan(c.FieldOfView() * kDegToRad * 0.5f) * 2.0f;
}

void SetNearPlaneHeight(engine::Camera* camera, float height) {
    engine::Camera& c = engine::Deref(camera, "CameraFovHelpers: camera");
    c.SetFieldOfView(engine::Mathf::Atan(height * 0.5f * (1.0f / c.NearClipPlane())) * kRadToDeg * 2.0f);
}

// The third-column terms shift the centre and vanish for a symmetric frustum; left -1, right 3
// gives 2 / 4 = 0.5.
void SetOffCenterProjection(engine::Camera* camera, float left, float right, float bottom, float top,
                            float near, float far) {
    engine::Camera& c = engine::Deref(camera, "CameraFovHelpers: camera");
    engine::Matrix4x4 m; // zero elsewhere
    m(0, 0) = 2.0f * near / (right - left);
    m(0, 2) = (right + left) / (right - left);
    m(1, 1) = 2.0f * near / (top - bottom);
    m(1, 2) = (top + bottom) / (top - bottom);
    m(2, 2) = -(far + near) / (far - near);
    m(2, 3) = -(2.0f * far * near) / (far - near);
    // Makes w equal to -z, so the perspective divide maps depth -near to -1 and -far to 1.
    m(3, 2) = -1.0f;
    c.SetProjectionMatrix(m);
}

} // namespace framework::CameraFovHelpers
