#pragma once
// The GL backend's two programs: the flat one for the interface and other 2D commands
// (screen pixels, a colour times a texture), and the world's (SceneFrame.h: lit bodies, floor
// tiles, shadows, particles), and their uniforms.

#include "engine/backend/sdl/GlApi.h"

#include <string>

namespace engine {

struct GlFlatProgram {
    GLuint Program = 0;
    GLint Size = -1; // the logical screen size
    GLint Texture = -1;
};

struct GlSceneProgram {
    GLuint Program = 0;
    GLint ViewProjection = -1;
    GLint BiasStep = -1;
    GLint Eye = -1;
    GLint SunDirection = -1;
    GLint Sun = -1;
    GLint Sky = -1;
    GLint Equator = -1;
    GLint Ground = -1;
    GLint Texture = -1;
    GLint Detail = -1; // the floor's tiling noise
    GLint Gray = -1;
};

// Compile and link; false with the driver's log in error. The world's program is built once
// per shading (a SceneShading value).
bool BuildFlatProgram(const GlApi& gl, GlFlatProgram& out, std::string& error);
bool BuildSceneProgram(const GlApi& gl, int shading, GlSceneProgram& out, std::string& error);

} // namespace engine
