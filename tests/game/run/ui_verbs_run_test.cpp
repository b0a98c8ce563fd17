// Whole runs driven by the UI verbs: a click on a named button goes through
// the pointer to the button, a click on a name not shown stops the run with
// status 2 and its line, and the dump lists the panels and buttons shown.
#include "RunFixture.h"

namespace {

class UiVerbsRunTest : public GameRunTest {
protected:
    void SetUp() override { ReturningPlayer(); }
};

TEST_F(UiVerbsRunTest, AClickOnThePauseButtonPausesAndTheDumpShowsThePauseMenu) {
    const std::string script = Write("pause.txt", "130 start\n200 click PauseButton\n");
    const nlohmann::json state = RunAndDump({"--level", "0", "--frames", "260", "--input", script});
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["scene"], "LevelScene");
    EXPECT_EQ(state["gamePaused"], true);
    EXPECT_EQ(state["panels"].back(), "PauseMenu") << state["panels"].dump();
    EXPECT_EQ(state["menu"], "Main");
    EXPECT_EQ(state["coins"], 0);
    EXPECT_EQ(state["selectedCharacter"], "Mintabelle");
    EXPECT_EQ(state["characters"]["Mintabelle"], "Available");
    bool resume = false;
    for (const auto& button : state["buttons"]) {
        if (button["name"] != "ResumeButton") continue;
        resume = true;
        // The middle of the screen, a little below: where the resume key is drawn at 1280x720.
        EXPECT_NEAR(button["x"].get<double>(), 640, 2);
        EXPECT_LT(button["y"].get<double>(), 360);
    }
    EXPECT_TRUE(resume) << state["buttons"].dump();
}

TEST_F(UiVerbsRunTest, AClickOnANameNotShownStopsTheRunWithItsLine) {
    const std::string script = Write("missing.txt", "130 start\n# the win panel is not up\n200 click NextButton\n");
    testing::internal::CaptureStderr();
    const int status = Run({"--level", "0", "--frames", "400", "--input", script});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("line 3"), std::string::npos) << err;
    EXPECT_NE(err.find("NextButton"), std::string::npos) << err;
}

TEST_F(UiVerbsRunTest, TheBackKeyPausesAScriptedRun) {
    const std::string script = Write("back.txt", "130 start\n200 back\n");
    const nlohmann::json state = RunAndDump({"--level", "0", "--frames", "260", "--input", script});
    EXPECT_EQ(state["gamePaused"], true);
    EXPECT_EQ(state["panels"].back(), "PauseMenu");
}

} // namespace
