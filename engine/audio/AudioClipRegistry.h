#pragma once
// Audio clips by address, loaded like any other asset:
//   AudioClipRegistry::RegisterWav("se_pickup", "audio/pickup.wav");
//   auto op = Assets::LoadAssetAsync<AudioClip>("se_pickup");
// The clip's Name() is its address. A missing or malformed file fails the load (logged
// by the asset system) and caches nothing.

#include "engine/audio/ToneSynth.h"

#include <filesystem>
#include <string>

namespace engine {

class AudioClipRegistry {
public:
    // A PCM WAV file under AssetRegistry::AssetsRoot().
    static void RegisterWav(std::string address, std::filesystem::path wavUnderAssets);
    // A clip with only a length (tests, placeholders).
    static void RegisterSilent(std::string address, float lengthSeconds);
    // A clip synthesised at load.
    static void RegisterTone(std::string address, ToneSpec spec);
};

} // namespace engine
