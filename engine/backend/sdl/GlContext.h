#pragma once
// An OpenGL 3.3 core context on an SDL window, with a depth buffer, and the functions loaded
// for it. Mesa's software OpenGL serves it where there is no GPU (under xvfb-run, and through
// EGL with SDL's offscreen driver). SLIME_RENDERER=software in the environment refuses it, so
// a run or a test can take the software path on purpose (the sanitizer preset does: the GL
// driver's own allocations would read as leaks).

#include "engine/backend/sdl/GlApi.h"
#include "engine/render/RenderBackend.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

class GlContext {
public:
    // Whether the environment asks for the software path.
    static bool RefusedByEnvironment();
    // Sets the attributes a window for GL is created with; call before SDL_CreateWindow with
    // SDL_WINDOW_OPENGL.
    static void RequestAttributes();
    // The context on the window (created with SDL_WINDOW_OPENGL), made current; null with the
    // reason in error when it cannot be had.
    static std::unique_ptr<GlContext> Create(SDL_Window* window, bool vsync, std::string& error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    const GlApi& Api() const { return _gl; }
    SDL_Window* Window() const { return _window; }
    // The driver's name for itself ("llvmpipe (LLVM 15.0.6, 256 bits)").
    const std::string& Renderer() const { return _renderer; }
    bool VSync() const { return _vsync; }
    // The window's drawable size in pixels.
    Vector2Int DrawableSize() const;
    void Swap() const { SDL_GL_SwapWindow(_window); }

private:
    GlContext() = default;
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    GlApi _gl;
    std::string _renderer;
    bool _vsync = false;
};

} // namespace engine
