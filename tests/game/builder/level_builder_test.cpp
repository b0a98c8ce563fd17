// The level builder's lanes, taps, presets and files: what a lane exports,
// the tap cycles, the numbered files that never replace one another, and the
// files staying below the data folder whatever the header or presets hold.
#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/InputField.h"
#include "game/builder/BuilderFiles.h"
#include "game/builder/BuilderLaneTemplates.h"
#include "game/builder/BuilderTokens.h"
#include "game/builder/BuilderTouch.h"
#include "game/builder/LevelBuilderManager.h"
#include "game/builder/LevelBuilderSegment.h"
#include "game/state/levels/LevelFormat.h"
#include "support/EngineTest.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Drives a live LevelBuilderManager and checks the lane text and files that come out of it. The
// fixture gives each test an empty data folder, a manager wired with its lane templates and a
// header field. Tests add lanes by code, change them through taps, tokens or presets, and export
// them; each lane becomes a comma-separated line and the manager puts the header line above them.
// Small helpers plant files beforehand, then list and read what was written. File numbers depend
// on what a folder already holds, so the order of writes, removals and exports within a test
// matters.
std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// Reads in binary so the text compares byte for byte with what the builder returned; a file that
// can't be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every file below a folder, as paths relative to it.
std::set<std::string> FilesBelow(const fs::path& root) {
    // Folders are not listed, so an empty folder counts as nothing. The iterator does not follow
    // directory links by default, and it throws if the root is missing.
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).generic_string());
    return files;
}

// The data folder sits one level inside the scratch folder, so a file that escaped by one level
// still lands where a test can find it and the destructor removes it.
class LevelBuilderTest : public testing_support::EngineTest {
protected:
    LevelBuilderTest() {
        // The process id and the test name keep tests that run side by side out of each other's
        // folders.
        scratch = fs::temp_directory_path() /
                  ("th-builder-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended early may have left a folder of the same name, and leftover files would
        // shift the numbering.
        fs::remove_all(scratch);
        data = scratch / "data";
        fs::create_directories(data);
        // The path is set before the manager exists, so the builder's objects never see another
        // data folder.
        engine::Application::SetPersistentDataPath(data.string());

        engine::GameObject& object = engine::GameObject::Create("LevelBuilderManager");
        manager = &object.AddComponent<LevelBuilderManager>();
        using BuilderLaneTemplates::For;
        manager->pavementPrefab = For(SegmentType::Pavement);
        manager->riverPrefab = For(SegmentType::River);
        manager->streetPrefab = For(SegmentType::Street);
        manager->streetPawletsPrefab = For(SegmentType::StreetPawlets);
        manager->trainPrefab = For(SegmentType::Train);
        manager->grassPrefab = For(SegmentType::Grass);
        manager->grassPawletsPrefab = For(SegmentType::GrassPawlets);
        engine::GameObject& field = engine::GameObject::Create("HeaderField");
        header = &field.AddComponent<engine::InputField>();
        manager->inputField = header;
        // The frame comes last, once templates and header field are wired, so nothing it runs
        // meets a half-built manager.
        Frame();
    }
    ~LevelBuilderTest() override {
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }

    // The code must be 0 to 6. Other codes add nothing, and the lane returned would then be an
    // earlier one, or invalid if there is none. The list holds pointers, so a lane returned
    // earlier stays usable when more are added.
    LevelBuilderSegment& Add(int code) {
        manager->AddSegment(code);
        return *manager->segments.back();
    }
    // Tiles are matched by their own tileIndex, not by their place in the hierarchy. A miss fails
    // the test but does not stop it, and the first tile is returned because a reference needs a
    // target; the lane must therefore have at least one tile.
    LevelBuilderTile& TileOf(LevelBuilderSegment& lane, int index) {
        for (LevelBuilderTile* tile : lane.gameObject().GetComponentsInChildren<LevelBuilderTile>())
            if (tile->tileIndex == index) return *tile;
        ADD_FAILURE() << "no tile " << index;
        return *lane.gameObject().GetComponentInChildren<LevelBuilderTile>();
    }
    // Creates missing parent folders and replaces a file of the same name. The temporary stream
    // closes at the end of the statement, so the builder can read the whole text straight away.
    void WriteIn(const fs::path& folder, const std::string& name, const std::string& text) {
        fs::create_directories(folder);
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    fs::path scratch, data;
    LevelBuilderManager* manager = nullptr;
    engine::InputField* header = nullptr;
};

// Each piece brings its own comma, so this is appended directly to a head: "Grass" plus this gives
// eleven fields, the head and ten tiles.
const std::string kTenEmpty = Repeat(",EMP", 10);

TEST_F(LevelBuilderTest, EachLaneCodeMakesItsKindAndExportsItsHead) {
    struct Case {
        int code;
        SegmentType type;
        std::string exported;
    };
    const Case cases[] = {
        {0, SegmentType::Pavement, "Pavement" + kTenEmpty},
        {1, SegmentType::River, "Water" + kTenEmpty},
        {2, SegmentType::Street, "Street"},
        {3, SegmentType::StreetPawlets, "StreetPawlets"},
        {4, SegmentType::Train, "Train"},
        {5, SegmentType::Grass, "Grass" + kTenEmpty},
        {6, SegmentType::GrassPawlets, "GrassPawlets" + kTenEmpty},
    };
    for (const Case& c : cases) {
        LevelBuilderSegment& lane = Add(c.code);
        EXPECT_EQ(lane.GetSegmentType(), c.type) << c.code;
        EXPECT_EQ(lane.ExportSegment(), c.exported) << c.code;
        // A lane's row is its index in the list: the first lane stands at z 0 and the seventh,
        // code 6, at z 6.
        EXPECT_EQ(lane.transform().position().z, static_cast<float>(manager->segments.size() - 1)) << c.code;
    }
    manager->AddSegment(7);
    manager->AddSegment(-1);
    EXPECT_EQ(manager->segments.size(), 7u) << "codes outside 0 to 6 add nothing";
    manager->RemoveLastSegment();
    Frame();
    EXPECT_EQ(manager->segments.size(), 6u);
    EXPECT_EQ(engine::FindObjectsOfType<LevelBuilderSegment>().size(), 6u) << "the removed lane's object is gone";
}

TEST_F(LevelBuilderTest, SeventeenTapsOnAPavementTileStepThroughEveryTokenAndBack) {
    LevelBuilderSegment& lane = Add(0);
    LevelBuilderTile& tile = TileOf(lane, 6);
    std::vector<std::string> seen;
    for (int tap = 0; tap < 17; ++tap) {
        tile.RotateTile();
        // The token is read after the tap, so the starting EMP is not recorded; sixteen tokens
        // follow and the seventeenth tap brings EMP back.
        seen.push_back(lane.tiles[6]);
    }
    const std::vector<std::string> expected{"TR1", "TR2", "TR3", "CNE", "FN1", "FN2", "SL1", "SL2", "LBX",
                                            "BIN", "BUT", "GAZ", "BU1", "BU2", "BEN", "PRE", "EMP"};
    EXPECT_EQ(seen, expected);
    for (int i = 0; i < LevelBuilderSegment::TileCount; ++i) {
        if (i == 6) continue;
        EXPECT_EQ(lane.tiles[static_cast<std::size_t>(i)], "EMP") << "only the tapped tile changes";
    }
}

TEST_F(LevelBuilderTest, StreetTilesIgnoreTapsAndRiverTilesToggleLilyPads) {
    LevelBuilderSegment& street = Add(2);
    TileOf(street, 3).RotateTile();
    street.SetTile(4, "TR1");
    EXPECT_EQ(street.ExportSegment(), "Street");
    // The stored tokens are checked as well, because a street exports only its head and would hide
    // a changed tile.
    EXPECT_EQ(street.tiles[3], "EMP");
    EXPECT_EQ(street.tiles[4], "EMP");

    LevelBuilderSegment& river = Add(1);
    TileOf(river, 3).RotateTile();
    EXPECT_EQ(river.ExportSegment(), "Water,EMP,EMP,EMP,LIL,EMP,EMP,EMP,EMP,EMP,EMP");
    TileOf(river, 3).RotateTile();
    EXPECT_EQ(river.tiles[3], "EMP");
    // SetTile accepts a token here that tapping could never reach, which lets the next tap show
    // that the toggle leaves it alone.
    river.SetTile(5, "TR1");
    TileOf(river, 5).RotateTile();
    EXPECT_EQ(river.tiles[5], "TR1") << "a token outside the river's pair stays";
    // The direction adds a letter to the head, L for -1 and R for 1; the export above, made before
    // it was set, has plain "Water".
    river.direction = -1;
    EXPECT_EQ(river.ExportSegment().substr(0, 7), "WaterL,");
    river.direction = 1;
    EXPECT_EQ(river.ExportSegment().substr(0, 7), "WaterR,");
}

TEST_F(LevelBuilderTest, ATapOnTheScreenReachesTheTileUnderItThroughTheCamera) {
    engine::GameObject& eye = engine::GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    // The camera stands above and in front of the rows and looks towards z 2, so lane 0 at z 0 is
    // nearer to it than lane 1 at z 1.
    eye.transform().SetPosition({4.5f, 10, -6});
    eye.transform().LookAt({4.5f, 0, 2});
    auto& touch = eye.AddComponent<BuilderTouch>();
    LevelBuilderSegment& lane0 = Add(0);
    LevelBuilderSegment& lane1 = Add(5);
    Frame();
    // Turns a world point at height 0.3 into screen pixels, so a tap there has to find its way
    // back through the same camera.
    const auto screen = [](float x, float z) {
        const engine::Vec3 at = engine::Camera::main()->WorldToScreenPoint({x, 0.3f, z});
        return engine::Vec2(at.x, at.y);
    };
    // World x matches the tile index and z the lane's row, so (7, 1) is tile 7 of the second lane.
    EXPECT_TRUE(touch.TapAt(screen(7, 1)));
    EXPECT_EQ(lane1.tiles[7], "TR1");
    EXPECT_EQ(lane0.tiles[7], "EMP") << "the lane in front is not hit";
    EXPECT_TRUE(touch.TapAt(screen(BuilderLaneTemplates::SaveButtonX, 0)));
    EXPECT_EQ(FilesBelow(data), (std::set<std::string>{"builder/Segments/001.txt"})) << "the save button of lane 0";
    EXPECT_EQ(ReadFile(data / "builder/Segments/001.txt"), "Pavement" + kTenEmpty);
    EXPECT_FALSE(touch.TapAt(screen(4, 30))) << "beyond the lanes there is nothing to tap";
}

TEST_F(LevelBuilderTest, ExportWritesTheLevelFormatThatTheCatalogueReadsBack) {
    LevelBuilderSegment& start = Add(0);
    // PRE is the sixteenth token of the pavement cycle, one tap before it returns to EMP.
    for (int i = 0; i < 16; ++i) TileOf(start, 4).RotateTile();  // a present
    LevelBuilderSegment& river = Add(1);
    TileOf(river, 4).RotateTile();
    Add(4);
    LevelBuilderSegment& field = Add(5);
    field.SetTile(0, "TR2");
    header->SetText("Mintabelle,2,1");

    const std::string text = manager->ExportLevel();
    ASSERT_EQ(FilesBelow(data), (std::set<std::string>{"builder/Levels/001.txt"}));
    EXPECT_EQ(ReadFile(data / "builder/Levels/001.txt"), text);
    EXPECT_NE(text.back(), '\n') << "no line break after the last lane";
    EXPECT_NE(manager->status().find("001.txt"), std::string::npos) << manager->status();

    const LevelFormat::Level level = LevelFormat::ParseLevel(text);
    // The fatal checks here and below guard the indexing and dereferencing that follow them.
    ASSERT_TRUE(level.valid);
    EXPECT_EQ(level.header.trinkletName, "Mintabelle");
    EXPECT_EQ(level.perfectSteps, 2 + 1 + 5 + 2);
    EXPECT_EQ(level.presents, 1);
    ASSERT_EQ(level.lanes.size(), 4u);
    const SegmentType kinds[] = {SegmentType::Pavement, SegmentType::River, SegmentType::Train, SegmentType::Grass};
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(level.lanes[i].head) << i;
        EXPECT_EQ(level.lanes[i].head->type, kinds[i]) << i;
        // The parsed tokens include the head as field 0, which is why a whole exported line can be
        // compared with them.
        EXPECT_EQ(level.lanes[i].tokens, LevelFormat::SplitFields(manager->segments[i]->ExportSegment())) << i;
    }
    // With the head in field 0, tile 4 is field 5 and tile 0 is field 1.
    EXPECT_EQ(level.lanes[0].tokens[5], "PRE");
    EXPECT_EQ(level.lanes[1].tokens[5], "LIL");
    EXPECT_EQ(level.lanes[3].tokens[1], "TR2");
}

TEST_F(LevelBuilderTest, WithoutAHeaderNothingIsWritten) {
    Add(0);
    EXPECT_EQ(manager->ExportLevel(), LevelBuilderManager::NoHeaderMessage);
    header->SetText(std::string("\n\r\t"));
    EXPECT_EQ(manager->ExportLevel(), LevelBuilderManager::NoHeaderMessage) << "a header of control characters is empty";
    // Looked at once after both attempts, so neither the unset header nor the one of control
    // characters may have left a file.
    EXPECT_TRUE(FilesBelow(data).empty());
}

TEST_F(LevelBuilderTest, NumberedFilesFollowTheCountAndNeverReplaceAFile) {
    const fs::path levels = data / "builder" / "Levels";
    WriteIn(levels, "001.txt", "one");
    WriteIn(levels, "002.txt", "two");
    WriteIn(levels, "notes.md", "not counted");
    Add(0);
    header->SetText("Mintabelle");
    manager->ExportLevel();
    EXPECT_TRUE(fs::exists(levels / "003.txt")) << "two .txt files: the export is the third";

    // 001 removed: two files again, but 003 is taken, and so is 004 below.
    fs::remove(levels / "001.txt");
    WriteIn(levels, "004.txt", "four");
    // Three .txt files stand here, 002 to 004, so the count points to 004; that is taken and the
    // export moves on to 005. notes.md plays no part.
    manager->ExportLevel();
    EXPECT_TRUE(fs::exists(levels / "005.txt"));
    EXPECT_EQ(ReadFile(levels / "002.txt"), "two");
    EXPECT_EQ(ReadFile(levels / "004.txt"), "four");
    // Lane and header did not change between the two exports, so only the number differs.
    EXPECT_EQ(ReadFile(levels / "003.txt"), ReadFile(levels / "005.txt"));
    // Four files, 002 to 005, point to 005, which is taken, so the next free name is 006.
    EXPECT_EQ(BuilderFiles::NextName(levels), "006.txt");
}

TEST_F(LevelBuilderTest, CyclingThreePresetsLoadsThemInTurnAndSkipsABadOne) {
    const fs::path segments = data / "builder" / "Segments";
    WriteIn(segments, "001.txt", "Grass,TR1" + Repeat(",EMP", 9));
    WriteIn(segments, "002.txt", "Water,LIL" + Repeat(",EMP", 9));
    WriteIn(segments, "003.txt", "Pavement,EMP,PRE" + Repeat(",EMP", 8));
    LevelBuilderSegment& lane = Add(0);
    LevelBuilderButtonTile* cycle = nullptr;
    // The lane has buttons of more than one kind, so the right one is picked by its tag.
    for (auto* button : lane.gameObject().GetComponentsInChildren<LevelBuilderButtonTile>())
        if (button->buttonTag == "Cycle") cycle = button;
    ASSERT_NE(cycle, nullptr);
    std::vector<std::string> loaded;
    // Four taps over three files show the wrap back to the first. Loading also changes the kind:
    // the lane starts as pavement and becomes grass, then water.
    for (int i = 0; i < 4; ++i) {
        cycle->ButtonTapped();
        loaded.push_back(lane.ExportSegment());
    }
    EXPECT_EQ(loaded, (std::vector<std::string>{"Grass,TR1" + Repeat(",EMP", 9), "Water,LIL" + Repeat(",EMP", 9),
                                                "Pavement,EMP,PRE" + Repeat(",EMP", 8), "Grass,TR1" + Repeat(",EMP", 9)}));

    // A preset of ten fields loads nothing; shipped presets come first.
    WriteIn(segments, "004.txt", "Grass" + Repeat(",TR1", 9));
    // This goes ahead of the folder's files, so index 0 is now the shipped preset and 001.txt to
    // 004.txt are 1 to 4.
    manager->shippedPresets = {"Grass" + Repeat(",BU1", 10)};
    lane.currentCycleIndex = 0;
    cycle->ButtonTapped();
    EXPECT_EQ(lane.ExportSegment(), "Grass" + Repeat(",BU1", 10));
    // Index 4 picks 004.txt, whose head and nine tokens are one field short of a full lane.
    lane.currentCycleIndex = 4;
    cycle->ButtonTapped();
    EXPECT_EQ(lane.ExportSegment(), "Grass" + Repeat(",BU1", 10)) << "the short preset changed nothing";
}

TEST_F(LevelBuilderTest, UnknownTokensAreDroppedOnExportAndUnknownHeadsKeepTheKind) {
    LevelBuilderSegment& lane = Add(5);
    lane.LoadFromString("Lava,XYZ,TR1,EMP,EMP,EMP,EMP,EMP,EMP,EMP,PRE");
    EXPECT_EQ(lane.GetSegmentType(), SegmentType::Grass);
    // XYZ is left out rather than replaced by EMP, so ten tokens shrink to nine and TR1 moves up
    // to the first place.
    EXPECT_EQ(lane.ExportSegment(), "Grass,TR1,EMP,EMP,EMP,EMP,EMP,EMP,EMP,PRE");
    // A known head does change the kind, and the ten tokens then vanish from the export because a
    // street writes only its head.
    lane.LoadFromString("Street" + kTenEmpty);
    EXPECT_EQ(lane.ExportSegment(), "Street");
}

// Whatever the header or a preset holds, the builder writes only numbered
// files in its own folders below the data folder.
TEST_F(LevelBuilderTest, HostileHeadersAndPresetsWriteOnlyNumberedFilesBelowTheDataFolder) {
    // The texts try parent and absolute paths, separators, line breaks, reserved characters and
    // great length. The explicit length 12 keeps the part after the zero byte, which a plain
    // literal would cut off.
    const std::string hostile[] = {
        "../../escaped",
        "/tmp/absolute",
        "..",
        "a/b\\c",
        std::string("before\0after", 12),
        "Mintabelle\nPavement,PRE,PRE\r\nTrain",
        Repeat("x", 5000),
        Repeat("../", 400) + "etc/passwd",
        "CON:AUX*?<>|\"",
    };
    // The field keeps line breaks out already; the export does not count on it.
    EXPECT_EQ(BuilderFiles::CleanLine(std::string("Mint\nabelle\0,2\r,\t1", 18)), "Mintabelle,2,1");
    LevelBuilderSegment& lane = Add(0);
    int written = 0;
    for (const std::string& text : hostile) {
        header->SetText(text);
        const std::string level = manager->ExportLevel();
        ++written;
        const std::vector<std::string> lines = LevelFormat::SplitLines(level);
        // One header and one lane make two lines; a line break kept from the header would add
        // more, and a forged lane with them.
        ASSERT_EQ(lines.size(), 2u) << "a header stays one line: " << text.substr(0, 40);
        EXPECT_EQ(lines[1], "Pavement" + kTenEmpty);
        EXPECT_EQ(lines[0].find('\0'), std::string::npos);

        // The same text as a preset, loaded and saved again.
        WriteIn(data / "builder" / "Segments", "900.txt", text + kTenEmpty);
        lane.currentCycleIndex = 0;
        lane.CycleToNextPreset();
        EXPECT_FALSE(lane.SaveSegmentToFile().empty());
        // Removed so that the final list holds only what the builder wrote. Pass 1 sees 900.txt
        // alone and saves 002; pass 2 sees 002 and 900 and saves 003.
        fs::remove(data / "builder" / "Segments" / "900.txt");
    }
    // The preset file stood in the folder while each lane was saved, so the saves count on from 002.
    std::set<std::string> expected;
    // The longest name, such as "builder/Segments/010.txt", takes 24 characters and its
    // terminator.
    char name[32];
    for (int i = 1; i <= written; ++i) {
        std::snprintf(name, sizeof name, "builder/Levels/%03d.txt", i);
        expected.insert(name);
        std::snprintf(name, sizeof name, "builder/Segments/%03d.txt", i + 1);
        expected.insert(name);
    }
    EXPECT_EQ(FilesBelow(data), expected);
    // The scratch folder contains the data folder, so equal counts mean no file was written next
    // to it.
    EXPECT_EQ(FilesBelow(scratch).size(), expected.size()) << "nothing beside the data folder";
}

TEST_F(LevelBuilderTest, AFolderLinkedOutOfTheDataFolderIsNotWrittenTo) {
    // The link's target is outside the data folder but still within scratch, so the fixture clears
    // it away too.
    const fs::path outside = scratch / "outside";
    fs::create_directories(outside);
    fs::create_directories(data / "builder");
    // The link has to be in place before the export, so the builder finds a Levels folder that
    // already leads elsewhere.
    fs::create_symlink(outside, data / "builder" / "Levels");
    Add(0);
    header->SetText("Mintabelle");
    manager->ExportLevel();
    EXPECT_TRUE(fs::is_empty(outside));
    // An empty lastExportPath is how the manager shows that no file was written.
    EXPECT_TRUE(manager->lastExportPath().empty());
}

} // namespace
