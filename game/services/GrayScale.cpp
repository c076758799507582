/*
 * Keeps a grayscale pass on one camera and ties it to the component's enabled state: waking builds
 * the pass and its injector, and enabling or disabling toggles the injector without rebuilding
 * either.
 */
#include "game/services/GrayScale.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderPipeline.h"

namespace game {

void GrayScale::Awake() {
    _targetCamera = engine::LastStackedCamera(engine::Camera::Main());
    _pass = std::make_unique<engine::GrayscalePass>();
    // The injector is built from a reference to the pass, so the pass must exist first; declared
    // after it, the injector is also destroyed first.
    _injector = std::make_unique<engine::CameraPassInjector>(*_pass, engine::RenderPassEvent::AfterRendering);
    _injector->SetTarget(_targetCamera.Get());
}

void GrayScale::OnEnable() {
    // Does nothing until Awake has built the injector.
    if (_injector) _injector->SetEnabled(true);
}

void GrayScale::OnDisable() {
    if (_injector) _injector->SetEnabled(false);
}

void GrayScaleCamera::Start() {
    _begin = engine::RenderPipeline::BeginCameraRendering.Add(*this, [this](engine::Camera& camera) {
        // Only tells its own camera apart; nothing follows from it.
        static_cast<void>(&camera == GetGameObject().GetComponent<engine::Camera>());
    });
    _end = engine::RenderPipeline::EndCameraRendering.Add(*this, [](engine::Camera&) {});
}

void GrayScaleCamera::OnDestroy() {
    _begin.Dispose();
    _end.Dispose();
}

} // namespace game
