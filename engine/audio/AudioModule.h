#pragma once
// Runs the audio sources of one engine: in EarlyUpdate it moves every playing source on
// by the unscaled frame time (so game code in Update sees this frame's positions and
// ends), and at the end of the frame it mixes: the playing and paused sources become a
// MixState for AudioBackend::Current(). Sources register themselves while enabled.

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

#include <vector>

namespace engine {

class AudioSource;

class AudioModule final : public EngineModule {
public:
    explicit AudioModule(Engine& engine);
    ~AudioModule() override;
    AudioModule(const AudioModule&) = delete;
    AudioModule& operator=(const AudioModule&) = delete;

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    int SourceCount() const { return static_cast<int>(_sources.size()); }

    // What the loop calls; public for tools that drive audio without frames.
    void Step(double dt);
    void Mix();

private:
    Engine& _engine;
    std::vector<AudioSource*> _sources; // enabled sources in enable order; each unregisters itself
    std::vector<AudioVoice> _voices;    // reused every mix
};

} // namespace engine
