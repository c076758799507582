/*
 * Helps tests draw without a display and compare the result with stored PNG pictures. CheckGolden
 * either rewrites the golden or reads it and hands both pictures to CompareImages, whose count of
 * differing pixels decides the outcome. A mismatch is returned as text and not raised as a test
 * failure, so the caller must check that the string is empty.
 */
#include "tests/engine/backend/sdl/SdlTestSupport.h"

#include "engine/backend/sdl/PngFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace sdl_test {

// Changes the environment of the whole process, so the choice also holds for tests that run later
// in it.
void UseHeadlessDrivers() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

ImageDiff CompareImages(const engine::PixelImage& actual, const engine::PixelImage& expected, int tolerance) {
    ImageDiff d;
    // The byte counts are compared too, because the loop below uses indexes from actual to read
    // expected.
    d.SameSize = actual.Width == expected.Width && actual.Height == expected.Height &&
                 actual.Rgba.size() == expected.Rgba.size();
    // Picture is empty and the counts are zero here, so a caller must look at SameSize before
    // trusting them.
    if (!d.SameSize) return d;
    d.Picture.Width = actual.Width;
    d.Picture.Height = actual.Height;
    d.Picture.Rgba.resize(actual.Rgba.size());
    for (std::size_t i = 0; i < actual.Rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 4; ++c)
            worst = std::max(worst, std::abs(int(actual.Rgba[i + c]) - int(expected.Rgba[i + c])));
        // Also takes in differences within the tolerance, so it can be above zero while PixelsOver
        // is zero.
        d.MaxChannelDiff = std::max(d.MaxChannelDiff, worst);
        uint8_t* out = &d.Picture.Rgba[i];
        // A difference equal to the tolerance passes: with a tolerance of 2, a channel off by 2 is
        // accepted and one off by 3 is not.
        if (worst > tolerance) {
            ++d.PixelsOver;
            out[0] = 255, out[1] = 0, out[2] = 0;
        } else {
            // A quarter of 255 is 63, so matching pixels stay dark and the red ones stand out.
            for (std::size_t c = 0; c < 3; ++c)
                out[c] = static_cast<uint8_t>(actual.Rgba[i + c] / 4);
        }
        // Alpha is part of the comparison but is written as opaque, so the diff stays visible
        // where the pictures are transparent.
        out[3] = 255;
    }
    return d;
}

std::string CheckGolden(const engine::PixelImage& actual, const std::filesystem::path& golden, int tolerance,
                        const std::filesystem::path& outDir) {
    const char* update = std::getenv("SLIME_UPDATE_GOLDENS");
    std::string error;
    if (update != nullptr && std::strcmp(update, "1") == 0) {
        if (!engine::WritePngFile(golden, actual, &error)) return "cannot update the golden: " + error;
        return {};
    }
    const auto expected = engine::ReadPngFile(golden, &error);
    ImageDiff diff;
    if (expected) {
        diff = CompareImages(actual, *expected, tolerance);
        if (diff.SameSize && diff.PixelsOver == 0) return {};
    }
    // The error_code overloads report trouble without throwing, so the mismatch message is still
    // returned if the folder cannot be made.
    std::error_code ec;
    const auto dir = outDir.empty() ? std::filesystem::current_path(ec) / "sdl-golden-failures" : outDir;
    std::filesystem::create_directories(dir, ec);
    const std::string stem = golden.stem().string();
    const auto actualPath = dir / (stem + ".actual.png");
    engine::WritePngFile(actualPath, actual);
    std::string message = "the picture differs from " + golden.string() + "; actual: " + actualPath.string();
    if (!expected) return message + " (no golden: " + error + ")";
    const auto expectedPath = dir / (stem + ".expected.png");
    engine::WritePngFile(expectedPath, *expected);
    message += ", expected: " + expectedPath.string();
    if (!diff.SameSize) {
        // CompareImages stops early when sizes differ, so there is no diff picture to write.
        return message + " (sizes " + std::to_string(actual.Width) + "x" + std::to_string(actual.Height) +
               " and " + std::to_string(expected->Width) + "x" + std::to_string(expected->Height) + ")";
    }
    const auto diffPath = dir / (stem + ".diff.png");
    engine::WritePngFile(diffPath, diff.Picture);
    return message + ", diff: " + diffPath.string() + " (" + std::to_string(diff.PixelsOver) +
           " pixels over the tolerance of " + std::to_string(tolerance) + ", largest channel difference " +
           std::to_string(diff.MaxChannelDiff) + ")";
}

} // namespace sdl_test
