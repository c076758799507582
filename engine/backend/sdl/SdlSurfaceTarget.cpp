/*
 * Makes an offscreen target in two steps, a 32-bit surface and then a software renderer that draws
 * into it. Create reports a failed step through error and null, while ReadPixels logs its failure
 * and returns false.
 */
#include "engine/backend/sdl/SdlSurfaceTarget.h"

#include "engine/backend/sdl/SdlReadPixels.h"
#include "engine/core/Debug.h"

namespace engine {

std::unique_ptr<SdlSurfaceTarget> SdlSurfaceTarget::Create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "SdlSurfaceTarget: the size must be positive";
        return nullptr;
    }
    // Owned from the start, so an early return below lets the destructor free whatever was made so
    // far.
    std::unique_ptr<SdlSurfaceTarget> t(new SdlSurfaceTarget());
    t->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (t->_surface == nullptr) {
        error = std::string("SDL_CreateRGBSurfaceWithFormat failed: ") + SDL_GetError();
        return nullptr;
    }
    t->_renderer = SDL_CreateSoftwareRenderer(t->_surface);
    if (t->_renderer == nullptr) {
        error = std::string("SDL_CreateSoftwareRenderer failed: ") + SDL_GetError();
        return nullptr;
    }
    return t;
}

SdlSurfaceTarget::~SdlSurfaceTarget() {
    // The renderer goes before the surface it draws into; the _sdl member is destroyed only after
    // this body, so SDL is still up for both calls.
    if (_renderer != nullptr) SDL_DestroyRenderer(_renderer);
    if (_surface != nullptr) SDL_FreeSurface(_surface);
}

bool SdlSurfaceTarget::ReadPixels(PixelImage& out) const {
    std::string error;
    if (ReadRendererPixels(_renderer, out, &error)) return true;
    Debug::LogError(error);
    return false;
}

} // namespace engine
