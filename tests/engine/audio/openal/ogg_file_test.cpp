// Ogg Vorbis clips: what soundgen encodes comes back as the sound it made, and
// bytes that are not a Vorbis stream are refused with one line naming them.
#include "OpenALTest.h"

#include "engine/audio/OggFile.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

using namespace engine;

namespace {

// Reads the whole file; one that cannot be opened gives an empty vector, which the size check in
// the test catches.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OggFileTest, RefusesWhatIsNotAVorbisStreamWithOneLineNamingIt) {
    REQUIRE_GENERATED_AUDIO();
    const std::vector<std::uint8_t> ogg = FileBytes(openal_test::GeneratedDir() / "hop.ogg");
    // Also keeps the 60-byte cut below within the data.
    ASSERT_GT(ogg.size(), 200u);
    const AudioClipPtr tone = AudioClip::FromSamples("Tone", std::vector<float>(400, 0.25f), 44100);
    // The name is passed to Decode as well, which is how the log line can be checked for it.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    // From nothing at all to nearly right: no bytes, plain text, sound audio in another format,
    // and a real file cut off after 60 bytes.
    const Case cases[] = {
        {"Empty", {}},
        {"Text", {'n', 'o', 't', ' ', 'o', 'g', 'g'}},
        {"AWavFile", WavFile::Encode(*tone)},
        {"HeadersOnly", std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + 60)},
    };
    Log::SetEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so the count of one line belongs to that case alone.
        LogCapture log;
        EXPECT_EQ(OggFile::Decode(c.name, c.bytes), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.name), std::string::npos) << log.Lines()[0].text;
    }
    Log::SetEcho(true);
}

#ifdef TH_SOUNDGEN
// soundgen writes the same sound uncompressed when asked for .wav: the Vorbis
// file decodes to the same rate, channels and length, and close to its samples.
TEST(OggFileTest, DecodesWhatSoundgenEncodedAsTheSoundItMade) {
    const openal_test::ScratchDir dir;
    const std::string names[] = {"hop", "menu_music"};
    std::string arguments = "'" + std::string(TH_SOUNDGEN) + "' '" + dir.path().string() + "'";
    // Asks for both forms of each sound in one run: hop.wav hop.ogg menu_music.wav menu_music.ogg.
    for (const std::string& name : names) arguments += " " + name + ".wav " + name + ".ogg";
    ASSERT_EQ(std::system((arguments + " > /dev/null 2>&1").c_str()), 0);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const AudioClipPtr wav = WavFile::Load(dir.path() / (name + ".wav"));
        const AudioClipPtr ogg = SoundFile::Load(dir.path() / (name + ".ogg"));
        ASSERT_NE(wav, nullptr);
        ASSERT_NE(ogg, nullptr);
        EXPECT_EQ(ogg->name(), name);
        EXPECT_EQ(ogg->frequency(), wav->frequency());
        EXPECT_EQ(ogg->channels(), wav->channels());
        // Has to stop the test on a mismatch, since the loop below uses one index for both sample
        // arrays.
        ASSERT_EQ(ogg->lengthSamples(), wav->lengthSamples()) << "every frame, none added";
        double error = 0, signal = 0;
        for (std::size_t i = 0; i < wav->samples().size(); ++i) {
            const double d = ogg->samples()[i] - wav->samples()[i];
            error += d * d;
            signal += static_cast<double>(wav->samples()[i]) * wav->samples()[i];
        }
        // Compares energies: an error of 0.01 of the signal is 10 * log10(0.01) = -20 dB, or a
        // tenth of its RMS. A shift in time or a wrong gain would go well beyond that.
        EXPECT_LT(error, signal * 0.01) << "the decoded sound is within 20 dB of the original";
    }
}
#endif

} // namespace
