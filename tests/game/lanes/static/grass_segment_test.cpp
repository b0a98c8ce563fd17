// Grass lanes from the shipped templates: the edge group that shows for each
// pair of neighbours, and tile placement shared with pavement lanes.
#include "engine/render/Renderer.h"
#include "game/lanes/static/GrassSegment.h"
#include "LaneTestSupport.h"

#include <map>

using namespace engine;
using lanes_test::BaseName;
using lanes_test::Line;

namespace {

class GrassLane : public lanes_test::LaneTest {
protected:
    // Has to follow the base constructor, which empties the registry.
    GrassLane() { RegisterLaneTemplates(); }

    GrassSegment& NewLane(const char* path, float z) { return *MakeLane(path, z).GetComponent<GrassSegment>(); }

    // Names of the edge groups that are showing.
    static std::vector<std::string> Shown(const GrassSegment& lane) {
        // Collected in the fixed order bottom, middle, top, single. A missing group counts as not
        // showing, so comparing with a list of one name rejects both no group and two at once.
        std::vector<std::string> out;
        for (const Ref<GameObject>* group : {&lane.bottomTiles, &lane.middleTiles, &lane.topTiles, &lane.singleTiles})
            if (*group && (*group)->activeSelf()) out.push_back((*group)->name());
        return out;
    }
};

// previous is the lane behind, nearer the start, and next the one ahead. shown names the one group
// that must be active.
struct EdgeCase {
    const char* lane;
    SegmentType previous;
    SegmentType next;
    const char* shown;
};

// The side behind counts as joined for the same grass kind or a river, the side ahead only for the
// same kind. Both joined shows MiddleTiles, behind alone TopTiles, ahead alone BottomTiles and
// neither SingleTiles. So a river behind and grass ahead of a Grass lane gives MiddleTiles, while
// grass behind and a river ahead gives TopTiles.
const EdgeCase kEdgeCases[] = {
    {LaneTemplatePaths::Grass, SegmentType::River, SegmentType::GrassPawlets, "TopTiles"},
    {LaneTemplatePaths::Grass, SegmentType::Pavement, SegmentType::Pavement, "SingleTiles"},
    {LaneTemplatePaths::Grass, SegmentType::Grass, SegmentType::Grass, "MiddleTiles"},
    {LaneTemplatePaths::Grass, SegmentType::NONE, SegmentType::Grass, "BottomTiles"},
    {LaneTemplatePaths::Grass, SegmentType::Grass, SegmentType::NONE, "TopTiles"},
    {LaneTemplatePaths::Grass, SegmentType::River, SegmentType::Grass, "MiddleTiles"},
    {LaneTemplatePaths::Grass, SegmentType::GrassPawlets, SegmentType::Grass, "BottomTiles"},
    {LaneTemplatePaths::Grass, SegmentType::Grass, SegmentType::River, "TopTiles"},
    {LaneTemplatePaths::Grass, SegmentType::NONE, SegmentType::NONE, "SingleTiles"},
    {LaneTemplatePaths::GrassPawlets, SegmentType::GrassPawlets, SegmentType::GrassPawlets, "MiddleTiles"},
    {LaneTemplatePaths::GrassPawlets, SegmentType::Grass, SegmentType::GrassPawlets, "BottomTiles"},
    {LaneTemplatePaths::GrassPawlets, SegmentType::River, SegmentType::NONE, "TopTiles"},
    {LaneTemplatePaths::GrassPawlets, SegmentType::NONE, SegmentType::Grass, "SingleTiles"},
    {LaneTemplatePaths::GrassPawlets, SegmentType::StreetPawlets, SegmentType::Train, "SingleTiles"},
};

TEST_F(GrassLane, ExactlyTheEdgeGroupForItsNeighboursShows) {
    float z = 1;
    for (const EdgeCase& c : kEdgeCases) {
        SCOPED_TRACE(std::string(c.lane) + ": " + ToString(c.previous) + " behind, " + ToString(c.next) + " ahead");
        GrassSegment& lane = NewLane(c.lane, z);
        lane.PrepareSegment(c.previous, c.next, false);
        EXPECT_EQ(Shown(lane), std::vector<std::string>{c.shown});
        // Whichever group shows, the row is closed at both ends, once.
        EXPECT_EQ(TagsAt(-1, z), std::vector<std::string>{"Block"});
        // The cells run from x 0 to 9, so -1 and 10 are the first positions outside the row.
        EXPECT_EQ(TagsAt(10, z), std::vector<std::string>{"Block"});
        // Leaves an empty row between cases, so TagsAt does not pick up volumes of the lane
        // before.
        z += 2;
    }
}

TEST_F(GrassLane, ReportsItsGrassKindAsItsType) {
    EXPECT_EQ(NewLane(LaneTemplatePaths::Grass, 1).type, SegmentType::Grass);
    EXPECT_EQ(NewLane(LaneTemplatePaths::GrassPawlets, 2).type, SegmentType::GrassPawlets);
}

TEST_F(GrassLane, PlacesTilesLikeAPavementLaneButNoHedgesAndNoKerb) {
    GrassSegment& lane = NewLane(LaneTemplatePaths::Grass, 3);
    // Noted before PrepareSegment, so that the last check can tell whether preparing changed the
    // surface.
    const MaterialPtr surface = lane.transform().Find("Grass")->gameObject().GetComponent<MeshRenderer>()->material();
    // The first field is the lane kind, so field i stands at x i - 1: TR1 at 0, PRE at 2 and BU1
    // at 9. EMP places nothing.
    lane.SetTileArray(Line("Grass,TR1,EMP,PRE,EMP,EMP,EMP,EMP,EMP,EMP,BU1"));
    lane.PrepareSegment(SegmentType::Street, SegmentType::River, false);

    std::map<float, std::string> byX;
    for (GameObject* placed : Placed(lane.gameObject())) byX[placed->transform().position().x] = BaseName(*placed);
    ASSERT_EQ(byX.size(), 3u);
    // rfind with position 0 tests for a prefix, so any model whose name begins this way will do. A
    // missing x would yield an empty name and fail here.
    EXPECT_EQ(byX[0].rfind("TreeStandard", 0), 0u);
    EXPECT_EQ(byX[2].rfind("Present", 0), 0u);
    EXPECT_EQ(byX[9], "BushSingle");
    EXPECT_FALSE(lane.hedgeOne);
    EXPECT_FALSE(lane.hedgeTwo);
    EXPECT_EQ(lane.transform().Find("Grass")->gameObject().GetComponent<MeshRenderer>()->material(), surface);
}

TEST_F(GrassLane, ASecondPreparationSwitchesTheGroupWithoutPlacingTilesAgain) {
    GrassSegment& lane = NewLane(LaneTemplatePaths::GrassPawlets, 5);
    lane.SetTileArray(Line("GrassPawlets,TR1,EMP,CNE"));
    lane.PrepareSegment(SegmentType::GrassPawlets, SegmentType::NONE, false);
    EXPECT_EQ(Shown(lane), std::vector<std::string>{"TopTiles"});
    // With true as the last argument the edge group is chosen again, but the tile array is not
    // placed a second time.
    lane.PrepareSegment(SegmentType::GrassPawlets, SegmentType::GrassPawlets, true);
    Frame();
    EXPECT_EQ(Shown(lane), std::vector<std::string>{"MiddleTiles"});
    // TR1 and CNE make two objects; placing them again would make four.
    EXPECT_EQ(Placed(lane.gameObject()).size(), 2u);
}

// The template itself must show SingleTiles, the same group that a prepared lane gets with no
// neighbours.
TEST_F(GrassLane, BeforeItIsPreparedALaneLooksLikeABlockOfOne) {
    EXPECT_EQ(Shown(NewLane(LaneTemplatePaths::Grass, 1)), std::vector<std::string>{"SingleTiles"});
}

} // namespace
