/*
 * Shared helpers for audio tests: level measurements over interleaved samples, a scratch folder
 * named after the running test, loading of generated Ogg clips, and a fixture that renders through
 * an OpenAL loopback device. SetUp goes through Install, which hands the backend to engine::Audio
 * and keeps a raw pointer to it in al. Render pulls frames through that pointer, so it needs a
 * successful Install first.
 */
#include "OpenALTest.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OggFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace openal_test {

#ifndef __EMSCRIPTEN__
namespace {
// OpenAL Soft reads its driver list once, when first used. Setting it before
// any test runs keeps every test off the machine's sound card: a "default
// device" opened here is OpenAL Soft's silent null driver.
[[maybe_unused]] const int kNullDriver = setenv("ALSOFT_DRIVERS", "null", 1);
} // namespace
#endif

// The range is counted in frames, not samples, and a negative or too large end means the end of
// the buffer. For stereo, frames 10 to 20 cover indices 20 to 39 and the sum is divided by 20.
double Rms(const std::vector<float>& samples, int channels, long from, long to) {
    const long frames = static_cast<long>(samples.size()) / channels;
    if (to < 0 || to > frames) to = frames;
    if (to <= from) return 0.0;
    double sum = 0;
    for (long i = from * channels; i < to * channels; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>((to - from) * channels));
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

// Starts at the channel's own offset and steps one frame at a time: channel 1 of stereo takes
// indices 1, 3, 5.
std::vector<float> Channel(const std::vector<float>& samples, int channels, int channel) {
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(channel); i < samples.size(); i += static_cast<std::size_t>(channels))
        out.push_back(samples[i]);
    return out;
}

ScratchDir::ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    // Names of parameterised tests contain slashes, which would turn one folder into nested ones.
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps test processes running side by side out of each other's folders.
    path_ = std::filesystem::temp_directory_path() / ("th-audio-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code error;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, error);
}

std::filesystem::path GeneratedDir() {
#ifdef TH_GENERATED_AUDIO_DIR
    return TH_GENERATED_AUDIO_DIR;
#else
    return {};
#endif
}

engine::AudioClipPtr GeneratedClip(const std::string& name) {
    const std::filesystem::path file = GeneratedDir() / (name + ".ogg");
    engine::AudioClipPtr clip = engine::OggFile::Load(file);
    EXPECT_NE(clip, nullptr) << file << " is missing or unreadable: build the generated_audio target";
    return clip;
}

#ifndef __EMSCRIPTEN__
void LoopbackTest::SetUp() {
    AudioTest::SetUp();
    if (!engine::OpenALBackend::LoopbackSupported()) GTEST_SKIP() << "this OpenAL library has no ALC_SOFT_loopback";
    ASSERT_NE(Install(), nullptr) << "the loopback device did not open";
}

engine::OpenALBackend* LoopbackTest::Install(engine::OpenALBackend::Options options) {
    options.loopback = true;
    options.frequency = kRate;
    std::unique_ptr<engine::OpenALBackend> backend = engine::OpenALBackend::Open(options);
    // Taken before the move empties the pointer. If Open fails, al is null and the backend set
    // earlier stays in place.
    al = backend.get();
    if (backend) engine::Audio::SetBackend(std::move(backend));
    return al;
}

std::vector<float> LoopbackTest::Render(double seconds) {
    // Two floats per frame, so the buffer is interleaved stereo and half its size is the frame
    // count.
    std::vector<float> out(static_cast<std::size_t>(std::lround(seconds * kRate)) * 2);
    EXPECT_TRUE(al->Render(out.data(), static_cast<int>(out.size() / 2)));
    return out;
}
#endif

} // namespace openal_test
