/*
 * Turns linear volumes into mixer decibels and ties each audio channel to a mixer group. SetMixer
 * must come before Initialize, which throws without a mixer, then fills the channel map and reads
 * the master level. Both volume setters go through WriteVolume, which clamps the value, sends its
 * decibels to the mixer and hands back the clamped value to be kept.
 */
#include "framework/core/AudioManagerBase.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace framework {

std::vector<ManagerType> AudioManagerBase::GetInstanceTypes() {
    return {ManagerType::Of<AudioManagerBase>(this)};
}

void AudioManagerBase::Initialize(Context&) {
    if (!_mixer) throw engine::NullReferenceError("AudioManagerBase: no mixer is set");
    const std::pair<AudioChannel, std::string_view> paths[] = {{AudioChannel::Master, MasterGroupPath},
                                                               {AudioChannel::Bgm, BgmGroupPath},
                                                               {AudioChannel::Se, SeGroupPath}};
    for (const auto& [channel, path] : paths) {
        auto groups = _mixer->FindMatchingGroups(path);
        if (groups.empty())
            throw engine::InvalidOperationError("AudioManagerBase: the mixer has no group \"" +
                                                std::string(path) + "\"");
        // Several groups may match one path; the first is taken.
        _mixerGroups[channel] = groups.front();
    }
    float decibels = 0.0f;
    if (!_mixer->GetFloat(MasterVolumeParameter, decibels)) decibels = 0.0f;
    // Inverse of ToDecibels: a parameter at -20 dB gives 10^(-20/20) = 0.1. A parameter that
    // cannot be read counts as 0 dB, so volume 1.
    _masterVolume = std::pow(10.0f, decibels / 20.0f);
}

float AudioManagerBase::ToDecibels(float volume) {
    // Zero has no finite logarithm and a negative volume has none at all, so both go straight to
    // the floor. Otherwise 0.5 gives about -6.02 dB, and 0.00001 gives -100, raised to -80.
    if (volume <= 0.0f) return MinDecibels;
    return std::clamp(20.0f * std::log10(volume), MinDecibels, 0.0f);
}

float AudioManagerBase::ClampVolume(float volume, std::string_view owner) {
    if (!std::isfinite(volume)) {
        engine::Debug::LogWarning(std::string(owner) + ": a volume that is not a finite number is set as 0");
        return 0.0f;
    }
    return std::clamp(volume, 0.0f, 1.0f);
}

float AudioManagerBase::WriteVolume(std::string_view parameter, float volume) {
    const float stored = ClampVolume(volume, "AudioManagerBase");
    // Without a mixer the level is still clamped and returned, so the setters keep it.
    if (_mixer) _mixer->SetFloat(parameter, ToDecibels(stored));
    return stored;
}

void AudioManagerBase::SetMasterVolume(float volume) {
    _masterVolume = WriteVolume(MasterVolumeParameter, volume);
}

void AudioManagerBase::SetSEVolume(float volume) {
    _seVolume = WriteVolume(SeVolumeParameter, volume);
}

} // namespace framework
