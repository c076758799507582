/*
 * Stores the scene-wide look in one engine module and exposes it through static accessors. Each
 * getter and setter goes through State(), which asks the running engine for the module, so no
 * value is cached here. Setters write straight through, except that the sun direction is checked
 * and normalised first.
 */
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
    // From high over the viewer's left shoulder: the tops are brightest, the left sides
    // brighter than the right, and the fronts lit.
    Vector3 sun = Vector3(0.45f, -1.0f, 0.55f).Normalized();
    Color sunColor{0.62f, 0.6f, 0.56f, 1};
    float shadowPlane = 0;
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

Vector3 RenderSettings::SunDirection() {
    return State().sun;
}
void RenderSettings::SetSunDirection(Vector3 direction) {
    // The squared length is tested, so a vector shorter than about 1e-6 leaves the old direction
    // in place and the stored one keeps unit length. For example, (0, -2, 0) is stored as (0, -1,
    // 0).
    if (direction.SqrMagnitude() > 1e-12f) State().sun = direction.Normalized();
}
Color RenderSettings::SunColor() {
    return State().sunColor;
}
void RenderSettings::SetSunColor(Color c) {
    State().sunColor = c;
}
float RenderSettings::ShadowPlaneHeight() {
    return State().shadowPlane;
}
void RenderSettings::SetShadowPlaneHeight(float y) {
    State().shadowPlane = y;
}

void Lighting::UpdateEnvironment() {
    // The count lives in the module, so it starts from zero with each engine.
    ++State().environmentUpdates;
}
int Lighting::UpdateEnvironmentCount() {
    return State().environmentUpdates;
}

} // namespace engine
