#pragma once
// Scoped ownership of SDL's subsystems. Each handle initialises what it needs and
// releases it when destroyed; SDL itself is shut down with the last handle, so a
// window, a test surface and the audio device can come and go independently.

#include <cstdint>
#include <string>

namespace engine {

class SdlSubsystems {
public:
    enum Flags : uint32_t { Video = 1u << 0, Audio = 1u << 1, Fonts = 1u << 2 };

    // Initialises the requested parts; Ok() tells whether all of them came up.
    explicit SdlSubsystems(uint32_t flags);
    ~SdlSubsystems();
    SdlSubsystems(const SdlSubsystems&) = delete;
    SdlSubsystems& operator=(const SdlSubsystems&) = delete;

    bool Ok() const { return _ok; }
    // What failed, with SDL's own message.
    const std::string& Error() const { return _error; }

private:
    uint32_t _sdlFlags = 0; // SDL_INIT_* actually initialised
    bool _fonts = false;
    bool _ok = true;
    std::string _error;
};

} // namespace engine
