#pragma once
// A scene's environment lighting as authored: the sky material, the ambient mode and the
// three ambient colours. The scene writes it into the render settings when it starts, so it
// shows its own lighting whatever scene was active before.

#include "engine/math/Color.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class Material;
}

namespace game {

struct EnvLightParam {
    // Scene data; not owned. Null clears the sky material when applied.
    engine::Material* _skybox = nullptr;
    engine::AmbientMode _ambientMode = engine::AmbientMode::Skybox;
    engine::Color _ambientSkyColor;
    engine::Color _ambientEquatorColor;
    engine::Color _ambientGroundColor;

    // Writes the sky material, the ambient mode and the sky, equator and ground colours into
    // the render settings, in that order, then logs one line.
    void Apply() const;
    // Reads the same five values from the render settings.
    void Capture();

    friend bool operator==(const EnvLightParam&, const EnvLightParam&) = default;
};

} // namespace game
