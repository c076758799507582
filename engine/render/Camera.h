#pragma once
// A camera: projection, placement from its transform, and the conversions between
// world and screen. Screen points are pixels with the origin at the bottom left and
// a z that is the signed distance along the camera's forward (below 0: behind it).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class RenderPass;

// When a pass runs in a camera's frame.
enum class RenderPassEvent { BeforeRendering, AfterRenderingOpaques, AfterRendering };

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera tagged "MainCamera", or none.
    static Camera* Main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& AllCameras();

    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool on) { _orthographic = on; }
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float d) { _near = d; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float d) { _far = d; }
    // Base cameras draw in ascending depth.
    float Depth() const { return _depth; }
    void SetDepth(float d) { _depth = d; }
    // Bit n set: objects on layer n are drawn. All layers by default.
    uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
    bool DrawsLayer(int layer) const {
        return layer >= 0 && layer < 32 && ((_cullingMask >> layer) & 1u) != 0;
    }
    // What a base camera fills its view with before drawing; stacked cameras never clear.
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    engine::Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(engine::Color c) { _background = c; }

    // A subject kept in sight: a renderer whose bounds stand between the camera and the point
    // `height` above the subject is drawn see-through (its colours' alpha times
    // kSeeThroughAlpha); the subject's own renderers never are. Null: none.
    void SetSeeThroughSubject(Transform* subject, float height) {
        _seeThroughSubject = subject;
        _seeThroughHeight = height;
    }
    Transform* SeeThroughSubject() const { return _seeThroughSubject.Get(); }
    float SeeThroughHeight() const { return _seeThroughHeight; }
    static constexpr float kSeeThroughAlpha = 0.35f;

    // The viewport in normalised screen coordinates (0..1); the whole screen by default.
    Rect ViewportRect() const { return _viewport; }
    void SetViewportRect(Rect r) { _viewport = r; }
    Rect PixelRect() const;
    float Aspect() const;

    Matrix4x4 ProjectionMatrix() const;
    // A custom projection (an off-centre frustum); ResetProjectionMatrix goes back to the computed one.
    void SetProjectionMatrix(const Matrix4x4& m) { _customProjection = m; }
    void ResetProjectionMatrix() { _customProjection.reset(); }
    // World to view space: right-handed view looking down −z, as projection matrices expect.
    Matrix4x4 WorldToCameraMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screenAndDistance) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;

    // Overlay cameras rendered after this one, in order. A camera leaves every stack
    // when it is destroyed, so the list never holds a dangling pointer.
    std::vector<Camera*>& Stack() { return _stack; }
    const std::vector<Camera*>& Stack() const { return _stack; }
    void AddRenderPass(RenderPass* pass, RenderPassEvent when);
    void RemoveRenderPass(RenderPass* pass);
    struct PassEntry {
        RenderPass* Pass;
        RenderPassEvent When;
    };
    // The passes for the next drawing of this camera; the world renderer empties the list
    // once the camera is drawn.
    const std::vector<PassEntry>& RenderPasses() const { return _passes; }
    void ClearRenderPasses() { _passes.clear(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = 60;
    bool _orthographic = false;
    float _orthographicSize = 5;
    float _near = 0.3f;
    float _far = 1000;
    float _depth = 0;
    uint32_t _cullingMask = ~0u;
    Ref<Transform> _seeThroughSubject;
    float _seeThroughHeight = 0;
    CameraClearFlags _clearFlags = CameraClearFlags::Skybox;
    engine::Color _background{0.19f, 0.3f, 0.47f, 1};
    Rect _viewport{0, 0, 1, 1};
    std::optional<Matrix4x4> _customProjection;
    std::vector<Camera*> _stack;
    std::vector<PassEntry> _passes;
};

} // namespace engine
