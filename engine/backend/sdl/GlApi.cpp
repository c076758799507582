/*
 * Fills the GlApi members by expanding the function list into one lookup per row.
 */
#include "engine/backend/sdl/GlApi.h"

#include <SDL.h>

namespace engine {

bool GlApi::Load(std::string& error) {
// Returns at the first missing function, leaving the rows after it not looked up; on success error
// is not touched.
#define SLIME_GL_LOAD(type, member, name)                                                                    \
    member = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));                                           \
    if (member == nullptr) {                                                                                 \
        error = "the OpenGL driver has no " #name;                                                           \
        return false;                                                                                        \
    }
    SLIME_GL_FUNCTIONS(SLIME_GL_LOAD)
#undef SLIME_GL_LOAD
    return true;
}

} // namespace engine
