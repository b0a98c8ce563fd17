// The level generator: lanes per line at their rows, the head options, skipped
// lines, presents, neighbours, the end lane and the culling window.
#include "LevelsFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Renderer.h"
#include "game/lanes/end/EndGameSegment.h"
#include "game/levels/LevelGenerator.h"
#include "game/state/levels/LevelFormat.h"

#include <gmock/gmock.h>

using engine::GameObject;
using engine::Ref;

namespace {

// Builds levels from text lines and checks the lanes, end lane, present count and culling that
// result. Load joins the lines, parses them with LevelFormat and passes the level to one generator
// kept for the whole test. Recording templates then show what each lane was told, while the tests
// of neighbour rules switch to real rivers and streets before their first Load. Presents add up
// from load to load, so tests that load in a loop call ClearLevel at the end of each round.
constexpr const char* kWaitingModel = "EndGameTrinkletPrefabs/GeneratorTester";

// Supplies what the end lane needs: a waiting model under the path that ends in the trinklet name,
// and an end template with a single edge tile whose material shows whether the lane was restyled.
class LevelGeneratorTest : public LevelsTest {
protected:
    LevelGeneratorTest() {
        engine::Resources::RegisterTemplate(kWaitingModel, std::make_shared<engine::Template>("Waiting", []() -> GameObject& {
            GameObject& model = GameObject::Create("Waiting");
            auto controller = std::make_shared<engine::AnimatorController>("Waiting");
            controller->AddState("Idle", 1, true);
            model.AddComponent<engine::Animator>(controller);
            return model;
        }));
        // Two separate materials: the edge starts out with the first and the end lane holds the
        // second to swap in, so comparing pointers tells which one it wears.
        keptMaterial = std::make_shared<engine::Material>("Kept");
        edgeMaterial = std::make_shared<engine::Material>("Edge");
        // The lambda reads the materials through this each time an end lane is made, so the
        // template must not be used once the fixture is gone.
        endTemplate = std::make_shared<engine::Template>("End", [this]() -> GameObject& {
            GameObject& lane = GameObject::Create("End");
            auto& end = lane.AddComponent<EndGameSegment>();
            GameObject& edge = GameObject::Create("Edge");
            edge.transform().SetParent(&lane.transform(), false);
            auto& renderer = edge.AddComponent<engine::MeshRenderer>();
            renderer.SetMaterial(keptMaterial);
            end.bottomTiles.emplace_back(&renderer);
            end.bottomMaterial = edgeMaterial;
            return lane;
        });
    }
    // The registration was made through static Resources calls and would outlast the fixture, so
    // the entry is overwritten with null.
    ~LevelGeneratorTest() override { engine::Resources::RegisterTemplate(kWaitingModel, nullptr); }

    // Made on first use and then kept. The lane templates are handed over only at that point, so
    // changing them after the first Load has no effect on this generator.
    LevelGenerator& Generator() {
        if (!generator) {
            GameObject& object = GameObject::Create("LevelGenerator");
            generator = &object.AddComponent<LevelGenerator>();
            templates.Apply(*generator);
            generator->endSegmentPrefab = endTemplate;
        }
        return *generator;
    }

    // The first line is the header. Its trinklet name is set again after parsing, so the end
    // lane's character is the model registered by the fixture whatever the header says. An earlier
    // level is not cleared here.
    LevelGenerator& Load(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        LevelFormat::Level level = LevelFormat::ParseLevel(text);
        level.header.trinkletName = "GeneratorTester";
        Generator().LoadLevel(level);
        return *generator;
    }

    // Searches the children because the renderer sits on the Edge object, not on the lane. It
    // needs a loaded level, as endSegment is empty before the first Load and after ClearLevel.
    engine::MaterialPtr EndEdgeMaterial() const {
        return generator->endSegment->GetComponentInChildren<engine::MeshRenderer>(true)->material();
    }

    // Start and end lanes follow the same strict bounds as the rest. At screen z 10 rows 1 to 22
    // are on, while the start lane at row 0 is off because 0 is not above 10 - 10.
    void ExpectWindow(float screenZ) {
        const auto expect = [&](const Ref<GameObject>& lane) {
            const float z = LaneZ(lane);
            EXPECT_EQ(lane->activeSelf(), z > screenZ - 10 && z < screenZ + 13) << "lane z " << z << ", screen z " << screenZ;
        };
        for (const auto& lane : generator->segments) expect(lane);
        expect(generator->startSegment);
        expect(generator->endSegment);
    }

    engine::MaterialPtr keptMaterial, edgeMaterial;
    engine::TemplatePtr endTemplate;
    LevelGenerator* generator = nullptr;
};

// The header is added on top of the count, so Lines(40) gives lanes at rows 1 to 40 and an end
// lane at row 41.
std::vector<std::string> Lines(int lanes, const std::string& line = "Grass,EMP") {
    std::vector<std::string> lines{"GeneratorTester"};
    for (int i = 0; i < lanes; ++i) lines.push_back(line);
    return lines;
}

} // namespace

TEST_F(LevelGeneratorTest, EveryLaneLineBecomesALaneOfItsKindAtItsRow) {
    // Some heads begin alike: StreetPawletsL0 must not be taken for a Street, nor GrassPawlets for
    // Grass. Water is the head that selects the River template.
    LevelGenerator& g = Load({"GeneratorTester,1,2", "Pavement,TR1,EMP", "StreetR1", "Water,LIL", "TrainL", "Grass",
                              "GrassPawlets,BU1", "StreetPawletsL0"});
    const std::vector<std::string> kinds{"Pavement", "Street", "River", "Train", "Grass", "GrassPawlets", "StreetPawlets"};
    ASSERT_EQ(g.segments.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const Ref<GameObject>& lane = g.segments[i];
        EXPECT_EQ(TemplateName(*lane), kinds[i]);
        EXPECT_EQ(lane->transform().position(), engine::Vec3(4, 0, static_cast<float>(i + 1)));
        EXPECT_FALSE(lane->activeSelf()) << "lanes wait for the first culling";
    }
    ASSERT_TRUE(g.startSegment);
    EXPECT_EQ(g.startSegment->transform().position(), engine::Vec3(4, 0, 0));
    // The start and end lanes are active straight from loading, unlike the lanes between them.
    EXPECT_TRUE(g.startSegment->activeSelf());
    ASSERT_TRUE(g.endSegment);
    EXPECT_EQ(g.endSegment->transform().position(), engine::Vec3(4, 0, 8));
    EXPECT_TRUE(g.endSegment->activeSelf());
    EXPECT_TRUE(log.Contains("8 SEGMENTS FOUND"));
}

TEST_F(LevelGeneratorTest, TheHeadsOptionsAndTheWholeLineReachTheLane) {
    struct Case {
        std::string line;
        std::optional<int> direction, speed, spawnMin, spawnMax;
    };
    // After the kind come R or L for direction 1 or -1, a speed digit, and a dash with two digits
    // for the spawn range, each optional. StreetPawletsL1-13 gives -1, speed 1 and range 1 to 3;
    // WaterL-02 has no speed. A range that is not exactly two digits, as in Water-5 or
    // StreetR1-2x, is ignored while the rest still counts. An empty optional means the setter was
    // not called.
    const std::vector<Case> cases{
        {"Pavement,TR1,EMP,PRE", {}, {}, {}, {}},
        {"StreetR2", 1, 2, {}, {}},
        {"WaterL-02,EMP", -1, {}, 0, 2},
        {"Water-5", {}, {}, {}, {}},
        {"TrainL", -1, {}, {}, {}},
        {"StreetPawletsL1-13", -1, 1, 1, 3},
        {"GrassR", 1, {}, {}, {}},
        {"Pavement9", {}, 9, {}, {}},
        {"StreetR1-2x", 1, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        LevelGenerator& g = Load({"GeneratorTester", c.line});
        ASSERT_EQ(g.segments.size(), 1u);
        RecordingLane* lane = Recording(g.segments[0]);
        ASSERT_NE(lane, nullptr);
        ASSERT_TRUE(lane->tilesSet);
        EXPECT_EQ(lane->tileArray, LevelFormat::SplitFields(c.line)) << "the head stays first";
        EXPECT_EQ(lane->direction, c.direction);
        EXPECT_EQ(lane->speed, c.speed);
        EXPECT_EQ(lane->spawnMin, c.spawnMin);
        EXPECT_EQ(lane->spawnMax, c.spawnMax);
        g.ClearLevel();
    }
}

TEST_F(LevelGeneratorTest, AnUnknownHeadLeavesItsRowEmptyAndItsNeighboursJoin) {
    LevelGenerator& g = Load({"GeneratorTester", "Pavement", "Lava,EMP,PRE", "Grass"});
    ASSERT_EQ(g.segments.size(), 2u);
    EXPECT_EQ(LaneZ(g.segments[0]), 1);
    EXPECT_EQ(LaneZ(g.segments[1]), 3);
    // Neighbours are the lanes made, not the rows: the pavement at row 1 is told that grass comes
    // next, though the grass stands at row 3.
    EXPECT_EQ(Recording(g.segments[0])->prepares,
              (std::vector<PrepareCall>{{SegmentType::NONE, SegmentType::Grass, false}}));
    EXPECT_EQ(Recording(g.segments[1])->prepares,
              (std::vector<PrepareCall>{{SegmentType::Pavement, SegmentType::NONE, false}}));
    // The end lane follows the lanes made, so it lands on the last lane's row.
    EXPECT_EQ(LaneZ(g.endSegment), 3);
    // The PRE on the Lava line counts although no lane was made for it, so presents come from the
    // lines and not from the lanes.
    EXPECT_EQ(g.GetPresentCount(), 1);
}

TEST_F(LevelGeneratorTest, AHeaderAloneGivesTheStartAndEndLanesOnly) {
    LevelGenerator& g = Load({"GeneratorTester,4,4"});
    EXPECT_TRUE(g.segments.empty());
    EXPECT_EQ(LaneZ(g.startSegment), 0);
    // The end lane's row is the number of lanes made plus one: none puts it at 1, as seven put it
    // at 8.
    EXPECT_EQ(LaneZ(g.endSegment), 1);
    EXPECT_EQ(EndEdgeMaterial(), keptMaterial) << "no lanes: the end lane is not prepared";
    EXPECT_EQ(g.GetPresentCount(), 0);
}

TEST_F(LevelGeneratorTest, TheEndLaneWearsTheLevelsCharacterAndMatchesTheLastLane) {
    struct Case {
        std::string lastLine;
        bool edgeRestyled;
    };
    // The Grass line before the last is the same in each case and would restyle the edge by
    // itself, so the pavement case shows that only the last lane decides.
    for (const Case& c : {Case{"Water,EMP", true}, Case{"Pavement", false}, Case{"Grass", true}}) {
        SCOPED_TRACE(c.lastLine);
        LevelGenerator& g = Load({"GeneratorTester", "Grass", c.lastLine});
        auto* end = g.endSegment->GetComponent<EndGameSegment>();
        ASSERT_NE(end, nullptr);
        ASSERT_NE(end->GetEndGameCharacter(), nullptr);
        EXPECT_EQ(TemplateName(*end->GetEndGameCharacter()), "Waiting");
        EXPECT_EQ(g.GetEndGameCharacterAnimator(), end->GetEndGameCharacter()->GetComponent<engine::Animator>());
        EXPECT_EQ(EndEdgeMaterial(), c.edgeRestyled ? edgeMaterial : keptMaterial);
        g.ClearLevel();
    }
}

TEST_F(LevelGeneratorTest, PresentsAreEveryExactPreTokenAfterTheHead) {
    struct Case {
        std::vector<std::string> lanes;
        int presents;
    };
    // Tokens match by exact text, so pre, Pre and PRE with a trailing space count for nothing. The
    // first field is the head and is left out, which is why "PRE,EMP" gives 0.
    const std::vector<Case> cases{
        {{"Pavement,PRE,EMP,PRE"}, 2},
        {{"Pavement,pre,Pre,PRE ,EMP"}, 0},
        {{"Street,PRE", "Water,PRE"}, 2},
        {{"Lava,PRE"}, 1},
        {{"PRE,EMP"}, 0},
        {{"Grass,EMP,PRE", "Pavement,PRE,PRE,PRE"}, 4},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines{"GeneratorTester"};
        lines.insert(lines.end(), c.lanes.begin(), c.lanes.end());
        LevelGenerator& g = Load(lines);
        EXPECT_EQ(g.GetPresentCount(), c.presents) << testing::PrintToString(c.lanes);
        g.ClearLevel();
    }
}

TEST_F(LevelGeneratorTest, PresentsAddUpUntilTheLevelIsCleared) {
    LevelGenerator& g = Load({"GeneratorTester", "Pavement,PRE,PRE"});
    Load({"GeneratorTester", "Grass,PRE"});
    // The second Load went to the same generator without a clear in between, so its one present
    // joins the first two.
    EXPECT_EQ(g.GetPresentCount(), 3);
    g.ClearLevel();
    EXPECT_EQ(g.GetPresentCount(), 0);
}

TEST_F(LevelGeneratorTest, EveryLaneIsPreparedOnceWithTheKindsOfItsNeighbours) {
    LevelGenerator& g = Load({"GeneratorTester", "Pavement", "Street", "StreetPawlets", "Water,EMP", "Grass"});
    // Each lane gets one call naming both neighbours, with secondRun false, unlike the two calls
    // of the endless generator. The Pawlets street appears to its neighbours as Street, since that
    // is the type it reports.
    const std::vector<std::vector<PrepareCall>> expected{
        {{SegmentType::NONE, SegmentType::Street, false}},
        {{SegmentType::Pavement, SegmentType::Street, false}},
        {{SegmentType::Street, SegmentType::River, false}},
        {{SegmentType::Street, SegmentType::Grass, false}},
        {{SegmentType::River, SegmentType::NONE, false}},
    };
    ASSERT_EQ(g.segments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Recording(g.segments[i])->prepares, expected[i]) << i;
}

TEST_F(LevelGeneratorTest, NeighbouringRiversNeverShareASpeedAndALilyRiverNeverFollowsOne) {
    templates.UseRealMovingLanes();
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        // Every river asks for speed 1, so one directly behind another has to give way. The third
        // is compared only with the second and may have speed 1 again.
        LevelGenerator& g = Load({"GeneratorTester", "Water1,EMP", "Water1,EMP", "Water1,EMP", "Grass", "Water1,EMP"});
        std::vector<RiverSegment*> rivers;
        // The grass lane has no RiverSegment and is passed over, so rivers[3] is the lane at row
        // 5.
        for (const auto& lane : g.segments)
            if (auto* river = lane->GetComponent<RiverSegment>()) rivers.push_back(river);
        ASSERT_EQ(rivers.size(), 4u);
        EXPECT_EQ(rivers[0]->GetLaneSpeed(), 1) << "the first river keeps its line's speed";
        EXPECT_NE(rivers[1]->GetLaneSpeed(), rivers[0]->GetLaneSpeed());
        EXPECT_NE(rivers[2]->GetLaneSpeed(), rivers[1]->GetLaneSpeed());
        EXPECT_EQ(rivers[3]->GetLaneSpeed(), 1) << "grass between: no exclusion";
        g.ClearLevel();
    }

    // Both lines ask for lily pads, but the second lies directly behind a lily river and so
    // becomes a log river.
    LevelGenerator& g = Load({"GeneratorTester", "Water,EMP,LIL", "Water,LIL,EMP"});
    EXPECT_EQ(g.segments[0]->GetComponent<RiverSegment>()->GetRiverType(), RiverSegment::LillyRiver);
    EXPECT_EQ(g.segments[1]->GetComponent<RiverSegment>()->GetRiverType(), RiverSegment::LogRiver);
}

TEST_F(LevelGeneratorTest, OnlyAStreetDirectlyBehindExcludesAStreetsSpeed) {
    templates.UseRealMovingLanes();
    struct Case {
        std::vector<std::string> lanes;
        std::vector<int> speeds;
    };
    // A street asking for the speed of the street directly behind it gets the other one, 1 turning
    // into 0 and 0 into 1. What counts is the speed that street ended up with: in the last case
    // the second has moved to 1, so the third keeps its 0.
    const std::vector<Case> cases{
        {{"Street1", "Street1"}, {1, 0}},
        {{"Street1", "Train", "Street1"}, {1, 1}},
        {{"StreetPawlets1", "Street1"}, {1, 0}},
        {{"Street0", "StreetPawlets0", "Street0"}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines{"GeneratorTester"};
        lines.insert(lines.end(), c.lanes.begin(), c.lanes.end());
        LevelGenerator& g = Load(lines);
        // Holds streets only, so the case with a train between has two speeds for three lanes.
        std::vector<int> speeds;
        for (const auto& lane : g.segments)
            if (auto* street = lane->GetComponent<StreetSegment>()) speeds.push_back(street->GetLaneSpeed());
        EXPECT_EQ(speeds, c.speeds) << testing::PrintToString(c.lanes);
        g.ClearLevel();
    }
}

TEST_F(LevelGeneratorTest, CullingKeepsExactlyTheLanesStrictlyInsideTheWindow) {
    Load(Lines(40));
    // Forward, backward, jumps, repeats and window edges falling exactly on rows.
    for (float screenZ : {0.0f, 0.5f, 10.0f, 10.0f, 11.0f, 12.25f, 30.0f, -20.0f, 7.0f, 45.0f, 28.0f, 29.0f}) {
        // At -20 the window ends below row -7 and everything is off; at 45 it leaves rows 36 to 40
        // and the end lane at 41.
        generator->CullOffScreenSegments(screenZ);
        ExpectWindow(screenZ);
    }
    // This switches on lanes far outside the last window, so the next culling cannot rely on that
    // window alone: whatever lies outside rows 11 to 32 has to go off again.
    generator->ShowAllSegments();
    for (const auto& lane : generator->segments) EXPECT_TRUE(lane->activeSelf());
    generator->CullOffScreenSegments(20);
    ExpectWindow(20);
}

TEST_F(LevelGeneratorTest, AStepOfTheCameraTouchesOnlyTheLanesCrossingTheWindowsEdges) {
    Load(Lines(200));
    generator->CullOffScreenSegments(50);
    for (const auto& lane : generator->segments) Recording(lane)->enables = Recording(lane)->disables = 0;

    // The window moves from rows 41 to 62 to rows 42 to 63. The other lanes must get no call at
    // all, which also rules out switching them off and on again with the same end result.
    generator->CullOffScreenSegments(51);
    for (const auto& lane : generator->segments) {
        const float z = LaneZ(lane);
        EXPECT_EQ(Recording(lane)->disables, z == 41 ? 1 : 0) << z;
        EXPECT_EQ(Recording(lane)->enables, z == 63 ? 1 : 0) << z;
    }
}

TEST_F(LevelGeneratorTest, ClearingDestroysEverythingBuilt) {
    LevelGenerator& g = Load(Lines(5));
    std::vector<Ref<GameObject>> built(g.segments.begin(), g.segments.end());
    // The start and end lanes are held apart from segments, so they are added by hand to be
    // followed too.
    built.push_back(g.startSegment);
    built.push_back(g.endSegment);
    g.ClearLevel();
    EXPECT_TRUE(g.segments.empty());
    EXPECT_FALSE(g.startSegment);
    EXPECT_FALSE(g.endSegment);
    Frame();
    for (const auto& object : built) EXPECT_FALSE(object);

    // The same generator is used again: rows restart at 1, which puts the end lane of a three-lane
    // level at 4.
    Load(Lines(3));
    EXPECT_EQ(g.segments.size(), 3u);
    EXPECT_EQ(LaneZ(g.endSegment), 4);
}
