// The sound bank (content/audio/bank.json) names sound files in the sound
// folder: a name that leads out of it (../, an absolute path, a link), an
// endless device or a folder is refused with one line naming the bank and the
// sound, and the game goes on without that sound.
#include "game/services/GameSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class GameSoundsTest : public ::testing::Test {
protected:
    GameSoundsTest() {
        engine::Log::SetEcho(false);
        engine::Resources::Clear();
        scratch = fs::temp_directory_path() / ("th-sounds-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch);
        fs::create_directories(scratch / "sounds");
        const engine::AudioClipPtr clip = engine::AudioClip::Create("Beep", 0.05);
        EXPECT_TRUE(engine::WavFile::Save(scratch / "sounds" / "coin.wav", *clip));
        EXPECT_TRUE(engine::WavFile::Save(scratch / "outside.wav", *clip));
    }
    ~GameSoundsTest() override {
        engine::Resources::Clear();
        std::error_code ec;
        fs::remove_all(scratch, ec);
        engine::Log::SetEcho(true);
    }
    // A bank of two sounds: the coin, which is fine, and the hop, whose file is `hop`.
    void Bank(const std::string& hop) {
        engine::Resources::RegisterText("audio/bank.json", R"({"sfx": {"coin": {"file": "coin.wav"}, "hop": {"file": ")" +
                                                               hop + R"("}}})");
        ASSERT_TRUE(GameSounds::Register(scratch / "sounds"));
    }

    fs::path scratch;
};

TEST_F(GameSoundsTest, ASoundFileOutsideTheSoundFolderOrNotAFileIsRefusedWithOneLine) {
    struct Case {
        std::string file;                   // as the bank names it
        std::function<void()> plant;        // what lies there
        const char* why;
    };
    const fs::path sounds = scratch / "sounds";
    const Case cases[] = {
        {"../outside.wav", [] {}, "leads outside"},
        {(scratch / "outside.wav").string(), [] {}, "leads outside"},
        {"/dev/zero", [] {}, "leads outside"},
        {"link.wav", [&] { fs::create_symlink(scratch / "outside.wav", sounds / "link.wav"); }, "leads outside"},
        {"zero.wav", [&] { fs::create_symlink("/dev/zero", sounds / "zero.wav"); }, "leads outside"},
        {"folder.wav", [&] { fs::create_directories(sounds / "folder.wav"); }, "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        engine::Resources::Clear();
        c.plant();
        Bank(c.file);
        engine::LogCapture log;
        EXPECT_EQ(GameSounds::Find("Sounds/Hop"), nullptr);
        EXPECT_EQ(log.Count(c.why), 1) << (log.Lines().empty() ? "nothing logged" : log.Lines()[0].text);
        EXPECT_EQ(log.Count("audio/bank.json: \"Sounds/Hop\""), 1);
        EXPECT_NE(GameSounds::Find("Sounds/Coin"), nullptr) << "the other sounds still play";
    }
}

} // namespace
