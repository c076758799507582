#pragma once
// A step added to one camera's drawing. A pass added with Camera::AddRenderPass runs in
// that camera's next drawing, at its event, and is then dropped: add it again every
// frame, from a RenderPipeline::BeginCameraRendering handler (CameraPassInjector does
// that). Passes see the draw list of the camera stack so far and may change it.

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/render/Camera.h"

#include <string>

namespace engine {

class DrawList;
class RenderBackend;

struct RenderPassContext {
    Camera& Target;  // the camera being drawn
    DrawList& Frame; // the world drawn so far this frame: the base camera and the stack up to Target
    RenderBackend& Backend;
};

class RenderPass {
public:
    explicit RenderPass(std::string name = "RenderPass");
    virtual ~RenderPass();
    RenderPass(const RenderPass&) = delete;
    RenderPass& operator=(const RenderPass&) = delete;

    const std::string& Name() const { return _name; }
    virtual void Execute(RenderPassContext& context) = 0;

    // Cameras hold passes by plain pointer; a pass destroyed before it ran is skipped.
    static bool IsLive(const RenderPass* pass);

private:
    std::string _name;
};

// The camera whose picture is shown last in the main camera's stack: the last stacked
// camera, or the main camera itself when it stacks none. Null without a main camera.
Camera* LastStackedCamera(Camera* main);

// While enabled, adds its pass to the target camera each time that camera begins
// rendering, and to no other camera.
class CameraPassInjector {
public:
    CameraPassInjector(RenderPass& pass, RenderPassEvent when) : _pass(pass), _when(when) {}
    ~CameraPassInjector();
    CameraPassInjector(const CameraPassInjector&) = delete;
    CameraPassInjector& operator=(const CameraPassInjector&) = delete;

    Camera* Target() const { return _target.Get(); }
    void SetTarget(Camera* camera) { _target = camera; }
    bool Enabled() const { return _subscription.IsValid() && !_subscription.IsDisposed(); }
    void SetEnabled(bool on);

private:
    RenderPass& _pass;
    RenderPassEvent _when;
    Ref<Camera> _target;
    Subscription _subscription;
};

} // namespace engine
