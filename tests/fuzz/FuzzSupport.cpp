/*
 * Implements the fuzz targets' shared helpers: failed checks and unreadable assets both end in
 * Fail, which prints one line to stderr and aborts, while the input helpers reinterpret the
 * fuzzer's buffer without copying it.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/core/Debug.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace fuzz {

void QuietLog() {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
}

void Fail(std::string_view what) {
    // The explicit precision is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

void Require(bool ok, std::string_view what) {
    if (!ok) Fail(what);
}

// The view borrows data, so it must not outlive the buffer.
std::string_view AsText(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

std::span<const std::byte> AsBytes(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const std::byte*>(data), size};
}

std::string ReadAsset(const std::filesystem::path& underAssets) {
    const std::filesystem::path path = engine::AssetRegistry::AssetsRoot() / underAssets;
    std::optional<std::string> text = engine::AssetRegistry::ReadFile(path);
    if (!text) Fail("cannot read " + path.string() + " (set SLIME_ASSETS_DIR)");
    // Fail never returns, so text holds a value here.
    return std::move(*text);
}

} // namespace fuzz
