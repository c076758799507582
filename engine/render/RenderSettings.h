#pragma once
// Scene-wide look: the skybox material and the ambient light. The values belong to the
// running engine, so every engine (every test) starts from the defaults. The world
// renderer fills the base camera's view with the skybox material's _Color when a skybox
// is set; the ambient values are state for logic and the backend.

#include "engine/math/Color.h"

namespace engine {

class Material;

enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };

class RenderSettings {
public:
    // Not owned; null when none.
    static Material* Skybox();
    static void SetSkybox(Material* material);
    static AmbientMode GetAmbientMode();
    static void SetAmbientMode(AmbientMode mode);
    static Color AmbientSkyColor();
    static void SetAmbientSkyColor(Color c);
    static Color AmbientEquatorColor();
    static void SetAmbientEquatorColor(Color c);
    static Color AmbientGroundColor();
    static void SetAmbientGroundColor(Color c);
};

class Lighting {
public:
    // Headless there is no lighting to rebuild: the call is counted.
    static void UpdateEnvironment();
    static int UpdateEnvironmentCount();
};

} // namespace engine
