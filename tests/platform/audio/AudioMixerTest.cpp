/*
 * Exercises the mixer's path from a named parameter, set in decibels, to the linear gain a group
 * plays at. A parameter writes its group's level; reading the gain back converts that level and
 * multiplies in the groups above it, up to the master. The cases also pin down what is refused
 * (unknown names, NaN, missing groups) and that a refusal leaves earlier state as it was. Each
 * test starts from a fresh mixer at full level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/AudioMixer.h"

namespace engine {
namespace {

class AudioMixerTest : public ::testing::Test {
protected:
    AudioMixerTest() {
        mixer.AddGroup("Music");
        mixer.AddGroup("GameSound");
        mixer.ExposeParameter("musicVolume", "Music");
        mixer.ExposeParameter("gameSound", "GameSound");
    }
    AudioMixer mixer;
};

TEST_F(AudioMixerTest, DecibelsBecomeGainsAndClampToTheMixerRange) {
    struct Case {
        float set;
        float stored;
        float gain;
    };
    // Gain is 10^(dB/20): -20 gives 0.1 and 10 gives 3.16228. Levels outside -80..20 are stored
    // clamped, so 35 is kept as 20 (gain 10) and -200 as -80 (gain 0).
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},       {-6.0206f, -6.0206f, 0.5f}, {-20.0f, -20.0f, 0.1f},
        {-40.0f, -40.0f, 0.01f},  {-80.0f, -80.0f, 0.0f},     {-200.0f, -80.0f, 0.0f},
        {10.0f, 10.0f, 3.16228f}, {35.0f, 20.0f, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        ASSERT_TRUE(mixer.SetFloat("musicVolume", c.set));
        float stored = 1234.0f;
        ASSERT_TRUE(mixer.GetFloat("musicVolume", stored));
        EXPECT_FLOAT_EQ(stored, c.stored);
        // The tolerance grows with gains above 1: 1e-4 at gain 0.5, but 1e-3 at gain 10.
        EXPECT_NEAR(mixer.GroupGain("Music"), c.gain, 1e-4f * std::max(1.0f, c.gain));
    }
    // Silence is exact, not merely tiny, so a muted group sums to nothing.
    mixer.SetFloat("musicVolume", -80.0f);
    EXPECT_EQ(mixer.GroupGain("Music"), 0.0f);
    EXPECT_GT(AudioMixer::DecibelsToGain(-79.9f), 0.0f);
}

TEST_F(AudioMixerTest, ParametersReachOnlyTheirOwnGroup) {
    mixer.SetFloat("gameSound", -80.0f);
    EXPECT_EQ(mixer.GroupGain("GameSound"), 0.0f);
    EXPECT_EQ(mixer.GroupGain("Music"), 1.0f);
}

TEST_F(AudioMixerTest, GroupGainIncludesTheParents) {
    mixer.AddGroup("Voices", "GameSound");
    mixer.SetFloat("gameSound", -20.0f);
    EXPECT_NEAR(mixer.GroupGain("Voices"), 0.1f, 1e-6f);
    // Gains multiply along the chain: 0.1 for GameSound times 0.1 for the master gives 0.01.
    mixer.master()->volumeDecibels = -20.0f;
    EXPECT_NEAR(mixer.GroupGain("Voices"), 0.01f, 1e-7f);
    // Sources on no group, or on one the mixer lacks, play through the master group.
    EXPECT_NEAR(mixer.GroupGain(""), 0.1f, 1e-6f);
    EXPECT_NEAR(mixer.GroupGain("Nowhere"), 0.1f, 1e-6f);
}

TEST_F(AudioMixerTest, UnknownParametersAndNaNLeaveTheLevelAlone) {
    mixer.SetFloat("musicVolume", -10.0f);
    EXPECT_FALSE(mixer.SetFloat("MusicVolume", 0.0f));  // names are exact
    EXPECT_FALSE(mixer.SetFloat("musicVolume", std::numeric_limits<float>::quiet_NaN()));
    float value = 0.0f;
    EXPECT_TRUE(mixer.GetFloat("musicVolume", value));
    EXPECT_FLOAT_EQ(value, -10.0f);
    // A marker value, to show that a failed read leaves the caller's variable untouched.
    value = 7.0f;
    EXPECT_FALSE(mixer.GetFloat("nothing", value));
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(AudioMixerTest, GroupsKnowTheirMixer) {
    AudioMixerGroup* music = mixer.FindGroup("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->audioMixer, &mixer);
    EXPECT_EQ(mixer.AddGroup("Music"), music);  // adding twice gives the same group
    EXPECT_EQ(mixer.AddGroup("Orphan", "NoSuchParent"), nullptr);
    EXPECT_FALSE(mixer.ExposeParameter("x", "NoSuchGroup"));
}

}  // namespace
}  // namespace engine
