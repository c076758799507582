/*
 * Drives the registered sources from two loop phases: the early one advances their positions, and
 * the end of the frame gathers those in play into voices for the current backend. The list holds
 * raw pointers and each source points back through _module, so registering and unregistering must
 * change both sides together.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

AudioModule::AudioModule(Engine& engine) : _engine(engine) {
    engine.AddPhaseCallback(LoopPhase::EarlyUpdate, [this] { Step(Time::UnscaledDeltaTime()); });
    engine.AddPhaseCallback(LoopPhase::EndOfFrame, [this] { Mix(); });
}

AudioModule::~AudioModule() {
    // Sources can outlive the module at engine teardown; they must not call back.
    for (AudioSource* s : _sources)
        s->_module = nullptr;
}

void AudioModule::Register(AudioSource& source) {
    // A second registration would put the source in the list twice and advance it twice per step.
    if (source._module == this) return;
    source._module = this;
    _sources.push_back(&source);
}

void AudioModule::Unregister(AudioSource& source) {
    if (source._module != this) return;
    source._module = nullptr;
    std::erase(_sources, &source);
}

void AudioModule::Step(double dt) {
    // Negated so that a NaN step is dropped along with zero and negative ones.
    if (!(dt > 0)) return;
    for (AudioSource* s : _sources)
        s->Advance(dt);
}

void AudioModule::Mix() {
    _voices.clear();
    for (const AudioSource* s : _sources) {
        const AudioClip* clip = s->Clip();
        // Paused sources pass this test, since pausing leaves _playing set; dropping them would
        // tell the backend they had stopped.
        if (!s->_playing || clip == nullptr) continue;
        AudioVoice v;
        v.Id = s->_playId;
        v.Clip = clip;
        v.Position = s->_position;
        v.Gain = s->EffectiveGain();
        v.Priority = s->_priority;
        v.Loop = s->_loop;
        v.Paused = s->_paused;
        v.SeekCount = s->_seekCount;
        _voices.push_back(v);
    }
    MixState state;
    // The state only views _voices, so it is set once the list is complete and can no longer
    // reallocate.
    state.Voices = _voices;
    state.UnscaledTime = Time::UnscaledTime();
    state.Frame = _engine.FrameCount();
    AudioBackend::Current().Mix(state);
}

} // namespace engine
