/*
 * Registers clips with the asset system by address, without building them here: each registration
 * carries a callback that makes the clip when it is run. WAV entries have a path and a callback
 * that parses the file's bytes, while silent and tone entries have one that needs no file. The
 * folder scan derives addresses from file names and passes each to RegisterWav.
 */
#include "engine/audio/AudioClipRegistry.h"

#include "engine/assets/AssetKey.h"
#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// The callbacks return a pointer to const void, so the type recorded here is what says the asset
// is an AudioClip.
detail::AssetRegistration ClipRegistration() {
    detail::AssetRegistration r;
    r.type = typeid(AudioClip);
    r.typeName = detail::TypeName(typeid(AudioClip));
    return r;
}

} // namespace

void AudioClipRegistry::RegisterWav(std::string address, std::filesystem::path wavUnderAssets) {
    detail::AssetRegistration r = ClipRegistration();
    r.path = std::move(wavUnderAssets);
    // The asset system reads the file (through any injected reader) and hands over its bytes.
    r.parse = [address](std::string_view bytes) -> std::shared_ptr<const void> {
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        return AudioClip::LoadWav(address, std::span<const uint8_t>(data, bytes.size()));
    };
    // The address can be moved away because the callback captured its own copy above.
    detail::RegisterAsset(std::move(address), std::move(r));
}

int AudioClipRegistry::RegisterWavFolder(const std::string& folderUnderAssets) {
    std::string reason;
    if (!IsValidAssetKey(folderUnderAssets, &reason))
        throw ArgumentError("AudioClipRegistry::RegisterWavFolder: '" + folderUnderAssets + "': " + reason);
    const std::filesystem::path folder = AssetRegistry::AssetsRoot() / folderUnderAssets;
    std::error_code error;
    std::vector<std::string> names;
    // With an error code the iterator reports failure instead of throwing; a missing folder sets
    // it at once and the loop body never runs.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (it->is_regular_file(error) && it->path().extension() == ".wav")
            names.push_back(it->path().filename().string());
    }
    // A failure partway through the scan also lands here and drops the names found so far, as
    // nothing is registered until the scan is complete.
    if (error) {
        Debug::LogWarning("No clips registered from '" + folderUnderAssets + "': " + error.message());
        return 0;
    }
    // Directory order is the file system's: sort so registration does not depend on it.
    std::sort(names.begin(), names.end());
    int count = 0;
    for (const std::string& file : names) {
        // Cuts the four characters of ".wav": "pickup.wav" becomes "pickup". The folder is not
        // part of the address.
        const std::string address = file.substr(0, file.size() - 4);
        if (!IsValidAssetKey(address)) {
            Debug::LogWarning("Clip file '" + file + "' has no valid address; skipped");
            continue;
        }
        RegisterWav(address, folderUnderAssets + "/" + file);
        ++count;
    }
    return count;
}

void AudioClipRegistry::RegisterSilent(std::string address, float lengthSeconds) {
    // Tested here as well as in CreateSilent, so a bad length fails at registration and not later
    // at load.
    if (!(lengthSeconds >= 0) || !std::isfinite(lengthSeconds))
        throw ArgumentOutOfRangeError(
            "AudioClipRegistry::RegisterSilent: the length must be finite and 0 or more");
    detail::AssetRegistration r = ClipRegistration();
    r.make = [address, lengthSeconds]() -> std::shared_ptr<const void> {
        return AudioClip::CreateSilent(address, lengthSeconds);
    };
    detail::RegisterAsset(std::move(address), std::move(r));
}

void AudioClipRegistry::RegisterTone(std::string address, ToneSpec spec) {
    detail::AssetRegistration r = ClipRegistration();
    r.make = [address, spec = std::move(spec)]() -> std::shared_ptr<const void> {
        return AudioClip::CreateTone(address, spec);
    };
    detail::RegisterAsset(std::move(address), std::move(r));
}

} // namespace engine
