#pragma once
// A camera's view and projection taken once, so that a frame projects many points
// without recomputing the matrices: the same mapping as Camera::WorldToScreenPoint,
// into (x px, y px, signed depth along the camera's forward).

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

class CameraProjection {
public:
    explicit CameraProjection(const Camera& camera);

    Vector3 WorldToScreen(Vector3 world) const;
    // Whether a point at this depth can be drawn: in front of the near plane, and for a
    // perspective camera far enough ahead that its projection does not blow up.
    bool InFront(float depth) const { return depth >= _near; }
    bool Orthographic() const { return _orthographic; }
    Rect PixelRect() const { return _pixels; }
    Vector3 CameraUp() const { return _up; }

private:
    Matrix4x4 _view;
    Matrix4x4 _projection;
    Rect _pixels;
    Vector3 _up;
    float _near;
    bool _orthographic;
};

} // namespace engine
