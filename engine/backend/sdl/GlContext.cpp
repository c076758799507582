/*
 * Decides whether OpenGL may be used at all, asks SDL for the context's properties, and builds the
 * context with its loaded functions. Order matters: the attributes must be set before the window
 * exists, and the context must be current before the function table loads or the driver is
 * queried. Each failing step leaves a reason in the caller's string and returns null. The
 * half-built object is then destroyed, which deletes the context if there is one and leaves the
 * window to the caller.
 */
#include "engine/backend/sdl/GlContext.h"

#include <cstdlib>
#include <cstring>

namespace engine {

bool GlContext::RefusedByEnvironment() {
    const char* choice = std::getenv("SLIME_RENDERER");
    return choice != nullptr && std::strcmp(choice, "software") == 0;
}

void GlContext::RequestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

std::unique_ptr<GlContext> GlContext::Create(SDL_Window* window, bool vsync, std::string& error) {
    if (RefusedByEnvironment()) {
        error = "SLIME_RENDERER=software";
        return nullptr;
    }
    std::unique_ptr<GlContext> c(new GlContext());
    c->_window = window;
    c->_context = SDL_GL_CreateContext(window);
    if (c->_context == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(window, c->_context) != 0) {
        error = std::string("SDL_GL_MakeCurrent failed: ") + SDL_GetError();
        return nullptr;
    }
    if (!c->_gl.Load(error)) return nullptr;
    // A null name leaves the renderer string empty and does not fail creation.
    if (const auto* name = c->_gl.GetString(GL_RENDERER)) c->_renderer = reinterpret_cast<const char*>(name);
    // Late swaps tear rather than wait a whole period; plain vsync where that is missing.
    c->_vsync = vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    // Without vsync the interval is set to 0 explicitly, so swaps do not wait whatever the
    // driver's default is.
    if (!vsync) SDL_GL_SetSwapInterval(0);
    return c;
}

GlContext::~GlContext() {
    if (_context != nullptr) SDL_GL_DeleteContext(_context);
}

Vector2Int GlContext::DrawableSize() const {
    Vector2Int size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

} // namespace engine
