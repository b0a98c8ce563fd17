// The sound bank: every sound it names is read from the generated sound folder,
// whether that folder was found by a relative or an absolute path, and a name
// that would lead out of the folder is refused.
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/services/GameSounds.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class GameSoundsTest : public testing_support::EngineTest {
protected:
    GameSoundsTest() {
        root_ = fs::temp_directory_path() / ("th-sounds-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
        fs::create_directories(root_ / "content" / "audio");
        fs::create_directories(root_ / "generated" / "audio");
        Write(root_ / "content" / "audio" / "bank.json",
              R"({"sfx": {"hop": {"file": "hop.wav", "volume": 1.0},
                          "escape": {"file": "../outside.wav", "volume": 1.0}}})");
        const auto clip = engine::AudioClip::FromSamples("hop", std::vector<float>(441, 0.25f), 44100, 1);
        const std::vector<std::uint8_t> wav = engine::WavFile::Encode(*clip);
        for (const fs::path& file : {root_ / "generated" / "audio" / "hop.wav", root_ / "generated" / "outside.wav"})
            Write(file, std::string(wav.begin(), wav.end()));
        engine::Resources::SetContentRoot(root_ / "content");
        previous_ = fs::current_path();
    }
    ~GameSoundsTest() override {
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    fs::path root_, previous_;
};

TEST_F(GameSoundsTest, TheBanksSoundsAreFoundFromARelativeOrAnAbsoluteFolderAndNeverOutsideIt) {
    for (const bool relative : {true, false}) {
        SCOPED_TRACE(relative ? "relative folder" : "absolute folder");
        fs::current_path(root_);
        const fs::path folder = relative ? fs::path("generated") / "audio" : root_ / "generated" / "audio";
        ASSERT_TRUE(GameSounds::Register(folder));
        const auto hop = engine::Resources::Find<engine::AudioClip>("Sounds/Hop");
        ASSERT_NE(hop, nullptr) << "the bank's own sound was not read";
        EXPECT_EQ(hop->samples().size(), 441u);
        EXPECT_EQ(engine::Resources::Find<engine::AudioClip>("Sounds/Escape"), nullptr)
            << "a sound outside the sound folder was read";
    }
}

} // namespace
