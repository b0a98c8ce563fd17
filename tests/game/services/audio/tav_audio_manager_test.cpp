// The service library's audio: fades that run through a frozen game, the music
// switch between two channels, the sound pool, the double-start guard, pause
// and resume around an advert, bank lookups and the saved switches.
#include "AudioTestBank.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/TavLog.h"
#include "game/services/audio/TavAudioManager.h"
#include "game/services/audio/TavAudioMixer.h"
#include "support/EngineTest.h"

using engine::AudioSource;
using Tavrin::AfterFadeAction;
using Tavrin::TavAudioExtensions;
using Tavrin::TavAudioManager;
using FadeTypes = Tavrin::TavAudioManager::FadeTypes;

namespace {

// Steps the service audio in frames of a known length, so that the volume part-way through a fade
// can be worked out and compared.
class TavAudioManagerTest : public testing_support::EngineTest {
protected:
    // The log list is static. The test of Init reads its first entry, which has to come from its
    // own manager.
    TavAudioManagerTest() { Tavrin::TavLog::logs.clear(); }

    TavAudioManager& Init() {
        TavAudioManager::Init();
        Frame();  // the manager's first frame applies the switches to the mixer
        return *TavAudioManager::Instance();
    }
    // The channels are looked up through the instance on each call, so they are valid once Init
    // has run and not before.
    AudioSource& Channel1() { return *TavAudioManager::Instance()->musicChannel1; }
    AudioSource& Channel2() { return *TavAudioManager::Instance()->musicChannel2; }
    // Frames of 0.1 s, so a 1 s fade is ten of them.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }

    audio_test::Clips clips;
};

TEST_F(TavAudioManagerTest, FadeOfNoTimeSetsTheVolumeAndActsBeforeItReturns) {
    struct Case {
        AfterFadeAction action;
        bool playing, paused;
    };
    for (const Case c : {Case{AfterFadeAction::Stop, false, false}, Case{AfterFadeAction::Pause, false, true},
                         Case{AfterFadeAction::Nothing, true, false}}) {
        auto& source = engine::GameObject::Create("Source").AddComponent<AudioSource>();
        source.SetClip(clips.hop);
        source.SetLoop(true);
        source.Play();
        // With a duration of 0 there is no frame to wait for: volume and action must both be done
        // when the call returns, and no fade may be left running.
        TavAudioExtensions::FadeTo(source, 0.3f, 0, c.action);
        EXPECT_FLOAT_EQ(source.volume(), 0.3f) << static_cast<int>(c.action);
        EXPECT_EQ(source.isPlaying(), c.playing) << static_cast<int>(c.action);
        EXPECT_EQ(source.isPaused(), c.paused) << static_cast<int>(c.action);
        EXPECT_FALSE(TavAudioExtensions::IsFading(source));
    }
}

TEST_F(TavAudioManagerTest, FadesRunInRealTimeAndASecondFadeStartsWhereTheFirstGotTo) {
    auto& source = engine::GameObject::Create("Source").AddComponent<AudioSource>();
    source.SetClip(clips.hop);
    source.SetLoop(true);
    source.Play();
    engine::Time::SetTimeScale(0);  // a frozen game does not hold fades up
    TavAudioExtensions::FadeTo(source, 0, 1, AfterFadeAction::Stop);
    Seconds(0.5f);
    // From 1 down to 0 in one second, so five frames of 0.1 s leave 0.5.
    EXPECT_NEAR(source.volume(), 0.5f, 0.01f);
    // Replaces the fade out (no stop at the end). Its first step, taken as it
    // starts, counts the frame just gone: 0.6 s of the second after five frames.
    TavAudioExtensions::FadeTo(source, 1, 1);
    Seconds(0.5f);
    // The rise starts from the 0.5 reached and covers 0.6 of the remaining half: 0.5 + 0.3 = 0.8.
    // Had it started from 0 the volume would be 0.6.
    EXPECT_NEAR(source.volume(), 0.5f + 0.5f * 0.6f, 0.01f);
    Seconds(1);
    EXPECT_FLOAT_EQ(source.volume(), 1);
    // If the first fade were still alive, its Stop would have come within this time and silenced
    // the source.
    EXPECT_TRUE(source.isPlaying()) << "the replaced fade's stop never came";
    engine::Time::SetTimeScale(1);
}

TEST_F(TavAudioManagerTest, CrossFadeBringsTheNewChannelUpAsTheOldGoesDown) {
    Init();
    TavAudioManager::PlayMusic(clips.menu, 0, 0.8f);
    EXPECT_EQ(Channel2().clip(), clips.menu) << "the first switch goes to the other channel";
    EXPECT_FLOAT_EQ(Channel2().volume(), 0.8f);
    // Both channels move over the same two seconds: channel 2 from 0.8 to 0 and channel 1 from 0
    // to 0.4.
    TavAudioManager::PlayMusic(clips.game, 2, 0.4f, true, FadeTypes::CrossFade);
    EXPECT_EQ(Channel1().clip(), clips.game);
    EXPECT_TRUE(Channel1().isPlaying());
    Seconds(1);
    // Half-way through, each channel is at half its range: 0.8 has fallen to 0.4, and the new
    // channel has risen to 0.2.
    EXPECT_NEAR(Channel2().volume(), 0.4f, 0.02f);
    EXPECT_NEAR(Channel1().volume(), 0.2f, 0.02f);
    // Brings the total to 2.2 s, two frames past the end, so the clean-up after the fade has run
    // as well.
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(Channel1().volume(), 0.4f);
    EXPECT_FALSE(Channel2().isPlaying());
    EXPECT_EQ(Channel2().clip(), nullptr) << "the old channel lets go of its clip";
    EXPECT_FALSE(TavAudioManager::Instance()->musicFadeRoutine);
}

TEST_F(TavAudioManagerTest, FadeOutFadeInSilencesTheOldChannelBeforeTheNewOneRises) {
    Init();
    TavAudioManager::PlayMusic(clips.menu, 0, 1);
    // No fade type is given, so this is the default: the two seconds are split into one for the
    // old channel to fall and one for the new one to rise.
    TavAudioManager::PlayMusic(clips.game, 2, 0.6f);
    Seconds(0.5f);
    // Half of the first second takes the old channel from 1 to 0.5, while the new one has not
    // begun to rise.
    EXPECT_NEAR(Channel2().volume(), 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(Channel1().volume(), 0);
    Seconds(1);
    EXPECT_FALSE(Channel2().isPlaying());
    // Half-way up the second second (plus the frame its fade starts with).
    EXPECT_NEAR(Channel1().volume(), 0.6f * 0.6f, 0.01f);
    Seconds(1);
    EXPECT_FLOAT_EQ(Channel1().volume(), 0.6f);
}

TEST_F(TavAudioManagerTest, TheClipAlreadyPlayingOnlyChangesItsVolume) {
    Init();
    TavAudioManager::PlayMusic(clips.menu, 0, 1);
    // Loop and fade type differ from the first call on purpose. With the same clip neither has any
    // effect: the volume alone moves, to 0.2 over one second.
    TavAudioManager::PlayMusic(clips.menu, 1, 0.2f, false, FadeTypes::CrossFade);
    EXPECT_EQ(TavAudioManager::Instance()->currentMusicSource.get(), &Channel2()) << "no switch";
    EXPECT_FALSE(Channel1().isPlaying());
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(Channel2().volume(), 0.2f);
    EXPECT_TRUE(Channel2().loop()) << "loop is not touched";
}

TEST_F(TavAudioManagerTest, PauseDuringAMusicFadeSilencesEverythingAndResumeLandsOnTheTarget) {
    Init();
    TavAudioManager::PlayMusic(clips.menu, 0, 1);
    // Looped, as the clip lasts 0.06 s and would be over long before the pause.
    AudioSource* click = TavAudioManager::Play(clips.click, true, 0.7f);
    ASSERT_NE(click, nullptr);
    TavAudioManager::PlayMusic(clips.game, 2, 0.5f, true, FadeTypes::CrossFade);
    Seconds(1);
    // Comes in the middle of the cross-fade, with both music channels still sounding, so both have
    // to be silenced.
    TavAudioManager::PauseAll(0);
    EXPECT_FALSE(Channel1().isPlaying());
    EXPECT_FALSE(Channel2().isPlaying());
    EXPECT_FALSE(click->isPlaying());
    // One second had passed before the pause, so the two-second switch runs out during this wait.
    Seconds(2);  // the switch ends while paused
    EXPECT_FALSE(Channel1().isPlaying()) << "nothing is heard until resumed";
    TavAudioManager::ResumeAll(0);
    EXPECT_TRUE(Channel1().isPlaying());
    // The target of the switch, not the 0.25 or so the channel had reached when it was paused.
    EXPECT_FLOAT_EQ(Channel1().volume(), 0.5f);
    // The switch had finished with the old channel, so resuming must not bring it back although it
    // was playing when paused.
    EXPECT_FALSE(Channel2().isPlaying());
    EXPECT_TRUE(click->isPlaying());
    EXPECT_FLOAT_EQ(click->volume(), 0.7f);
}

TEST_F(TavAudioManagerTest, ResumeWithNothingPausedChangesNothing) {
    Init();
    TavAudioManager::PlayMusic(clips.menu, 0, 0.4f);
    AudioSource* hop = TavAudioManager::Play(clips.hop, true, 0.6f);
    ASSERT_NE(hop, nullptr);
    // Nothing is paused here. A resume that worked on all sources regardless would start the
    // unused channel or put the playing sound into the pool twice.
    TavAudioManager::ResumeAll(0);
    EXPECT_FLOAT_EQ(Channel2().volume(), 0.4f);
    EXPECT_TRUE(Channel2().isPlaying());
    EXPECT_FALSE(Channel1().isPlaying()) << "a channel never used stays silent";
    EXPECT_FLOAT_EQ(hop->volume(), 0.6f);
    EXPECT_EQ(TavAudioManager::Instance()->audioSources.size(), 1u) << "no source added twice";
}

TEST_F(TavAudioManagerTest, PausedSoundsLeaveThePoolAndEachPauseIsRemembered) {
    TavAudioManager& manager = Init();
    AudioSource* first = TavAudioManager::Play(clips.hop, true, 0.9f);
    TavAudioManager::PauseSounds();
    // The pool is empty after the first pause, so a new source has to be made. Reusing the paused
    // one would lose the sound waiting in it.
    AudioSource* second = TavAudioManager::Play(clips.click, true, 0.3f);
    EXPECT_NE(second, first) << "a paused source is not handed out";
    // A second pause before any resume must add to the paused list. Replacing the list would lose
    // the first sound for good.
    TavAudioManager::PauseSounds();
    EXPECT_TRUE(manager.audioSources.empty());
    ASSERT_EQ(manager.pausedSources.size(), 2u);
    TavAudioManager::ResumeSounds();
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_FLOAT_EQ(first->volume(), 0.9f);
    EXPECT_FLOAT_EQ(second->volume(), 0.3f);
    // Both sources go back to the pool, so later sounds can use them again.
    EXPECT_EQ(manager.audioSources.size(), 2u);
}

TEST_F(TavAudioManagerTest, TheSamePoolSourceIsReusedOnceItsClipHasEnded) {
    TavAudioManager& manager = Init();
    AudioSource* a = TavAudioManager::Play(clips.click);
    AudioSource* b = TavAudioManager::Play(clips.hop);
    ASSERT_NE(a, b) << "a busy source gets a new one";
    EXPECT_EQ(a->gameObject().name(), "AudioSource");
    EXPECT_EQ(a->transform().parent(), &manager.transform());
    // Longer than both clips, 0.06 s and 0.3 s, so both sources are free and the first in the pool
    // is taken.
    Seconds(0.5f);
    EXPECT_EQ(TavAudioManager::Play(clips.hop), a);
    EXPECT_EQ(manager.audioSources.size(), 2u);
}

TEST_F(TavAudioManagerTest, AClipStartedTooRecentlyIsRefused) {
    Init();
    // The last argument is the least time since the clip last started: a repeat after 0.05 s is
    // refused and one after more than 0.1 s is let through.
    EXPECT_NE(TavAudioManager::Play(clips.click, false, 1, 0.1f), nullptr);
    Frame(0.05f);
    EXPECT_EQ(TavAudioManager::Play(clips.click, false, 1, 0.1f), nullptr);
    EXPECT_NE(TavAudioManager::Play(clips.click), nullptr) << "the default never refuses";
    // Now 0.11 s after the first start but 0.06 s after the default one. The refusal shows that
    // the time is measured from the latest start, even one made without a limit.
    Frame(0.06f);
    EXPECT_EQ(TavAudioManager::Play(clips.click, false, 1, 0.1f), nullptr) << "the default play counted as a start";
    Frame(0.11f);
    EXPECT_NE(TavAudioManager::Play(clips.click, false, 1, 0.1f), nullptr);
    // A null clip is refused even with a limit that no elapsed time could fail.
    EXPECT_FALSE(TavAudioManager::CanPlayClip(nullptr, -1));
}

TEST_F(TavAudioManagerTest, ClipsByBankAndGroupPlayAtTheEntrysVolumeAndMissesAreLogged) {
    Init();
    AudioSource* click = TavAudioManager::Play("Click", "UI", false, 0.8f);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->clip(), clips.click);
    // The entry's own volume times the one asked for: 0.5 × 0.8 = 0.4.
    EXPECT_FLOAT_EQ(click->volume(), 0.4f);
    // The single name puts the bank before the group, the reverse of the arguments to Play.
    EXPECT_EQ(TavAudioManager::PlayNamed("UI/Click")->clip(), clips.click);

    struct Miss {
        const char* group;
        const char* bank;
        const char* error;
    };
    // Four ways to miss: no such bank, no such group, a group with no entries, and an entry whose
    // sound is not registered. The last three share one message.
    for (const Miss m : {Miss{"Click", "Nope", "AudioBank Nope does not exists"},
                         Miss{"Tap", "UI", "Tap does not exist in UI"},
                         Miss{"Empty", "UI", "Empty does not exist in UI"},
                         Miss{"Broken", "UI", "Broken does not exist in UI"}}) {
        // Emptied each time, so that the message found belongs to this case.
        log.Clear();
        EXPECT_EQ(TavAudioManager::Play(m.group, m.bank), nullptr) << m.error;
        EXPECT_TRUE(log.Contains(std::string("[TavAudioManager] ") + m.error)) << m.error;
    }
    // A bank that was missing stays missing, even once the file has it.
    engine::Resources::RegisterText("audio/bank.json", R"({"banks": {"Nope": {"Click": [{"sound": "button_click"}]}}})");
    EXPECT_EQ(TavAudioManager::Play("Click", "Nope"), nullptr);
}

TEST_F(TavAudioManagerTest, PlayDelayedWaitsGameTime) {
    Init();
    TavAudioManager::PlayDelayed(clips.hop, 0.5f);
    engine::Time::SetTimeScale(0);
    // One second of frames is twice the delay, but with the time scale at 0 none of it counts.
    // Fades, by contrast, run on through a frozen game.
    Seconds(1);
    EXPECT_EQ(engine::Audio::nullBackend()->PlayCount("Hop"), 0);
    engine::Time::SetTimeScale(1);
    Seconds(0.6f);
    EXPECT_EQ(engine::Audio::nullBackend()->PlayCount("Hop"), 1);
}

TEST_F(TavAudioManagerTest, InitMakesOnePersistentManagerOnTheMixer) {
    TavAudioManager& manager = Init();
    TavAudioManager::Init();
    // The second Init must leave the first manager in place, as other code may hold references to
    // its channels.
    EXPECT_EQ(TavAudioManager::Instance(), &manager);
    EXPECT_EQ(manager.gameObject().name(), "TavAudioManager");
    EXPECT_EQ(manager.gameObject().scene(), &engine.scenes().persistentScene());
    EXPECT_EQ(Tavrin::TavLog::logs.front(), "[TavAudioManager] TavAudioManager created");
    // Stops the test here if there is no group. Otherwise the next check could pass by comparing
    // null with null.
    ASSERT_NE(manager.musicMixerGroup, nullptr);
    EXPECT_EQ(Channel1().outputAudioMixerGroup(), manager.musicMixerGroup);
    EXPECT_EQ(TavAudioManager::Play(clips.hop)->outputAudioMixerGroup(), manager.soundEffectsMixerGroup);
    EXPECT_EQ(manager.soundEffectsMixerGroup->path(), "Master/SoundEffects");
}

// The switches outlive the engine: a new run with the same store reads them back
// and applies them to the mixer.
TEST(TavAudioManagerSwitches, SurviveANewEngineWithTheSameStore) {
    engine::Log::SetEcho(false);
    // Declared outside both blocks because its constructor deletes the saved preferences. Made
    // again in the second block, it would wipe the switch under test.
    audio_test::Clips clips;
    {
        engine::Engine first;
        TavAudioManager::Init();
        EXPECT_TRUE(TavAudioManager::MusicEnabled()) << "on by default";
        TavAudioManager::SetMusicEnabled(false);
        first.Step(0.1f);
        first.Shutdown();
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TavAudioManager::MUSIC_SAVE_KEY, -1), 0);
    // The effects switch is stored as on although this test did not set it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TavAudioManager::SOUNDEFFECTS_SAVE_KEY, -1), 1);
    {
        engine::Engine second;
        EXPECT_EQ(TavAudioManager::Instance(), nullptr) << "the old engine's manager went with it";
        TavAudioManager::Init();
        // The manager applies the saved switches to the mixer in its first frame, so the values
        // read below are not there before this step.
        second.Step(0.1f);
        EXPECT_FALSE(TavAudioManager::MusicEnabled());
        EXPECT_TRUE(TavAudioManager::SoundEffectsEnabled());
        float music = 0, effects = -1;
        ASSERT_TRUE(TavAudioManager::Instance()->audioMixer->GetFloat(Tavrin::TavAudioMixer::kMusicVolume, music));
        ASSERT_TRUE(
            TavAudioManager::Instance()->audioMixer->GetFloat(Tavrin::TavAudioMixer::kSoundEffectsVolume, effects));
        EXPECT_EQ(music, TavAudioManager::MUTE_VOLUME);
        EXPECT_EQ(effects, TavAudioManager::PLAYING_VOLUME);
        TavAudioManager::PlayMusic(clips.menu, 0);
        EXPECT_EQ(TavAudioManager::Instance()->musicChannel2->effectiveGain(), 0) << "muted through the mixer";
        // The same mixer still lets effects through, so the silence above comes from the music
        // switch and not from the whole output.
        EXPECT_GT(TavAudioManager::Play(clips.hop)->effectiveGain(), 0);
        second.Shutdown();
    }
    engine::Log::SetEcho(true);
}

} // namespace
