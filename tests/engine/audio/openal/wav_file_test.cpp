// Reading and writing WAV files: the forms other tools write, the broken files
// a content folder may hold, and clips that survive a round trip.
#include "OpenALTest.h"

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the low bytes of the value, least significant first, whatever the host's byte order:
// 0x1234 in two bytes becomes 34 12.
void Le(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}
// A non-zero declaredSize is written in place of the real one, so a test can build a chunk that
// lies about its length. Zero means the true body size.
Bytes Chunk(const char* id, const Bytes& body, std::uint32_t declaredSize = 0) {
    Bytes out(id, id + 4);
    Le(out, declaredSize ? declaredSize : body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
    // The pad byte keeps the next chunk on an even offset and is not counted in the size field: a
    // 3-byte body declares 3 but takes up 4.
    if (body.size() % 2) out.push_back(0);
    return out;
}
Bytes Fmt(std::uint16_t code, int channels, int rate, int bits, int blockAlign = -1) {
    // The division drops any remainder: 2 channels of 16 bits give 4, but one channel of 12 bits
    // gives 1. Cases with sample sizes that are not whole bytes therefore pass their own block
    // size.
    if (blockAlign < 0) blockAlign = channels * bits / 8;
    Bytes body;
    Le(body, code, 2);
    Le(body, static_cast<std::uint64_t>(channels), 2);
    Le(body, static_cast<std::uint64_t>(rate), 4);
    Le(body, static_cast<std::uint64_t>(rate * blockAlign), 4);
    Le(body, static_cast<std::uint64_t>(blockAlign), 2);
    Le(body, static_cast<std::uint64_t>(bits), 2);
    return Chunk("fmt ", body);
}
// WAVE_FORMAT_EXTENSIBLE: the real format code leads the sub-format GUID.
Bytes FmtExtensible(std::uint16_t subFormat, int channels, int rate, int bits) {
    Bytes body;
    // 0xFFFE marks the extensible form, so a reader has to look in the sub-format for the real
    // code.
    Le(body, 0xFFFE, 2);
    Le(body, static_cast<std::uint64_t>(channels), 2);
    Le(body, static_cast<std::uint64_t>(rate), 4);
    Le(body, static_cast<std::uint64_t>(rate * channels * bits / 8), 4);
    Le(body, static_cast<std::uint64_t>(channels * bits / 8), 2);
    Le(body, static_cast<std::uint64_t>(bits), 2);
    // Counts the extension bytes that follow: 2 for the valid bits, 4 for the speaker mask and 16
    // for the GUID.
    Le(body, 22, 2);
    Le(body, static_cast<std::uint64_t>(bits), 2);
    // The speaker mask: 3 is front left plus front right, 4 is front centre. Only mono and stereo
    // are described properly here.
    Le(body, channels == 2 ? 3 : 4, 4);
    Le(body, subFormat, 2);
    const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    body.insert(body.end(), guidTail, guidTail + 14);
    return Chunk("fmt ", body);
}
Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    Bytes out = {'R', 'I', 'F', 'F'};
    // The RIFF size covers the WAVE tag and the chunks, but not the 8 bytes of RIFF header before
    // them.
    Le(out, body.size(), 4);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}
Bytes Pcm16(std::initializer_list<int> values) {
    Bytes out;
    // Going through the 16-bit types keeps the two's complement pattern: -32768 becomes 0x8000 and
    // is stored as 00 80.
    for (int v : values) Le(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)), 2);
    return out;
}
Bytes Floats32(std::initializer_list<float> values) {
    Bytes out;
    for (float v : values) {
        std::uint32_t raw;
        // Copying the bytes gives the float's bit pattern without breaking the aliasing rules, and
        // lets a NaN pass through unchanged.
        std::memcpy(&raw, &v, 4);
        Le(out, raw, 4);
    }
    return out;
}
Bytes Floats64(std::initializer_list<double> values) {
    Bytes out;
    for (double v : values) {
        std::uint64_t raw;
        std::memcpy(&raw, &v, 8);
        Le(out, raw, 8);
    }
    return out;
}

// Echo is off while a test runs, since many of these tests provoke errors on purpose, and is
// switched back on afterwards. The tests read what was logged from the capture instead.
class WavFileTest : public ::testing::Test {
protected:
    WavFileTest() { Log::SetEcho(false); }
    ~WavFileTest() override { Log::SetEcho(true); }
    LogCapture log;
};

// ---- forms that decode --------------------------------------------------------

struct DecodeCase {
    const char* name;
    Bytes file;
    int channels;
    int rate;
    // Interleaved across channels, so its size must be a multiple of the channel count.
    std::vector<float> samples;
};

class WavDecodeTest : public WavFileTest, public ::testing::WithParamInterface<DecodeCase> {};

// Decodes one file held in memory and compares everything the clip exposes. The name passed to
// Decode must come back as the clip's name.
TEST_P(WavDecodeTest, GivesTheSamplesRateAndChannels) {
    const DecodeCase& c = GetParam();
    AudioClipPtr clip = WavFile::Decode(c.name, c.file);
    // A refused file logs its reason, so that line is shown as the failure message. The assertion
    // also stops the test before the null clip is used.
    ASSERT_NE(clip, nullptr) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.rate);
    ASSERT_EQ(clip->samples().size(), c.samples.size());
    for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(clip->samples()[i], c.samples[i], 1e-6) << i;
    // Length is frames over rate: 4 stereo samples at 22050 Hz are 2 frames, or 2 / 22050 seconds.
    EXPECT_NEAR(clip->length(), static_cast<double>(c.samples.size() / c.channels) / c.rate, 1e-12);
    // A file that decodes must log nothing, even when unknown chunks were skipped or the data size
    // was wrong.
    EXPECT_TRUE(log.Lines().empty());
}

// Integer samples are divided by half their range, so the lowest value gives exactly -1 and the
// highest falls just short of 1. Unsigned 8-bit is centred on 128 first: 0xFF gives (255 - 128) /
// 128. In the 24-bit case the bytes 00 00 40 are 0x400000, and 4194304 / 8388608 is 0.5. In the
// last case 5 bytes hold one 4-byte stereo frame, and the odd byte is dropped.
INSTANTIATE_TEST_SUITE_P(
    Forms, WavDecodeTest,
    ::testing::Values(
        DecodeCase{"Unsigned8", Riff({Fmt(1, 1, 8000, 8), Chunk("data", {0x00, 0x80, 0xFF})}), 1, 8000,
                   {-1.0f, 0.0f, 127.0f / 128}},
        DecodeCase{"Signed16Stereo", Riff({Fmt(1, 2, 22050, 16), Chunk("data", Pcm16({-32768, 32767, 0, 16384}))}), 2,
                   22050, {-1.0f, 32767.0f / 32768, 0.0f, 0.5f}},
        DecodeCase{"Signed24",
                   Riff({Fmt(1, 1, 48000, 24), Chunk("data", {0x00, 0x00, 0x80, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x40})}),
                   1, 48000, {-1.0f, 8388607.0f / 8388608, 0.5f}},
        DecodeCase{"Signed32",
                   Riff({Fmt(1, 1, 44100, 32), Chunk("data", {0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x40})}), 1,
                   44100, {-1.0f, 0.5f}},
        DecodeCase{"Float32ClampedAndNaNSilenced",
                   Riff({Fmt(3, 1, 44100, 32),
                         Chunk("data", Floats32({0.25f, -0.75f, 2.0f, std::numeric_limits<float>::quiet_NaN()}))}),
                   1, 44100, {0.25f, -0.75f, 1.0f, 0.0f}},
        DecodeCase{"Float64", Riff({Fmt(3, 1, 32000, 64), Chunk("data", Floats64({0.125, -0.5}))}), 1, 32000,
                   {0.125f, -0.5f}},
        DecodeCase{"Extensible16", Riff({FmtExtensible(1, 2, 44100, 16), Chunk("data", Pcm16({8192, -8192}))}), 2,
                   44100, {0.25f, -0.25f}},
        DecodeCase{"ExtensibleFloat", Riff({FmtExtensible(3, 1, 44100, 32), Chunk("data", Floats32({0.5f}))}), 1,
                   44100, {0.5f}},
        // An odd-sized chunk is padded to an even size; chunks the reader does not know are passed over.
        DecodeCase{"OtherChunksAndPadding",
                   Riff({Chunk("LIST", {'a', 'b', 'c'}), Fmt(1, 1, 11025, 16), Chunk("fact", {1, 0, 0, 0}),
                         Chunk("data", Pcm16({16384}))}),
                   1, 11025, {0.5f}},
        DecodeCase{"DataBeforeFmt", Riff({Chunk("data", Pcm16({-16384})), Fmt(1, 1, 44100, 16)}), 1, 44100, {-0.5f}},
        // A writer that streams may leave the data size too big: the whole frames present are read.
        DecodeCase{"DataSizeTooBig", Riff({Fmt(1, 2, 44100, 16), Chunk("data", {0x00, 0x40, 0x00, 0xC0, 0x01}, 0xFFFFFFFF)}),
                   2, 44100, {0.5f, -0.5f}}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

// ---- broken files --------------------------------------------------------

struct BrokenCase {
    const char* name;
    Bytes file;
    // Only the part of the message after the file's name; the test puts the "WAV name: " prefix in
    // front.
    const char* reason;
};

class WavBrokenTest : public WavFileTest, public ::testing::WithParamInterface<BrokenCase> {};

// The exact text is compared, so rewording a message in the reader means changing the table below
// too.
TEST_P(WavBrokenTest, IsRefusedWithOneLineSayingWhy) {
    const BrokenCase& c = GetParam();
    EXPECT_EQ(WavFile::Decode(c.name, c.file), nullptr);
    // Must stop the test on a mismatch, because the next lines index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, std::string("WAV ") + c.name + ": " + c.reason);
}

// Other fields are kept consistent so that the intended check is the one that answers. The 12-bit
// case passes a block size of 2, and the case without channels passes 0, which agrees with its
// channel count. The mismatch case declares 2 where two 16-bit channels need 4. The last file also
// has no data chunk, so its message shows that the overrun is reported first. Unlike an oversized
// data chunk, which is read as far as it goes, an oversized LIST chunk is refused.
INSTANTIATE_TEST_SUITE_P(
    Files, WavBrokenTest,
    ::testing::Values(
        BrokenCase{"Empty", {}, "not a RIFF/WAVE file"},
        BrokenCase{"NotWave", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
        BrokenCase{"NoFmt", Riff({Chunk("data", Pcm16({1, 2}))}), "it has no fmt chunk"},
        BrokenCase{"NoData", Riff({Fmt(1, 1, 44100, 16)}), "it has no data chunk"},
        BrokenCase{"Adpcm", Riff({Fmt(2, 1, 44100, 4, 1), Chunk("data", {0})}), "format code 2 is not PCM or float"},
        BrokenCase{"TwelveBit", Riff({Fmt(1, 1, 44100, 12, 2), Chunk("data", Pcm16({0}))}),
                   "12-bit samples are not supported"},
        BrokenCase{"NoChannels", Riff({Fmt(1, 0, 44100, 16, 0), Chunk("data", Pcm16({0}))}), "it has no channels"},
        BrokenCase{"ZeroRate", Riff({Fmt(1, 1, 0, 16), Chunk("data", Pcm16({0}))}), "its sample rate is 0"},
        BrokenCase{"BlockMismatch", Riff({Fmt(1, 2, 44100, 16, 2), Chunk("data", Pcm16({0, 0}))}),
                   "its block size does not match its channels and bits"},
        BrokenCase{"ShortFmt", Riff({Chunk("fmt ", {1, 0, 1, 0, 0x44, 0xAC}), Chunk("data", Pcm16({0}))}),
                   "its fmt chunk is too short"},
        BrokenCase{"ChunkPastTheEnd", Riff({Fmt(1, 1, 44100, 16), Chunk("LIST", {1, 2}, 1000)}),
                   "a chunk runs past the end of the file"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

// ---- round trips ----------------------------------------------------------

struct RoundTripCase {
    const char* name;
    int channels;
    int rate;
};

class WavRoundTripTest : public WavFileTest, public ::testing::WithParamInterface<RoundTripCase> {};

// Sends a clip through a real file on disk and back. Saving rounds to 16-bit steps, so the first
// trip may lose a little and the second must lose nothing.
TEST_P(WavRoundTripTest, AClipComesBackWithinOneStep) {
    const RoundTripCase& c = GetParam();
    // Both extremes and silence come first. Full scale 1.0 has no exact 16-bit value and comes
    // back as 32767 / 32768, which is exactly the tolerance used below.
    std::vector<float> samples = {-1.0f, 1.0f, 0.0f};
    // Fills up to 600 whole frames, counting the three values already there: stereo ends at 1200
    // samples, three channels at 1800. The two factors have unrelated periods, so the values land
    // on many different steps.
    for (int i = 0; samples.size() < static_cast<std::size_t>(c.channels * 600); ++i)
        samples.push_back(static_cast<float>(0.9 * std::sin(i * 0.37 + c.channels) * std::cos(i * 0.011)));
    AudioClipPtr clip = AudioClip::FromSamples(c.name, samples, c.rate, c.channels);

    // Declared before any file is written, so the folder and its contents go when the test ends,
    // even after a failed assertion.
    const openal_test::ScratchDir dir;
    const std::filesystem::path file = dir.path() / (std::string(c.name) + ".wav");
    ASSERT_TRUE(WavFile::Save(file, *clip));
    AudioClipPtr back = WavFile::Load(file);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name(), c.name) << "a loaded clip is named after its file";
    EXPECT_EQ(back->channels(), c.channels);
    EXPECT_EQ(back->frequency(), c.rate);
    EXPECT_EQ(back->lengthSamples(), clip->lengthSamples());
    ASSERT_EQ(back->samples().size(), clip->samples().size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_NEAR(back->samples()[i], clip->samples()[i], 1.0 / 32768) << "sample " << i;
    // The decoded values already sit on 16-bit steps, so encoding them again must give the same
    // bytes. A mismatch would mean that scaling on the way in and out disagree, and that clips
    // drift with each save.
    EXPECT_EQ(WavFile::Encode(*back), WavFile::Encode(*clip)) << "a second trip changes nothing";
}

INSTANTIATE_TEST_SUITE_P(Clips, WavRoundTripTest,
                         ::testing::Values(RoundTripCase{"Mono44k", 1, 44100}, RoundTripCase{"Stereo22k", 2, 22050},
                                           RoundTripCase{"ThreeChannels8k", 3, 8000}),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// Encoding must clamp before converting to integers, or 1.5 could wrap round to a negative sample.
// The 1.5 becomes 32767, the -2 becomes -32768 and NaN becomes 0.
TEST_F(WavFileTest, EncodingClipsWhatIsOutOfRange) {
    AudioClipPtr clip =
        AudioClip::FromSamples("Loud", {1.5f, -2.0f, std::numeric_limits<float>::quiet_NaN(), 0.5f}, 44100);
    AudioClipPtr back = WavFile::Decode("Loud", WavFile::Encode(*clip));
    ASSERT_NE(back, nullptr);
    const std::vector<float> expected = {32767.0f / 32768, -1.0f, 0.0f, 0.5f};
    ASSERT_EQ(back->samples().size(), expected.size());
    // Exact comparison works here because the expected values are multiples of 1 / 32768, which a
    // float holds without rounding.
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(back->samples()[i], expected[i]) << i;
}

TEST_F(WavFileTest, LoadingAMissingFileLogsItsPath) {
    const openal_test::ScratchDir dir;
    EXPECT_EQ(WavFile::Load(dir.path() / "nothing.wav"), nullptr);
    EXPECT_EQ(log.Count("nothing.wav: cannot open the file"), 1);
    // Save does not create missing parent folders: it returns false and logs the path.
    EXPECT_FALSE(WavFile::Save(dir.path() / "no-folder" / "x.wav", *AudioClip::FromSamples("x", {0.0f}, 8000)));
    EXPECT_EQ(log.Count("x.wav: cannot write the file"), 1);
}

// The resource path has no extension and is relative to the loader's root, so "Sfx/beep" is served
// from Sfx/beep.wav in the scratch folder.
TEST_F(WavFileTest, AFolderLoaderServesClipsByResourcePath) {
    const openal_test::ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "Sfx");
    ASSERT_TRUE(WavFile::Save(dir.path() / "Sfx" / "beep.wav", *AudioClip::FromSamples("beep", {0.5f, -0.5f}, 8000)));
    // Resources is shared between tests, so it is cleared before use and again at the end, to keep
    // clips from this temporary folder out of later tests.
    Resources::Clear();
    Resources::AddLoader<AudioClip>(WavFile::FolderLoader(dir.path()));

    AudioClipPtr beep = Resources::LoadClip("Sfx/beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->name(), "beep");
    EXPECT_EQ(beep->frequency(), 8000);
    // Compares pointers, not contents: the second request must return the very same clip.
    EXPECT_EQ(Resources::LoadClip("Sfx/beep"), beep) << "loaded once, then cached";
    EXPECT_EQ(Resources::Find<AudioClip>("Sfx/missing"), nullptr);
    // Another loader might still have the resource, so a folder loader that finds no file must not
    // log an error, unlike a direct Load of a missing path.
    EXPECT_EQ(log.Count("WAV"), 0) << "a miss is quiet in the loader";
    Resources::Clear();
}

} // namespace
