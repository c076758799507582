/*
 * Holds the process-wide choice of backend and implements the null one, which turns each mix into
 * a list of voices and a few counters. Mix compares the new voices by Id with those of the mix
 * before, so a play that begins and ends between two mixes is not counted. The lookups read the
 * latest mix only.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {
namespace {

NullAudioBackend& DefaultBackend() {
    static NullAudioBackend backend;
    return backend;
}

// A function-local static is initialised on first use, so static initialisers in other files can
// already call SetCurrent.
AudioBackend*& Installed() {
    static AudioBackend* backend = nullptr;
    return backend;
}

} // namespace

AudioBackend& AudioBackend::Current() {
    return Installed() != nullptr ? *Installed() : DefaultBackend();
}

void AudioBackend::SetCurrent(AudioBackend* backend) {
    Installed() = backend;
}

void NullAudioBackend::Mix(const MixState& state) {
    // The previous voices move aside with their strings, so steady mixes reuse them.
    std::swap(_voices, _previous);
    _voices.resize(state.Voices.size());
    for (std::size_t i = 0; i < state.Voices.size(); ++i) {
        const AudioVoice& in = state.Voices[i];
        Voice& v = _voices[i];
        v.Id = in.Id;
        // The name is copied because the clip pointer is valid only during the call.
        v.ClipName.assign(in.Clip != nullptr ? in.Clip->Name() : std::string());
        v.Position = in.Position;
        v.Gain = in.Gain;
        v.Priority = in.Priority;
        v.Loop = in.Loop;
        v.Paused = in.Paused;
        v.SeekCount = in.SeekCount;
    }
    auto findIn = [](const std::vector<Voice>& list, uint64_t id) -> const Voice* {
        for (const Voice& v : list) {
            if (v.Id == id) return &v;
        }
        return nullptr;
    };
    for (const Voice& v : _voices) {
        const Voice* before = findIn(_previous, v.Id);
        if (before == nullptr) {
            // With ids 1 and 2 before and 2 and 3 now, 3 counts as a start and 1, below, as a
            // stop.
            ++_starts;
        } else if (before->SeekCount != v.SeekCount) {
            ++_seeks;
        }
    }
    for (const Voice& v : _previous) {
        if (findIn(_voices, v.Id) == nullptr) ++_stops;
    }
    ++_mixes;
    _lastFrame = state.Frame;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(uint64_t id) const {
    for (const Voice& v : _voices) {
        if (v.Id == id) return &v;
    }
    return nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::FindByClip(std::string_view clipName) const {
    for (const Voice& v : _voices) {
        if (v.ClipName == clipName) return &v;
    }
    return nullptr;
}

void NullAudioBackend::Reset() {
    *this = NullAudioBackend();
}

} // namespace engine
