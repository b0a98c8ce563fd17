// Sound through the whole game on OpenAL's loopback device: the first hop of
// the first level is heard, and with the settings' sound switch off neither it
// nor the menus' own sounds (the service library's effects) are.
#include "RunFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/openal/OpenALBackend.h"
#include "engine/core/Engine.h"
#include "engine/host/CommandLine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/menus/GoalPanel.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AudioController.h"
#include "game/state/master/MasterController.h"

#include <cmath>

namespace {

// Divides evenly by 60, so one game frame is exactly 735 sample frames and rendered sound does not
// drift against the frame count.
constexpr int kRate = 44100;
// The press is tried on this one frame only, so the level has to be loaded and its goal panel
// present by then.
constexpr int kStartFrame = 130;
constexpr int kHopFrame = 180;
// Must stay above the end of the loudness window: a hop at the latest accepted frame, 183, is
// measured up to index 190.
constexpr int kFrames = 230;

// Plays through a loopback device and remembers which clip started on which frame.
class ListeningBackend final : public engine::AudioBackend {
public:
    // Takes sole ownership of the device; each call is passed on to it, so the game's sound is
    // really mixed.
    explicit ListeningBackend(std::unique_ptr<engine::OpenALBackend> device) : device_(std::move(device)) {}
    const char* name() const override { return "listening"; }
    // The start is noted before the device is asked, so a clip counts as started whatever voice
    // the device returns. A voice without a clip is noted under an empty name.
    engine::VoiceId Start(const engine::VoiceStart& voice) override {
        starts.emplace_back(voice.clip ? voice.clip->name() : std::string(), engine::Time::frameCount());
        return device_->Start(voice);
    }
    void Stop(engine::VoiceId v) override { device_->Stop(v); }
    void Pause(engine::VoiceId v) override { device_->Pause(v); }
    void Resume(engine::VoiceId v) override { device_->Resume(v); }
    void SetGain(engine::VoiceId v, float gain) override { device_->SetGain(v, gain); }
    void SetPitch(engine::VoiceId v, float pitch) override { device_->SetPitch(v, pitch); }
    void SetLoop(engine::VoiceId v, bool loop) override { device_->SetLoop(v, loop); }
    void Seek(engine::VoiceId v, double offset) override { device_->Seek(v, offset); }

    // One frame's worth of output (1/60 s, interleaved stereo).
    std::vector<float> RenderFrame() {
        // Two floats per sample frame, left and right: 735 * 2 = 1470 values.
        std::vector<float> out(static_cast<std::size_t>(kRate / 60) * 2);
        device_->Render(out.data(), kRate / 60);
        return out;
    }

    std::vector<std::pair<std::string, int>> starts;

private:
    std::unique_ptr<engine::OpenALBackend> device_;
};

// What one run leaves behind once its engine and device are gone. An early exit returns it with
// ran still false, so check ran before the measurements: an empty record would also pass for
// silence.
struct Heard {
    std::vector<std::vector<float>> frames;  // output rendered after each frame
    std::vector<std::pair<std::string, int>> starts;
    bool ran = false;

    // Root mean square over the half-open range [from, to) of indices into frames. The upper end
    // is clipped to what was rendered, but from must not be negative. Index 0 holds the output
    // after loop frame 1, so loop frame 180 is at index 179. With no samples the result is 0.
    double Rms(int from, int to) const {
        double sum = 0;
        std::size_t n = 0;
        for (int f = from; f < to && f < static_cast<int>(frames.size()); ++f)
            for (const float s : frames[static_cast<std::size_t>(f)]) {
                sum += static_cast<double>(s) * s;
                ++n;
            }
        return n ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
    }
    // Gives the first start only, since starts is in the order of play; -1 means the clip never
    // started.
    int StartFrame(const std::string& clip) const {
        for (const auto& [name, frame] : starts)
            if (name == clip) return frame;
        return -1;
    }
};

class GameAudioTest : public GameRunTest {
protected:
    void SetUp() override {
        if (!engine::OpenALBackend::LoopbackSupported()) GTEST_SKIP() << "this OpenAL library has no ALC_SOFT_loopback";
    }
    // Also drops the listening backend when PlayFirstHop returned early, before its own reset.
    void TearDown() override { engine::Audio::Reset(); }

    // The real start-up into level 0, the start button, one tap; music off so
    // only the effects are heard. `soundMuted` turns the sound off as the
    // settings screen's switch does, once the game is up.
    Heard PlayFirstHop(bool soundMuted) {
        Heard heard;
        // Each variant has its own data folder, so nothing saved by the first run reaches the
        // second.
        const std::filesystem::path data = scratch / (soundMuted ? "muted" : "sound");
        if (!engine::PlayerPrefs::Open(data)) return heard;
        engine::PlayerPrefs::SetInt(AudioController::MUSIC_MUTED_PREFS, 1);
        // Zero in both variants: the mute is done later by a toggle, which switches the sound off
        // only if it was on before. The file is closed again below so that the game can open it
        // itself.
        engine::PlayerPrefs::SetInt(AudioController::SOUND_MUTED_PREFS, 0);
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::Close();

        engine::OpenALBackend::Options device;
        device.loopback = true;
        device.frequency = kRate;
        auto opened = engine::OpenALBackend::Open(device);
        if (!opened) return heard;
        auto listening = std::make_unique<ListeningBackend>(std::move(opened));
        // Taken before the move, because the audio system owns the backend from then on. The
        // reference holds until Audio::Reset, which comes after the last use of it.
        ListeningBackend& ears = *listening;
        engine::Audio::SetBackend(std::move(listening));
        {
            // The inner scope destroys the engine before the preferences are closed and the audio
            // backend is dropped below.
            engine::Engine engine;
            const engine::CommandLine options = engine::CommandLine::Parse(
                std::vector<std::string>{"--headless", "--content-dir", Content().string(), "--data-dir", data.string(),
                                         "--seed", "3"});
            std::string error;
            if (!GameScenes::Configure(options, (scratch / "trinklets-hop").string(), error)) {
                ADD_FAILURE() << error;
                engine.Shutdown();
                return heard;
            }
            GameScenes::RegisterAll(false);
            engine::SceneManager::LoadScene(GameScenes::FirstScene(false));
            engine::HeadlessHost host(engine);
            bool asked = false;
            for (int frame = 1; frame <= kFrames; ++frame) {
                host.RunFrames(1);
                // Waits for the master controller to be ready, and asked makes the request happen
                // once. The mute comes before StartLevel, so the goal panel and the start button
                // are already covered by it.
                if (MasterController* master = MasterController::Instance(); !asked && master && MasterController::IsReady()) {
                    if (soundMuted && master->audioController) master->audioController->ToggleSoundMuted();
                    master->SetCurrentLevel(0);
                    master->StartLevel();
                    asked = true;
                }
                if (frame == kStartFrame)
                    if (auto* panel = engine::FindObjectOfType<GoalPanel>()) panel->StartButtonPressed();
                if (frame == kHopFrame) {
                    const engine::Vec2 centre{640, 360};
                    // Both phases at one point, with no frame between them, make a tap and not a
                    // swipe. They are injected after frame 180 has run, so frame 181 is the first
                    // that can react.
                    engine.input().InjectTouch(0, engine::TouchPhase::Began, centre);
                    engine.input().InjectTouch(0, engine::TouchPhase::Ended, centre);
                }
                // Rendering once per game frame keeps the loopback device in step with the game,
                // because it produces sound only when asked.
                heard.frames.push_back(ears.RenderFrame());
            }
            // Copied before the shutdown, so sounds started or stopped while closing do not
            // matter.
            heard.starts = ears.starts;
            heard.ran = true;
            host.Shutdown();
            engine.Shutdown();
        }
        engine::PlayerPrefs::Close();
        engine::Audio::Reset();
        return heard;
    }
};

TEST_F(GameAudioTest, TheFirstHopIsHeardAndNotWithTheSoundSwitchedOff) {
    const Heard on = PlayFirstHop(false);
    ASSERT_TRUE(on.ran) << "the loopback device or the game did not start";
    const int hop = on.StartFrame("Hop");
    // Has to be an ASSERT: with -1 the windows below would begin at a negative index.
    ASSERT_GE(hop, kHopFrame) << "the hop sound never started";
    EXPECT_LE(hop, kHopFrame + 3) << "heard late";
    EXPECT_NE(on.StartFrame("StartGame"), -1) << "the start button's sound";
    EXPECT_EQ(on.StartFrame("GameMusic"), -1) << "music was switched off for this test";
    EXPECT_NE(on.StartFrame("PanelOpen"), -1) << "the goal panel's own sound";
    // The two windows meet without overlapping. For a hop at 181 this one covers indices 171 to
    // 179 and the next one 180 to 188, nine frames each.
    EXPECT_LT(on.Rms(hop - 10, hop - 1), 1e-4) << "quiet before the hop";
    EXPECT_GT(on.Rms(hop - 1, hop + 8), 0.01) << "the hop is loud enough to hear";

    const Heard off = PlayFirstHop(true);
    ASSERT_TRUE(off.ran);
    EXPECT_EQ(off.StartFrame("Hop"), -1);
    EXPECT_EQ(off.StartFrame("StartGame"), -1);
    // Measures the whole run, so a sound from any clip would show up, not just the two looked up
    // by name.
    EXPECT_LT(off.Rms(0, kFrames), 1e-6) << "with music and sound off the game is silent";
}

} // namespace
