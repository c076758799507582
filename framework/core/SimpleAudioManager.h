#pragma once
// The framework's simple player on top of AudioManagerBase: one looping background-music track
// at a time, with optional fade-in and fade-out, and one-shot sound effects, on a fixed pool of
// audio sources created on its own object at initialisation. An entry is free exactly while its
// source is not playing; taking an entry for a new use ends any fade still bound to it.

#include "engine/async/Task.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/core/AudioManagerBase.h"

#include <cstdint>
#include <vector>

namespace engine {
class AudioClip;
}

namespace framework {

class SimpleAudioManager final : public AudioManagerBase {
public:
    static constexpr int DefaultPriority = 128;
    static constexpr int SePriority = 130;

    // The manager's data: the pool size (16 by default).
    void SetMaxSimultaneousPlayCount(int32_t count) { _maxSimultaneousPlayCount = count; }

    std::vector<ManagerType> GetInstanceTypes() override;
    void Initialize(Context& context) override;

    void PlayBgm(const engine::AudioClip* clip, float fadeTime, float volume);
    // Fades out (fadeTime > 0) and stops the current track. A faded stop whose track another
    // stop ended during the fade ends without further effect.
    engine::Task<> StopBgm(float fadeTime);
    void PlaySe(const engine::AudioClip* clip, float volume);
    // A prepared free entry's source, for the caller to play; it stays free until played.
    engine::AudioSource* CreateAudioSource(const engine::AudioClip* clip, AudioChannel channel, bool loop);
    engine::AudioSource* BgmAudioSource() const;

    int EntryCount() const { return static_cast<int>(_entries.size()); }

private:
    struct AudioSourceEntry {
        engine::Ref<engine::AudioSource> source;
        float volume = 1.0f;
        float fade = 1.0f;
        // Bumped at each taking: a fade bound to an older use stops.
        uint64_t use = 0;
    };

    int AcquireEntry();
    int PrepareEntry(const engine::AudioClip* clip, AudioChannel channel, bool loop);
    void ApplyVolume(AudioSourceEntry& entry);
    engine::Task<> FadeIn(int index, float fadeTime, uint64_t use);
    engine::Task<> FadeOut(int index, float fadeTime, uint64_t use);
    bool IsUse(int index, uint64_t use) const;

    int32_t _maxSimultaneousPlayCount = 16;
    std::vector<AudioSourceEntry> _entries;
    int _currentBgm = -1;
};

} // namespace framework
