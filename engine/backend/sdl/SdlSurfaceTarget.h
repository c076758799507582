#pragma once
// An offscreen RGBA surface with SDL's software renderer on it: what golden-image
// tests and benchmarks draw into. Needs no display.

#include "engine/backend/sdl/SdlSubsystems.h"
#include "engine/render/DrawList.h"

#include <SDL.h>

#include <memory>
#include <string>

namespace engine {

class SdlSurfaceTarget {
public:
    // Null, with the reason in error, when the surface or renderer cannot be made.
    static std::unique_ptr<SdlSurfaceTarget> Create(int width, int height, std::string& error);
    ~SdlSurfaceTarget();
    SdlSurfaceTarget(const SdlSurfaceTarget&) = delete;
    SdlSurfaceTarget& operator=(const SdlSurfaceTarget&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }
    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }
    // What was drawn so far; false (logged) on failure.
    bool ReadPixels(PixelImage& out) const;

private:
    SdlSurfaceTarget() : _sdl(0) {}
    SdlSubsystems _sdl; // keeps SDL up while the surface lives
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

} // namespace engine
