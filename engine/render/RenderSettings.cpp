#include "engine/render/RenderSettings.h"

#include "engine/core/Engine.h"

namespace engine {
namespace {

struct RenderSettingsState final : EngineModule {
    explicit RenderSettingsState(Engine&) {}
    Material* skybox = nullptr;
    AmbientMode mode = AmbientMode::Skybox;
    Color sky{0.55f, 0.65f, 0.75f, 1};
    Color equator{0.4f, 0.42f, 0.45f, 1};
    Color ground{0.2f, 0.2f, 0.2f, 1};
    int environmentUpdates = 0;
};

RenderSettingsState& State() {
    return Engine::Get().Module<RenderSettingsState>();
}

} // namespace

Material* RenderSettings::Skybox() {
    return State().skybox;
}
void RenderSettings::SetSkybox(Material* material) {
    State().skybox = material;
}
AmbientMode RenderSettings::GetAmbientMode() {
    return State().mode;
}
void RenderSettings::SetAmbientMode(AmbientMode mode) {
    State().mode = mode;
}
Color RenderSettings::AmbientSkyColor() {
    return State().sky;
}
void RenderSettings::SetAmbientSkyColor(Color c) {
    State().sky = c;
}
Color RenderSettings::AmbientEquatorColor() {
    return State().equator;
}
void RenderSettings::SetAmbientEquatorColor(Color c) {
    State().equator = c;
}
Color RenderSettings::AmbientGroundColor() {
    return State().ground;
}
void RenderSettings::SetAmbientGroundColor(Color c) {
    State().ground = c;
}

void Lighting::UpdateEnvironment() {
    ++State().environmentUpdates;
}
int Lighting::UpdateEnvironmentCount() {
    return State().environmentUpdates;
}

} // namespace engine
