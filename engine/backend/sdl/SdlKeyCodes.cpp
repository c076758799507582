/*
 * Translates an SDL key in three steps: ASCII values pass through, F1 to F12 move by an offset,
 * and a switch covers the rest.
 */
#include "engine/backend/sdl/SdlKeyCodes.h"

namespace engine {

KeyCode EngineKeyCode(SDL_Keycode key) {
    // SDL gives printable keys their unshifted character, as the engine does.
    if (key > 0 && key < 128) return static_cast<KeyCode>(key);
    // Relies on both enumerations numbering these keys consecutively: F5 is F1 plus 4.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    // The main Return key is 13 in SDL and has already passed through above.
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    default:
        return KeyCode::None;
    }
}

} // namespace engine
