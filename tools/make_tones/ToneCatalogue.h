/*
 * Builds a table of named sound recipes in code. The small helpers turn plain numbers into single
 * notes, runs of notes and whole specs, and the catalogue function nests them, one entry per clip.
 * make_tones walks the table in order, synthesises each spec and names the file after the entry's
 * address. Nothing is kept between calls, so the helpers can be used in any order. Changing a
 * number here changes the generated clip, and the files then have to be written again to match.
 */
#pragma once
// The synthesised clips shipped under assets/audio/: each file name (without ".wav")
// is the clip's load address and its sound name. make_tones writes them; a test checks the
// shipped files still match. Mono, 22,050 Hz: the effects last a fraction of a second and
// the music and environment loops a few seconds, so the set stays small.

#include "engine/audio/ToneSynth.h"

#include <string>
#include <vector>

namespace tools {

struct CatalogueTone {
    // make_tones appends ".wav" to this and joins it to the output folder, so it must be unique in
    // the table: with two equal addresses the later clip would overwrite the earlier one.
    std::string Address;
    engine::ToneSpec Spec;
};

// Mind the argument order: four floats in a row, then the wave, then the decay, so two swapped
// floats still compile. Equal startHz and endHz hold one pitch; different ones glide, as in
// Note(600, 1500, 0.18f, ...), which rises from 600 to 1500 Hz in 0.18 s. Noise entries pass 0 for
// both pitches.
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

// Takes the notes by value and moves them on, so the temporary list from Melody or Join is not
// copied here.
inline engine::ToneSpec Spec(std::vector<engine::ToneNote> notes) {
    engine::ToneSpec s;
    // The one place where the sample rate is set; every catalogue entry passes through here. Half
    // the rate, 11,025 Hz, is the highest frequency it can carry, and the highest pitch in the
    // table is 4200 Hz. make_tones copies this value into the PCM data it encodes.
    s.Frequency = 22050;
    s.Notes = std::move(notes);
    return s;
}

// One note per pitch, each `seconds` long; a pitch of 0 is a rest.
inline std::vector<engine::ToneNote> Melody(std::vector<float> pitches, float seconds, float volume,
                                            engine::Waveform wave, float decay) {
    std::vector<engine::ToneNote> notes;
    notes.reserve(pitches.size());
    // A rest is a real note with volume 0, so it still takes up its time: {440, 0, 523} at 0.2 s
    // each lasts 0.6 s, with the middle third silent. Because a pitch of 0 mutes the note, this
    // helper cannot produce noise, which the table writes with pitch 0; noise entries call Note
    // directly.
    for (float hz : pitches)
        notes.push_back(Note(hz, hz, seconds, hz > 0 ? volume : 0.0f, wave, decay));
    return notes;
}

// Puts the parts one after another in the order given; no parts give an empty list. The music
// entries pass a single part, which comes back unchanged, and a second Melody with its own note
// length or wave can be added to the same braces to follow the first.
inline std::vector<engine::ToneNote> Join(std::vector<std::vector<engine::ToneNote>> parts) {
    std::vector<engine::ToneNote> all;
    for (auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Builds the whole table anew at each call, so a caller that needs several entries should keep the
// result. The order of entries is the order in which make_tones writes and prints them. To
// estimate a clip, multiply notes by seconds: each BGM entry has 16 notes of 0.2 s, so 3.2 s, or
// 70,560 mono samples at 22,050 Hz.
inline std::vector<CatalogueTone> ToneCatalogue() {
    using engine::Waveform;
    // Each row fills a CatalogueTone in field order, address first and spec second. The inner
    // braces after Spec( are the list of notes, needed even for a single note; a Melody or Join
    // result is passed without them.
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
        // A bubbling loop while the slime pours.
        {"SE_Bukubuku", Spec(Melody({300, 420, 350, 480, 320, 450}, 0.07f, 0.35f, Waveform::Sine, 0.04f))},
        {"SE_GemGet", Spec({Note(1568, 1568, 0.05f, 0.4f, Waveform::Triangle, 0.04f),
                            Note(2093, 2093, 0.05f, 0.4f, Waveform::Triangle, 0.04f),
                            Note(2637, 2637, 0.14f, 0.4f, Waveform::Triangle, 0.08f)})},
        {"SE_Upgrade", Spec({Note(400, 1200, 0.22f, 0.45f, Waveform::Square, 0.2f),
                             Note(1200, 1200, 0.12f, 0.35f, Waveform::Triangle, 0.08f)})},
        // Coins dropping: two clinks, one a little lower.
        {"SE_Moneydrop1", Spec({Note(2200, 1900, 0.06f, 0.35f, Waveform::Triangle, 0.03f)})},
        {"SE_Moneydrop2", Spec({Note(1900, 1600, 0.06f, 0.35f, Waveform::Triangle, 0.03f)})},
        {"SE_SkinGet", Spec(Melody({784, 988, 1175, 1568}, 0.08f, 0.4f, Waveform::Triangle, 0.07f))},
        {"SE_ScrapDelete", Spec({Note(0, 0, 0.08f, 0.3f, Waveform::Noise, 0.04f),
                                 Note(300, 120, 0.08f, 0.35f, Waveform::Square, 0.05f)})},
        {"SE_Bingo", Spec(Melody({523, 659, 784, 1047, 0, 1047}, 0.08f, 0.45f, Waveform::Square, 0.06f))},
        {"SE_TreasureBoxGet", Spec({Note(500, 900, 0.12f, 0.45f, Waveform::Triangle, 0.1f)})},
        {"SE_TreasureBoxOpen", Spec({Note(0, 0, 0.06f, 0.25f, Waveform::Noise, 0.03f),
                                     Note(659, 659, 0.08f, 0.4f, Waveform::Triangle, 0.06f),
                                     Note(988, 988, 0.2f, 0.45f, Waveform::Triangle, 0.14f)})},
        {"SE_CleanSweep", Spec({Note(0, 0, 0.3f, 0.3f, Waveform::Noise, 0.2f),
                                Note(800, 1800, 0.2f, 0.4f, Waveform::Sine, 0.15f)})},
        {"SE_CollectionGet", Spec(Melody({1047, 1319, 1568}, 0.07f, 0.4f, Waveform::Sine, 0.06f))},
        {"SE_SelectReward", Spec({Note(880, 1320, 0.1f, 0.45f, Waveform::Triangle, 0.08f)})},
        {"SE_SelectTab", Spec({Note(900, 900, 0.04f, 0.4f, Waveform::Triangle, 0.02f)})},
        // Soft bubble sounds of the world transition.
        {"SE_Bubble", Spec({Note(250, 700, 0.1f, 0.4f, Waveform::Sine, 0.06f)})},
        {"SE_BubbleJump", Spec({Note(300, 900, 0.15f, 0.45f, Waveform::Sine, 0.1f)})},
        {"SE_BubbleJumpIn", Spec({Note(900, 250, 0.15f, 0.45f, Waveform::Sine, 0.1f)})},
        {"SE_BubbleMove", Spec({Note(400, 500, 0.12f, 0.3f, Waveform::Sine, 0.1f)})},
        {"SE_BubbleTurn", Spec({Note(500, 400, 0.1f, 0.3f, Waveform::Triangle, 0.08f)})},
        {"SE_NatureWaterStream", Spec({Note(0, 0, 0.6f, 0.18f, Waveform::Noise, 0.0f)})},
        {"SE_PourSlime", Spec({Note(200, 150, 0.2f, 0.35f, Waveform::Sine, 0.15f)})},
        {"SE_PourSlimeEnd", Spec({Note(150, 400, 0.1f, 0.35f, Waveform::Sine, 0.08f)})},
        {"SE_SizeBoostStart", Spec({Note(200, 800, 0.3f, 0.45f, Waveform::Square, 0.25f)})},
        {"SE_SizeBoostEnd", Spec({Note(800, 200, 0.3f, 0.4f, Waveform::Square, 0.25f)})},
        // Enemies: a bump, a sinking step, a pop and a wobble.
        {"SE_EnemyBound", Spec({Note(180, 90, 0.1f, 0.5f, Waveform::Square, 0.06f)})},
        {"SE_EnemyLevelDown", Spec(Melody({660, 494, 330}, 0.07f, 0.4f, Waveform::Square, 0.05f))},
        {"SE_EnemyVanish", Spec({Note(0, 0, 0.05f, 0.35f, Waveform::Noise, 0.03f),
                                 Note(1200, 2400, 0.1f, 0.35f, Waveform::Sine, 0.06f)})},
        {"SE_EnemyWeak", Spec(Melody({400, 350, 400, 350}, 0.05f, 0.35f, Waveform::Triangle, 0.04f))},
        // The town.
        {"SE_BlockPour", Spec({Note(0, 0, 0.12f, 0.3f, Waveform::Noise, 0.08f)})},
        {"SE_STown_BigBubble", Spec({Note(150, 450, 0.25f, 0.45f, Waveform::Sine, 0.18f)})},
        {"SE_STown_BlockFull", Spec(Melody({784, 784, 1047}, 0.08f, 0.4f, Waveform::Square, 0.06f))},
        {"SE_STown_BlockGet1", Spec({Note(1400, 1400, 0.05f, 0.35f, Waveform::Triangle, 0.03f)})},
        {"SE_STown_BlockGet2", Spec({Note(1700, 1700, 0.05f, 0.35f, Waveform::Triangle, 0.03f)})},
        {"SE_STown_BuildComplete", Spec({Note(0, 0, 0.08f, 0.3f, Waveform::Noise, 0.05f),
                                         Note(523, 1047, 0.2f, 0.45f, Waveform::Triangle, 0.15f)})},
        {"SE_STown_SlimeToBlock", Spec({Note(600, 300, 0.1f, 0.35f, Waveform::Sine, 0.07f)})},
        {"JINGLE_STown_BuildComplete",
         Spec(Melody({523, 659, 784, 659, 784, 1047, 0, 1047}, 0.11f, 0.45f, Waveform::Triangle, 0.1f))},
        {"SE_GEM_ROULETTE",
         Spec(Melody({1200, 1400, 1600, 1400, 1200, 1400}, 0.04f, 0.35f, Waveform::Square, 0.03f))},
        {"SE_UNLOCK_SHOWER", Spec({Note(0, 0, 0.15f, 0.25f, Waveform::Noise, 0.1f),
                                   Note(660, 990, 0.15f, 0.4f, Waveform::Triangle, 0.1f)})},
        // Music: short loops, one per world and one for the town.
        {"BGM_World1",
         Spec(Join({Melody({523, 659, 784, 659, 587, 698, 880, 698, 523, 659, 784, 1047, 988, 784, 659, 587},
                           0.2f, 0.3f, Waveform::Triangle, 0.16f)}))},
        {"BGM_World2",
         Spec(Join({Melody({440, 0, 523, 659, 587, 0, 494, 587, 440, 523, 659, 880, 784, 659, 587, 494}, 0.2f,
                           0.3f, Waveform::Triangle, 0.14f)}))},
        {"BGM_World3",
         Spec(Join({Melody({392, 494, 587, 494, 440, 523, 659, 523, 392, 494, 587, 784, 740, 587, 494, 440},
                           0.2f, 0.28f, Waveform::Square, 0.1f)}))},
        {"BGM_World4",
         Spec(Join({Melody({330, 0, 392, 494, 440, 0, 392, 330, 294, 349, 440, 587, 523, 440, 392, 349}, 0.2f,
                           0.3f, Waveform::Sine, 0.18f)}))},
        {"BGM_STown",
         Spec(Join({Melody({587, 740, 880, 740, 659, 784, 988, 784, 587, 740, 880, 1175, 1109, 880, 740, 659},
                           0.2f, 0.3f, Waveform::Sine, 0.15f)}))},
        // Environment loops of the worlds.
        {"ENV_Beach", Spec({Note(0, 0, 0.75f, 0.12f, Waveform::Noise, 0.5f),
                            Note(0, 0, 0.75f, 0.1f, Waveform::Noise, 0.5f)})},
        {"ENV_Factory", Spec(Melody({60, 60, 60, 60, 90, 60}, 0.25f, 0.12f, Waveform::Square, 0.0f))},
        {"ENV_Garden", Spec(Melody({2400, 0, 2800, 0, 0, 2600, 0, 0}, 0.18f, 0.12f, Waveform::Sine, 0.06f))},
        {"ENV_Night", Spec(Melody({4200, 0, 4200, 0, 0, 0, 4200, 0}, 0.18f, 0.08f, Waveform::Square, 0.03f))},
    };
}

} // namespace tools
