#include "game/common/EnvLightParam.h"

#include "engine/core/Debug.h"
#include "game/base/HiddenText.h"

namespace game {
namespace {
constexpr auto kAppliedLog = Hide("EnvLightParam: environment lighting applied");
} // namespace

void EnvLightParam::Apply() const {
    engine::RenderSettings::SetSkybox(_skybox);
    engine::RenderSettings::SetAmbientMode(_ambientMode);
    engine::RenderSettings::SetAmbientSkyColor(_ambientSkyColor);
    engine::RenderSettings::SetAmbientEquatorColor(_ambientEquatorColor);
    engine::RenderSettings::SetAmbientGroundColor(_ambientGroundColor);
    engine::Debug::Log(kAppliedLog.Reveal());
}

void EnvLightParam::Capture() {
    _skybox = engine::RenderSettings::Skybox();
    _ambientMode = engine::RenderSettings::GetAmbientMode();
    _ambientSkyColor = engine::RenderSettings::AmbientSkyColor();
    _ambientEquatorColor = engine::RenderSettings::AmbientEquatorColor();
    _ambientGroundColor = engine::RenderSettings::AmbientGroundColor();
}

} // namespace game
