/*
 * Drives AudioSource through its public calls and checks each result from two sides: what the
 * source reports (isPlaying, time, voice) and what the back end recorded (active voices, pause
 * state, logged plays). Most tests build a source with MakeSource, act on it, step the engine with
 * Frame or Frames and then compare, with `null` as the back end under the fixture. Clip positions
 * move when the engine is stepped, so they are expected as a frame count times kStep. Tests that
 * end or replace a voice keep its id beforehand, since the source stops reporting it afterwards.
 * The shutdown test runs without the fixture because it has to destroy the engine itself.
 */
#include "AudioTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <cmath>

using namespace engine;
using audio_test::AudioTest;

namespace {

// Seconds of slack for positions summed over many frames; far below one frame step, so a frame
// counted too many or too few still fails.
constexpr double kTolerance = 1e-4;

class AudioSourceTest : public AudioTest {};

TEST_F(AudioSourceTest, PlayPauseUnPauseAndStop) {
    AudioSource& source = MakeSource("Radio", AudioClip::Create("Tune", 2.0));
    source.Play();
    ASSERT_TRUE(source.isPlaying());
    // Kept because the checks after Stop ask the back end about this voice, when the source no
    // longer plays it.
    const VoiceId voice = source.voice();
    EXPECT_TRUE(null->IsActive(voice));
    Frames(30);
    EXPECT_NEAR(source.time(), 30 * kStep, kTolerance);

    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    EXPECT_TRUE(null->IsPaused(voice));
    Frames(30);
    EXPECT_NEAR(source.time(), 30 * kStep, kTolerance) << "a paused clip holds its place";

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.voice(), voice) << "unpausing resumes the same voice";
    EXPECT_FALSE(null->IsPaused(voice));
    Frames(30);
    EXPECT_NEAR(source.time(), 60 * kStep, kTolerance);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_FALSE(null->IsActive(voice));
    EXPECT_EQ(null->activeCount(), 0);
    // One logged play for the whole sequence: UnPause resumed the voice and did not start another.
    EXPECT_EQ(null->PlayCount("Tune"), 1);
}

TEST_F(AudioSourceTest, PlayWhilePlayingOrPausedStartsOver) {
    AudioSource& source = MakeSource("Radio", AudioClip::Create("Tune", 2.0));
    source.Play();
    const VoiceId first = source.voice();
    Frames(20);
    source.Pause();
    // Play on a paused source is not a resume: the old voice ends, a new one starts from 0 and a
    // second play is logged. UnPause is the call that keeps the place.
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_FALSE(null->IsActive(first));
    EXPECT_TRUE(null->IsActive(source.voice()));
    EXPECT_EQ(null->PlayCount("Tune"), 2);
}

TEST_F(AudioSourceTest, PlayIsLoggedWithSourceVolumeAndTime) {
    AudioSource& source = MakeSource("Jukebox", AudioClip::Create("Theme", 3.0));
    source.SetVolume(0.6f);
    source.SetLoop(true);
    // Stepping first moves the clock on before Play, so the logged time is compared with a later
    // moment than the start of the test.
    Frames(12);
    source.Play();
    const NullAudioBackend::Play* play = null->LastPlay("Theme");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->source, "Jukebox");
    EXPECT_FLOAT_EQ(play->volume, 0.6f);
    // Nothing else in this test scales the sound, so the gain sent to the back end equals the
    // source's own volume.
    EXPECT_FLOAT_EQ(play->gain, 0.6f);
    EXPECT_TRUE(play->loop);
    EXPECT_FALSE(play->oneShot);
    EXPECT_DOUBLE_EQ(play->time, Time::realtimeAsDouble());
    EXPECT_EQ(play->voice, source.voice());
}

TEST_F(AudioSourceTest, OneShotsAreLoggedAndOverlapWithoutTouchingTheClip) {
    AudioSource& source = MakeSource("Player", AudioClip::Create("Music", 10.0));
    auto click = AudioClip::Create("Click", 0.25);
    source.SetVolume(0.8f);
    source.Play();
    const VoiceId music = source.voice();
    Frames(6);
    source.PlayOneShot(click, 0.5f);
    // Three frames are shorter than the 0.25 s click, so the first one is still sounding when the
    // second starts.
    Frames(3);
    source.PlayOneShot(click, 0.5f);

    ASSERT_EQ(null->PlayCount("Click"), 2);
    const NullAudioBackend::Play& shot = *null->LastPlay("Click");
    EXPECT_TRUE(shot.oneShot);
    EXPECT_FALSE(shot.loop);
    EXPECT_EQ(shot.source, "Player");
    // A one-shot is logged with the source's volume times its own scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(shot.volume, 0.4f);
    EXPECT_DOUBLE_EQ(shot.time, Time::realtimeAsDouble());
    EXPECT_EQ(source.oneShotVoices().size(), 2u) << "one-shots overlap";
    EXPECT_EQ(source.voice(), music);
    // The main clip has run through 6 + 3 = 9 frames; neither one-shot restarted it or moved its
    // position.
    EXPECT_NEAR(source.time(), 9 * kStep, kTolerance);

    Frames(20);  // both clicks have played out
    EXPECT_TRUE(source.oneShotVoices().empty());
    // The voice left is the music's; finished one-shots leave both the source's list and the back
    // end.
    EXPECT_EQ(null->activeCount(), 1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(null->IsActive(music));
}

// isPlaying also counts one-shot voices, while time() follows the main clip alone and so stays 0
// on a source that has none.
TEST_F(AudioSourceTest, OneShotAloneCountsAsPlaying) {
    AudioSource& source = MakeSource("Sfx");
    source.PlayOneShot(AudioClip::Create("Pop", 0.1), 1.0f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
    Frames(7);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(null->activeCount(), 0);
}

// The length is in seconds of clip and the pitch multiplies the rate, so the playing time is
// length / pitch.
struct EndCase {
    double length;
    float pitch;
};

class NonLoopingEnd : public AudioTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(NonLoopingEnd, StopsByItselfOnceItsLengthHasPlayed) {
    const EndCase c = GetParam();
    AudioSource& source = MakeSource("Cart", AudioClip::Create("Rattle", c.length));
    source.SetPitch(c.pitch);
    source.Play();
    const VoiceId voice = source.voice();
    // Each frame moves the clip on by kStep * pitch, so this is the smallest number of frames that
    // covers the length. One frame fewer must still be playing. The two frames after that go one
    // past the computed end, which leaves room for rounding when the length is a whole number of
    // steps.
    const int frames = static_cast<int>(std::ceil(c.length / (kStep * c.pitch)));
    Frames(frames - 1);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(null->IsActive(voice));
    Frames(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(null->IsActive(voice));
    EXPECT_EQ(source.time(), 0.0);
    EXPECT_EQ(null->PlayCount("Rattle"), 1) << "it must not start again";
}

// Playing times are 0.5 s, 0.25 s, 1.5 s and about 0.87 s, so normal, faster and slower rates are
// all covered.
INSTANTIATE_TEST_SUITE_P(LengthAndPitch, NonLoopingEnd,
                         ::testing::Values(EndCase{0.5, 1.0f}, EndCase{0.5, 2.0f}, EndCase{0.75, 0.5f},
                                           EndCase{1.3, 1.5f}));

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsItsVoice) {
    AudioSource& source = MakeSource("Train", AudioClip::Create("Chug", 0.5));
    source.SetLoop(true);
    source.Play();
    const VoiceId voice = source.voice();
    Frames(100);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.voice(), voice);
    EXPECT_TRUE(null->loop(voice));
    // The position is what remains after the whole passes are taken off. Going round neither
    // changes the voice nor logs another play.
    EXPECT_NEAR(source.time(), std::fmod(100 * kStep, 0.5), kTolerance);
    EXPECT_EQ(null->PlayCount("Chug"), 1);

    // Loop off mid-pass: the clip finishes the pass it is in, then ends.
    source.SetLoop(false);
    EXPECT_FALSE(null->loop(voice));
    // Frames still needed to finish the current pass from where it stands; the checks then bracket
    // that end, one frame before it and one after.
    const int left = static_cast<int>(std::ceil((0.5 - source.time()) / kStep));
    Frames(left - 1);
    EXPECT_TRUE(source.isPlaying());
    Frames(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotHoldAudio) {
    AudioSource& source = MakeSource("Menu", AudioClip::Create("Jingle", 0.5));
    // Scaled time stands still at 0, yet the clip must advance by the full step each frame, so a
    // menu jingle plays on while the game is frozen.
    Time::SetTimeScale(0);
    source.Play();
    Frames(20);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_NEAR(source.time(), 20 * kStep, kTolerance);
    // 20 + 11 = 31 frames, enough to run past the end of the 0.5 s clip.
    Frames(11);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, SettingAnotherClipStopsTheMainClipOnly) {
    AudioSource& source = MakeSource("Music", AudioClip::Create("Menu", 5.0));
    source.Play();
    source.PlayOneShot(AudioClip::Create("Click", 1.0));
    const VoiceId menu = source.voice();
    source.SetClip(source.clip());  // the same clip changes nothing
    EXPECT_TRUE(null->IsActive(menu));
    // Another clip ends the main voice at once, with no frame in between, and leaves the source
    // without a voice until the next Play. One-shots carry on.
    source.SetClip(AudioClip::Create("Game", 5.0));
    EXPECT_FALSE(null->IsActive(menu));
    EXPECT_EQ(source.voice(), kNoVoice);
    EXPECT_EQ(source.oneShotVoices().size(), 1u);
    source.Play();
    EXPECT_EQ(null->plays().back().clip, "Game");
}

enum class Removal { DestroyObject, DeactivateObject, DisableComponent };

class SourceRemoval : public AudioTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(SourceRemoval, SilencesEveryVoice) {
    AudioSource& source = MakeSource("Horn", AudioClip::Create("Honk", 5.0));
    // Looping and 5 s lengths make sure no voice can run out by itself within the few frames
    // stepped here, so silence can only come from the removal.
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(AudioClip::Create("Beep", 5.0));
    Frame();
    ASSERT_EQ(null->activeCount(), 2);
    // `source` is a plain reference and must not be touched once its object is destroyed; this
    // handle can still be compared with null afterwards.
    Ref<AudioSource> ref(&source);
    switch (GetParam()) {
    case Removal::DestroyObject: Destroy(source.gameObject()); break;
    case Removal::DeactivateObject: source.gameObject().SetActive(false); break;
    case Removal::DisableComponent: source.SetEnabled(false); break;
    }
    // Silence is checked after a full frame, not at the moment of the call.
    Frame();
    EXPECT_EQ(null->activeCount(), 0);
    if (GetParam() == Removal::DestroyObject) {
        EXPECT_EQ(ref, nullptr);
    } else {
        EXPECT_FALSE(source.isPlaying());
        Frames(3);
        EXPECT_EQ(null->PlayCount("Honk"), 1) << "playOnAwake only fires on enabling";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, SourceRemoval,
                         ::testing::Values(Removal::DestroyObject, Removal::DeactivateObject,
                                           Removal::DisableComponent));

// Builds its own Engine in an inner scope, so that leaving the scope tears it down while a voice
// is still live. Audio outlives the engine and can be asked afterwards what is left.
TEST(AudioShutdown, EngineTeardownStopsLiveVoices) {
    Log::SetEcho(false);
    Audio::Reset();
    {
        Engine running;
        AudioSource& source = GameObject::Create("Horn").AddComponent<AudioSource>();
        source.SetClip(AudioClip::Create("Honk", 5.0));
        source.Play();
        running.Step(1.0f / 60);
        ASSERT_EQ(Audio::nullBackend()->activeCount(), 1);
    }
    EXPECT_EQ(Audio::nullBackend()->activeCount(), 0);
    EXPECT_TRUE(AudioSystem::Instance().sources().empty());
    Log::SetEcho(true);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
    auto clip = AudioClip::Create("Ambience", 5.0);
    Template withSound("Pond", [clip]() -> GameObject& {
        GameObject& root = GameObject::Create("Pond");
        root.AddComponent<AudioSource>().SetClip(clip);
        return root;
    });
    // SetPlayOnAwake is not called before this, so playing on awake is the default. The single
    // play carries the clone's name: building the template started nothing.
    GameObject& pond = Instantiate(withSound);
    EXPECT_EQ(null->PlayCount("Ambience"), 1);
    EXPECT_EQ(null->plays().back().source, "Pond(Clone)");

    AudioSource& source = *pond.GetComponent<AudioSource>();
    source.SetEnabled(false);
    // Switching the component back on counts as enabling, so the clip plays a second time.
    source.SetEnabled(true);
    EXPECT_EQ(null->PlayCount("Ambience"), 2);

    source.SetPlayOnAwake(false);
    pond.SetActive(false);
    // With the flag off, reactivating starts nothing, and the voice that deactivation ended does
    // not come back.
    pond.SetActive(true);
    EXPECT_EQ(null->PlayCount("Ambience"), 2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, DisabledSourceRefusesToPlayAndSaysSo) {
    AudioSource& source = MakeSource("Off", AudioClip::Create("Nope", 1.0));
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(source.clip());
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(null->plays().empty());
    // Play and PlayOneShot are each refused with a line of their own, hence two.
    EXPECT_EQ(log.Count("disabled audio source"), 2);
}

TEST_F(AudioSourceTest, PlayWithoutClipDoesNothingButNullOneShotLogs) {
    AudioSource& source = MakeSource("Empty");
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(log.Lines().size(), 0u);
    source.PlayOneShot(nullptr);
    EXPECT_EQ(log.Count("PlayOneShot was called with a null AudioClip"), 1);
    EXPECT_TRUE(null->plays().empty());
}

// Plays its source during its own Update, which runs before the source's.
struct Starter : Component {
    AudioSource* target = nullptr;
    void Update() override {
        // Limited to the first frame, because Play on a playing source starts it over and would
        // hold the clip at 0.
        if (target && Time::frameCount() == 1) target->Play();
    }
};

TEST_F(AudioSourceTest, ClipStartedDuringAFrameCountsFromTheNextFrame) {
    Starter& starter = GameObject::Create("Starter").AddComponent<Starter>();
    AudioSource& source = MakeSource("Later", AudioClip::Create("Tick", 1.0));
    starter.target = &source;
    Frame();
    ASSERT_TRUE(source.isPlaying());
    // The source is updated later in the same frame but must not count that frame, as the clip
    // began partway through it.
    EXPECT_EQ(source.time(), 0.0);
    Frame();
    EXPECT_NEAR(source.time(), kStep, kTolerance);
}

TEST_F(AudioSourceTest, ListenerPauseHoldsSourcesUnlessTheyIgnoreIt) {
    AudioSource& held = MakeSource("Held", AudioClip::Create("Song", 5.0));
    AudioSource& free = MakeSource("Free", AudioClip::Create("Advert", 5.0));
    free.SetIgnoreListenerPause(true);
    held.Play();
    free.Play();
    Frames(10);
    AudioListener::SetPause(true);
    EXPECT_TRUE(null->IsPaused(held.voice()));
    EXPECT_FALSE(null->IsPaused(free.voice()));
    Frames(10);
    EXPECT_NEAR(held.time(), 10 * kStep, kTolerance);
    EXPECT_NEAR(free.time(), 20 * kStep, kTolerance);
    EXPECT_TRUE(held.isPlaying()) << "listener pause is not the source's own pause";

    held.Pause();
    AudioListener::SetPause(false);
    EXPECT_TRUE(null->IsPaused(held.voice())) << "its own pause outlasts the listener's";
    held.UnPause();
    EXPECT_FALSE(null->IsPaused(held.voice()));
    Frames(10);
    // 10 frames before the pause and 10 after it; the frames under the listener's pause added
    // nothing.
    EXPECT_NEAR(held.time(), 20 * kStep, kTolerance);
}

TEST_F(AudioSourceTest, NewBackEndTakesOverPlayingVoicesWhereTheyAre) {
    AudioSource& source = MakeSource("Radio", AudioClip::Create("Tune", 5.0));
    source.SetVolume(0.5f);
    source.Play();
    Frames(30);
    source.Pause();
    // From here on the checks go through `fresh`; `null` refers to the replaced back end and is
    // just compared as an address.
    Audio::SetBackend(std::make_unique<NullAudioBackend>());
    NullAudioBackend* fresh = Audio::nullBackend();
    ASSERT_NE(fresh, null);
    ASSERT_EQ(fresh->plays().size(), 1u);
    EXPECT_EQ(fresh->plays()[0].clip, "Tune");
    // The takeover is logged by the new back end as a play with an offset, so the clip goes on
    // from frame 30 with its gain and its pause intact.
    EXPECT_NEAR(fresh->plays()[0].offset, 30 * kStep, kTolerance);
    EXPECT_FLOAT_EQ(fresh->plays()[0].gain, 0.5f);
    EXPECT_TRUE(fresh->IsPaused(source.voice()));
    source.Stop();
    EXPECT_EQ(fresh->activeCount(), 0);
}

TEST_F(AudioSourceTest, PitchReachesTheBackEndAndIsClamped) {
    AudioSource& source = MakeSource("Voice", AudioClip::Create("Squeak", 5.0));
    source.Play();
    source.SetPitch(1.5f);
    EXPECT_FLOAT_EQ(null->pitch(source.voice()), 1.5f);
    source.SetPitch(9.0f);
    // Pitch is kept within 0 to 3: 9 becomes 3 and -1 becomes 0.
    EXPECT_FLOAT_EQ(source.pitch(), 3.0f);
    source.SetPitch(-1.0f);
    EXPECT_FLOAT_EQ(source.pitch(), 0.0f);
    Frames(10);
    EXPECT_EQ(source.time(), 0.0) << "pitch 0 holds the clip";
}

} // namespace
