#pragma once
// How the desktop backend's window, drawing and sound are set up. Free of SDL, so
// the code that opens a window does not see SDL's headers.

#include "engine/math/Color.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Where the DejaVu fonts are (fonts-dejavu-core).
inline constexpr const char* DefaultFontDirectory = "/usr/share/fonts/truetype/dejavu";

struct SdlRenderOptions {
    Color ClearColor = Color(0, 0, 0, 1);
    std::filesystem::path FontDirectory = DefaultFontDirectory;
    std::size_t TextCacheEntries = 512;
    std::size_t TextCacheBytes = 32u << 20;
};

struct SdlWindowOptions {
    std::string Title = "slime";
    int LogicalWidth = 1080;
    int LogicalHeight = 1920;
    int WindowWidth = 0; // 0 for both: fitted to the display
    int WindowHeight = 0;
    bool SoftwareRenderer = false; // the same pixels everywhere (tests)
    bool VSync = true;
    SdlRenderOptions Render;
};

struct SdlAudioOptions {
    int Frequency = 48000;
    int Channels = 2;
    int BufferFrames = 1024;
    int MaxChannels = 32; // voices heard at once
};

} // namespace engine
