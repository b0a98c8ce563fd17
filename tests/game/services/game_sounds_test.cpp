// The sound bank (content/audio/bank.json) names sound files in the sound
// folder: a name that leads out of it (../, an absolute path, a link), an
// endless device or a folder is refused with one line naming the bank and the
// sound, and the game goes on without that sound.
#include "game/services/GameSounds.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder with one good clip inside the sound folder and the same clip
// beside it. Because outside.wav is a readable WAV, refusing it can come only from where it lies,
// not from what it holds.
class GameSoundsTest : public ::testing::Test {
protected:
    GameSoundsTest() {
        // Refusals are logged on purpose here, so the echo is off during the test and the
        // destructor turns it back on.
        engine::Log::SetEcho(false);
        engine::Resources::Clear();
        // The process id and the test name keep runs that share the temporary folder apart.
        scratch = fs::temp_directory_path() / ("th-sounds-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers go first, because create_symlink throws if a link from an earlier run is still
        // there.
        fs::remove_all(scratch);
        fs::create_directories(scratch / "sounds");
        const engine::AudioClipPtr clip = engine::AudioClip::Create("Beep", 0.05);
        EXPECT_TRUE(engine::WavFile::Save(scratch / "sounds" / "coin.wav", *clip));
        EXPECT_TRUE(engine::WavFile::Save(scratch / "outside.wav", *clip));
    }
    ~GameSoundsTest() override {
        engine::Resources::Clear();
        std::error_code ec;
        // The error_code form reports failure without throwing, which matters because an exception
        // leaving a destructor ends the program.
        fs::remove_all(scratch, ec);
        engine::Log::SetEcho(true);
    }
    // A bank of two sounds: the coin, which is fine, and the hop, whose file is `hop`.
    void Bank(const std::string& hop) {
        // The name is pasted into the JSON text unescaped, so it must hold no quote or backslash.
        engine::Resources::RegisterText("audio/bank.json", R"({"sfx": {"coin": {"file": "coin.wav"}, "hop": {"file": ")" +
                                                               hop + R"("}}})");
        // A failed ASSERT leaves this helper only; the calling test carries on with its next line.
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
    // The cases share one scratch folder and nothing is removed between them, so each planted
    // entry needs a name of its own. The two links lie inside the folder and have harmless names,
    // so they are caught only if the link is followed before its place is judged.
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
        // Clearing has to come before Bank, which registers the bank's text in these same
        // resources.
        engine::Resources::Clear();
        c.plant();
        Bank(c.file);
        // The capture starts after the bank is registered, so the line counted below must come
        // from looking the sound up, not from registering it.
        engine::LogCapture log;
        // The bank's key "hop" is looked up as "Sounds/Hop", with a capital and the folder prefix.
        EXPECT_EQ(GameSounds::Find("Sounds/Hop"), nullptr);
        EXPECT_EQ(log.Count(c.why), 1) << (log.Lines().empty() ? "nothing logged" : log.Lines()[0].text);
        EXPECT_EQ(log.Count("audio/bank.json: \"Sounds/Hop\""), 1);
        EXPECT_NE(GameSounds::Find("Sounds/Coin"), nullptr) << "the other sounds still play";
    }
}

// The generated sound folder may be found by a relative path (a program run from
// the source tree) or an absolute one.
class GameSoundsFolderTest : public testing_support::EngineTest {
protected:
    GameSoundsFolderTest() {
        root_ = fs::temp_directory_path() / ("th-sounds-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
        fs::create_directories(root_ / "content" / "audio");
        fs::create_directories(root_ / "generated" / "audio");
        // The second entry points at a real WAV one level above the sound folder, so a missing
        // result cannot be put down to a missing file.
        Write(root_ / "content" / "audio" / "bank.json",
              R"({"sfx": {"hop": {"file": "hop.wav", "volume": 1.0},
                          "escape": {"file": "../outside.wav", "volume": 1.0}}})");
        // 441 samples at 44100 Hz make 10 ms of mono sound. The test looks for the same count
        // after the clip has been encoded, written and read back.
        const auto clip = engine::AudioClip::FromSamples("hop", std::vector<float>(441, 0.25f), 44100, 1);
        const std::vector<std::uint8_t> wav = engine::WavFile::Encode(*clip);
        for (const fs::path& file : {root_ / "generated" / "audio" / "hop.wav", root_ / "generated" / "outside.wav"})
            Write(file, std::string(wav.begin(), wav.end()));
        engine::Resources::SetContentRoot(root_ / "content");
        // The working directory belongs to the whole process. The test moves it into the scratch
        // folder, and the destructor puts it back before deleting that folder, so later tests do
        // not start in a directory that is gone.
        previous_ = fs::current_path();
    }
    ~GameSoundsFolderTest() override {
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    // Binary mode keeps the WAV bytes from newline translation. The temporary stream closes at the
    // end of the statement, so the file is complete when the function returns.
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    fs::path root_, previous_;
};

TEST_F(GameSoundsFolderTest, TheBanksSoundsAreFoundFromARelativeOrAnAbsoluteFolderAndNeverOutsideIt) {
    for (const bool relative : {true, false}) {
        SCOPED_TRACE(relative ? "relative folder" : "absolute folder");
        // The relative pass depends on this: "generated/audio" resolves against the working
        // directory, while the absolute pass does not need it.
        fs::current_path(root_);
        const fs::path folder = relative ? fs::path("generated") / "audio" : root_ / "generated" / "audio";
        ASSERT_TRUE(GameSounds::Register(folder));
        // The lookup goes through the general resource store rather than GameSounds::Find, so
        // registering the folder must make the bank's sounds reachable by that route too.
        const auto hop = engine::Resources::Find<engine::AudioClip>("Sounds/Hop");
        ASSERT_NE(hop, nullptr) << "the bank's own sound was not read";
        EXPECT_EQ(hop->samples().size(), 441u);
        EXPECT_EQ(engine::Resources::Find<engine::AudioClip>("Sounds/Escape"), nullptr)
            << "a sound outside the sound folder was read";
    }
}

} // namespace
