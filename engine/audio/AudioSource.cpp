/*
 * Tracks one source's playback as a position, a playing and a paused flag, and the play id and
 * seek count that tell a backend about restarts and jumps. The module advances the position while
 * the source is registered, and a clip that does not loop ends here by its length. Enabling
 * registers the source before it may play; disabling stops it and then unregisters it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Float frame times summed over a second land a hair either side of 1; a clip counts
// as ended within a microsecond of its length (far below one sample).
constexpr double kEndTolerance = 1e-6;

// Ids begin at 1 and are shared by all sources, so the 0 of a default voice never names a play.
uint64_t NextPlayId() {
    static uint64_t next = 0;
    return ++next;
}

} // namespace

AudioSource::~AudioSource() {
    if (_module != nullptr) _module->Unregister(*this);
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == _clip.Get()) return;
    if (_playing) Stop();
    _clip = clip;
    _position = 0;
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    _group = group;
}

void AudioSource::SetPriority(int priority) {
    _priority = std::clamp(priority, 0, 256);
}

void AudioSource::SetVolume(float volume) {
    // NaN is handled apart because clamp would let it through.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

double AudioSource::ClipLength() const {
    const AudioClip* clip = _clip.Get();
    return clip != nullptr ? clip->LengthSeconds() : 0.0;
}

void AudioSource::SetTime(float seconds) {
    double t = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds);
    const double length = ClipLength();
    // On a 3 second clip, 7.5 wraps to 1.5 when looping and is clamped to 3 otherwise. Without a
    // clip the length is 0, and so is the position.
    if (_loop && length > 0 && t >= length) t = std::fmod(t, length);
    _position = std::clamp(t, 0.0, length);
    ++_seekCount;
}

bool AudioSource::IsPlaying() const {
    if (!_playing || _paused || _clip.Get() == nullptr) return false;
    // Also false between a seek to the end and the Advance that finishes the play.
    return _loop || _position < ClipLength() - kEndTolerance;
}

void AudioSource::Play() {
    if (_clip.Get() == nullptr) return;
    if (!IsActiveAndEnabled()) {
        Debug::LogWarning("AudioSource.Play: the source is disabled or its object inactive", this);
        return;
    }
    // A position set while stopped is where this play starts; otherwise from the top.
    if (_playing) _position = 0;
    _playing = true;
    _paused = false;
    // A restart takes a new id too, so the backend begins again instead of carrying on with the
    // old voice.
    _playId = NextPlayId();
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _position = 0;
}

void AudioSource::Pause() {
    if (_playing) _paused = true;
}

void AudioSource::UnPause() {
    _paused = false;
}

float AudioSource::EffectiveGain() const {
    const AudioMixerGroup* group = _group.Get();
    // Worked out at each call, so a mixer volume changed during a play is heard from the next mix.
    return _volume * (group != nullptr ? group->ChainGain() : 1.0f);
}

void AudioSource::Finish() {
    _playing = false;
    _paused = false;
    _position = 0;
}

void AudioSource::Advance(double dt) {
    if (!_playing || _paused) return;
    // The clip reference can come back null in the middle of a play; the play then ends.
    if (_clip.Get() == nullptr) {
        Finish();
        return;
    }
    const double length = ClipLength();
    _position += dt;
    if (_loop) {
        // The remainder is kept so loops do not drift: 2.9 + 0.2 on a 3 second clip continues at
        // 0.1.
        _position = length > 0 ? std::fmod(_position, length) : 0.0;
    } else if (_position >= length - kEndTolerance) {
        Finish();
    }
}

void AudioSource::OnEnable() {
    Engine::Get().Module<AudioModule>().Register(*this);
    if (_playOnAwake && _clip.Get() != nullptr) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (_module != nullptr) _module->Unregister(*this);
}

} // namespace engine
