#include "engine/audio/AudioClipRegistry.h"

#include "engine/assets/AssetRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Errors.h"

#include <cmath>

namespace engine {
namespace {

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
    detail::RegisterAsset(std::move(address), std::move(r));
}

void AudioClipRegistry::RegisterSilent(std::string address, float lengthSeconds) {
    if (!(lengthSeconds >= 0) || !std::isfinite(lengthSeconds))
        throw ArgumentOutOfRangeError("AudioClipRegistry::RegisterSilent: the length must be finite and 0 or more");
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
