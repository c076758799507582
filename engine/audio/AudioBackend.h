#pragma once
// Where the sources' playback goes. The audio module builds a MixState once per frame
// from every source that is playing or paused and hands it to the current backend: the
// SDL mixer plays it, the null backend only records it for tests.
//
// The logical playback in AudioSource is authoritative: it advances with unscaled time
// and decides when a clip has ended. A backend follows it. A voice that disappears from
// the state has stopped; a new Id is a new play (start at Position); a changed SeekCount
// means the position jumped (a seek) and the backend should restart at Position.

#include <cstdint>
#include <span>

namespace engine {

class AudioClip;

struct AudioVoice {
    uint64_t Id = 0;                 // one play of one source; Play again gives a new id
    const AudioClip* Clip = nullptr; // never null in a MixState; valid during Mix only
    double Position = 0;             // seconds into the clip
    float Gain = 1;                  // source volume × the mixer-group chain (linear)
    int Priority = 128;              // 0 most important .. 256 least, for voice limits
    bool Loop = false;
    bool Paused = false;
    uint32_t SeekCount = 0; // bumps each time the position is set from outside
};

struct MixState {
    std::span<const AudioVoice> Voices; // in the order the sources were enabled
    double UnscaledTime = 0;            // seconds, as Time::UnscaledTime()
    int64_t Frame = 0;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Once per frame, after the frame's game code; the state is only valid during the call.
    virtual void Mix(const MixState& state) = 0;

    // The backend frames are mixed into (the process's null backend unless one is installed).
    static AudioBackend& Current();
    // Not owned; null restores the null backend.
    static void SetCurrent(AudioBackend* backend);
};

} // namespace engine
