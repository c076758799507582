#pragma once
// An owned SDL texture.

#include <SDL.h>

#include <memory>

namespace engine {

struct SdlTextureDeleter {
    void operator()(SDL_Texture* t) const {
        if (t != nullptr) SDL_DestroyTexture(t);
    }
};
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;

} // namespace engine
