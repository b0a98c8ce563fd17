// End to end: the first level won from the command line, an endless run lost
// in a river, progress seen again by the next run on the same data folder,
// bad input files and arguments, and repeatable runs.
#include "RunFixture.h"

#include "game/state/levels/LevelFormat.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sys/wait.h>

using nlohmann::json;

namespace {

// Play runs a little after frame 120 once the start control is pressed; a hop takes nine frames.
constexpr int kStartFrame = 130;
constexpr int kFirstMove = 180;
// Longer than the nine frames of a hop, so each move is over before the next one arrives.
constexpr int kMoveEvery = 20;

// Writes one "frame action" line per move. The moves {"tap", "swipe up"} with pressStart give "130
// start", "180 tap" and "200 swipe up". Endless runs leave out the start line.
std::string Script(const std::vector<std::string>& moves, bool pressStart) {
    std::string text = "# written by the end-to-end test\n";
    if (pressStart) text += std::to_string(kStartFrame) + " start\n";
    int frame = kFirstMove;
    for (const std::string& move : moves) {
        text += std::to_string(frame) + " " + move + "\n";
        frame += kMoveEvery;
    }
    return text;
}

// Leaves 170 frames after the last move for the hop and the win or loss to play out. Three moves
// come at 180, 200 and 220, and the run lasts 180 + 60 + 150 = 390 frames.
int FramesFor(std::size_t moves) { return kFirstMove + static_cast<int>(moves) * kMoveEvery + 150; }

// Reads the level from the source tree. A file that cannot be opened gives empty text, not an
// error.
std::vector<std::string> Level01() {
    std::ifstream file(std::filesystem::path(TH_SOURCE_DIR) / "content" / "levels" / "Level01.txt");
    std::stringstream text;
    text << file.rdbuf();
    return LevelFormat::SplitLines(text.str());
}

} // namespace

TEST_F(GameRunTest, AScriptWinsTheFirstLevelAndTheNextRunSeesTheProgress) {
    const std::vector<std::string> level = Level01();
    ASSERT_GE(level.size(), 2u);
    for (std::size_t i = 1; i < level.size(); ++i) {
        const auto fields = LevelFormat::SplitFields(level[i]);
        ASSERT_TRUE(fields.size() < 6 || fields[5] == "EMP") << "the straight route up column 4 is blocked: " << level[i];
    }
    // The header line that is not a lane makes up for the extra hop, so the line count is already
    // the number of hops.
    const std::size_t hops = level.size();  // one per lane line, and one onto the end lane
    std::vector<std::string> moves;
    // Alternates the two gestures, starting with a tap; the step count expected below requires
    // both to move one lane forward.
    for (std::size_t i = 0; i < hops; ++i) moves.push_back(i % 2 ? "swipe up" : "tap");
    const std::string script = Write("win.txt", Script(moves, true));

    const json won = RunAndDump({"--level", "0", "--seed", "3", "--frames", std::to_string(FramesFor(hops)), "--input", script});
    ASSERT_TRUE(won.is_object());
    EXPECT_EQ(won["scene"], "LevelScene");
    EXPECT_EQ(won["character"]["fate"], "won");
    EXPECT_EQ(won["stepsTaken"], static_cast<int>(hops));
    EXPECT_EQ(won["extraStepsTaken"], 0);
    EXPECT_EQ(won["gameRunning"], false);
    EXPECT_EQ(won["prefs"]["LevelsComplete"], 1);
    EXPECT_EQ(won["prefs"]["StepsTakenLevel0"], static_cast<int>(hops));
    const auto& position = won["character"]["position"];
    // The character begins at z 0 and each hop adds one, so z equals the number of hops.
    EXPECT_EQ(position[2].get<float>(), static_cast<float>(hops)) << "on the end lane";

    // Names no data folder, just like the winning run, so both use the same one and the saved
    // progress must come back.
    const json next = RunAndDump({"--frames", "30"});
    EXPECT_EQ(next["scene"], "MainMenu") << "without --level or --endless the run stays at the first scene";
    EXPECT_TRUE(next["character"].is_null());
    EXPECT_EQ(next["prefs"]["LevelsComplete"], 1);
    EXPECT_EQ(next["prefs"]["StepsTakenLevel0"], static_cast<int>(hops));
}

TEST_F(GameRunTest, AnEndlessRunThatWalksIntoARiverLosesAndKeepsItsScore) {
    // The course is random: find a seed whose first river is a lily river with
    // only safe lanes before it, then walk to a column without a pad and in.
    const std::set<std::string> safe{"start", "Pavement", "Grass", "GrassPawlets", "Train"};
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        // Each probe saves into a folder of its own, deleted below, so the totals and the high
        // score checked later come from the real run alone.
        const std::string data = "probe" + std::to_string(seed);
        const json course = RunAndDump({"--endless", "--seed", std::to_string(seed), "--frames", "100"}, data);
        ASSERT_TRUE(course.is_object());
        int riverZ = -1;
        json river;
        // Looks at the lanes in order up to the first river. A lane of any kind outside the safe
        // set ends the search with riverZ still -1, and the seed is passed over.
        for (const json& lane : course["lanes"]) {
            if (lane["kind"] == "River") {
                riverZ = static_cast<int>(lane["z"].get<float>());
                river = lane;
                break;
            }
            if (!safe.count(lane["kind"].get<std::string>())) break;
        }
        std::filesystem::remove_all(scratch / data);
        // Rejects both "no river found" (-1) and a river on lane 0, which could not be walked
        // into.
        if (riverZ < 1 || river["riverType"] != "lily") continue;
        int column = -1;
        // Takes the lowest column from 2 to 7 where no pad lies.
        for (int c = 2; c <= 7 && column < 0; ++c) {
            const auto& pads = river["pads"];
            if (std::none_of(pads.begin(), pads.end(), [&](const json& x) { return x.get<float>() == c; })) column = c;
        }
        ASSERT_GE(column, 0);

        // The walk starts in column 4, and the sideways steps come first, while still on the
        // starting lane. For column 2 and a river at z 3 the script is two lefts and three ups,
        // run for 180 + 100 + 150 = 430 frames.
        std::vector<std::string> moves(static_cast<std::size_t>(std::abs(column - 4)), column < 4 ? "dpad left" : "dpad right");
        for (int z = 0; z < riverZ; ++z) moves.push_back("dpad up");
        const std::string script = Write("endless.txt", Script(moves, false));
        const json lost = RunAndDump(
            {"--endless", "--seed", std::to_string(seed), "--frames", std::to_string(FramesFor(moves.size())), "--input", script});
        ASSERT_TRUE(lost.is_object());
        SCOPED_TRACE("seed " + std::to_string(seed) + ", river at z " + std::to_string(riverZ) + ", column " +
                     std::to_string(column));
        EXPECT_EQ(lost["scene"], "EndlessModeScene");
        EXPECT_EQ(lost["character"]["fate"], "lost");
        EXPECT_EQ(lost["haveLost"], true);
        EXPECT_EQ(lost["prefs"]["FallInWaterTotal"], 1);
        // The score is one more than the lane reached, so a river at z 3 gives 4; sideways steps
        // add nothing.
        EXPECT_EQ(lost["levelProgressSteps"], riverZ + 1);
        EXPECT_EQ(lost["prefs"]["HighestEndlessScore"], riverZ + 1);

        const json next = RunAndDump({"--frames", "30"});
        EXPECT_EQ(next["prefs"]["HighestEndlessScore"], riverZ + 1);
        // One fitting seed is enough; the failure below is reached only when all 300 were passed
        // over.
        return;
    }
    FAIL() << "no seed up to 300 opens with a lily river behind safe lanes";
}

TEST_F(GameRunTest, AMalformedInputLineStopsTheRunWithItsLineNumber) {
    const std::string script = Write("bad.txt", "10 tap\n# a comment\n\n20 jump up\n30 tap\n");
    testing::internal::CaptureStderr();
    const int status = Run({"--level", "0", "--frames", "60", "--input", script});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find("line 4"), std::string::npos) << err;
    EXPECT_NE(err.find("jump"), std::string::npos) << err;
    // The whole script has to be checked before the data folder is created, although the first
    // line was valid.
    EXPECT_FALSE(std::filesystem::exists(scratch / "data")) << "nothing ran";
}

TEST_F(GameRunTest, TheProgramItselfExitsWithTwoOnAMalformedLine) {
    const std::filesystem::path program = std::filesystem::path(TH_BINARY_DIR) / "game" / "trinklets-hop";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built";
    const std::string script = Write("bad.txt", "10 tap\n10 swipe sideways\n");
    const std::string err = (scratch / "err.txt").string();
    const std::string command = program.string() + " --headless --frames 10 --input " + script + " 2> " + err;
    // std::system returns a wait status, not the exit code, so it is unpacked with WIFEXITED and
    // WEXITSTATUS.
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 2);
    std::ifstream file(err);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("line 2"), std::string::npos) << text.str();
}

TEST_F(GameRunTest, BadArgumentsExitWithTwo) {
    // Mixes faults of form (a missing value, a value on a plain switch, options that exclude each
    // other) with well-formed arguments that name something absent, such as level 999 or a missing
    // script. All must end with the same status.
    const std::vector<std::vector<std::string>> cases{
        {"--level", "x"},     {"--level", "-1"},  {"--level", "1", "--endless"}, {"--frames", "0"},
        {"--bogus"},          {"--dump-state"},   {"--level", "999", "--frames", "5"},
        {"--input", (scratch / "missing.txt").string()}, {"--window", "12x"}, {"--portrait=yes"},
        {"--fullscreen=1"},
    };
    for (const auto& args : cases) {
        testing::internal::CaptureStderr();
        const int status = Run(args);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << testing::PrintToString(args);
        EXPECT_NE(err.find("trinklets-hop: "), std::string::npos) << testing::PrintToString(args);
    }
}

TEST_F(GameRunTest, TheSameSeedAndScriptGiveTheSameRun) {
    const std::string script = Write("walk.txt", Script({"dpad up", "dpad right", "dpad up", "dpad up"}, false));
    // Each run gets a fresh data folder; otherwise the second would start from what the first had
    // saved.
    const auto once = [&](const std::string& data) {
        json state = RunAndDump({"--endless", "--seed", "77", "--frames", "400", "--input", script}, data);
        // These entries can differ between two otherwise equal runs, so they are taken out before
        // comparing.
        state["prefs"].erase("Tav_LastSaveDate");
        state["prefs"].erase("LocalNotifications_Schedule");  // due times on the wall clock
        return state;
    };
    const json first = once("first");
    const json second = once("second");
    EXPECT_EQ(first, second);
    // Without this, two runs that both ignored the script would also count as equal.
    EXPECT_GT(first["stepsTaken"].get<int>(), 0);
}

// The language a run plays in: --lang for that run only, else the system's
// (LANG) when the table has it, else English; the dump names it.
TEST_F(GameRunTest, TheDumpNamesTheLanguageChosenByOptionOrSystem) {
    struct Case {
        const char* lang;  // LANG of the run
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", {}, "de"},
        {"pt_BR.UTF-8", {}, "pt-BR"},
        {"ja_JP.UTF-8", {}, "en"},
        {"fr_FR.UTF-8", {"--lang", "es"}, "es"},
    };
    const char* saved = std::getenv("LANG");
    // Copied because setenv may invalidate the pointer from getenv; afterwards saved only tells
    // whether LANG was set at all.
    const std::string old = saved ? saved : "";
    // LC_ALL and LC_MESSAGES take precedence over LANG by convention, so they are cleared to let
    // each case's LANG decide.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        ::setenv("LANG", c.lang, 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        std::vector<std::string> args{"--frames", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // A folder per expected language keeps saved settings of one case away from the next.
        const nlohmann::json state = RunAndDump(args, std::string("lang-") + c.expected);
        EXPECT_EQ(state["language"], c.expected);
    }
    if (saved) ::setenv("LANG", old.c_str(), 1);
    else ::unsetenv("LANG");
}
