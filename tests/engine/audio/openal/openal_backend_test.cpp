// The OpenAL back end, heard through a loopback device: what the engine's
// sources ask for is what comes out of the mix.
#ifndef __EMSCRIPTEN__
#include "OpenALTest.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenALBackend.h"

#include <cmath>
#include <functional>

using namespace engine;
using openal_test::Channel;
using openal_test::GeneratedClip;
using openal_test::LoopbackTest;
using openal_test::Rms;

namespace {

constexpr double kHeard = 0.02;     // RMS of a sound plainly playing
constexpr double kSilent = 1e-6;    // RMS of nothing at all
// One sample frame in seconds, about 0.00002; the slack for playback offsets that should be exact.
constexpr double kFrame = 1.0 / 44100.0;

// How far `heard` is from a scaled copy of `clip` starting at frame `from`:
// the scale that fits best and the RMS of what is left, relative to `heard`.
struct Fit {
    double scale;
    double residual;
};
// Least-squares fit: the best scale is sum(heard * clip) / sum(clip * clip). If `heard` is the
// clip at half volume, the scale is 0.5 and the residual 0; unrelated sound gives a residual near
// 1. Both inputs are a single channel.
Fit FitClip(const std::vector<float>& heard, const std::vector<float>& clip, std::size_t from) {
    double cross = 0, power = 0;
    // `from` must not lie beyond the end of the clip, because the subtraction is unsigned and
    // would wrap. Samples past the shorter of the two are ignored.
    const std::size_t n = std::min(heard.size(), clip.size() - from);
    for (std::size_t i = 0; i < n; ++i) {
        cross += static_cast<double>(heard[i]) * clip[from + i];
        power += static_cast<double>(clip[from + i]) * clip[from + i];
    }
    const double scale = power > 0 ? cross / power : 0;
    double left = 0, total = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = heard[i] - scale * clip[from + i];
        left += d * d;
        total += static_cast<double>(heard[i]) * heard[i];
    }
    // Pure silence counts as a residual of 1, which avoids dividing by zero and makes a silent
    // output fail the caller's limit.
    return {scale, total > 0 ? std::sqrt(left / total) : 1.0};
}

// Needs `b` to be at least as long as `a`; the one-shot test asserts equal sizes before calling
// it.
std::vector<float> Difference(const std::vector<float>& a, const std::vector<float>& b) {
    std::vector<float> out(a.size());
    for (std::size_t i = 0; i < a.size(); ++i) out[i] = a[i] - b[i];
    return out;
}

class OpenALLoopbackTest : public LoopbackTest {};

TEST_F(OpenALLoopbackTest, HopThroughASourceComesOutAsItsSamplesThenEnds) {
    REQUIRE_GENERATED_AUDIO();
    AudioClipPtr hop = GeneratedClip("hop");
    ASSERT_NE(hop, nullptr);
    AudioSource& source = MakeSource("Player", hop);
    source.Play();
    const VoiceId voice = source.voice();
    EXPECT_TRUE(al->IsPlaying(voice));

    // Renders exactly one clip length, so whatever follows has to be silence.
    const std::vector<float> out = Render(hop->length());
    EXPECT_GT(Rms(out), kHeard);
    for (int channel = 0; channel < 2; ++channel) {
        // The clip is mono and the output stereo, so each side is fitted on its own against the
        // same samples. Starting at 0 also demands that the first frame rendered is the first of
        // the clip.
        const Fit fit = FitClip(Channel(out, 2, channel), hop->samples(), 0);
        EXPECT_GT(fit.scale, 0.3) << "channel " << channel;
        EXPECT_LT(fit.residual, 0.01) << "channel " << channel << " is not the clip's samples";
    }

    EXPECT_LT(Rms(Render(0.1)), kSilent) << "a clip that does not loop plays once";
    EXPECT_FALSE(al->IsPlaying(voice));
    // A voice that has run out on the device still has its buffer and its source counted; reaching
    // the end frees neither.
    EXPECT_EQ(al->bufferCount(), 1);
    EXPECT_EQ(al->sourceCount(), 1);
}

// ---- silencing ------------------------------------------------------------

struct SilenceCase {
    // Becomes the suffix of the test's name, so it must be made of letters, digits or underscores.
    const char* name;
    std::function<void(AudioSource&, AudioMixer&)> silence;
    std::function<void(AudioSource&, AudioMixer&)> restore;
};

class OpenALSilenceTest : public LoopbackTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(OpenALSilenceTest, SilencesAVoiceThatGoesOnPlayingAndBringsItBack) {
    REQUIRE_GENERATED_AUDIO();
    AudioClipPtr hop = GeneratedClip("hop");
    ASSERT_NE(hop, nullptr);
    AudioMixerPtr mixer = AudioMixer::Create("Mix");
    AudioMixerGroupPtr effects = mixer->AddGroup("SoundEffects");
    ASSERT_TRUE(mixer->ExposeVolume("Sound Effects Volume", effects));
    AudioSource& source = MakeSource("Player", hop);
    // Every case runs with this routing, though just the mixer case turns the group's exposed
    // volume down.
    source.SetOutputAudioMixerGroup(effects);
    // Looping keeps the voice alive for the full second rendered here, so a clip that has run out
    // cannot pass for one that was silenced.
    source.SetLoop(true);
    source.Play();
    EXPECT_GT(Rms(Render(0.2)), kHeard);

    GetParam().silence(source, *mixer);
    Render(0.1);  // gain changes glide in over a short while
    EXPECT_LT(Rms(Render(0.3)), kSilent);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(al->IsPlaying(source.voice())) << "a silenced voice keeps its place";

    GetParam().restore(source, *mixer);
    // The glide is rendered and thrown away again, so the measurement after it hears the settled
    // gain.
    Render(0.1);
    EXPECT_GT(Rms(Render(0.3)), kHeard);
}

// One case for each stage that can silence a voice: mute, mixer group, source volume and listener
// volume. The mixer's floor has to mean no gain at all: -80 dB as a plain factor is 0.0001, which
// would turn an RMS of 0.02 into 2e-6, still above kSilent.
INSTANTIATE_TEST_SUITE_P(
    Ways, OpenALSilenceTest,
    ::testing::Values(
        SilenceCase{"Mute", [](AudioSource& s, AudioMixer&) { s.SetMute(true); },
                    [](AudioSource& s, AudioMixer&) { s.SetMute(false); }},
        SilenceCase{"MixerGroupAtMinus80dB",
                    [](AudioSource&, AudioMixer& m) { m.SetFloat("Sound Effects Volume", Decibels::kMin); },
                    [](AudioSource&, AudioMixer& m) { m.ClearFloat("Sound Effects Volume"); }},
        SilenceCase{"VolumeZero", [](AudioSource& s, AudioMixer&) { s.SetVolume(0); },
                    [](AudioSource& s, AudioMixer&) { s.SetVolume(1); }},
        SilenceCase{"ListenerVolumeZero", [](AudioSource&, AudioMixer&) { AudioListener::SetVolume(0); },
                    [](AudioSource&, AudioMixer&) { AudioListener::SetVolume(1); }}),
    [](const ::testing::TestParamInfo<SilenceCase>& info) { return std::string(info.param.name); });

// ---- pausing ----------------------------------------------------------------

struct PauseCase {
    const char* name;
    std::function<void(AudioSource&)> pause;
    std::function<void(AudioSource&)> resume;
};

class OpenALPauseTest : public LoopbackTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(OpenALPauseTest, PauseHoldsThePlaceAndResumeCarriesOnFromIt) {
    REQUIRE_GENERATED_AUDIO();
    AudioClipPtr hop = GeneratedClip("hop");
    ASSERT_NE(hop, nullptr);
    AudioSource& source = MakeSource("Player", hop);
    source.Play();
    const VoiceId voice = source.voice();
    Render(0.1);
    // Read from the device, not the engine: 0.1 s rendered is 4410 frames played.
    const double held = al->PlaybackOffset(voice);
    EXPECT_NEAR(held, 0.1, kFrame);

    GetParam().pause(source);
    EXPECT_LT(Rms(Render(0.2)), kSilent);
    // This is what separates a pause from the silencing above, where the voice goes on playing
    // unheard.
    EXPECT_FALSE(al->IsPlaying(voice));
    EXPECT_NEAR(al->PlaybackOffset(voice), held, kFrame);

    GetParam().resume(source);
    const std::vector<float> after = Render(0.1);
    EXPECT_GT(Rms(after), kHeard);
    EXPECT_NEAR(al->PlaybackOffset(voice), held + 0.1, kFrame) << "a resumed voice does not start over";
    // Turns the offset into a frame index, 0.1 * 44100 = 4410. It is rounded because a product a
    // hair under 4410 would be cut to 4409 and the fit would be one sample off.
    const Fit fit = FitClip(Channel(after, 2, 0), hop->samples(), static_cast<std::size_t>(std::lround(held * 44100)));
    EXPECT_LT(fit.residual, 0.01) << "what plays after the pause is the rest of the clip";
}

// The source's own pause and the listener's must look the same on the device: voice halted, place
// kept.
INSTANTIATE_TEST_SUITE_P(
    Ways, OpenALPauseTest,
    ::testing::Values(PauseCase{"Source", [](AudioSource& s) { s.Pause(); }, [](AudioSource& s) { s.UnPause(); }},
                      PauseCase{"Listener", [](AudioSource&) { AudioListener::SetPause(true); },
                                [](AudioSource&) { AudioListener::SetPause(false); }}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

// ---- one-shots, pitch, time, loops ----------------------------------------

TEST_F(OpenALLoopbackTest, AOneShotPlaysAlongsideTheMainClip) {
    REQUIRE_GENERATED_AUDIO();
    AudioClipPtr music = GeneratedClip("game_music");
    AudioClipPtr coin = GeneratedClip("coin");
    ASSERT_TRUE(music && coin);
    // Each mix on a fresh device, so the three start alike.
    auto mix = [&](bool main, bool shot) {
        // Replaces `al` with a new device. If that fails, the empty result fails the checks on the
        // mixes below.
        if (!Install()) return std::vector<float>();
        AudioSource& source = MakeSource("Radio", music);
        if (main) source.Play();
        if (shot) source.PlayOneShot(coin, 0.8f);
        // The main clip and the one-shot each need an OpenAL source of their own, hence two.
        if (main && shot) {
            EXPECT_TRUE(al->IsPlaying(source.voice()));
            EXPECT_EQ(source.oneShotVoices().size(), 1u);
            EXPECT_TRUE(al->IsPlaying(source.oneShotVoices().front()));
            EXPECT_EQ(al->sourceCount(), 2);
        }
        std::vector<float> out = Render(0.4);
        // Without this the voice would still be playing at the next Install, and a new back end
        // takes over playing voices, so one mix would leak into the next.
        source.Stop();
        return out;
    };
    const std::vector<float> musicOnly = mix(true, false);
    const std::vector<float> coinOnly = mix(false, true);
    const std::vector<float> both = mix(true, true);
    // The sample loops below index all three mixes together, so their lengths must agree first.
    ASSERT_EQ(both.size(), musicOnly.size());
    ASSERT_EQ(both.size(), coinOnly.size());

    EXPECT_GT(Rms(musicOnly), kHeard);
    // Taking the music out of the full mix leaves what the one-shot added.
    EXPECT_GT(Rms(Difference(both, musicOnly)), kHeard) << "the coin is heard over the music";
    float worst = 0;
    // The largest error of any single sample, not an average. It stays tiny only while mixing is
    // plain addition; clipping or a limiter would show up here.
    for (std::size_t i = 0; i < both.size(); ++i) worst = std::max(worst, std::fabs(both[i] - musicOnly[i] - coinOnly[i]));
    EXPECT_LT(worst, 1e-4f) << "the mix is the music and the coin together";
}

TEST_F(OpenALLoopbackTest, PitchSetsTheRateAndZeroStandsTheVoiceStill) {
    REQUIRE_GENERATED_AUDIO();
    AudioClipPtr music = GeneratedClip("menu_music");
    ASSERT_NE(music, nullptr);
    AudioSource& source = MakeSource("Radio", music);
    source.SetPitch(2);
    source.Play();
    Render(0.1);
    // 0.1 s of output at pitch 2 uses up 0.2 s of clip. The slack is wider than kFrame because the
    // voice is resampled.
    EXPECT_NEAR(al->PlaybackOffset(source.voice()), 0.2, 0.002);

    source.SetPitch(0);
    // Nothing is rendered between the pitch change and this reading, so it is the place where the
    // voice must stand still.
    const double held = al->PlaybackOffset(source.voice());
    EXPECT_LT(Rms(Render(0.1)), kSilent);
    EXPECT_NEAR(al->PlaybackOffset(source.voice()), held, kFrame);

    source.SetPitch(1);
    EXPECT_GT(Rms(Render(0.1)), kHeard);
    // Back at pitch 1, the clip goes on from the held place at the normal rate.
    EXPECT_NEAR(al->PlaybackOffset(source.voice()), held + 0.1, 0.002);
}

TEST_F(OpenALLoopbackTest, SetTimeMovesThePlayingOrPausedVoice) {
    REQUIRE_GENERATED_AUDIO();
    AudioClipPtr music = GeneratedClip("menu_music");
    ASSERT_NE(music, nullptr);
    AudioSource& source = MakeSource("Radio", music);
    source.Play();
    Render(0.05);
    source.SetTime(5.0);
    Render(0.1);
    // 5.0 from the seek plus the 0.1 s rendered since; the 0.05 s played before the seek no longer
    // counts.
    EXPECT_NEAR(al->PlaybackOffset(source.voice()), 5.1, kFrame);

    source.Pause();
    source.SetTime(2.0);
    Render(0.1);
    EXPECT_FALSE(al->IsPlaying(source.voice())) << "moving a paused voice leaves it paused";
    // The seek takes hold while paused, and the 0.1 s rendered meanwhile adds nothing.
    EXPECT_NEAR(al->PlaybackOffset(source.voice()), 2.0, kFrame);
    source.UnPause();
    Render(0.1);
    EXPECT_NEAR(al->PlaybackOffset(source.voice()), 2.1, kFrame);

    source.SetTime(1e9);  // clamped to the end: nothing is left to play
    Render(0.05);
    EXPECT_FALSE(al->IsPlaying(source.voice()));
}

// `stillPlaying` is the expected state after two and a half clip lengths.
struct LoopCase {
    const char* name;
    bool loop;
    bool turnOffWhilePlaying;
    bool stillPlaying;
};

class OpenALLoopTest : public LoopbackTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(OpenALLoopTest, ALoopingVoiceGoesRoundAndAnotherEnds) {
    REQUIRE_GENERATED_AUDIO();
    AudioClipPtr hop = GeneratedClip("hop");
    ASSERT_NE(hop, nullptr);
    AudioSource& source = MakeSource("Player", hop);
    source.SetLoop(GetParam().loop);
    source.Play();
    // At 1.5 lengths a single play has already ended and a looping one is halfway through its
    // second pass.
    Render(hop->length() * 1.5);
    // Turned off mid-pass, the voice should finish that pass at 2.0 lengths. The next render runs
    // to 2.5, beyond that end, while a voice still looping is in its third pass.
    if (GetParam().turnOffWhilePlaying) source.SetLoop(false);
    Render(hop->length());
    EXPECT_EQ(al->IsPlaying(source.voice()), GetParam().stillPlaying);
    const double rms = Rms(Render(0.1));
    if (GetParam().stillPlaying) EXPECT_GT(rms, kHeard);
    else EXPECT_LT(rms, kSilent);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenALLoopTest,
                         ::testing::Values(LoopCase{"Looping", true, false, true},
                                           LoopCase{"Once", false, false, false},
                                           LoopCase{"LoopTurnedOff", true, true, false}),
                         [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_F(OpenALLoopbackTest, SwitchingToOpenALCarriesOnWhereEachSourceWas) {
    REQUIRE_GENERATED_AUDIO();
    AudioClipPtr music = GeneratedClip("menu_music");
    ASSERT_NE(music, nullptr);
    // Takes the loopback device away first, so both sources gain their positions from engine
    // frames before OpenAL comes in.
    Audio::SetBackend(nullptr);
    AudioSource& playing = MakeSource("Radio", music);
    AudioSource& paused = MakeSource("Jukebox", music);
    playing.Play();
    paused.Play();
    Frames(30);
    paused.Pause();
    // Leaves the two at different places: 60 frames for the playing source and 30 for the paused
    // one.
    Frames(30);

    ASSERT_NE(Install(), nullptr);
    EXPECT_TRUE(al->IsPlaying(playing.voice()));
    // The device must start where the engine says the source is, so its offset is compared with
    // time() and not with a fixed number.
    EXPECT_NEAR(al->PlaybackOffset(playing.voice()), playing.time(), kFrame);
    EXPECT_FALSE(al->IsPlaying(paused.voice()));
    EXPECT_NEAR(al->PlaybackOffset(paused.voice()), paused.time(), kFrame);
    EXPECT_NEAR(paused.time(), 30 * kStep, 1e-4);
}

// ---- buffers and sources ------------------------------------------------------

std::vector<float> Sine(double frequency, double seconds) {
    // The length is cut to whole samples: 0.5 s gives 22050.
    std::vector<float> out(static_cast<std::size_t>(seconds * 44100));
    const double step = 2 * 3.14159265358979323846 * frequency / 44100.0;
    // Half amplitude gives an RMS of about 0.35, far above kHeard.
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(0.5 * std::sin(step * static_cast<double>(i)));
    return out;
}

TEST_F(OpenALLoopbackTest, ABufferIsSharedAndFollowsTheClipsSamples) {
    AudioClipPtr tone = AudioClip::FromSamples("Tone", Sine(440, 0.5), 44100);
    AudioSource& first = MakeSource("First", tone);
    AudioSource& second = MakeSource("Second", tone);
    first.Play();
    second.Play();
    // Buffers go by clip and sources by voice: two voices of one clip share an upload but need two
    // sources.
    EXPECT_EQ(al->bufferCount(), 1) << "one upload per clip";
    EXPECT_EQ(al->sourceCount(), 2);
    EXPECT_GT(Rms(Render(0.1)), kHeard);

    first.Stop();
    second.Stop();
    // Same length but all zeros, so any sound heard after this would have to come from the old
    // upload.
    tone->SetData(std::vector<float>(tone->samples().size(), 0.0f));
    first.Play();
    EXPECT_EQ(al->bufferCount(), 1) << "the old upload goes once nothing plays it";
    EXPECT_LT(Rms(Render(0.1)), kSilent) << "new samples are uploaded again";

    first.Stop();
    first.SetClip(nullptr);
    second.SetClip(nullptr);
    // Both sources and this pointer must let go before the clip is gone; until then its buffer is
    // still wanted.
    tone.reset();
    AudioClipPtr other = AudioClip::FromSamples("Other", Sine(660, 0.5), 44100);
    first.SetClip(other);
    first.Play();
    // The count stays at 1 because the buffer of "Tone" is freed while that of "Other" is added.
    EXPECT_EQ(al->bufferCount(), 1) << "a clip that is gone frees its buffer";
    EXPECT_GT(Rms(Render(0.1)), kHeard);
}

TEST_F(OpenALLoopbackTest, SourcesAreReusedAndLimited) {
    OpenALBackend::Options two;
    two.maxSources = 2;
    ASSERT_NE(Install(two), nullptr);
    AudioClipPtr tone = AudioClip::FromSamples("Tone", Sine(440, 0.2), 44100);
    AudioSource& source = MakeSource("Player", tone);
    // Ten rounds end with a single source, so Stop also ends one-shots and each round reuses the
    // source of the one before.
    for (int i = 0; i < 10; ++i) {
        source.PlayOneShot(tone);
        source.Stop();
    }
    EXPECT_EQ(al->sourceCount(), 1) << "a stopped voice gives its source back";

    source.PlayOneShot(tone);
    source.PlayOneShot(tone);
    source.PlayOneShot(tone);
    // A copy of the ids in the order they were started: the first two got the two sources and the
    // third found none.
    std::vector<VoiceId> voices = source.oneShotVoices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_TRUE(al->IsPlaying(voices[0]));
    EXPECT_TRUE(al->IsPlaying(voices[1]));
    // The source still lists this voice, so the engine goes on timing it although nothing is
    // heard.
    EXPECT_FALSE(al->IsPlaying(voices[2])) << "no source left: it plays silently";
    EXPECT_EQ(al->sourceCount(), 2);
    EXPECT_EQ(log.Count("every OpenAL source is busy"), 1);

    // Render moves the device without stepping the engine, and 0.3 s outlasts the 0.2 s tone.
    Render(0.3);  // both have played out on the device, though the engine has not ended them
    source.PlayOneShot(tone);
    EXPECT_TRUE(al->IsPlaying(source.oneShotVoices().back())) << "a voice that has played out lends its source";
    EXPECT_EQ(al->sourceCount(), 2);
    EXPECT_EQ(log.Count("every OpenAL source is busy"), 1) << "said once";
}

TEST_F(OpenALLoopbackTest, AClipWithoutSamplesAndUnknownVoicesAreHarmless) {
    // This clip has a length but no sample data, so the engine can give it a voice while the
    // device has nothing to play.
    AudioClipPtr empty = AudioClip::Create("Placeholder", 1.0);
    AudioSource& source = MakeSource("Player", empty);
    source.Play();
    // The second Play checks that the line about missing samples is logged once and not at each
    // start.
    source.Play();
    ASSERT_NE(source.voice(), kNoVoice);
    EXPECT_FALSE(al->IsPlaying(source.voice()));
    // A negative offset means the device holds no place for this voice.
    EXPECT_LT(al->PlaybackOffset(source.voice()), 0.0);
    EXPECT_EQ(log.Count("Placeholder has no samples"), 1);
    EXPECT_EQ(al->sourceCount(), 0);

    // An id this test never got from a source. Each call below has to ignore it, creating no sound
    // and no voice.
    const VoiceId unknown = 987654;
    al->Stop(unknown);
    al->Pause(unknown);
    al->Resume(unknown);
    al->SetGain(unknown, 0.5f);
    al->SetPitch(unknown, 2);
    al->SetLoop(unknown, true);
    al->Seek(unknown, 1.0);
    EXPECT_FALSE(al->IsPlaying(unknown));
    EXPECT_LT(Rms(Render(0.05)), kSilent);
}

// ---- devices --------------------------------------------------------------------

class OpenALDeviceTest : public audio_test::AudioTest {};

TEST_F(OpenALDeviceTest, TheDefaultDeviceOpensAndPlays) {
    // ALSOFT_DRIVERS=null (see OpenALTest.cpp): the default device is OpenAL Soft's silent one.
    std::unique_ptr<AudioBackend> backend = OpenALBackend::OpenOrNull();
    ASSERT_NE(backend, nullptr);
    ASSERT_STREQ(backend->name(), "openal");
    // The assertion on the name has to come first: OpenOrNull may hand back the null back end, for
    // which this cast would be wrong.
    auto* al = static_cast<OpenALBackend*>(backend.get());
    EXPECT_FALSE(al->isLoopback());
    EXPECT_GT(al->frequency(), 0);
    // Room for one stereo frame.
    float out[2];
    EXPECT_FALSE(al->Render(out, 1)) << "only a loopback device renders on demand";
    EXPECT_EQ(log.Count("OpenAL plays on"), 1);

    // Ownership moves to Audio, but the object stays where it is, so `al` remains usable below.
    Audio::SetBackend(std::move(backend));
    AudioSource& source = MakeSource("Player", AudioClip::FromSamples("Tone", Sine(440, 1.0), 44100));
    source.Play();
    EXPECT_TRUE(al->IsPlaying(source.voice()));
}

TEST_F(OpenALDeviceTest, NoDeviceMeansTheNullBackEndAndOneLine) {
    OpenALBackend::Options missing;
    missing.device = "No Such Sound Card";
    std::unique_ptr<AudioBackend> backend = OpenALBackend::OpenOrNull(missing);
    // Failing to open a device still gives a usable back end, so callers need no null check before
    // installing it.
    ASSERT_NE(backend, nullptr);
    EXPECT_STREQ(backend->name(), "null");
    // Must hold before the line is indexed below; it also shows that the fallback warns once and
    // logs nothing else.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("No Such Sound Card"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("the game runs silently"), std::string::npos);

    Audio::SetBackend(std::move(backend));
    AudioSource& source = MakeSource("Player", AudioClip::Create("Tune", 1.0));
    source.Play();
    EXPECT_TRUE(source.isPlaying()) << "the game goes on without sound";
    // The fallback is found through nullBackend() like any other null back end, and it logs plays
    // as usual.
    EXPECT_EQ(Audio::nullBackend()->PlayCount("Tune"), 1);
}

} // namespace
#endif
