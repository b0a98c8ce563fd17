/*
 * Checks the mixer's group tree, its exposed volume parameters and the gain that reaches a voice.
 * Groups hang under one master, and a parameter name gives access to one group's level in
 * decibels. A source routed to a group is heard at its own volume times the gain of each group up
 * to the master times the listener volume. The tests set levels through the mixer and read the
 * outcome from the null back end.
 */
#include "AudioTestSupport.h"

#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <vector>

using namespace engine;
using audio_test::AudioTest;

namespace {

class AudioMixerTest : public AudioTest {
protected:
    AudioMixerTest() {
        mixer = AudioMixer::Create("Tav_AudioMixer");
        music = mixer->AddGroup("Music");
        effects = mixer->AddGroup("SoundEffects");
        // EXPECT and not ASSERT, because googletest's fatal assertions can't be used in a
        // constructor.
        EXPECT_TRUE(mixer->ExposeVolume("Master Volume", mixer->master()));
        EXPECT_TRUE(mixer->ExposeVolume("Music Volume", music));
        EXPECT_TRUE(mixer->ExposeVolume("Sound Effects Volume", effects));
    }
    AudioMixerPtr mixer;
    AudioMixerGroupPtr music;
    AudioMixerGroupPtr effects;
};

TEST_F(AudioMixerTest, GroupsFormATreeUnderMaster) {
    EXPECT_EQ(mixer->master()->name(), "Master");
    EXPECT_EQ(music->path(), "Master/Music");
    EXPECT_EQ(music->parent(), mixer->master().get());
    AudioMixerGroupPtr stings = mixer->AddGroup("Stings", music);
    EXPECT_EQ(stings->path(), "Master/Music/Stings");
    EXPECT_EQ(music->children(), (std::vector<AudioMixerGroup*>{stings.get()}));

    // Matches on the path, so Stings is found through its parent's name in "Master/Music/Stings".
    // By the same rule "Master" finds all four groups.
    std::vector<AudioMixerGroupPtr> found = mixer->FindMatchingGroups("Music");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], music);
    EXPECT_EQ(found[1], stings);
    EXPECT_EQ(mixer->FindMatchingGroups("SoundEffects"), (std::vector<AudioMixerGroupPtr>{effects}));
    EXPECT_TRUE(mixer->FindMatchingGroups("Voices").empty());
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 4u);
}

TEST_F(AudioMixerTest, GroupKeepsItsMixerAlive) {
    std::weak_ptr<AudioMixer> weak = mixer;
    // With the mixer pointer and one group gone, the music group alone must hold the mixer and its
    // tree. Letting go of that last pointer frees it.
    mixer.reset();
    effects.reset();
    ASSERT_FALSE(weak.expired());
    EXPECT_EQ(music->audioMixer().name(), "Tav_AudioMixer");
    music.reset();
    EXPECT_TRUE(weak.expired());
}

TEST_F(AudioMixerTest, ExposedParametersSetAndGetDecibels) {
    EXPECT_TRUE(mixer->SetFloat("Music Volume", -80.0f));
    float value = 123.0f;
    EXPECT_TRUE(mixer->GetFloat("Music Volume", value));
    EXPECT_FLOAT_EQ(value, -80.0f);
    EXPECT_FLOAT_EQ(music->volumeDb(), -80.0f);
    EXPECT_TRUE(mixer->GetFloat("Sound Effects Volume", value));
    EXPECT_FLOAT_EQ(value, 0.0f) << "parameters are independent";

    // Levels below the floor are accepted but stored as kMin.
    EXPECT_TRUE(mixer->SetFloat("Sound Effects Volume", -300.0f));
    EXPECT_TRUE(mixer->GetFloat("Sound Effects Volume", value));
    EXPECT_FLOAT_EQ(value, Decibels::kMin);
}

TEST_F(AudioMixerTest, UnknownParametersAreRefusedAndLeaveTheValueAlone) {
    // An arbitrary start value: a failed GetFloat must leave the output argument as it was.
    float value = 7.5f;
    EXPECT_FALSE(mixer->SetFloat("Voice Volume", -10.0f));
    EXPECT_FALSE(mixer->GetFloat("Voice Volume", value));
    EXPECT_FALSE(mixer->GetFloat("music volume", value)) << "names are case-sensitive";
    EXPECT_FALSE(mixer->ClearFloat("Voice Volume"));
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_FLOAT_EQ(music->volumeDb(), 0.0f);
    EXPECT_EQ(mixer->exposedParameters(),
              (std::vector<std::string>{"Master Volume", "Music Volume", "Sound Effects Volume"}));
}

TEST_F(AudioMixerTest, ClearFloatReturnsToTheAuthoredLevel) {
    // The authored level is the one a group has without an override. SetFloat covers it with -20,
    // and ClearFloat uncovers the -3 again.
    music->SetAuthoredVolumeDb(-3.0f);
    ASSERT_TRUE(mixer->SetFloat("Music Volume", -20.0f));
    EXPECT_FLOAT_EQ(music->volumeDb(), -20.0f);
    ASSERT_TRUE(mixer->ClearFloat("Music Volume"));
    float value = 0;
    ASSERT_TRUE(mixer->GetFloat("Music Volume", value));
    EXPECT_FLOAT_EQ(value, -3.0f);
}

TEST_F(AudioMixerTest, ExposingIsCheckedAndLogged) {
    // Three refusals, one log line each: a name already in use, a group of another mixer, and a
    // parent group of another mixer.
    EXPECT_FALSE(mixer->ExposeVolume("Music Volume", effects));
    AudioMixerPtr other = AudioMixer::Create("Other");
    EXPECT_FALSE(mixer->ExposeVolume("Foreign", other->master()));
    EXPECT_EQ(mixer->AddGroup("Stray", other->master()), nullptr);
    EXPECT_EQ(log.Lines().size(), 3u);
    float value;
    EXPECT_FALSE(mixer->GetFloat("Foreign", value));
}

// Gain is 10^(dB / 20), so -20 dB gives 0.1. From -80 dB down, and for NaN, it is exactly 0 and
// not just very small. 40 dB would be 100 but is held at the +20 dB value, 10.
TEST(Decibels, ConvertToLinearGain) {
    EXPECT_FLOAT_EQ(Decibels::ToGain(0.0f), 1.0f);
    EXPECT_NEAR(Decibels::ToGain(-6.0206f), 0.5f, 1e-4);
    EXPECT_NEAR(Decibels::ToGain(-20.0f), 0.1f, 1e-6);
    EXPECT_EQ(Decibels::ToGain(-80.0f), 0.0f);
    EXPECT_EQ(Decibels::ToGain(-500.0f), 0.0f);
    EXPECT_EQ(Decibels::ToGain(std::nanf("")), 0.0f);
    EXPECT_NEAR(Decibels::ToGain(40.0f), 10.0f, 1e-4) << "boost is capped at +20 dB";
    EXPECT_NEAR(Decibels::FromGain(0.5f), -6.0206f, 1e-3);
    EXPECT_EQ(Decibels::FromGain(0.0f), Decibels::kMin);
}

// One row of settings for SourceGain. Expected is 0.8 x master gain x music gain x listener, or 0
// when muted.
struct GainCase {
    const char* label;
    float masterDb;
    float musicDb;
    bool mute;
    float listener;
    float expected;  // for a source at volume 0.8
};

class SourceGain : public AudioMixerTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(SourceGain, IsVolumeTimesGroupChainTimesListener) {
    const GainCase c = GetParam();
    AudioSource& source = MakeSource("Music", AudioClip::Create("Theme", 10.0));
    source.SetVolume(0.8f);
    source.SetOutputAudioMixerGroup(music);
    source.Play();
    // Kept from before the second Play below, so the level changes are checked on the voice that
    // was already playing.
    const VoiceId voice = source.voice();
    EXPECT_FLOAT_EQ(null->gain(voice), 0.8f);

    // Changes reach the playing voice at once, without waiting for a frame.
    ASSERT_TRUE(mixer->SetFloat("Master Volume", c.masterDb));
    ASSERT_TRUE(mixer->SetFloat("Music Volume", c.musicDb));
    source.SetMute(c.mute);
    AudioListener::SetVolume(c.listener);
    EXPECT_NEAR(source.effectiveGain(), c.expected, 1e-4);
    EXPECT_NEAR(null->gain(voice), c.expected, 1e-4);

    // A voice started under these settings starts at that gain.
    source.Play();
    // The last entry of the play log belongs to the second Play.
    EXPECT_NEAR(null->plays().back().gain, c.expected, 1e-4);
    EXPECT_FLOAT_EQ(null->plays().back().volume, 0.8f) << "the log keeps the source's own volume";
    EXPECT_TRUE(source.isPlaying()) << "silence is not stopping";
}

// In chainQuarter both groups halve the signal: 0.8 x 0.5 x 0.5 = 0.2. In boostCapped 30 dB is
// held at a gain of 10, so 0.8 becomes 8. The labels become test names, so they must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceGain,
    ::testing::Values(GainCase{"full", 0, 0, false, 1, 0.8f}, GainCase{"musicHalf", 0, -6.0206f, false, 1, 0.4f},
                      GainCase{"chainQuarter", -6.0206f, -6.0206f, false, 1, 0.2f},
                      GainCase{"musicSilent", 0, -80, false, 1, 0},
                      GainCase{"masterSilent", -80, 0, false, 1, 0},
                      GainCase{"muted", 0, 0, true, 1, 0},
                      GainCase{"listenerHalf", 0, 0, false, 0.5f, 0.4f},
                      GainCase{"boostCapped", 0, 30, false, 1, 8.0f}),
    [](const ::testing::TestParamInfo<GainCase>& info) { return std::string(info.param.label); });

TEST_F(AudioMixerTest, OneShotGainFollowsItsGroupAndScale) {
    AudioSource& source = MakeSource("Sfx");
    source.SetOutputAudioMixerGroup(effects);
    source.SetVolume(0.5f);
    // The shot's own scale multiplies the source volume: 0.5 x 0.5 = 0.25.
    source.PlayOneShot(AudioClip::Create("Ding", 2.0), 0.5f);
    const VoiceId shot = source.oneShotVoices().at(0);
    EXPECT_FLOAT_EQ(null->gain(shot), 0.25f);
    mixer->SetFloat("Sound Effects Volume", -80.0f);
    EXPECT_EQ(null->gain(shot), 0.0f);
    mixer->ClearFloat("Sound Effects Volume");
    EXPECT_FLOAT_EQ(null->gain(shot), 0.25f);
    // Rerouting applies to the shot already playing, so silencing its former group no longer
    // reaches it.
    source.SetOutputAudioMixerGroup(nullptr);
    mixer->SetFloat("Sound Effects Volume", -80.0f);
    EXPECT_FLOAT_EQ(null->gain(shot), 0.25f) << "no longer routed through the group";
}

} // namespace
