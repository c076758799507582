#pragma once
// The framework's audio manager base on the engine's mixer: maps the master, background-music
// and sound-effect channels to the mixer's groups and owns the master and sound-effect volume
// levels (0..1), written to the mixer's exposed parameters in decibels, 20 × log10(volume)
// clamped to -80..0. A volume that is not a finite number is taken as 0, with a warning.

#include "engine/audio/AudioMixer.h"
#include "framework/core/ManagerBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace framework {

enum class AudioChannel : int32_t { Master = 0, Bgm = 1, Se = 2 };

class AudioManagerBase : public ManagerBase {
public:
    static constexpr std::string_view MasterGroupPath = "Master";
    static constexpr std::string_view BgmGroupPath = "Master/BGM";
    static constexpr std::string_view SeGroupPath = "Master/SE";
    static constexpr std::string_view MasterVolumeParameter = "MasterVolume";
    static constexpr std::string_view SeVolumeParameter = "SEVolume";
    static constexpr float MinDecibels = -80.0f;

    // The manager's data: the mixer whose groups and levels it uses.
    void SetMixer(std::shared_ptr<engine::AudioMixer> mixer) { _mixer = std::move(mixer); }
    engine::AudioMixer* Mixer() const { return _mixer.get(); }

    std::vector<ManagerType> GetInstanceTypes() override;
    // Builds the channel map and reads the master level back from the mixer. A mixer that
    // lacks a channel's group is a project configuration error: it throws.
    void Initialize(Context& context) override;

    const std::map<AudioChannel, engine::AudioMixerGroup*>& MixerGroups() const { return _mixerGroups; }

    float MasterVolume() const { return _masterVolume; }
    void SetMasterVolume(float volume);
    float SEVolume() const { return _seVolume; }
    void SetSEVolume(float volume);

    static float ToDecibels(float volume);
    // The volume clamped to 0..1; NaN and the infinities are 0, with a warning naming owner
    // (a NaN would pass a plain clamp and reach the mixer as NaN decibels).
    static float ClampVolume(float volume, std::string_view owner);

protected:
    AudioManagerBase() = default;

private:
    float WriteVolume(std::string_view parameter, float volume);

    std::shared_ptr<engine::AudioMixer> _mixer;
    std::map<AudioChannel, engine::AudioMixerGroup*> _mixerGroups;
    float _masterVolume = 1.0f;
    float _seVolume = 0.0f;
};

} // namespace framework
