#include "engine/render/RenderPass.h"

#include "engine/render/RenderPipeline.h"

#include <algorithm>

namespace engine {

Camera* LastStackedCamera(Camera* main) {
    if (main == nullptr) return nullptr;
    auto& stack = main->Stack();
    return stack.empty() || stack.back() == nullptr ? main : stack.back();
}

CameraPassInjector::~CameraPassInjector() {
    _subscription.Dispose();
}

void CameraPassInjector::SetEnabled(bool on) {
    if (on == Enabled()) return;
    if (!on) {
        _subscription.Dispose();
        return;
    }
    _subscription = RenderPipeline::BeginCameraRendering.Add([this](Camera& camera) {
        if (&camera == _target.Get()) camera.AddRenderPass(&_pass, _when);
    });
}

} // namespace engine
