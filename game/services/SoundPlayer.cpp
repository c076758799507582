/*
 * Runs one play at a time on its audio source and reports its end. Play takes the player and hands
 * out a new handle; Stop, a completed fade and the check in Update all end in Release, which
 * resets the source, calls the finished callback and deactivates the object. The handle counter is
 * shared by all players, so it tells plays apart across the whole pool.
 */
#include "game/services/SoundPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

uint32_t g_playCounter = 0;

// Zero within float rounding: the same test the sound code has always used for "no fade".
bool ApproximatelyZero(float v) {
    const float a = std::fabs(v);
    // The first term never exceeds a, so the second decides: only zero and values below eight
    // times the smallest float pass. A fade of 0.001 still runs as a fade.
    return a < std::max(1e-6f * a, std::numeric_limits<float>::denorm_min() * 8);
}

} // namespace

void SoundPlayer::ResetPlayCounterForTests() {
    g_playCounter = 0;
}

void SoundPlayer::Start() {
    // Idle players sit inactive; one already started in its first frame keeps playing.
    if (!_isPlaying) GetGameObject().SetActive(false);
}

uint32_t SoundPlayer::Play(const engine::AudioClip* clip, bool loop, FinishedCallback onFinished,
                           engine::AudioMixerGroup* group) {
    if (_isPlaying) return NoHandle;
    // Checked before any state changes, so a missing source does not leave the player marked as
    // taken.
    engine::AudioSource& source = engine::Deref(_audioSource.Get(), "SoundPlayer._audioSource");
    GetGameObject().SetActive(true);
    _isPlaying = true;
    _paused = false;
    source.SetClip(clip);
    source.SetLoop(loop);
    source.SetVolume(0.5f);
    source.SetOutputAudioMixerGroup(group);
    source.Play();
    ++g_playCounter;
    _onFinished = std::move(onFinished);
    _handleId = g_playCounter;
    return _handleId;
}

void SoundPlayer::Stop(float fade) {
    // While a fade runs, further stops are ignored, even Stop(0); the first fade decides when the
    // play ends.
    if (!_isPlaying || _fade) return;
    if (ApproximatelyZero(fade)) {
        Release();
        return;
    }
    engine::AudioSource& source = engine::Deref(_audioSource.Get(), "SoundPlayer._audioSource");
    _fade = engine::Tweens::Volume(source, 0.0f, fade)
                .SetEase(engine::Ease::Linear)
                .SetLink(GetGameObject())
                .OnComplete([this] {
                    _fade.reset(); // done: nothing left to kill
                    Release();
                });
}

void SoundPlayer::Pause() {
    if (_paused || !_isPlaying) return;
    _paused = true;
    if (_audioSource) _audioSource->Pause();
}

void SoundPlayer::UnPause() {
    if (!_paused || !_isPlaying) return;
    _paused = false;
    if (_audioSource) _audioSource->UnPause();
}

std::string SoundPlayer::GetSoundName() const {
    if (!_audioSource || _audioSource->Clip() == nullptr) return {};
    return _audioSource->Clip()->Name();
}

float SoundPlayer::GetSoundTime() const {
    return _audioSource ? _audioSource->Time() : 0.0f;
}

void SoundPlayer::SetSoundTime(float seconds) {
    if (_audioSource) _audioSource->SetTime(seconds);
}

void SoundPlayer::Update() {
    // A paused source also reports that it is not playing, so without these checks a pause would
    // be taken for the end of the clip.
    if (!_isPlaying || _paused || _applicationPaused || !_audioSource) return;
    if (_audioSource->Clip() != nullptr && !_audioSource->IsPlaying()) Release();
}

void SoundPlayer::Release() {
    if (!_isPlaying) return;
    // Read before the clip is cleared below, since GetSoundName returns an empty string without
    // one.
    const std::string clipName = GetSoundName();
    if (_fade) {
        // A play that ends while fading (its clip ran out) must not leave the fade to end
        // the player's next play.
        engine::Tween fade = *_fade;
        _fade.reset();
        fade.Kill();
    }
    _handleId = NoHandle;
    _isPlaying = false;
    _paused = false;
    if (_audioSource) {
        _audioSource->Stop();
        _audioSource->SetLoop(false);
        _audioSource->SetVolume(1);
        _audioSource->SetClip(nullptr);
    }
    // Moved out first, so the callback runs once per play and finds the player already idle, with
    // NoHandle as its handle.
    FinishedCallback finished = std::move(_onFinished);
    _onFinished = nullptr;
    if (finished) finished(clipName, _uid);
    GetGameObject().SetActive(false);
}

} // namespace game
