#pragma once
// Shared by the SDL backend tests: SDL pointed at its display-less drivers, and
// image comparison for golden pictures.

#include "engine/render/DrawList.h"

#include <filesystem>
#include <string>

namespace sdl_test {

// Selects SDL's offscreen video and dummy audio drivers; call before SDL starts.
// They override whatever the environment chose, so a desktop run and CI agree.
void UseHeadlessDrivers();

struct ImageDiff {
    bool SameSize = false;
    int MaxChannelDiff = 0;
    int PixelsOver = 0;         // pixels with a channel beyond the tolerance
    engine::PixelImage Picture; // red where over, grey (a quarter of the actual) elsewhere
};

ImageDiff CompareImages(const engine::PixelImage& actual, const engine::PixelImage& expected, int tolerance);

// Checks actual against the PNG at golden. With SLIME_UPDATE_GOLDENS=1 in the
// environment it writes actual there instead and passes. On a mismatch it writes
// <name>.actual.png, <name>.expected.png and <name>.diff.png into outDir (by default
// sdl-golden-failures under the working directory, the build's test folder) and
// returns a message naming them; empty when it matches.
std::string CheckGolden(const engine::PixelImage& actual, const std::filesystem::path& golden, int tolerance,
                        const std::filesystem::path& outDir = {});

} // namespace sdl_test
