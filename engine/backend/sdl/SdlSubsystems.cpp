#include "engine/backend/sdl/SdlSubsystems.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {
namespace {

// Handles alive; SDL_Quit runs when the last one goes, which also frees what the
// subsystems keep globally (hints, the event queue).
int g_handles = 0;

} // namespace

SdlSubsystems::SdlSubsystems(uint32_t flags) {
    ++g_handles;
    uint32_t sdl = 0;
    if ((flags & Video) != 0) sdl |= SDL_INIT_VIDEO | SDL_INIT_EVENTS;
    if ((flags & Audio) != 0) sdl |= SDL_INIT_AUDIO;
    if (sdl != 0) {
        if (SDL_InitSubSystem(sdl) != 0) {
            _ok = false;
            _error = std::string("SDL_InitSubSystem failed: ") + SDL_GetError();
        } else {
            _sdlFlags = sdl;
        }
    }
    if (_ok && (flags & Fonts) != 0) {
        if (TTF_Init() != 0) {
            _ok = false;
            _error = std::string("TTF_Init failed: ") + TTF_GetError();
        } else {
            _fonts = true;
        }
    }
}

SdlSubsystems::~SdlSubsystems() {
    if (_fonts) TTF_Quit();
    if (_sdlFlags != 0) SDL_QuitSubSystem(_sdlFlags);
    if (--g_handles == 0) SDL_Quit();
}

} // namespace engine
