#pragma once
// The game's sound service: a fixed pool of 40 players, the clips loaded by address, and a
// mixer with the music (BGM), effects (SE) and environment (ENV) channels. A play takes
// the first free player, routes it to its channel and returns a handle (4294967295: nothing
// plays). One clip keeps at most five listed plays: a further play first ends the oldest.
// Volumes are linear 0..1 in (a non-finite one is 0, with a warning) and decibels to the
// mixer. A manager of the context, filed under its own type. Main thread only.
#include "engine/async/Task.h"
#include "engine/core/Cancellation.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "framework/core/ManagerBase.h"
#include "game/save/SoundChannel.h"
#include "game/services/LoadedSound.h"
#include "game/services/SoundPlayer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioMixer;
}
namespace framework {
class AudioManagerBase;
}

namespace game {

class SoundManager final : public framework::ManagerBase {
public:
    static constexpr int PoolSize = 40;
    static constexpr std::size_t MaxListedPlayers = 5;
    static constexpr uint32_t NoHandle = SoundPlayer::NoHandle;

    SoundManager();

    // The mixer with the three channel groups and their exposed volumes; may be none.
    void SetAudioMixer(std::shared_ptr<engine::AudioMixer> mixer) { _audioMixer = std::move(mixer); }
    engine::AudioMixer* AudioMixer() const { return _audioMixer.get(); }

    // Builds the pool under this object and the empty table; with the framework's audio
    // manager, sets its effect volume from the saved settings (half the saved level).
    void Initialize(framework::AudioManagerBase* audioManager = nullptr);
    // The same with the context's audio manager, when it lists one.
    void Initialize(framework::Context& context) override;
    std::vector<framework::ManagerType> GetInstanceTypes() override;

    engine::Task<> LoadAsync(std::string address, engine::CancellationToken ct);
    void Unload();

    uint32_t Play(const std::string& name, bool loop = false, SoundChannel channel = SoundChannel::SE);
    void Stop(uint32_t handle, float fade);
    void Stop(const std::string& name, float fade = 0.25f);
    void StopAll(float fade);
    void PauseAll();
    void UnPauseAll();
    float GetSoundTime(uint32_t handle) const;
    void SetSoundTime(uint32_t handle, float seconds);

    void SetMasterVolume(SoundChannel channel, float volume);
    void SetMasterVolume(float volume);
    void SetMasterVolumeAgain();

    // 20 × log10(volume), clamped to -80..0.
    static float ToDecibels(float volume);

    // Diagnostics.
    const std::vector<engine::Ref<SoundPlayer>>& Players() const { return _players; }
    // The loaded entry of a name; none while pending, after a failure or when never asked.
    const LoadedSound* FindLoaded(const std::string& name) const;
    bool IsReserved(const std::string& name) const { return _loaded.ContainsKey(name); }
    float MasterVolume() const { return _masterVolume; }
    float ChannelVolume(SoundChannel channel) const;

private:
    SoundPlayer* FindPlayer(uint32_t handle) const;
    void OnPlayerFinished(const std::string& clipName, uint32_t uid);
    void WriteParameter(const std::string& parameter, float volume);

    std::array<std::string, 3> _groupNames;
    std::array<std::string, 3> _volumeParameters;
    std::string _masterParameter;
    std::shared_ptr<engine::AudioMixer> _audioMixer;
    std::vector<engine::Ref<SoundPlayer>> _players;
    engine::OrderedMap<std::string, std::shared_ptr<LoadedSound>> _loaded;
    float _masterVolume = 1;
    std::array<float, 3> _channelVolumes{};
};

} // namespace game
