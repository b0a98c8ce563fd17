// The endless generator: the first course, runs and their lengths, presets,
// preparation, growth ahead of the camera, culling and starting over.
#include "LevelsFixture.h"

#include "game/levels/EndlessLevelGenerator.h"

#include <algorithm>
#include <filesystem>
#include <map>

using engine::GameObject;
using engine::Ref;

namespace {

// Drives an endless generator through courses built from fixed random seeds and checks the lanes
// that come out. Course seeds, clears and loads, then asks for single lanes until the wanted
// number is there; Runs folds the result into stretches of one kind, and the recording lanes tell
// which tiles, neighbours and enabling they received. The preset texts are registered before the
// generator is built, because it reads them when it wakes. One generator serves a whole test, so
// looping over seeds depends on ClearLevel to start afresh.
const char* const kPavementPresets = "test/endless/Pavement";
const char* const kGrassPresets = "test/endless/Grass";
const char* const kLilyPresets = "test/endless/Lily";

class EndlessGeneratorTest : public LevelsTest {
protected:
    EndlessGeneratorTest() {
        // The head stays part of a preset, so the tile test compares whole lines, head included,
        // with what a lane received. Lily lines begin with Water although their lanes come from
        // the River template.
        engine::Resources::RegisterText(kPavementPresets, "Pavement,TR1,EMP\nPavement,EMP,BIN");
        engine::Resources::RegisterText(kGrassPresets, "Grass,BU1\nGrass,EMP,TR1\nGrass,TR3");
        engine::Resources::RegisterText(kLilyPresets, "Water,LIL,EMP\nWater,EMP,LIL");
    }

    // Builds the generator on first use and returns the same one afterwards. The templates are
    // handed over only then, so UseRealMovingLanes has to be called before the first call.
    EndlessLevelGenerator& Generator() {
        if (!generator) {
            // Settings first, as a scene sets them: the presets are read when it wakes.
            engine.BeginBuild();
            GameObject& object = GameObject::Create("EndlessLevelGenerator");
            generator = &object.AddComponent<EndlessLevelGenerator>();
            templates.Apply(*generator);
            generator->pavementTilePresetFile = kPavementPresets;
            generator->grassTilePresetFile = kGrassPresets;
            generator->lillieTilePresetFile = kLilyPresets;
            // The component wakes here rather than in AddComponent, with its templates and preset
            // names already in place.
            engine.EndBuild();
        }
        return *generator;
    }

    // Seeds before the course is drawn and clears what an earlier call left. LoadLevel already
    // makes 15 lanes, so asking for fewer still gives 15.
    EndlessLevelGenerator& Course(std::uint32_t seed, int lanes) {
        engine::Random::InitState(seed);
        EndlessLevelGenerator& g = Generator();
        g.ClearLevel();
        g.LoadLevel();
        while (g.LaneCount() < lanes) g.GenerateNewSegment();
        return g;
    }

    // Both bounds are strict. At screen z 4 a lane is active for -6 < z < 17, so rows 0 to 16 are
    // on; at 100 the window starts above row 90 and a course of 18 lanes is wholly off.
    void ExpectWindow(float screenZ) {
        const auto expect = [&](const Ref<GameObject>& lane) {
            const float z = LaneZ(lane);
            EXPECT_EQ(lane->activeSelf(), z > screenZ - 10 && z < screenZ + 13) << "lane z " << z << ", screen z " << screenZ;
        };
        for (const auto& lane : generator->segments) expect(lane);
        expect(generator->startSegment);
    }

    EndlessLevelGenerator* generator = nullptr;
};

// A stretch of neighbouring lanes from one template. It goes by template name, not SegmentType,
// since Street and StreetPawlets both report Street.
struct CourseRun {
    std::string kind;
    int start;   // index of its first lane
    int length;
};

// Lanes River, River, Train give {River, 0, 2} and {Train, 2, 1}. Two runs of one kind back to
// back would merge, which is how a kind following itself can show up as a run that is too long.
std::vector<CourseRun> Runs(const EndlessLevelGenerator& g) {
    std::vector<CourseRun> runs;
    for (int i = 0; i < g.LaneCount(); ++i) {
        const std::string kind = TemplateName(*g.segments[static_cast<std::size_t>(i)]);
        if (!runs.empty() && runs.back().kind == kind) ++runs.back().length;
        else runs.push_back({kind, i, 1});
    }
    return runs;
}

// Uses the generator's own parser, so the expected presets have the form the lanes receive. The
// path must name a registered text, as the result is dereferenced directly.
std::vector<std::vector<std::string>> Parse(const char* path) {
    return EndlessLevelGenerator::ParsePresets(*engine::Resources::LoadText(path));
}

} // namespace

TEST_F(EndlessGeneratorTest, ANewCourseHasFifteenLanesAheadOfTheStartAndNeverOpensWithPavement) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        EndlessLevelGenerator& g = Generator();
        g.ClearLevel();
        g.LoadLevel();
        ASSERT_EQ(g.LaneCount(), 15);
        for (int i = 0; i < 15; ++i) {
            EXPECT_EQ(g.segments[static_cast<std::size_t>(i)]->transform().position(),
                      engine::Vec3(4, 0, static_cast<float>(i + 1)));
            EXPECT_FALSE(g.segments[static_cast<std::size_t>(i)]->activeSelf());
        }
        EXPECT_EQ(g.startSegment->transform().position(), engine::Vec3(4, 0, 0));
        EXPECT_NE(TemplateName(*g.segments[0]), "Pavement") << "seed " << seed;
    }
}

TEST_F(EndlessGeneratorTest, RunsChangeKindAndKeepTheirLengthsAndEarlyRiversStayShort) {
    // Shortest and longest run by template name. The lookup with at throws for a kind not listed,
    // hence the ASSERT on count before it.
    const std::map<std::string, std::pair<int, int>> lengths{
        {"Pavement", {2, 4}}, {"StreetPawlets", {1, 4}}, {"River", {1, 4}}, {"Train", {1, 3}}, {"GrassPawlets", {2, 4}}};
    std::map<std::string, int> seen;
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        const std::vector<CourseRun> runs = Runs(Course(seed, 300));
        for (std::size_t r = 0; r + 1 < runs.size(); ++r) {  // the last run may still be growing
            const CourseRun& run = runs[r];
            SCOPED_TRACE("seed " + std::to_string(seed) + ", run of " + run.kind + " at lane " + std::to_string(run.start));
            ASSERT_EQ(lengths.count(run.kind), 1u) << "streets and grass use the Pawlets templates";
            const auto [shortest, longest] = lengths.at(run.kind);
            EXPECT_GE(run.length, shortest);
            EXPECT_LE(run.length, longest);
            if (run.kind == "River" && run.start < EndlessLevelGenerator::waterLimiterBoundaryFirst) {
                EXPECT_EQ(run.length, 1);
            }
            // The limit depends on a run's first lane: one starting just before the boundary may
            // be two long and so reach past it, but no longer.
            if (run.kind == "River" && run.start < EndlessLevelGenerator::waterLimiterBoundarySecond) {
                EXPECT_LE(run.length, 2);
            }
            ++seen[run.kind];
        }
    }
    // Without this, a kind that never came up would pass its length check unseen.
    EXPECT_EQ(seen.size(), 5u) << "every kind of run comes up";
}

TEST_F(EndlessGeneratorTest, StaticLanesAndLilyRiversTakeTheirTilesFromThePresets) {
    const auto pavement = Parse(kPavementPresets), grass = Parse(kGrassPresets), lily = Parse(kLilyPresets);
    const auto contains = [](const std::vector<std::vector<std::string>>& list, const std::vector<std::string>& tiles) {
        return std::find(list.begin(), list.end(), tiles) != list.end();
    };
    int rivers = 0, lilyRivers = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        EndlessLevelGenerator& g = Course(seed, 200);
        for (const auto& lane : g.segments) {
            // Never null here, because this test keeps the fixture's recording templates for every
            // kind.
            RecordingLane* r = Recording(lane);
            const std::string kind = TemplateName(*lane);
            if (kind == "Pavement") {
                EXPECT_TRUE(contains(pavement, r->tileArray));
            } else if (kind == "GrassPawlets") {
                EXPECT_TRUE(contains(grass, r->tileArray));
            } else if (kind == "River") {
                ++rivers;
                // A river without lily pads gets the single tile EMP, with no head in front of it,
                // unlike the preset lines.
                if (contains(lily, r->tileArray)) ++lilyRivers;
                else EXPECT_EQ(r->tileArray, std::vector<std::string>{"EMP"});
            } else {
                EXPECT_FALSE(r->tilesSet) << kind << " lanes take no tiles";
            }
        }
    }
    // 19 in 100 rivers have lily pads.
    ASSERT_GT(rivers, 300);
    // Multiplied out to stay in integers: the share must lie between 10 and 30 percent, leaving
    // room for chance. With 400 rivers, 41 to 119 lily rivers would pass.
    EXPECT_GT(lilyRivers * 100, rivers * 10);
    EXPECT_LT(lilyRivers * 100, rivers * 30);
}

TEST_F(EndlessGeneratorTest, PresetLinesKeepEmptyFieldsAndEmptyLines) {
    using Presets = std::vector<std::vector<std::string>>;
    struct Case {
        std::string text;
        Presets presets;
    };
    // A final line feed opens one more line, so "A\n" yields a second preset holding one empty
    // field, and an empty text yields just such a preset. A carriage return ending a line is
    // dropped even when no line feed follows.
    const std::vector<Case> cases{
        {"A,B\r\nC,,D", {{"A", "B"}, {"C", "", "D"}}},
        {"A\n", {{"A"}, {""}}},
        {"", {{""}}},
        {"\n\nX,", {{""}, {""}, {"X", ""}}},
        {"Grass,TR1\r", {{"Grass", "TR1"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(EndlessLevelGenerator::ParsePresets(c.text), c.presets) << c.text;
}

TEST_F(EndlessGeneratorTest, TheShippedPresetsKeepTheMiddleColumnsPassable) {
    // Must come before AddComponent: outside a build block the component wakes there and reads its
    // files at once.
    engine::Resources::SetContentRoot(std::filesystem::path(TH_SOURCE_DIR) / "content");
    GameObject& object = GameObject::Create("ShippedPresets");
    // Its default settings name the shipped files, read when it wakes.
    const EndlessLevelGenerator& shipped = object.AddComponent<EndlessLevelGenerator>();
    for (const auto* presets : {&shipped.pavementTilePresets, &shipped.grassTilePresets}) {
        EXPECT_GE(presets->size(), 4u);
        for (const auto& preset : *presets) {
            ASSERT_EQ(preset.size(), 11u) << "a line without its ten tiles (an empty line?)";
            // Index 0 is the head, so column c sits at index c + 1 and the columns checked are
            // indexes 3 to 8. The size ASSERT above keeps this indexing within the line.
            for (int column = 2; column <= 7; ++column)
                EXPECT_EQ(preset[static_cast<std::size_t>(column) + 1], "EMP") << preset[0] << " column " << column;
        }
    }
    EXPECT_GE(shipped.lillieTilePresets.size(), 4u);
    for (const auto& preset : shipped.lillieTilePresets) {
        ASSERT_EQ(preset.size(), 11u);
        int middlePads = 0;
        for (std::size_t i = 1; i < preset.size(); ++i) {
            EXPECT_TRUE(preset[i] == "EMP" || preset[i] == "LIL") << preset[i];
            // Indexes 3 to 8 are again columns 2 to 7, but on a lily river it is pads that are
            // counted there, and two are enough.
            if (i >= 3 && i <= 8 && preset[i] == "LIL") ++middlePads;
        }
        EXPECT_GE(middlePads, 2);
    }
    EXPECT_FALSE(log.Contains("is missing"));
}

TEST_F(EndlessGeneratorTest, EachLaneIsPreparedAgainOnceTheLaneAheadExists) {
    EndlessLevelGenerator& g = Course(7, 40);
    const int n = g.LaneCount();
    const auto type = [&](int i) { return i < 0 || i >= n ? SegmentType::NONE : g.SegmentAt(i)->type; };
    for (int i = 0; i < n; ++i) {
        // The first call comes when a lane is made and nothing lies ahead of it, the second once
        // the next lane exists. The newest lane, index 39 here, has had only the first.
        std::vector<PrepareCall> expected{{type(i - 1), SegmentType::NONE, false}};
        if (i + 1 < n) expected.push_back({type(i - 1), type(i + 1), true});
        EXPECT_EQ(Recording(g.segments[static_cast<std::size_t>(i)])->prepares, expected) << "lane " << i;
    }
}

TEST_F(EndlessGeneratorTest, TheCourseGrowsOneLaneAtATimeOnceTheCameraNearsItsEnd) {
    engine::Random::InitState(3);
    EndlessLevelGenerator& g = Generator();
    g.LoadLevel();
    struct Step {
        float screenZ;
        int lanes;
    };
    // The figures fit growth once screen z passes the lane count less 12: 15 lanes hold at 3 and
    // grow at 4, 16 hold at 4 and grow at 4.5. A jump to 100 still adds one lane per call, and
    // going back to -50 removes none.
    const std::vector<Step> steps{{0, 15}, {3, 15}, {4, 16}, {4, 16}, {4.5f, 17}, {100, 18}, {100, 19}, {-50, 19}};
    for (const Step& s : steps) {
        g.CullOffScreenSegments(s.screenZ);
        EXPECT_EQ(g.LaneCount(), s.lanes) << "screen z " << s.screenZ;
        ExpectWindow(s.screenZ);
    }
    EXPECT_EQ(LaneZ(g.segments.back()), 19);
}

TEST_F(EndlessGeneratorTest, CullingTouchesOnlyTheLanesCrossingTheEdgesOfALongCourse) {
    EndlessLevelGenerator& g = Course(11, 2000);
    g.CullOffScreenSegments(1000);
    // The first culling switched on all the lanes around 1000; zeroing the counters leaves only
    // the step to 1001 to be counted.
    for (const auto& lane : g.segments) Recording(lane)->enables = Recording(lane)->disables = 0;

    g.CullOffScreenSegments(1001);
    EXPECT_EQ(g.LaneCount(), 2000);
    int enables = 0, disables = 0;
    for (const auto& lane : g.segments) {
        enables += Recording(lane)->enables;
        disables += Recording(lane)->disables;
    }
    // The window moves from rows 991 to 1012 to rows 992 to 1013, so row 1013 goes on and row 991
    // goes off.
    EXPECT_EQ(enables, 1);
    EXPECT_EQ(disables, 1);
    ExpectWindow(1001);
}

TEST_F(EndlessGeneratorTest, ClearingStartsTheRunsAndTheCourseOver) {
    EndlessLevelGenerator& g = Course(5, 60);
    // ClearLevel empties segments, so the Refs are copied out first to follow the lane objects
    // themselves.
    std::vector<Ref<GameObject>> built(g.segments.begin(), g.segments.end());
    g.ClearLevel();
    EXPECT_EQ(g.upcomingSegmentType, 0);
    EXPECT_EQ(g.upcomingSegmentCount, 0);
    EXPECT_EQ(g.segmentSpawnIndex, 0);
    EXPECT_EQ(g.segmentStepIndex, 0);
    EXPECT_TRUE(g.segments.empty());
    EXPECT_FALSE(g.startSegment);
    // The generator drops its own references at once, but the lane objects are checked only after
    // a frame, when their destruction has been carried out.
    Frame();
    for (const auto& lane : built) EXPECT_FALSE(lane);

    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        g.ClearLevel();
        g.LoadLevel();
        EXPECT_EQ(g.LaneCount(), 15);
        EXPECT_EQ(LaneZ(g.segments.front()), 1);
        EXPECT_NE(TemplateName(*g.segments.front()), "Pavement");
    }
}

TEST_F(EndlessGeneratorTest, NeighbouringMovingLanesAdaptToEachOther) {
    templates.UseRealMovingLanes();
    int riverPairs = 0;
    for (std::uint32_t seed = 1; seed <= 15; ++seed) {
        EndlessLevelGenerator& g = Course(seed, 300);
        for (int i = 1; i < g.LaneCount(); ++i) {
            auto* river = dynamic_cast<RiverSegment*>(g.SegmentAt(i));
            auto* behind = dynamic_cast<RiverSegment*>(g.SegmentAt(i - 1));
            if (river && behind) {
                ++riverPairs;
                // Behind a lily river the rule is about the kind of river, so speeds are compared
                // only when the one behind is not a lily river.
                if (behind->GetRiverType() == RiverSegment::LillyRiver) {
                    EXPECT_EQ(river->GetRiverType(), RiverSegment::LogRiver) << "seed " << seed << " lane " << i;
                } else {
                    EXPECT_NE(river->GetLaneSpeed(), behind->GetLaneSpeed()) << "seed " << seed << " lane " << i;
                }
                // At i = 1 this asks for index -1; the test relies on SegmentAt giving null there,
                // which dynamic_cast passes on.
                auto* twoBehind = dynamic_cast<RiverSegment*>(g.SegmentAt(i - 2));
                if (twoBehind && river->GetRiverType() == RiverSegment::LogRiver &&
                    behind->GetRiverType() == RiverSegment::LogRiver && twoBehind->GetRiverType() == RiverSegment::LogRiver) {
                    // Two log rivers in a row may flow the same way; it is the third in that
                    // direction that is ruled out.
                    EXPECT_FALSE(river->GetDirection() == behind->GetDirection() &&
                                 behind->GetDirection() == twoBehind->GetDirection())
                        << "three log rivers flowing one way, seed " << seed << " lane " << i;
                }
            }
            auto* street = dynamic_cast<StreetSegment*>(g.SegmentAt(i));
            auto* streetBehind = dynamic_cast<StreetSegment*>(g.SegmentAt(i - 1));
            if (street && streetBehind) {
                // The Pawlets template carries a StreetSegment too, so a Pawlets street beside a
                // plain one is compared as well.
                EXPECT_NE(street->GetLaneSpeed(), streetBehind->GetLaneSpeed());
            }
        }
    }
    // Keeps the test from passing merely because hardly any rivers stood side by side.
    EXPECT_GT(riverPairs, 50);
}
