#pragma once
// Reads back what a renderer drew, as RGBA8 with row 0 at the top.

#include "engine/render/DrawList.h"

#include <SDL.h>

#include <string>

namespace engine {

// The whole output, bars around a letterboxed viewport included (they read black);
// false, with SDL's reason in error, on failure.
bool ReadRendererPixels(SDL_Renderer* renderer, PixelImage& out, std::string* error = nullptr);

} // namespace engine
