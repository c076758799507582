/*
 * Builds a GL picture without a visible window: a hidden window carries the context, and a
 * framebuffer with a colour texture and a depth renderbuffer receives the drawing. Creation goes
 * from SDL to window, context, framebuffer and backend, because each needs the one before it. A
 * failure at any step returns null, and the destructor then releases just what was made. Teardown
 * runs in the opposite direction.
 */
#include "engine/backend/sdl/GlOffscreenTarget.h"

namespace engine {

std::unique_ptr<GlOffscreenTarget> GlOffscreenTarget::Create(int width, int height, std::string& error,
                                                             SdlRenderOptions options) {
    std::unique_ptr<GlOffscreenTarget> t(new GlOffscreenTarget());
    if (!t->_sdl.Ok()) {
        error = t->_sdl.Error();
        return nullptr;
    }
    if (GlContext::RefusedByEnvironment()) {
        error = "SLIME_RENDERER=software";
        return nullptr;
    }
    // Pixel format attributes apply to windows created afterwards, so this comes before
    // SDL_CreateWindow.
    GlContext::RequestAttributes();
    t->_window = SDL_CreateWindow("offscreen", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (t->_window == nullptr) {
        error = std::string("SDL_CreateWindow failed: ") + SDL_GetError();
        return nullptr;
    }
    t->_context = GlContext::Create(t->_window, false, error);
    if (!t->_context) return nullptr;
    const GlApi& gl = t->_context->Api();
    gl.GenTextures(1, &t->_color);
    gl.BindTexture(GL_TEXTURE_2D, t->_color);
    // Null data only reserves storage; the contents are undefined until a frame clears them.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.GenRenderbuffers(1, &t->_depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, t->_depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl.GenFramebuffers(1, &t->_framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, t->_framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->_color, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t->_depth);
    if (gl.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer is incomplete";
        return nullptr;
    }
    t->_render = GlRenderBackend::Create(gl, std::move(options), error);
    if (!t->_render) return nullptr;
    t->_render->SetTarget(t->_framebuffer, {width, height}, {width, height});
    return t;
}

GlOffscreenTarget::~GlOffscreenTarget() {
    // The backend's destructor makes GL calls through the context's function table, so it goes
    // while both still exist. The framebuffer objects follow, then the context, then its window.
    // The SDL subsystem member is released after this body has run.
    _render.reset();
    if (_context) {
        const GlApi& gl = _context->Api();
        if (_framebuffer != 0) gl.DeleteFramebuffers(1, &_framebuffer);
        if (_depth != 0) gl.DeleteRenderbuffers(1, &_depth);
        if (_color != 0) gl.DeleteTextures(1, &_color);
    }
    _context.reset();
    if (_window != nullptr) SDL_DestroyWindow(_window);
}

} // namespace engine
