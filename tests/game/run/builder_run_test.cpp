// The level builder end to end: lanes added with its buttons, tiles tapped on
// the screen, the header typed and the level exported, then that file played
// with --levels and won by a script.
#include "RunFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/builder/LevelBuilderManager.h"
#include "game/builder/LevelBuilderSegment.h"

#include <map>

using nlohmann::json;

namespace {

// Drives the level builder and then the game through scripts of frame-numbered input. A first
// builder run only measures where the tiles appear on screen; a second repeats the same lane
// clicks, taps at the measured points and exports. The exported folder then goes to an ordinary
// run through --levels, whose state dump shows whether the level could be won. The runs use
// separate data folders, so nothing saved while measuring reaches the export.
class BuilderRunTest : public GameRunTest {};

// Both builder runs start with these clicks, since the measured points hold only if the same lanes
// are added in the same way.
const char* kAddLanes = "10 click AddPavementButton\n14 click AddGrassButton\n18 click AddPavementButton\n";

TEST_F(BuilderRunTest, ALevelBuiltByTapsIsExportedThenPlayedWithLevelsAndWon) {
    // Where the builder draws each tile's top, from a run that only adds the lanes.
    std::map<std::pair<int, int>, engine::Vec2> screen;
    const std::string lanes = Write("lanes.txt", kAddLanes);
    ASSERT_EQ(GameRun::Main({"--headless", "--builder", "--content-dir", Content().string(), "--data-dir",
                             (scratch / "look").string(), "--frames", "30", "--input", lanes},
                            (scratch / "trinklets-hop").string(),
                            [&] {
                                engine::Camera* camera = engine::Camera::main();
                                ASSERT_NE(camera, nullptr);
                                for (auto* tile : engine::FindObjectsOfType<LevelBuilderTile>()) {
                                    const engine::Vec3 top = tile->transform().position() + engine::Vec3(0, 0.3f, 0);
                                    const engine::Vec3 at = camera->WorldToScreenPoint(top);
                                    // Keyed by the lane's z and the tile's index. Two tiles with
                                    // the same key would overwrite each other and leave the count
                                    // below short.
                                    screen[{static_cast<int>(top.z), tile->tileIndex}] = {at.x, at.y};
                                }
                            }),
              0);
    // Three lanes of ten tiles. An ASSERT inside the lambda leaves only the lambda, so this check
    // is what stops the test if nothing was measured.
    ASSERT_EQ(screen.size(), 30u);

    // Lane 1 (z 0): a present in column 4 after sixteen taps; lane 2: a tree off the route.
    std::string script = kAddLanes;
    // The measuring run ended at this frame, so the tiles are tapped no earlier than they were
    // measured.
    int frame = 30;
    const auto tap = [&](int lane, int column) {
        // Throws for a tile that was not measured, where the [] operator would add one at 0, 0 and
        // tap there.
        const engine::Vec2 at = screen.at({lane, column});
        script += std::to_string(frame) + " touch begin " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
        script += std::to_string(frame + 1) + " touch end " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n";
        // A tap begins on one frame and ends on the next, and the third keeps it apart from the
        // tap after it: 30 and 31, then 33 and 34.
        frame += 3;
    };
    // Taps step a tile through its kinds: the export below shows TR1 after one and PRE after
    // sixteen. A change to that order changes the count needed here.
    for (int i = 0; i < 16; ++i) tap(0, 4);
    tap(1, 2);
    // Seventeen taps bring the frame to 81, so the text comes at 84, Return at 87 and the export
    // at 90, in a run of 101 frames.
    script += std::to_string(frame) + " click HeaderField\n";
    script += std::to_string(frame + 3) + " text \"Mintabelle\"\n";
    script += std::to_string(frame + 6) + " key Return\n";
    script += std::to_string(frame + 9) + " click ExportButton\n";
    std::string status, exported;
    ASSERT_EQ(GameRun::Main({"--headless", "--builder", "--content-dir", Content().string(), "--data-dir",
                             (scratch / "build").string(), "--frames", std::to_string(frame + 20), "--input",
                             Write("build.txt", script)},
                            (scratch / "trinklets-hop").string(),
                            [&] {
                                // Copied out here for use after the run. Without a manager both
                                // strings stay empty and the checks on them fail.
                                if (auto* manager = LevelBuilderManager::Instance()) {
                                    status = manager->status();
                                    exported = manager->lastExportPath();
                                }
                            }),
              0);
    const std::filesystem::path levels = scratch / "build" / "builder" / "Levels";
    ASSERT_TRUE(std::filesystem::exists(levels / "001.txt")) << status;
    EXPECT_EQ(std::filesystem::path(exported), levels / "001.txt");
    EXPECT_NE(status.find("001.txt"), std::string::npos) << "the status line names the file: " << status;
    std::ifstream file(levels / "001.txt", std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // Compared byte for byte: the header, then a line per lane with its kind and ten cells, and no
    // newline after the last.
    EXPECT_EQ(text.str(),
              "Mintabelle\n"
              "Pavement,EMP,EMP,EMP,EMP,PRE,EMP,EMP,EMP,EMP,EMP\n"
              "Grass,EMP,EMP,TR1,EMP,EMP,EMP,EMP,EMP,EMP,EMP\n"
              "Pavement,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP");

    // Played from the builder's folder: four hops up column 4 take the present and reach the gate.
    ReturningPlayer("play");
    const std::string win = Write("win.txt", "130 start\n180 tap\n200 tap\n220 tap\n240 tap\n");
    const json won = RunAndDump({"--levels", levels.string(), "--level", "0", "--frames", "450", "--input", win}, "play");
    // The dump comes back as null if it was not written and as a discarded value if it does not
    // parse; both stop here, before a field is read.
    ASSERT_TRUE(won.is_object());
    EXPECT_EQ(won["scene"], "LevelScene");
    EXPECT_EQ(won["presentsToCollect"], 1);
    EXPECT_EQ(won["presentsFound"], 1);
    EXPECT_EQ(won["perfectSteps"], 6);
    EXPECT_EQ(won["character"]["fate"], "won");
    EXPECT_EQ(won["prefs"]["LevelsComplete"], 1);
}

TEST_F(BuilderRunTest, LevelsPlaysTheFolderInFileNameOrderAndRefusesAMissingFolder) {
    const std::filesystem::path folder = scratch / "mine";
    std::filesystem::create_directories(folder);
    // Written before a.txt, so playing the files in the order they were made would not pass for
    // file name order.
    std::ofstream(folder / "b.txt") << "Mintabelle\nPavement\nGrass\nPavement";
    std::ofstream(folder / "a.txt") << "Mintabelle\nPavement";
    std::ofstream(folder / "notes.md") << "not a level";
    const json state = RunAndDump({"--levels", folder.string(), "--level", "1", "--frames", "140"});
    EXPECT_EQ(state["scene"], "LevelScene");
    EXPECT_EQ(state["perfectSteps"], 6) << "level 1 is b.txt, with three lanes";

    int status = 0;
    testing::internal::CaptureStderr();
    // Passing the status keeps RunAndDump from expecting 0. Were notes.md counted as a level,
    // there would be a level 2 and no refusal.
    RunAndDump({"--levels", folder.string(), "--level", "2", "--frames", "140"}, "data", &status);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2) << "two level files: there is no level 2";

    testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--levels", (scratch / "none").string()}), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("is not a folder"), std::string::npos);
}

} // namespace
