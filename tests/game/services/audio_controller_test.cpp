// The game's music and sound player: fades frame by frame, switches clips only
// once the old one has faded out, and keeps its mute switches across runs.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/AudioController.h"
#include "support/EngineTest.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

namespace {

// Drives the controller one frame at a time and reads back both its own state and the plays the
// null backend has recorded.
class AudioControllerTest : public testing_support::EngineTest {
protected:
    // Mute switches are saved in the preferences, so they are deleted before and after each test.
    // A muted test would otherwise silence the next.
    AudioControllerTest() {
        engine::Audio::Reset();
        engine::PlayerPrefs::DeleteAll();
    }
    ~AudioControllerTest() override {
        engine::Audio::Reset();
        engine::PlayerPrefs::DeleteAll();
    }

    // The controller with its two sources, woken like the master controller's.
    AudioController& Make() {
        // The controller is added before its sources exist. Inside the build bracket it does not
        // wake until EndBuild, by which time both references are filled in.
        engine.BeginBuild();
        GameObject& root = GameObject::Create("Audio");
        const auto source = [&root](const char* name) {
            GameObject& holder = GameObject::Create(name);
            holder.transform().SetParent(&root.transform(), false);
            auto& s = holder.AddComponent<AudioSource>();
            s.SetPlayOnAwake(false);
            return engine::Ref<AudioSource>(&s);
        };
        AudioController& audio = root.AddComponent<AudioController>();
        audio.musicAudioSource = source("Music");
        audio.soundAudioSource = source("Sounds");
        engine.EndBuild();
        return audio;
    }

    engine::NullAudioBackend& null() { return *engine::Audio::nullBackend(); }

    engine::AudioClipPtr menu = AudioClip::Create("Menu", 12);
    engine::AudioClipPtr game = AudioClip::Create("Game", 12);
    engine::AudioClipPtr hop = AudioClip::Create("Hop", 0.3);
};

TEST_F(AudioControllerTest, FirstMusicFadesInBySpeedPerSecondAndStopsAtItsVolume) {
    AudioController& audio = Make();
    EXPECT_EQ(audio.Volume(), 0) << "silent until the first fade";
    audio.Fade(menu, 0.15f, true);
    EXPECT_EQ(audio.Clip(), menu) << "nothing was playing: the switch is at once";
    EXPECT_TRUE(audio.IsPlaying());
    EXPECT_TRUE(audio.Loop());
    EXPECT_EQ(audio.fadeState, FadeState::FadingIn);
    Frames(60);  // one second at 0.05 per second
    EXPECT_NEAR(audio.Volume(), 0.05f, 0.002f);
    // Four seconds in all, while 0.15 at 0.05 per second takes three, so the fade is over.
    Frames(60 * 3);
    EXPECT_EQ(audio.fadeState, FadeState::None);
    EXPECT_GE(audio.Volume(), 0.15f);
    // The volume is not cut back to the target, so the last step may carry it past by up to 0.05 /
    // 60, about 0.0008.
    EXPECT_LT(audio.Volume(), 0.15f + 0.05f / 60 + 1e-5f) << "overshoots by less than one step";
}

TEST_F(AudioControllerTest, ANewClipWaitsForTheOldOneToFadeToTheThreshold) {
    AudioController& audio = Make();
    audio.FadeSpeed = 0.5f;  // quick, so the test stays short
    audio.Fade(menu, 0.15f, true);
    // At 0.5 per second the rise to 0.15 takes 0.3 s, well within this one second.
    Frames(60);
    ASSERT_EQ(audio.fadeState, FadeState::None);
    audio.Fade(game, 0.3f, false);
    EXPECT_EQ(audio.fadeState, FadeState::FadingOut);
    EXPECT_EQ(audio.Clip(), menu) << "the old clip plays on while it fades";
    int frames = 0;
    // The limit keeps the test from hanging if the switch never happens. At this speed the fall
    // should take under twenty frames.
    while (audio.Clip() == menu && frames < 600) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(audio.Clip(), game);
    EXPECT_LE(audio.Volume(), audio.FadeOutThreshold) << "the new clip starts from the volume reached";
    EXPECT_FALSE(audio.Loop());
    EXPECT_EQ(audio.fadeState, FadeState::FadingIn);
    Frames(120);
    EXPECT_NEAR(audio.Volume(), 0.3f, 0.5f / 60);
}

TEST_F(AudioControllerTest, FadeWithTheClipAlreadyOnChangesNothingNotEvenTheVolume) {
    AudioController& audio = Make();
    audio.Fade(menu, 0.15f, true);
    Frames(300);
    const float volume = audio.Volume();
    audio.Fade(menu, 0.9f, false);
    // A null clip is ignored as well and does not stop the music.
    audio.Fade(nullptr, 0.9f, false);
    EXPECT_EQ(audio.fadeState, FadeState::None);
    EXPECT_TRUE(audio.Loop());
    Frames(60);
    // Compared exactly: a single step of a fade would already change the value.
    EXPECT_EQ(audio.Volume(), volume);
}

TEST_F(AudioControllerTest, MutedMusicStopsAndComesBackFromTheStartAtTheVolumeItHad) {
    AudioController& audio = Make();
    audio.Fade(menu, 0.15f, true);
    // Two seconds bring the volume to about 0.1, short of the target, so the mute falls in the
    // middle of a fade.
    Frames(120);
    const float volume = audio.Volume();
    ASSERT_GT(volume, 0);

    EXPECT_TRUE(audio.ToggleMusicMuted());
    EXPECT_FALSE(audio.IsPlaying());
    EXPECT_FALSE(audio.musicAudioSource->enabled());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioController::MUSIC_MUTED_PREFS), 1);
    Frames(30);
    EXPECT_EQ(audio.Volume(), volume) << "nothing fades while muted";

    // Cleared so that the count below covers the restart alone.
    null().ClearPlays();
    EXPECT_FALSE(audio.ToggleMusicMuted());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioController::MUSIC_MUTED_PREFS), 0);
    EXPECT_TRUE(audio.IsPlaying());
    ASSERT_EQ(null().PlayCount("Menu"), 1);
    EXPECT_EQ(null().LastPlay("Menu")->offset, 0) << "from the beginning";
    EXPECT_EQ(audio.fadeState, FadeState::FadingIn);
    // The target outlives the mute: from about 0.1 the remaining 0.05 takes one second, and three
    // are given.
    Frames(180);
    EXPECT_NEAR(audio.Volume(), 0.15f, 0.002f) << "on towards the volume last asked for";
}

TEST_F(AudioControllerTest, SoundMuteSilencesOneShotsOnlyAndBothSwitchesAreReadOnWaking) {
    {
        AudioController& audio = Make();
        audio.PlayOneShot(hop, 0.5f);
        ASSERT_EQ(null().PlayCount("Hop"), 1);
        EXPECT_TRUE(null().LastPlay("Hop")->oneShot);
        EXPECT_FLOAT_EQ(null().LastPlay("Hop")->volume, 0.5f);
        EXPECT_TRUE(audio.ToggleSoundMuted());
        audio.PlayOneShot(hop);
        // Still 1, so the muted call did not reach the backend at all, rather than playing at no
        // volume.
        EXPECT_EQ(null().PlayCount("Hop"), 1);
        audio.Fade(menu, 0.15f, true);
        EXPECT_TRUE(audio.IsPlaying()) << "the sound switch leaves the music alone";
        audio.ToggleMusicMuted();
    }
    // The next controller (the next run) starts muted both ways.
    AudioController& next = Make();
    EXPECT_TRUE(next.soundMuted);
    EXPECT_TRUE(next.musicMuted);
    EXPECT_FALSE(next.musicAudioSource->enabled());
    next.PlayOneShot(hop);
    // The backend counts for both controllers, so this is still the single play from before the
    // mute.
    EXPECT_EQ(null().PlayCount("Hop"), 1);
    next.Fade(game, 0.15f, true);
    EXPECT_FALSE(next.IsPlaying()) << "a muted music source takes the clip but does not play it";
    EXPECT_EQ(next.Clip(), game);
}

} // namespace
