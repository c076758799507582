/*
 * Turns a camera's lens settings and transform into matrices, and uses them to map points between
 * world, viewport and screen. Two lists shared by all cameras sit behind this: one follows
 * OnEnable and OnDisable and answers Main and AllCameras, the other holds each camera from
 * constructor to destructor so that stacks can be purged. The matrices are computed afresh on each
 * call, so a changed setting shows in the next conversion.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/WorldRenderer.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Every camera alive, enabled or not: a destroyed one is taken out of their stacks.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::Camera() {
    LiveCameras().push_back(this);
}

Camera::~Camera() {
    // Does nothing if OnDisable already removed the camera; otherwise it keeps AllCameras from
    // holding a dangling pointer.
    std::erase(EnabledCameras(), this);
    std::erase(LiveCameras(), this);
    for (Camera* c : LiveCameras())
        std::erase(c->_stack, this);
}

Camera* Camera::Main() {
    for (Camera* c : EnabledCameras()) {
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

const std::vector<Camera*>& Camera::AllCameras() {
    return EnabledCameras();
}

void Camera::OnEnable() {
    // A camera is what makes frames get drawn.
    Engine::Get().Module<WorldRenderer>();
    // A repeated OnEnable keeps the camera's place in the order and adds no duplicate.
    if (std::find(EnabledCameras().begin(), EnabledCameras().end(), this) == EnabledCameras().end())
        EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Screen::Width());
    const float h = static_cast<float>(Screen::Height());
    return Rect(_viewport.x * w, _viewport.y * h, _viewport.width * w, _viewport.height * h);
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    // A viewport half as wide as a 1920x1080 screen gives 960 / 1080, about 0.89. Zero height
    // gives 1 instead of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::ProjectionMatrix() const {
    // A custom matrix wins over the lens settings, the clip planes and the aspect until it is
    // reset.
    if (_customProjection) return *_customProjection;
    if (_orthographic) {
        // The size is half the view's height: 5 at aspect 2 shows 20 by 10 units.
        const float halfW = _orthographicSize * Aspect();
        return Matrix4x4::Ortho(-halfW, halfW, -_orthographicSize, _orthographicSize, _near, _far);
    }
    return Matrix4x4::Perspective(_fieldOfView, Aspect(), _near, _far);
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The world is left-handed; view space is right-handed, so z flips.
    const Matrix4x4 cameraToWorld = Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One());
    // The matrix is built with unit scale, so scaling the object does not distort the view. For an
    // unrotated camera at the origin, (0, 0, 5) becomes view z -5, which is depth 5.
    return Matrix4x4::Scale(Vector3(1, 1, -1)) * Matrix4x4::Inverse(cameraToWorld);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4(view.x, view.y, view.z, 1.0f);
    const float depth = -view.z;
    // With w at 0 there is no quotient to take, so the point is reported at the viewport's centre
    // with its real depth.
    if (clip.w == 0) return Vector3(0.5f, 0.5f, depth);
    return Vector3((clip.x / clip.w + 1) * 0.5f, (clip.y / clip.w + 1) * 0.5f, depth);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    // One mapping for this and the world renderer.
    return CameraProjection(*this).WorldToScreen(world);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Rect r = PixelRect();
    const float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
    const float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
    // The ray through the point, from the near to the far plane in view space, taken at
    // the view depth asked for; this holds for off-centre and orthographic projections too.
    const Matrix4x4 inverseProjection = Matrix4x4::Inverse(ProjectionMatrix());
    const Vector3 nearView = inverseProjection.MultiplyPoint(Vector3(nx, ny, -1));
    const Vector3 farView = inverseProjection.MultiplyPoint(Vector3(nx, ny, 1));
    const float nearDepth = -nearView.z;
    const float farDepth = -farView.z;
    const float span = farDepth - nearDepth;
    // t is not clamped, so a depth outside the clip planes extends the same line. With planes at
    // 0.3 and 1000, depth 10 gives t = 9.7 / 999.7, about 0.0097.
    const float t = span != 0 ? (screen.z - nearDepth) / span : 0;
    const Vector3 view = nearView + (farView - nearView) * t;
    return Matrix4x4::Inverse(WorldToCameraMatrix()).MultiplyPoint3x4(view);
}

void Camera::AddRenderPass(RenderPass* pass, RenderPassEvent when) {
    if (pass == nullptr) return;
    for (const auto& e : _passes) {
        // A pass already queued keeps its first event, even if this call names another; remove it
        // first to move it.
        if (e.Pass == pass) return;
    }
    _passes.push_back({pass, when});
}

void Camera::RemoveRenderPass(RenderPass* pass) {
    std::erase_if(_passes, [&](const PassEntry& e) { return e.Pass == pass; });
}

} // namespace engine
