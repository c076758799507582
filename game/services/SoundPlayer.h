#pragma once
// One pooled voice of the sound manager: an object with its own audio source. A player is
// taken from a play until that play ends (a stop, the end of a fade, or the natural end of
// a clip that does not loop); at the end it calls the play's finished callback once and
// goes idle, with its object inactive.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class AudioClip;
class AudioMixerGroup;
} // namespace engine

namespace game {

class SoundPlayer final : public engine::Behaviour {
public:
    static constexpr uint32_t NoHandle = 0xFFFFFFFFu;
    using FinishedCallback = std::function<void(const std::string& clipName, uint32_t uid)>;

    void SetAudioSource(engine::AudioSource* source) { _audioSource = source; }
    engine::AudioSource* GetAudioSource() const { return _audioSource.Get(); }

    void Initialize(uint32_t uid) { _uid = uid; }
    // The play's handle, or NoHandle when the player is already taken.
    uint32_t Play(const engine::AudioClip* clip, bool loop, FinishedCallback onFinished,
                  engine::AudioMixerGroup* group);
    // A fade of (about) zero ends the play at once; otherwise the volume fades to 0 first.
    // Nothing while idle or while a fade already runs.
    void Stop(float fade = 0.25f);
    void Pause();
    void UnPause();

    std::string GetSoundName() const;
    float GetSoundTime() const;
    void SetSoundTime(float seconds);

    uint32_t UId() const { return _uid; }
    bool IsPlaying() const { return _isPlaying; }
    uint32_t HandleId() const { return _handleId; }
    bool IsPaused() const { return _paused; }
    bool IsFading() const { return _fade.has_value(); }

    // The process-wide play counter (handles start at 1 after a reset).
    static void ResetPlayCounterForTests();

    void OnApplicationPause(bool paused) override { _applicationPaused = paused; }
    void OnApplicationFocus(bool focused) override { _applicationPaused = !focused; }

protected:
    void Start() override;
    void Update() override;

private:
    void Release();

    engine::Ref<engine::AudioSource> _audioSource;
    bool _isPlaying = false;
    uint32_t _uid = NoHandle;
    uint32_t _handleId = NoHandle;
    bool _paused = false;
    FinishedCallback _onFinished;
    std::optional<engine::Tween> _fade;
    bool _applicationPaused = false;
};

} // namespace game
