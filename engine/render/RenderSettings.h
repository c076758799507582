#pragma once
// Scene-wide look: the skybox material, the ambient light, the sun (one directional light)
// and the height of the ground that shadows fall on. The values belong to the running
// engine, so every engine (every test) starts from the defaults. The world renderer fills
// the base camera's view with the skybox material's _Color when a skybox is set, and lights
// lit shapes with the sun and the ambient colours (sky from above, equator from the sides,
// ground from below; the sky colour alone in flat mode).

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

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
    // The way the sun's light travels (normalised; a zero vector is ignored) and its colour.
    static Vector3 SunDirection();
    static void SetSunDirection(Vector3 direction);
    static Color SunColor();
    static void SetSunColor(Color c);
    // The world height of the ground the soft shadows lie on.
    static float ShadowPlaneHeight();
    static void SetShadowPlaneHeight(float y);
};

class Lighting {
public:
    // Headless there is no lighting to rebuild: the call is counted.
    static void UpdateEnvironment();
    static int UpdateEnvironmentCount();
};

} // namespace engine
