/*
 * Checks the mixer's group tree and its exposed volume parameters on mixers from CreateDefault().
 * Groups are found by name or path, parameters are set in decibels by name, and a group's gain is
 * the product of the linear gains from the master down to it.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/core/Errors.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Keeps the order of the groups, so the comparisons below also fix that a parent comes before its
// child.
std::vector<std::string> Paths(const std::vector<AudioMixerGroup*>& groups) {
    std::vector<std::string> out;
    for (const auto* g : groups)
        out.push_back(g->Path());
    return out;
}

TEST(AudioMixerTest, FindMatchingGroupsMatchesWholeNamesAndIncludesDescendants) {
    auto mixer = AudioMixer::CreateDefault();
    mixer->AddGroup("Voice", mixer->FindMatchingGroups("SE").at(0));
    mixer->AddGroup("XSE");
    using V = std::vector<std::string>;
    EXPECT_EQ(Paths(mixer->FindMatchingGroups("SE")), (V{"Master/SE", "Master/SE/Voice"}));
    EXPECT_EQ(Paths(mixer->FindMatchingGroups("Master/SE")), (V{"Master/SE", "Master/SE/Voice"}));
    EXPECT_EQ(Paths(mixer->FindMatchingGroups("BGM")), (V{"Master/BGM"}));
    // Master matches with all its descendants: four groups from CreateDefault() and the two added
    // here.
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 6u);
    EXPECT_EQ(mixer->FindMatchingGroups("E").size(), 0u);
    EXPECT_TRUE(mixer->FindMatchingGroups("Nope").empty());
}

TEST(AudioMixerTest, ExposedParametersReadBackAndAMissingOneAnswersFalse) {
    auto mixer = AudioMixer::CreateDefault();
    // Starts at a value that is not the default, so the read is seen to overwrite it.
    float dB = 12.5f;
    ASSERT_TRUE(mixer->GetFloat("MasterVolume", dB));
    EXPECT_FLOAT_EQ(dB, 0.0f);
    for (const char* name : {"MasterVolume", "BGMVolume", "SEVolume", "ENVVolume"}) {
        ASSERT_TRUE(mixer->SetFloat(name, -9.63f)) << name;
        ASSERT_TRUE(mixer->GetFloat(name, dB));
        EXPECT_FLOAT_EQ(dB, -9.63f);
    }
    dB = 3;
    EXPECT_FALSE(mixer->SetFloat("Missing", -1));
    EXPECT_FALSE(mixer->GetFloat("Missing", dB));
    EXPECT_FLOAT_EQ(dB, 3.0f); // left alone, so the caller's 0 dB default stands
    EXPECT_TRUE(mixer->ClearFloat("SEVolume"));
    ASSERT_TRUE(mixer->GetFloat("SEVolume", dB));
    EXPECT_FLOAT_EQ(dB, 0.0f);
}

TEST(AudioMixerTest, ChainGainMultipliesDecibelsDownTheTree) {
    auto mixer = AudioMixer::CreateDefault();
    AudioMixerGroup& se = *mixer->FindMatchingGroups("SE").at(0);
    EXPECT_FLOAT_EQ(se.ChainGain(), 1.0f);
    mixer->SetFloat("SEVolume", -6.0206f);
    // Gain is 10^(dB/20): -6.0206 dB is 0.5 and -20 dB is 0.1, so the group under both ends at
    // 0.05.
    EXPECT_NEAR(se.ChainGain(), 0.5f, 1e-5f);
    mixer->SetFloat("MasterVolume", -20.0f);
    EXPECT_NEAR(se.ChainGain(), 0.05f, 1e-6f);
    EXPECT_NEAR(mixer->Master().ChainGain(), 0.1f, 1e-6f);
}

TEST(AudioMixerTest, GroupsOfAnotherMixerAreRefused) {
    auto a = AudioMixer::CreateDefault("A");
    auto b = AudioMixer::CreateDefault("B");
    EXPECT_THROW(a->AddGroup("x", &b->Master()), ArgumentError);
    EXPECT_THROW(a->ExposeVolume("x", b->Master()), ArgumentError);
}

} // namespace
