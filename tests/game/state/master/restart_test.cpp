// Progress survives the process: one process plays, a second one reads it back.
#include "engine/prefs/PlayerPrefs.h"
#include "game/state/roster/CharacterStatus.h"
#include "MasterFixture.h"

#include <filesystem>
#include <random>

#ifndef __EMSCRIPTEN__
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Runs a first controller in a forked child on a store in a temporary folder, then opens the same
// folder in the parent and checks what a new controller reads back. The parent waits for the child
// to end before it opens the store, so the two never use it at once.
class Restart : public MasterTest {
protected:
    Restart() {
        dir = std::filesystem::temp_directory_path() /
              ("th-restart-" + std::to_string(std::random_device{}()));
        std::filesystem::remove_all(dir);
    }
    ~Restart() override {
        // The store is closed before its folder is deleted.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
};

TEST_F(Restart, ASecondProcessSeesCoinsCompletionAndUnlocks) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes on the web";
#else
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first run: play, then end abruptly without any shutdown flush.
        engine::PlayerPrefs::Open(dir);
        MasterController& mc = Wake();
        mc.AddCoins(42);
        mc.SetCurrentLevel(0);
        mc.CompleteLevel(3, 0);
        mc.SaveCharacterStatus("Pip", Status::Unlocked);
        // Skips destructors and exit handlers, so the child doesn't run the fixture's clean-up,
        // which would delete the folder the parent is about to read.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
    MasterController& mc = Wake();
    EXPECT_EQ(mc.CurrentCoins(), 42);
    EXPECT_EQ(mc.LevelsComplete(), 1);
    // Three steps are below level 0's perfect count of 4, so the run also counts as perfect.
    EXPECT_EQ(mc.GetLevelStepsTaken(0), 3);
    EXPECT_TRUE(mc.IsLevelCompletedInPerfectSteps(0));
    EXPECT_TRUE(mc.IsUnlockedCharacter("Pip"));
    EXPECT_TRUE(mc.HaveUnlockedCharacters());
#endif
}

} // namespace
