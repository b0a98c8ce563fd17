// The play panels on the HUD's panel stack: the dump lists the stack top last
// through a whole play, a pause menu asked up twice while it comes up opens
// once, and the back key reaches only the top panel, which leaves it to its owner.
#include "game/menus/panels/PanelsFixture.h"

#include "game/menus/panels/PanelManager.h"
#include "game/run/StateDump.h"

#include <string>
#include <vector>

namespace {

class PlayStackTest : public PanelsTest {
protected:
    PlayStackTest() { levels = {Level({}, 6)}; }

    std::vector<std::string> Stack() {
        std::vector<std::string> names;
        if (PanelManager* manager = PanelManager::Instance())
            for (Panel* panel : manager->activePanels()) names.push_back(panel->gameObject().name());
        return names;
    }
    std::vector<std::string> Dumped() {
        std::vector<std::string> names;
        const nlohmann::json state = StateDump::Capture();
        for (const auto& name : state["panels"]) names.push_back(name.get<std::string>());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(PlayStackTest, TheDumpsPanelsFollowTheStackThroughAPlay) {
    GameManager& m = Play(false);
    EXPECT_EQ(Stack(), Names{"InGamePanel"}) << "the goal panel has gone, the counters are up";
    Tap("PauseButton");
    Frames(40);
    EXPECT_EQ(Stack(), (Names{"InGamePanel", "PauseMenu"}));
    EXPECT_EQ(Dumped(), Stack());
    Tap("ResumeButton");
    ASSERT_TRUE(RunUntil([&] { return !m.gamePaused; }, 120));
    Frames(2);
    EXPECT_EQ(Stack(), Names{"InGamePanel"});
    EXPECT_EQ(Dumped(), Stack());
    m.Win();
    Frames(2);
    EXPECT_EQ(Stack(), Names{"WinPanel"}) << "the counters went as the win panel came";
    EXPECT_EQ(Dumped(), Stack());
}

TEST_F(PlayStackTest, ThePauseMenuAskedUpTwiceWhileItComesUpOpensOnce) {
    GameManager& m = Play(false);
    Tap("PauseButton");
    Frames(40);
    Tap("PauseSettingsButton");
    std::function<void()> close;
    m.openSettingsScreen = [&](std::function<void()> closed, bool) { close = std::move(closed); };
    ASSERT_TRUE(RunUntil([&] { return bool(close); }, 60));
    ASSERT_EQ(Stack(), Names{"InGamePanel"});
    // Closing the settings screen twice before the menu has come up.
    close();
    close();
    Frame();
    close();
    Frames(3);
    EXPECT_EQ(Stack(), (Names{"InGamePanel", "PauseMenu"}));
    EXPECT_TRUE(IsShown(m.pauseMenu));
    EXPECT_TRUE(m.gamePaused);
}

TEST_F(PlayStackTest, TheBackKeyGoesToTheTopPanelOnly) {
    GameManager& m = Play(false);
    // In play the counters are on top: back pauses, through the manager, once.
    Back();
    Frames(40);
    ASSERT_TRUE(m.gamePaused);
    EXPECT_EQ(Stack(), (Names{"InGamePanel", "PauseMenu"}));
    // The pause menu on top ignores it; the counters under it are not touched.
    Back();
    Frames(40);
    EXPECT_EQ(Stack(), (Names{"InGamePanel", "PauseMenu"}));
    EXPECT_TRUE(IsShown(m.inGamePanel));
    EXPECT_TRUE(m.gamePaused);
}

} // namespace
