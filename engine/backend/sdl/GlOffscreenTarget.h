#pragma once
// An OpenGL picture that no window shows: a hidden window holds the context (SDL's offscreen
// driver gets one through EGL, so no display is needed) and frames go to a framebuffer of
// the size asked for, with the GL backend drawing into it at that logical size. What picture
// tests and benchmarks of the depth-buffered path draw into.

#include "engine/backend/sdl/GlContext.h"
#include "engine/backend/sdl/GlRenderBackend.h"
#include "engine/backend/sdl/SdlSubsystems.h"

#include <memory>
#include <string>

namespace engine {

class GlOffscreenTarget {
public:
    // Null, with the reason in error, when no GL 3.3 context or framebuffer can be had.
    static std::unique_ptr<GlOffscreenTarget> Create(int width, int height, std::string& error,
                                                     SdlRenderOptions options = {});
    ~GlOffscreenTarget();
    GlOffscreenTarget(const GlOffscreenTarget&) = delete;
    GlOffscreenTarget& operator=(const GlOffscreenTarget&) = delete;

    GlRenderBackend& Render() { return *_render; }
    bool ReadPixels(PixelImage& out) const { return _render->ReadPixels(out); }

private:
    GlOffscreenTarget() : _sdl(SdlSubsystems::Video) {}
    SdlSubsystems _sdl;
    SDL_Window* _window = nullptr;
    std::unique_ptr<GlContext> _context;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    std::unique_ptr<GlRenderBackend> _render;
};

} // namespace engine
