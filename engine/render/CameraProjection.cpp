/*
 * Projects points with values copied at construction, so a camera that moves or changes its lens
 * afterwards needs a new object.
 */
#include "engine/render/CameraProjection.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace engine {

// The near depth is at least 0.0001, so InFront refuses depth 0 even if the camera's near plane is
// 0.
CameraProjection::CameraProjection(const Camera& camera)
    : _view(camera.WorldToCameraMatrix()), _projection(camera.ProjectionMatrix()),
      _pixels(camera.PixelRect()), _up(camera.GetTransform().Up()),
      _near(std::max(camera.NearClipPlane(), 1e-4f)), _orthographic(camera.Orthographic()) {}

Vector3 CameraProjection::WorldToScreen(Vector3 world) const {
    const Vector3 view = _view.MultiplyPoint3x4(world);
    const Vector4 clip = _projection * Vector4(view.x, view.y, view.z, 1.0f);
    const float depth = -view.z;
    float vx = 0.5f, vy = 0.5f;
    // If w is 0, the point stays at the centre of the pixel rectangle.
    if (clip.w != 0) {
        vx = (clip.x / clip.w + 1) * 0.5f;
        vy = (clip.y / clip.w + 1) * 0.5f;
    }
    return {_pixels.x + vx * _pixels.width, _pixels.y + vy * _pixels.height, depth};
}

} // namespace engine
