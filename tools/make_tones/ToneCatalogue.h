#pragma once
// The synthesised clips shipped under assets/audio/: each file name (without ".wav")
// is the clip's load address. make_tones writes them; a test checks the shipped files
// still match. Mono, 22,050 Hz, kept short so the set stays small.

#include "engine/audio/ToneSynth.h"

#include <string>
#include <vector>

namespace tools {

struct CatalogueTone {
    std::string Address;
    engine::ToneSpec Spec;
};

inline engine::ToneNote Note(float startHz, float endHz, float seconds, float volume, engine::Waveform wave,
                             float decay) {
    engine::ToneNote n;
    n.StartHz = startHz;
    n.EndHz = endHz;
    n.Seconds = seconds;
    n.Volume = volume;
    n.Wave = wave;
    n.DecaySeconds = decay;
    return n;
}

inline engine::ToneSpec Spec(std::vector<engine::ToneNote> notes) {
    engine::ToneSpec s;
    s.Frequency = 22050;
    s.Notes = std::move(notes);
    return s;
}

inline std::vector<CatalogueTone> ToneCatalogue() {
    using engine::Waveform;
    return {
        // A short click for every button.
        {"SE_PushButton", Spec({Note(1200, 900, 0.06f, 0.5f, Waveform::Triangle, 0.02f)})},
        // Yes rises, no falls.
        {"SE_SelectYes", Spec({Note(660, 660, 0.05f, 0.45f, Waveform::Sine, 0.04f),
                               Note(990, 990, 0.08f, 0.45f, Waveform::Sine, 0.05f)})},
        {"SE_SelectNo", Spec({Note(520, 390, 0.12f, 0.45f, Waveform::Square, 0.06f)})},
        // Two bright blips for money.
        {"SE_MoneyGet", Spec({Note(1320, 1320, 0.06f, 0.4f, Waveform::Square, 0.04f),
                              Note(1760, 1760, 0.12f, 0.4f, Waveform::Square, 0.06f)})},
        // A quick upward glide for items.
        {"SE_ItemGet", Spec({Note(600, 1500, 0.18f, 0.5f, Waveform::Sine, 0.12f)})},
        // A major arpeggio when a stage is cleared.
        {"SE_StageClear", Spec({Note(523.25f, 523.25f, 0.1f, 0.45f, Waveform::Triangle, 0.08f),
                                Note(659.25f, 659.25f, 0.1f, 0.45f, Waveform::Triangle, 0.08f),
                                Note(783.99f, 783.99f, 0.1f, 0.45f, Waveform::Triangle, 0.08f),
                                Note(1046.5f, 1046.5f, 0.3f, 0.5f, Waveform::Triangle, 0.2f)})},
        // A soft hiss for the cleaning shower.
        {"SE_Shower", Spec({Note(0, 0, 0.25f, 0.2f, Waveform::Noise, 0.15f)})},
    };
}

} // namespace tools
