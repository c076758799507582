#pragma once
// What the fuzz targets share: a silent log (nearly every input is refused, and each refusal
// logs an error), a check that aborts so that libFuzzer keeps the input as a crash, and the
// shipped content some loaders read beside the fuzzed file.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

// Turns the console log off; the engine still counts errors and warnings.
void QuietLog();

// Aborts, naming what disagreed, when ok is false.
void Require(bool ok, std::string_view what);
[[noreturn]] void Fail(std::string_view what);

std::string_view AsText(const uint8_t* data, std::size_t size);
std::span<const std::byte> AsBytes(const uint8_t* data, std::size_t size);

// A file under the assets root the game reads from; aborts when it cannot be read (the target
// would otherwise fuzz against missing content).
std::string ReadAsset(const std::filesystem::path& underAssets);

} // namespace fuzz
