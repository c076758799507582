#pragma once
// Plays a clip into a mixer group. Playback is logical and advances with unscaled time
// (it keeps running while the time scale is 0); the audio module hands the playing
// sources to the backend each frame.
//
// A source that is not looping stops by itself once Time() reaches the clip's Length()
// (IsPlaying turns false at that point, and Time() goes back to 0 at the next frame's
// step). IsPlaying is false while paused. SetTime seeks while playing; on a stopped
// source it sets where the next Play starts. Disabling the source stops it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioModule;

class AudioSource final : public Behaviour {
public:
    ~AudioSource() override;

    // Not owned: the caller keeps the clip alive (a loaded clip, held by its loader). A
    // destroyed clip reads as none.
    const AudioClip* Clip() const { return _clip.Get(); }
    void SetClip(const AudioClip* clip);
    AudioMixerGroup* OutputAudioMixerGroup() const { return _group.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);

    // Play when enabled (true by default, as a freshly added source).
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool on) { _playOnAwake = on; }
    bool Loop() const { return _loop; }
    void SetLoop(bool on) { _loop = on; }
    // 0 (most important) .. 256; 128 by default. Clamped.
    int Priority() const { return _priority; }
    void SetPriority(int priority);
    // 0..1, clamped.
    float Volume() const { return _volume; }
    void SetVolume(float volume);

    // Seconds into the clip.
    float Time() const { return static_cast<float>(_position); }
    // Clamped to 0..Length (wrapped for a looping source); NaN reads as 0.
    void SetTime(float seconds);

    bool IsPlaying() const;
    bool IsPaused() const { return _playing && _paused; }
    // From the start (or from a position set while stopped). Without a clip, nothing.
    void Play();
    void Stop();
    void Pause();
    void UnPause();

    // Volume × the group chain's gain (a group of a destroyed mixer counts as none).
    float EffectiveGain() const;
    // One play of this source; a new Play gives a new id (0 before the first).
    uint64_t PlayId() const { return _playId; }
    uint32_t SeekCount() const { return _seekCount; }

    // Audio module only: moves playback on by dt seconds.
    void Advance(double dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioModule;
    double ClipLength() const;
    void Finish();

    Ref<const AudioClip> _clip;
    Ref<AudioMixerGroup> _group;
    bool _playOnAwake = true;
    bool _loop = false;
    int _priority = 128;
    float _volume = 1;
    double _position = 0;
    bool _playing = false;
    bool _paused = false;
    uint64_t _playId = 0;
    uint32_t _seekCount = 0;
    AudioModule* _module = nullptr; // the module this source is registered with, while enabled
};

} // namespace engine
