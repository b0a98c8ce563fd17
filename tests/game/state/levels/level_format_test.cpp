// The level file format: lines, header numbers, perfect counts and lane heads.
#include "game/state/levels/LevelFormat.h"
#include "game/state/levels/LevelsController.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <limits>

using namespace LevelFormat;

namespace {

// Both kinds of line ending close a line, and empty lines are dropped, so the blank ones in the
// second text add nothing. Were a carriage return left behind, "Pavement" would no longer match
// its lane kind.
TEST(LevelLines, CrLfAndBlankLinesGiveTheSameLines) {
    const auto plain = SplitLines("Mintabelle\nPavement\nStreetR2,EMP\nGrass");
    const auto windows = SplitLines("Mintabelle\r\n\r\nPavement\r\n\nStreetR2,EMP\r\n\r\nGrass\r\n");
    EXPECT_EQ(plain, windows);
    EXPECT_EQ(plain.size(), 4u);
    // Only empty lines go: a line of spaces stays, untrimmed.
    EXPECT_EQ(SplitLines("A\n  \nB"), (std::vector<std::string>{"A", "  ", "B"}));
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_TRUE(SplitLines("\r\n\n").empty());
}

TEST(LevelHeader, NumbersAndPerfectCounts) {
    // A number field that is missing or unreadable gives 0, and "3x" counts as unreadable rather
    // than as 3. Spaces around numbers are ignored, those around the name are kept, and fields
    // after the third have no effect.
    struct Case {
        const char* header;
        int lanes;
        std::string name;
        int a, b, perfect;
    } cases[] = {
        {"Mintabelle", 3, "Mintabelle", 0, 0, 6},
        {"Mintabelle,2,1", 5, "Mintabelle", 2, 1, 11},
        {"Mintabelle,x,3", 0, "Mintabelle", 0, 3, 6},
        {"Mintabelle, 4 ,  2 ", 1, "Mintabelle", 4, 2, 10},
        {" Pip ,7", 2, " Pip ", 7, 0, 12},
        {"Mintabelle,,", 2, "Mintabelle", 0, 0, 5},
        {"Mintabelle,3x,1,9", 2, "Mintabelle", 0, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        const Header h = ParseHeader(c.header);
        EXPECT_EQ(h.trinkletName, c.name);
        EXPECT_EQ(h.extraA, c.a);
        EXPECT_EQ(h.extraB, c.b);
        // The second argument counts the header line as well as the lanes. The result is that
        // count plus 2 plus both extras: for "Mintabelle,2,1" with 5 lanes, 6 + 2 + 2 + 1 = 11.
        EXPECT_EQ(PerfectSteps(h, c.lanes + 1), c.perfect);
    }
}

TEST(LaneHeads, KindsDirectionsSpeedsAndRanges) {
    // After the kind come an optional L or R, an optional speed digit, and an optional dash with
    // two digits for the range. "WaterR3-13" is a river with direction 1, speed 3 and range 1 to
    // 3. "Water-5" has only one digit after its dash, so no range is set.
    struct Case {
        const char* head;
        SegmentType type;
        // Empty means the head did not say, which differs from 0: "WaterL-02" has a real minimum
        // of 0 but no speed.
        std::optional<int> direction, speed, spawnMin, spawnMax;
    } cases[] = {
        {"Pavement", SegmentType::Pavement, {}, {}, {}, {}},
        {"StreetR2", SegmentType::Street, 1, 2, {}, {}},
        {"StreetPawletsL1", SegmentType::StreetPawlets, -1, 1, {}, {}},
        {"GrassPawlets", SegmentType::GrassPawlets, {}, {}, {}, {}},
        {"Grass", SegmentType::Grass, {}, {}, {}, {}},
        {"WaterL-02", SegmentType::River, -1, {}, 0, 2},
        {"WaterR3-13", SegmentType::River, 1, 3, 1, 3},
        {"Water-5", SegmentType::River, {}, {}, {}, {}},
        {"Train", SegmentType::Train, {}, {}, {}, {}},
        {"TrainL", SegmentType::Train, -1, {}, {}, {}},
        {"Street9-45junk", SegmentType::Street, {}, 9, 4, 5},
        {"StreetX2", SegmentType::Street, {}, {}, {}, {}},  // unknown characters stop the options
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        const auto head = ParseLaneHead(c.head);
        ASSERT_TRUE(head.has_value());
        EXPECT_EQ(head->type, c.type);
        EXPECT_EQ(head->direction, c.direction);
        EXPECT_EQ(head->speed, c.speed);
        EXPECT_EQ(head->spawnMin, c.spawnMin);
        EXPECT_EQ(head->spawnMax, c.spawnMax);
    }
    EXPECT_FALSE(ParseLaneHead("Lava").has_value());
    EXPECT_FALSE(ParseLaneHead("").has_value());
    EXPECT_FALSE(ParseLaneHead("pavement").has_value());  // case-sensitive
}

class Catalogue : public testing_support::EngineTest {
protected:
    // The base class is constructed before this member, so the engine is already there when the
    // game object is created.
    LevelsController& levels = engine::GameObject::Create("MC").AddComponent<LevelsController>();
};

TEST_F(Catalogue, LoadsEveryFileInOrderAndGoesOnPastABrokenOne) {
    // The set holds an unknown lane kind, an empty file and one with Windows line endings. An
    // empty file keeps its slot, so the levels after it do not move to other indices.
    levels.levelFiles = {
        {"Level1.txt", "Mintabelle\nPavement\nGrass,TRS\nLava,EMP\n"},
        {"Level2.txt", ""},
        {"Level3.txt", "Pip,2,1\r\nStreetR2\r\n"},
    };
    levels.LoadLevels();
    ASSERT_EQ(levels.LevelCount(), 3);
    EXPECT_EQ(levels.GetLevel(0).lineCount(), 4);
    EXPECT_EQ(levels.GetLevel(0).lanes.size(), 3u);
    EXPECT_FALSE(levels.GetLevel(0).lanes[2].head) << "Lava is no lane kind";
    // Four lines, header included, plus 2 and no extras.
    EXPECT_EQ(levels.GetLevelPerfectSteps(0), 6);  // the unknown lane still counts
    EXPECT_EQ(levels.GetLevelTrinkletName(0), "Mintabelle");
    EXPECT_TRUE(levels.GetLevel(1).empty());
    EXPECT_EQ(log.Count("Level file 'Level2.txt' has no lines"), 1);
    // Extras 2 and 1, two lines, and the fixed 2, which makes 7.
    EXPECT_EQ(levels.GetLevelPerfectSteps(2), 2 + 1 + 2 + 2);
    EXPECT_EQ(levels.GetLevelTrinkletName(2), "Pip");
    // An index past the end gives 0 and one logged line, not a failure.
    EXPECT_EQ(levels.GetLevelPerfectSteps(7), 0);
    EXPECT_EQ(log.Count("out of range"), 1);

    // Reloading one file by name replaces its slot only.
    levels.LoadLevel(LevelFile{"Level3.txt", "Pip\nGrass\nGrass\nGrass"});
    // Four lines plus 2 gives 6 where the slot held 7 before, so the new text has taken effect.
    // The next check shows that slot 0 is unchanged.
    EXPECT_EQ(levels.GetLevelPerfectSteps(2), 6);
    EXPECT_EQ(levels.GetLevelPerfectSteps(0), 6);
}

} // namespace

namespace {

TEST(LevelLimits, HeaderNumbersSaturateAndOverlongFilesKeepTheirFirstLanesWithOneLine) {
    // Two lines plus 2 would push these sums past the int range, so they stop at its ends. In the
    // last case the extras add up to -4294967296, and adding 4 still leaves the sum far below the
    // minimum.
    EXPECT_EQ(ParseLevel("Bloopy,2147483647,0\nPavement").perfectSteps, std::numeric_limits<int>::max());
    EXPECT_EQ(ParseLevel("Bloopy,2147483647,2147483647\nPavement").perfectSteps, std::numeric_limits<int>::max());
    EXPECT_EQ(ParseLevel("Bloopy,-2147483648,-2147483648\nPavement").perfectSteps, std::numeric_limits<int>::min());

    struct Case {
        std::string text;
        // The lane head counts as a token, so "Grass,EMP,PRE" has 3.
        std::size_t lanes, firstLaneTokens;
        const char* logged;  // empty: nothing
    };
    std::string manyLanes = "Bloopy";
    // Goes 500 lanes past the limit, so the cut is tested with well-formed lanes and only their
    // number is at fault.
    for (int i = 0; i < MAX_LANES + 500; ++i) manyLanes += "\nGrass,EMP";
    std::string longLane = "Bloopy\nGrass";
    for (int i = 0; i < 100000; ++i) longLane += ",PRE";
    const Case cases[] = {
        {"Bloopy\nGrass,EMP,PRE", 1, 3, ""},
        {manyLanes, std::size_t(MAX_LANES), 2, "lanes after 1000 are left out"},
        {longLane, 1, std::size_t(MAX_TOKENS_PER_LANE), "fields after 64 are left out"},
    };
    for (const Case& c : cases) {
        // A capture of its own for each case, so the line counts below do not include earlier
        // cases.
        engine::LogCapture log;
        const Level level = ParseLevel(c.text, "Level file 'x.txt'");
        ASSERT_EQ(level.lanes.size(), c.lanes);
        EXPECT_EQ(level.lanes[0].tokens.size(), c.firstLaneTokens);
        if (*c.logged) {
            // One line for the whole file, however much was cut, so an oversized file cannot flood
            // the log.
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Count(c.logged), 1);
            EXPECT_EQ(log.Count("Level file 'x.txt'"), 1);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST(PresetLimits, APresetFileIsCutToTheLevelLimitsWithOneLineNamingIt) {
    struct Case {
        std::string text;
        std::size_t presets, firstPresetFields;
        const char* logged;  // empty: nothing
    };
    std::string manyLines;  // only line breaks: each one a preset
    // Blank lines are kept here, whereas SplitLines drops them, because each line is a preset.
    // 100000 breaks are therefore cut to the first 1000, each with a single empty field.
    manyLines.assign(100000, '\n');
    std::string longLine = "Grass";
    for (int i = 0; i < 100000; ++i) longLine += ",TR1";
    // In the last case both lines are too long, yet they share one message that gives their number
    // and the first line concerned.
    const Case cases[] = {
        {"Grass,TR1,EMP\r\nGrass,BU1", 2, 3, ""},
        {manyLines, std::size_t(MAX_LANES), 1, "presets a file may have; the lines after 1000 are left out"},
        {longLine + "\n" + longLine, 2, std::size_t(MAX_TOKENS_PER_LANE), "2 preset(s), the first on line 1"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        const auto presets = ParsePresets(c.text, "presets/GrassTilePresets");
        // Has to stop the test on a mismatch, since the next check reads the first preset.
        ASSERT_EQ(presets.size(), c.presets);
        EXPECT_EQ(presets[0].size(), c.firstPresetFields);
        if (*c.logged) {
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Count(c.logged), 1);
            EXPECT_EQ(log.Count("presets/GrassTilePresets"), 1);
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

} // namespace
