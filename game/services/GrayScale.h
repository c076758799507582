#pragma once
// Draws the whole picture in gray while enabled: the pass goes to the camera whose image is
// shown last (the main camera's last stacked camera, or the main camera), chosen once at
// creation, each time that camera begins rendering.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/GrayscalePass.h"
#include "engine/render/RenderPass.h"

#include <memory>

namespace game {

class GrayScale final : public engine::Behaviour {
public:
    engine::Camera* TargetCamera() const { return _targetCamera.Get(); }
    const engine::GrayscalePass* Pass() const { return _pass.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Camera> _targetCamera;
    std::unique_ptr<engine::GrayscalePass> _pass;
    std::unique_ptr<engine::CameraPassInjector> _injector;
};

// A camera's placeholder of the effect: it listens to its camera's rendering and does nothing.
class GrayScaleCamera final : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> test; // authoring only

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription _begin;
    engine::Subscription _end;
};

} // namespace game
