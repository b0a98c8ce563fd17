#pragma once
// For the OpenAL tests: a loopback device that renders on demand, measures of
// what it rendered, and the sounds soundgen made for this build.
#include "../AudioTestSupport.h"

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__
#include "engine/audio/openal/OpenALBackend.h"
#endif

namespace openal_test {

// Root mean square and peak of interleaved samples, over frames [from, to) of
// `channels` channels (to < 0: the end).
double Rms(const std::vector<float>& samples, int channels = 2, long from = 0, long to = -1);
float Peak(const std::vector<float>& samples);
// One channel of interleaved samples.
std::vector<float> Channel(const std::vector<float>& samples, int channels, int channel);

// A folder of its own for the running test, removed with it.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Where the build put soundgen's files; empty when soundgen is not part of it.
std::filesystem::path GeneratedDir();
// A generated sound by name ("hop"), or null (with a test failure) when it is missing.
engine::AudioClipPtr GeneratedClip(const std::string& name);

#ifndef __EMSCRIPTEN__
class LoopbackTest : public audio_test::AudioTest {
protected:
    static constexpr int kRate = 44100;
    void SetUp() override;
    // A fresh loopback back end, installed as the engine's; null if it did not open.
    engine::OpenALBackend* Install(engine::OpenALBackend::Options options = {});
    // The next `seconds` of output, interleaved stereo.
    std::vector<float> Render(double seconds);

    engine::OpenALBackend* al = nullptr;
};
#endif

} // namespace openal_test

// Skips a test that needs soundgen's files in a build that does not make them.
#define REQUIRE_GENERATED_AUDIO()                                                       \
    do {                                                                                \
        if (openal_test::GeneratedDir().empty())                                        \
            GTEST_SKIP() << "soundgen is not part of this build (tools/soundgen)";      \
    } while (false)
