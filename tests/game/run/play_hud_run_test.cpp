// Whole runs through the play HUD: nothing pauses while the goal panel stands,
// the pause button is gone under every result panel, the endless result tells
// the best as saved, the step counter says steps left and then "+N", and a
// level without presents has no present row on its goal panel.
#include "RunFixture.h"

#include <algorithm>

using nlohmann::json;

namespace {

bool HasButton(const json& state, const std::string& name) {
    const json& buttons = state["buttons"];
    return std::any_of(buttons.begin(), buttons.end(), [&](const json& b) { return b["name"] == name; });
}

bool HasPanel(const json& state, const std::string& name) {
    const json& panels = state["panels"];
    return std::any_of(panels.begin(), panels.end(), [&](const json& p) { return p == name; });
}

// Hops up every 20 frames from a frame on.
std::string HopsUp(int from, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(from + i * 20) + " dpad up\n";
    return text;
}

} // namespace

TEST_F(GameRunTest, NothingPausesWhileTheGoalPanelStands) {
    ReturningPlayer();
    const json before = RunAndDump({"--level", "0", "--frames", "100"});
    EXPECT_TRUE(HasPanel(before, "GoalPanel"));
    EXPECT_FALSE(HasButton(before, "PauseButton")) << "no pause button over the goal panel";

    testing::internal::CaptureStderr();
    const int clicked = Run({"--level", "0", "--frames", "120", "--input", Write("click.txt", "100 click PauseButton\n")});
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(clicked, 2) << "the pause button cannot be pressed before play";

    // The back key over the goal panel does nothing; Return still starts the level.
    const json started = RunAndDump(
        {"--level", "0", "--frames", "260", "--input", Write("key.txt", "100 key Escape\n140 key Return\n220 dpad up\n")});
    EXPECT_FALSE(HasPanel(started, "PauseMenu"));
    EXPECT_FALSE(HasPanel(started, "GoalPanel"));
    EXPECT_EQ(started["gamePaused"], false);
    EXPECT_EQ(started["gameRunning"], true);
    EXPECT_EQ(started["stepsTaken"], 1);
    EXPECT_TRUE(HasButton(started, "PauseButton")) << "play runs: the pause button is back";
}

TEST_F(GameRunTest, TheEndlessResultTellsTheSavedBestAndHasNoPauseButton) {
    ReturningPlayer();
    // Straight up, the endless course of seed 5 ends in its first river.
    const std::string script = Write("up.txt", HopsUp(180, 30));
    const json first = RunAndDump({"--endless", "--seed", "5", "--frames", "900", "--input", script});
    ASSERT_EQ(first["character"]["fate"], "lost") << "seed 5 no longer ends in a river: choose another";
    const int score = first["levelProgressSteps"];
    ASSERT_GT(score, 0);
    EXPECT_EQ(first["prefs"]["HighestEndlessScore"], score);
    EXPECT_TRUE(HasPanel(first, "EndlessWinPanel"));
    EXPECT_EQ(first["hud"]["resultBest"], "Best: " + std::to_string(score));
    EXPECT_EQ(first["hud"]["resultNewBest"], true);
    EXPECT_FALSE(HasButton(first, "PauseButton"));

    const json again = RunAndDump({"--endless", "--seed", "5", "--frames", "900", "--input", script});
    ASSERT_EQ(again["levelProgressSteps"], score);
    EXPECT_EQ(again["hud"]["resultBest"], "Best: " + std::to_string(score));
    EXPECT_EQ(again["hud"]["resultNewBest"], false) << "the same score again is no new best";
    EXPECT_FALSE(HasButton(again, "PauseButton"));
}

// Hopping left and right on the first lane: every hop is a step.
TEST_F(GameRunTest, TheStepCounterSaysStepsLeftThenHowManyOver) {
    ReturningPlayer();
    const auto after = [&](int steps) {
        std::string script = "130 start\n";
        for (int i = 0; i < steps; ++i)
            script += std::to_string(180 + i * 20) + (i % 2 ? " dpad right\n" : " dpad left\n");
        return RunAndDump({"--level", "0", "--frames", std::to_string(200 + steps * 20), "--input",
                           Write("steps.txt", script)});
    };
    const json start = after(0);
    const int perfect = start["perfectSteps"];
    ASSERT_GT(perfect, 2);
    struct Case {
        int steps;
        std::string text;
        bool over;
    };
    const Case cases[] = {
        {0, std::to_string(perfect), false},
        {2, std::to_string(perfect - 2), false},
        {perfect, "0", false},
        {perfect + 1, "+1", true},
        {perfect + 4, "+4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.steps) + " steps");
        const json state = c.steps == 0 ? start : after(c.steps);
        ASSERT_EQ(state["stepsTaken"], c.steps);
        EXPECT_EQ(state["hud"]["steps"], c.text);
        EXPECT_EQ(state["hud"]["stepsOver"], c.over);
    }
}

TEST_F(GameRunTest, TheGoalPanelShowsThePresentRowOnlyForALevelWithPresents) {
    ReturningPlayer();
    for (int level : {0, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const json state = RunAndDump({"--level", std::to_string(level), "--frames", "100"});
        ASSERT_TRUE(HasPanel(state, "GoalPanel"));
        const int presents = state["presentsToCollect"];
        EXPECT_EQ(state["hud"]["goalPresentRow"], presents > 0) << presents << " presents";
    }
}
