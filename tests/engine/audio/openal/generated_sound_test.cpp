// The sounds soundgen makes for the build, held against the bank that names
// them (content/audio/bank.json): present, heard, as long as the bank says,
// unclipped, silent at both ends, and the same bytes on every run.
#include "OpenALTest.h"

#include "engine/audio/OggFile.h"
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

using namespace engine;

namespace {

// One entry of the bank, flattened. A missing volume or length reads as -1 and a missing loop as
// false, so the range checks reject an incomplete entry instead of passing it.
struct BankSound {
    std::string name;
    bool music;
    std::string file;
    double volume;
    double seconds;
    bool loop;
};

// Parses without exceptions: a missing or malformed file gives a discarded value, which the bank
// test reports through is_discarded.
nlohmann::json ReadBank() {
    std::ifstream in(std::string(TH_SOURCE_DIR) + "/content/audio/bank.json");
    return nlohmann::json::parse(in, nullptr, false);
}

std::vector<BankSound> BankSounds(const nlohmann::json& bank) {
    std::vector<BankSound> out;
    for (const char* kind : {"music", "sfx"}) {
        // A section that is absent or not an object is skipped. A discarded bank contains neither
        // section and gives an empty list, which is why callers that would otherwise pass
        // vacuously check for that.
        if (!bank.contains(kind) || !bank[kind].is_object()) continue;
        for (const auto& [name, entry] : bank[kind].items())
            out.push_back({name, std::string(kind) == "music", entry.value("file", ""), entry.value("volume", -1.0),
                           entry.value("seconds", -1.0), entry.value("loop", false)});
    }
    return out;
}

TEST(AudioBankTest, NamesEverySoundOnceWithAVolumeAndItsGroupsOnlyKnownSounds) {
    const nlohmann::json bank = ReadBank();
    ASSERT_FALSE(bank.is_discarded()) << "content/audio/bank.json is not valid JSON";
    const std::vector<BankSound> sounds = BankSounds(bank);
    ASSERT_FALSE(sounds.empty());
    // Both sets span music and effects, so a name or file used in one section and again in the
    // other is caught.
    std::set<std::string> names, files;
    for (const BankSound& s : sounds) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(names.insert(s.name).second) << "named twice";
        EXPECT_TRUE(files.insert(s.file).second) << "a file used twice";
        EXPECT_EQ(s.file, s.name + ".ogg");
        EXPECT_GT(s.volume, 0.0);
        EXPECT_LE(s.volume, 1.0);
        EXPECT_EQ(s.loop, s.music) << "music loops, effects play once";
        if (s.music) {
            EXPECT_GE(s.seconds, 8.0);
            EXPECT_LE(s.seconds, 16.0);
        } else {
            EXPECT_GT(s.seconds, 0.0);
            EXPECT_LE(s.seconds, 2.5) << "effects are short";
        }
    }
    ASSERT_TRUE(bank.contains("banks"));
    // Laid out as bank, then group, then an array of clips, each naming a sound and a volume. The
    // name must be one collected above; a missing volume reads as -1 and fails.
    for (const auto& [bankName, groups] : bank["banks"].items())
        for (const auto& [group, clips] : groups.items()) {
            SCOPED_TRACE(bankName + "/" + group);
            ASSERT_TRUE(clips.is_array());
            EXPECT_FALSE(clips.empty());
            for (const auto& clip : clips) {
                EXPECT_EQ(names.count(clip.value("sound", "")), 1u) << clip.dump();
                EXPECT_GT(clip.value("volume", -1.0), 0.0);
            }
        }
}

TEST(GeneratedSoundTest, EverySoundIsHeardAsLongAsTheBankSaysUnclippedAndSilentAtBothEnds) {
    REQUIRE_GENERATED_AUDIO();
    const std::vector<BankSound> sounds = BankSounds(ReadBank());
    ASSERT_FALSE(sounds.empty());
    for (const BankSound& s : sounds) {
        SCOPED_TRACE(s.name);
        AudioClipPtr clip = SoundFile::Load(openal_test::GeneratedDir() / s.file);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_EQ(clip->channels(), s.music ? 2 : 1) << "music in stereo, effects in mono";
        // One sample frame of slack, about 0.00002 s, so the bank's figure has to match the
        // rendered length almost exactly.
        EXPECT_NEAR(clip->length(), s.seconds, 1.0 / 44100);

        const std::vector<float>& samples = clip->samples();
        EXPECT_GT(openal_test::Rms(samples, clip->channels()), 0.05) << "plainly audible";
        EXPECT_LT(openal_test::Peak(samples), 0.95f) << "headroom: no sample at full scale";
        // Every sound starts and ends at rest, so it neither clicks nor, for
        // music, jumps where the loop comes round.
        const int channels = clip->channels();
        // Samples are interleaved: channel c starts at index c and ends at size - (channels - c).
        // With 8 stereo samples the last ones are 6 for channel 0 and 7 for channel 1.
        for (int c = 0; c < channels; ++c) {
            const float first = samples[static_cast<std::size_t>(c)];
            const float last = samples[samples.size() - static_cast<std::size_t>(channels - c)];
            EXPECT_LT(std::fabs(first), 0.01f) << "channel " << c;
            EXPECT_LT(std::fabs(last), 0.01f) << "channel " << c;
        }
        // It begins at once: the first quarter is already well heard.
        EXPECT_GT(openal_test::Rms(samples, channels, 0, static_cast<long>(clip->lengthSamples() / 4)), 0.02)
            << "a slow start";
    }
}

#ifdef TH_SOUNDGEN
// A file that cannot be opened comes back empty, so callers must check for that before comparing.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the raw status of the command, 0 on success and -1 when no pipe could be opened. Without
// `output` everything printed is dropped; with it, standard output is appended and errors are not
// captured. The arguments go through a shell, so callers put paths in single quotes.
int RunSoundgen(const std::string& arguments, std::string* output = nullptr) {
    const std::string command = std::string("'") + TH_SOUNDGEN + "' " + arguments;
    if (!output) return std::system((command + " > /dev/null 2>&1").c_str());
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) *output += buffer;
    return pclose(pipe);
}

TEST(SoundgenTest, MakesExactlyTheSoundsTheBankNames) {
    std::string listed;
    ASSERT_EQ(RunSoundgen("--list", &listed), 0);
    std::set<std::string> made;
    // Cuts the list at each newline: "a.ogg\nb.ogg\n" gives two names. Text after the last newline
    // is not taken.
    for (std::size_t at = 0, end; (end = listed.find('\n', at)) != std::string::npos; at = end + 1)
        made.insert(listed.substr(at, end - at));
    std::set<std::string> named;
    for (const BankSound& s : BankSounds(ReadBank())) named.insert(s.file);
    // Equal sets check both directions: no sound in the bank that cannot be made, and none made
    // that the bank does not name.
    EXPECT_EQ(made, named);
}

TEST(SoundgenTest, WritesTheSameBytesOnEveryRun) {
    const openal_test::ScratchDir dir;
    const std::filesystem::path first = dir.path() / "first", second = dir.path() / "second";
    ASSERT_EQ(RunSoundgen("'" + first.string() + "'"), 0);
    ASSERT_EQ(RunSoundgen("'" + second.string() + "'"), 0);
    int compared = 0;
    for (const BankSound& s : BankSounds(ReadBank())) {
        SCOPED_TRACE(s.file);
        const std::vector<std::uint8_t> a = Bytes(first / s.file);
        // Two missing files would compare equal, so the first must have content before the
        // comparison means anything.
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == Bytes(second / s.file)) << "the two runs differ";
        ++compared;
    }
    // Guards against an empty bank, with which the loop would pass having compared nothing.
    EXPECT_GT(compared, 0);
}

TEST(SoundgenTest, RefusesASoundItCannotMake) {
    const openal_test::ScratchDir dir;
    // The good name comes first, so a tool that checked names one by one as it wrote would already
    // have left hop.wav behind.
    EXPECT_NE(RunSoundgen("'" + dir.path().string() + "' hop.wav no_such_sound.wav"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "hop.wav")) << "nothing is written when a name is wrong";
    EXPECT_NE(RunSoundgen(""), 0) << "no folder: usage";
}
#endif

} // namespace
