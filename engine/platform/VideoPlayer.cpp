#include "engine/platform/VideoPlayer.h"

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine::platform {

namespace {
// Engine time sums float deltas, so a 1 s clip may reach 0.99999994 s in its 60th frame.
constexpr double kTolerance = 1e-6;
} // namespace

void VideoPlayer::SetClip(const VideoClip* clip) {
    if (clip != nullptr && !(std::isfinite(clip->duration) && clip->duration >= kMinDuration)) {
        throw ArgumentOutOfRangeError("Video clip '" + clip->name + "' has length " +
                                      engine::ToString(clip->duration) + " s; at least " +
                                      engine::ToString(kMinDuration) + " s is needed");
    }
    _clip = clip;
    _length = clip != nullptr ? clip->duration : 0;
    _playing = false;
    _time = 0;
    ++_generation;
}

void VideoPlayer::Play() {
    if (_clip == nullptr) {
        Debug::LogWarning("VideoPlayer.Play: no clip is set", this);
        return;
    }
    _everPlayed = true;
    if (_playing) return;
    if (_time >= _length) _time = 0;
    _playing = true;
    // Counting starts after the time already elapsed: a Play inside a frame skips that frame's delta.
    _lastSample = engine::Time::ScaledTime();
    ++_generation;
}

void VideoPlayer::Stop() {
    _playing = false;
    _time = 0;
    ++_generation;
}

void VideoPlayer::SetTime(double seconds) {
    _time = std::isnan(seconds) ? 0 : std::clamp(seconds, 0.0, _length);
    ++_generation;
}

void VideoPlayer::OnEnable() {
    // Time spent disabled or inactive is not played.
    _lastSample = engine::Time::ScaledTime();
}

void VideoPlayer::Start() {
    if (_playOnStart && _clip != nullptr && !_everPlayed) Play();
}

void VideoPlayer::Update() {
    if (!_playing) return;
    const double now = engine::Time::ScaledTime();
    const double delta = now - _lastSample;
    _lastSample = now;
    Advance(delta);
}

void VideoPlayer::Advance(double delta) {
    if (!(delta > 0)) return;
    _time += delta;
    if (_time + kTolerance < _length) return;
    if (!_looping) {
        _time = _length;
        _playing = false;
        Raise();
        return;
    }
    // A short clip may loop more than once in one frame; each loop is reported.
    const double loops = std::floor((_time + kTolerance) / _length);
    _time = std::max(0.0, _time - loops * _length);
    const uint64_t generation = _generation;
    for (double k = 0; k < loops; ++k) {
        Raise();
        if (_generation != generation || !_playing) return; // a handler took over the player
    }
}

void VideoPlayer::Raise() {
    try {
        LoopPointReached.Invoke(*this);
    } catch (...) {
        Debug::LogException(std::current_exception(), this);
    }
}

} // namespace engine::platform
