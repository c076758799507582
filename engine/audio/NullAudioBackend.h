#pragma once
// The logical audio backend: plays nothing and keeps what the last mix held (voices,
// positions, gains, loop and pause flags), plus counts of starts, stops and seeks, so
// tests can read what a real mixer would have been told.

#include "engine/audio/AudioBackend.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    struct Voice {
        uint64_t Id = 0;
        std::string ClipName;
        double Position = 0;
        float Gain = 1;
        int Priority = 128;
        bool Loop = false;
        bool Paused = false;
        uint32_t SeekCount = 0;
    };

    void Mix(const MixState& state) override;

    // The voices of the last mix, in its order.
    const std::vector<Voice>& Voices() const { return _voices; }
    const Voice* Find(uint64_t id) const;
    // The first voice playing the clip of that name, or null.
    const Voice* FindByClip(std::string_view clipName) const;

    int MixCount() const { return _mixes; }
    int64_t LastFrame() const { return _lastFrame; }
    // Voices that appeared, disappeared, or jumped (a changed SeekCount) over all mixes.
    int StartCount() const { return _starts; }
    int StopCount() const { return _stops; }
    int SeekCount() const { return _seeks; }

    void Reset();

private:
    std::vector<Voice> _voices;
    std::vector<Voice> _previous;
    int _mixes = 0;
    int64_t _lastFrame = -1;
    int _starts = 0;
    int _stops = 0;
    int _seeks = 0;
};

} // namespace engine
