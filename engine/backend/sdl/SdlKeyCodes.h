#pragma once
// The engine's key code for an SDL key.

#include "engine/core/Input.h"

#include <SDL.h>

namespace engine {

// KeyCode::None for keys the engine has no code for.
KeyCode EngineKeyCode(SDL_Keycode key);

} // namespace engine
