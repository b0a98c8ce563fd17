// The win panel's play control through taps: an ordinary finish goes on to the
// next level; a final finish shows its messages one press at a time, then hands
// over to the VIP codes or returns to the menu; the title and star say perfect.
#include "game/menus/panels/PanelsFixture.h"

#include "game/menus/WinPanel.h"

namespace {

// Drives the win panel through whole plays. A test wins one or more levels with WinLevel, presses
// the panel's controls by name, then reads the panel, the recorded settings request or the active
// scene. Progress carries over between wins within a test, so the order of the WinLevel calls
// decides which ending the last panel offers.
class WinPanelTest : public PanelsTest {
protected:
    // Three levels make index 2 the last one, which is what the final-finish tests rely on.
    WinPanelTest() { levels = {Level({}, 4), Level({}, 4), Level({}, 4)}; }

    // Plays the level and wins it, perfect or with two steps too many.
    WinPanel& WinLevel(int level, bool perfect) {
        // Play enters the scene again and yields its new manager, so the settings hook below has
        // to be set anew for this play. A panel reference from an earlier win should not be used
        // after this.
        GameManager& m = Play(false, level);
        m.openSettingsScreen = [this](std::function<void()> closed, bool showVIPCodes) {
            ++settingsOpened;
            vipShown = showVIPCodes;
            closeSettings = std::move(closed);
        };
        // The step count must be in place before Win, which settles the result: equal to
        // perfectSteps is perfect, two more is an ordinary finish.
        m.stepsTaken = perfect ? m.perfectSteps : m.perfectSteps + 2;
        m.Win();
        Frames(45);  // the panel has popped in
        WinPanel* panel = m.winPanel ? m.winPanel->GetComponent<WinPanel>() : nullptr;
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    std::string Title(const WinPanel& panel) { return panel.titleTexts.at(0)->text(); }
    // Gives an empty string while the message panel is hidden, so a search for missing text would
    // also succeed with no message up. Check for expected text first.
    std::string Message(const WinPanel& panel) {
        return IsShown(panel.messagePanel) ? panel.messageText->text() : std::string();
    }
    bool LoadingMainMenu() {
        return RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "MainMenu"; }, kLoadFrames);
    }

    // Adds up over all the wins of a test, so a count of 1 also shows that the earlier wins opened
    // nothing.
    int settingsOpened = 0;
    bool vipShown = false;
    // Held back until a test calls it, standing in for the player closing the settings screen.
    std::function<void()> closeSettings;
};

constexpr const char* kDescription = "Ask a grown-up";

TEST_F(WinPanelTest, AnOrdinaryFinishGoesOnToTheNextLevel) {
    WinPanel& panel = WinLevel(0, false);
    EXPECT_EQ(Title(panel), "WELL DONE!");
    EXPECT_FALSE(IsShown(panel.star)) << "no star without a perfect finish";
    EXPECT_TRUE(Shown("WinMenuButton") && Shown("WinRestartButton"));
    EXPECT_FALSE(IsShown(panel.finalLevelElements.at(0)));
    // Through a Ref: the next scene's manager may be made where the old one was.
    const engine::Ref<GameManager> previous(manager);
    Tap("NextButton");
    // The instance can be null between scenes, hence the first check; comparing with the old
    // manager stops the wait from ending before the change of scene.
    ASSERT_TRUE(RunUntil([&] { return GameManager::Instance() && GameManager::Instance() != previous.get(); }, kLoadFrames));
    EXPECT_EQ(master->CurrentLevel(), 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "LevelScene");
}

TEST_F(WinPanelTest, APerfectFinishHasThePerfectTitleAndTheStar) {
    WinPanel& panel = WinLevel(0, true);
    EXPECT_EQ(Title(panel), "PERFECT!");
    EXPECT_TRUE(IsShown(panel.star));
}

TEST_F(WinPanelTest, TheLastLevelFirstTimeShowsAllCompleteThenTheVipCodesThenTheMenu) {
    WinLevel(0, true);
    // One imperfect level keeps this finish out of the all-perfect ending, although the last level
    // itself is won perfectly.
    WinLevel(1, false);
    WinPanel& panel = WinLevel(2, true);
    EXPECT_EQ(Title(panel), "PERFECT!");
    EXPECT_EQ(panel.playButtonText->text(), "Continue");
    EXPECT_FALSE(Shown("WinMenuButton")) << "the VIP hand-off hides the ways out";
    EXPECT_FALSE(Shown("WinRestartButton"));
    EXPECT_TRUE(IsShown(panel.finalLevelElements.at(0)));

    Tap("NextButton");
    EXPECT_EQ(panel.messageStatus, WinPanel::MessageStatus::ShowAllLevelsComplete);
    EXPECT_NE(Message(panel).find("You finished every level!"), std::string::npos);
    EXPECT_NE(Message(panel).find(kDescription), std::string::npos) << "first time: the VIP description";
    EXPECT_FALSE(IsShown(panel.star)) << "the star goes with the message";
    EXPECT_FALSE(IsShown(panel.normalElements.at(0)));
    EXPECT_EQ(settingsOpened, 0);

    Tap("NextButton");
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_TRUE(vipShown);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    // Calling an empty std::function throws, so the test stops here if no callback was handed
    // over.
    ASSERT_TRUE(closeSettings);
    closeSettings();
    EXPECT_TRUE(LoadingMainMenu());
    EXPECT_EQ(master->CurrentMenu(), Menu::Main);
}

TEST_F(WinPanelTest, TheLastLevelAgainShowsTheMessageWithoutTheDescriptionThenTheMenu) {
    WinLevel(0, false);
    WinLevel(1, false);
    WinLevel(2, false);
    WinPanel& panel = WinLevel(2, false);  // not the first time
    Tap("NextButton");
    EXPECT_NE(Message(panel).find("You finished every level!"), std::string::npos);
    EXPECT_EQ(Message(panel).find(kDescription), std::string::npos);
    Tap("NextButton");
    EXPECT_EQ(settingsOpened, 0) << "no VIP codes for a second finish";
    EXPECT_TRUE(LoadingMainMenu());
}

TEST_F(WinPanelTest, PerfectingTheLastImperfectLevelShowsAllPerfectThenTheVipCodes) {
    WinLevel(0, false);
    WinLevel(1, true);
    WinLevel(2, true);
    // Before this win levels 1 and 2 are perfect and level 0 is not, so replaying level 0
    // completes the set.
    WinPanel& panel = WinLevel(0, true);  // now every level is perfect; level 0 is not the last
    EXPECT_TRUE(panel.canShowAllLevelsPerfect);
    EXPECT_FALSE(panel.canShowAllLevelsComplete);
    Tap("NextButton");
    EXPECT_EQ(panel.messageStatus, WinPanel::MessageStatus::ShowAllLevelsPerfect);
    EXPECT_NE(Message(panel).find("Every level is perfect!"), std::string::npos);
    EXPECT_NE(Message(panel).find(kDescription), std::string::npos);
    Tap("NextButton");
    EXPECT_EQ(settingsOpened, 1);
    EXPECT_TRUE(vipShown);
}

TEST_F(WinPanelTest, TheBackKeyOnTheWinPanelLeavesForTheMenuWithoutPausing) {
    WinLevel(0, false);
    Back();
    EXPECT_FALSE(manager->gamePaused);
    EXPECT_FALSE(IsShown(manager->pauseMenu));
    EXPECT_TRUE(LoadingMainMenu());
}

} // namespace
