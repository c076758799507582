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
    // Every "*.wav" file directly in a folder under the assets root, each under its file
    // name without the extension ("audio/SE_PushButton.wav" is "SE_PushButton"), in name
    // order. Returns how many were registered; a missing folder registers none, with a
    // warning. Throws ArgumentError for a folder that is not a valid key.
    static int RegisterWavFolder(const std::string& folderUnderAssets);
    // A clip with only a length (tests, placeholders).
    static void RegisterSilent(std::string address, float lengthSeconds);
    // A clip synthesised at load.
    static void RegisterTone(std::string address, ToneSpec spec);
};

} // namespace engine
