#pragma once
// Reads and writes RGBA8 PNG files: golden images, test failure dumps and window
// screenshots. Failures are reported through the return value and the error text.

#include "engine/render/DrawList.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The image as RGBA8, row 0 at the top; nullopt (and the reason in error) when the
// file is missing or not a readable PNG.
std::optional<PixelImage> ReadPngFile(const std::filesystem::path& path, std::string* error = nullptr);

// Writes the image as an 8-bit RGBA PNG; false (and the reason in error) on failure.
bool WritePngFile(const std::filesystem::path& path, const PixelImage& image, std::string* error = nullptr);

} // namespace engine
