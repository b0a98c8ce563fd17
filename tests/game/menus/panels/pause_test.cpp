// Pause by taps and by the back key, and settings from the pause menu and back.
#include "game/menus/panels/PanelsFixture.h"

namespace {

class PauseTest : public PanelsTest {
protected:
    PauseTest() { levels = {Level({}, 6)}; }
};

TEST_F(PauseTest, PausePressedTwiceWithinATransitionEndsUnpausedOnce) {
    GameManager& m = Play(false);
    Tap("PauseButton");
    ASSERT_TRUE(m.gamePaused);
    Tap("PauseButton");  // 2 frames later, well within 0.3 s: the pause button is still up
    ASSERT_TRUE(RunUntil([&] { return !m.gamePaused; }, 120));
    Frames(60);  // both sequences have run out
    EXPECT_FALSE(m.gamePaused);
    EXPECT_FALSE(IsShown(m.pauseMenu));
    EXPECT_TRUE(IsShown(m.pauseButton)) << "the late end of the pause sequence must not hide it";
    EXPECT_TRUE(IsShown(m.inGamePanel));
}

TEST_F(PauseTest, TheBackKeyPausesPlayButNeverResumesIt) {
    GameManager& m = Play(false);
    Back();
    ASSERT_TRUE(m.gamePaused);
    Frames(40);
    Back();
    Frames(60);
    EXPECT_TRUE(m.gamePaused) << "back while paused is ignored";
    EXPECT_TRUE(IsShown(m.pauseMenu));
    Tap("ResumeButton");
    ASSERT_TRUE(RunUntil([&] { return !m.gamePaused; }, 120));
}

TEST_F(PauseTest, SettingsFromThePauseMenuReturnToIt) {
    GameManager& m = Play(false);
    std::function<void()> close;
    bool vip = true;
    m.openSettingsScreen = [&](std::function<void()> closed, bool showVIPCodes) {
        close = std::move(closed);
        vip = showVIPCodes;
    };
    Tap("PauseButton");
    Frames(40);
    Tap("PauseSettingsButton");
    EXPECT_TRUE(m.settingsPressed);
    m.PauseButtonPressed();  // blocked during the settings transition
    ASSERT_TRUE(RunUntil([&] { return bool(close); }, 60));
    EXPECT_FALSE(vip);
    EXPECT_FALSE(m.settingsPressed);
    EXPECT_FALSE(IsShown(m.pauseMenu));
    EXPECT_TRUE(m.gamePaused);
    close();
    Frame();  // a panel comes up at the end of its frame
    EXPECT_TRUE(IsShown(m.pauseMenu));
    Frames(40);
    Tap("ResumeButton");
    ASSERT_TRUE(RunUntil([&] { return !m.gamePaused; }, 120));
}

TEST_F(PauseTest, ThePauseMenusWaysOut) {
    GameManager& m = Play(false);
    Tap("PauseButton");
    Frames(40);
    Tap("PauseMenuButton");
    EXPECT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, kLoadFrames));
    EXPECT_EQ(master->CurrentMenu(), Menu::Main);
    (void)m;
}

} // namespace
