#pragma once
// The front through which the whole game plays its sounds: effects by SoundId (each id's
// name is the address its clip loads under and the name it plays under), music and
// environment loops by name. Every call goes to the sound manager the application hands
// on at that moment; without one, plays give 4294967295, times read 0 and loads complete
// at once. The stage and the town each preload a fixed group of effects.
#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "game/save/SoundChannel.h"
#include "game/services/SoundId.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class GameSound {
public:
    static constexpr uint32_t NoHandle = 0xFFFFFFFFu;
    static constexpr std::size_t SoundCount = static_cast<std::size_t>(SoundId::Count);

    static const std::array<std::string, SoundCount>& SoundNames();
    static const std::vector<SoundId>& StagePreloadIds();
    static const std::vector<SoundId>& STownPreloadIds();

    // The empty text for an id outside the table (Count included).
    static std::string GetSoundName(SoundId id);

    static uint32_t Play(SoundId id, bool loop = false, SoundChannel channel = SoundChannel::SE);
    static uint32_t PlayByName(const std::string& name, bool loop = false,
                               SoundChannel channel = SoundChannel::SE);
    // Every current play of the sound, not one play.
    static void Stop(SoundId id, float fadeSeconds = 0.25f);
    static void StopByName(const std::string& name, float fadeSeconds = 0.25f);
    static void StopAll(float fadeSeconds = 0.25f);
    static void Pause(bool pause);
    static void SetMasterVolumeAgain();
    static float GetSoundTime(uint32_t handle);
    static void SetSoundTime(uint32_t handle, float seconds);

    static engine::Task<> LoadSoundAsync(SoundId id, engine::CancellationToken ct);
    static engine::Task<> LoadByNameAsync(std::string name, engine::CancellationToken ct);
    // Starts every load of the group in order (so names are reserved in that order), then
    // waits for all of them; fails when any load fails or is cancelled.
    static engine::Task<> PreloadStageSoundsAsync(engine::CancellationToken ct);
    static engine::Task<> PreloadSTownSoundsAsync(engine::CancellationToken ct);

private:
    static engine::Task<> PreloadAsync(std::vector<SoundId> ids, engine::CancellationToken ct);
};

} // namespace game
