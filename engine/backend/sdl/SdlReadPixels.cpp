#include "engine/backend/sdl/SdlReadPixels.h"

namespace engine {

bool ReadRendererPixels(SDL_Renderer* renderer, PixelImage& out, std::string* error) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        if (error != nullptr) *error = std::string("SDL_GetRendererOutputSize failed: ") + SDL_GetError();
        return false;
    }
    PixelImage image;
    image.Width = w;
    image.Height = h;
    // Opaque black where the read leaves the buffer alone (outside the viewport).
    image.Rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    for (std::size_t i = 3; i < image.Rgba.size(); i += 4)
        image.Rgba[i] = 255;
    // The rect is the whole output, so the buffer covers whatever part SDL reads.
    const SDL_Rect all{0, 0, w, h};
    if (SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGBA32, image.Rgba.data(), w * 4) != 0) {
        if (error != nullptr) *error = std::string("SDL_RenderReadPixels failed: ") + SDL_GetError();
        return false;
    }
    image.Version = out.Version + 1;
    out = std::move(image);
    return true;
}

} // namespace engine
