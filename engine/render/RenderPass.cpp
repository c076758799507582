/*
 * Keeps a registry of constructed passes, so a plain pointer can be checked before use, and hands
 * one pass to a target camera through a pipeline subscription.
 */
#include "engine/render/RenderPass.h"

#include "engine/render/RenderPipeline.h"

#include <algorithm>
#include <unordered_set>

namespace engine {
namespace {

std::unordered_set<const RenderPass*>& LivePasses() {
    static std::unordered_set<const RenderPass*> live;
    return live;
}

} // namespace

RenderPass::RenderPass(std::string name) : _name(std::move(name)) {
    LivePasses().insert(this);
}

RenderPass::~RenderPass() {
    LivePasses().erase(this);
}

bool RenderPass::IsLive(const RenderPass* pass) {
    // Only the address is looked up, so the pass itself is not touched.
    return pass != nullptr && LivePasses().contains(pass);
}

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
    // The handler captures this, so the destructor must dispose the subscription. The target is
    // compared at each event, so SetTarget works without subscribing again.
    _subscription = RenderPipeline::BeginCameraRendering.Add([this](Camera& camera) {
        if (&camera == _target.Get()) camera.AddRenderPass(&_pass, _when);
    });
}

} // namespace engine
