#pragma once
// Plays a video clip on engine (scaled) time and says when it reaches its end:
// LoopPointReached fires once when the clip's length has elapsed, and once per
// loop when looping. Time advances only while the component is active and enabled,
// and counts from the frame after Play (the frame of Play when it is called between
// frames).

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/VideoClip.h"

#include <cstdint>

namespace engine::platform {

class VideoPlayer : public Behaviour {
public:
    static constexpr double kMinDuration = 0.001; // shorter clips would fire every frame, many times

    // Stops and rewinds. The clip is not owned; its length is read here, once.
    // A clip shorter than kMinDuration (or not a number) gives ArgumentOutOfRangeError.
    void SetClip(const VideoClip* clip);
    const VideoClip* Clip() const { return _clip; }
    double Length() const { return _length; } // 0 without a clip

    bool IsLooping() const { return _looping; }
    void SetLooping(bool on) { _looping = on; }
    // Play when first started, if a clip is set and nothing started it already. Default true.
    bool PlayOnStart() const { return _playOnStart; }
    void SetPlayOnStart(bool on) { _playOnStart = on; }

    // From the current time; from the start again once the clip has ended. Without a
    // clip it logs a warning and does nothing.
    void Play();
    // Stops and rewinds to 0; raises nothing.
    void Stop();
    bool IsPlaying() const { return _playing; }

    // Seconds into the clip.
    double Time() const { return _time; }
    // Clamped to [0, Length()]; raises nothing, even at the end.
    void SetTime(double seconds);

    Event<VideoPlayer, VideoPlayer&> LoopPointReached;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void Advance(double delta);
    void Raise();

    const VideoClip* _clip = nullptr;
    double _length = 0;
    double _time = 0;
    double _lastSample = 0; // scaled engine time already counted
    bool _playing = false;
    bool _looping = false;
    bool _playOnStart = true;
    bool _everPlayed = false;
    uint64_t _generation = 0; // bumped by Play, Stop, SetClip and SetTime
};

} // namespace engine::platform
