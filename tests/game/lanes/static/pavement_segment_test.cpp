// Pavement lanes with marker templates: every template is an empty object named
// after the setting it stands for, so what a lane places names the setting used.
#include "engine/render/Renderer.h"
#include "game/lanes/static/PavementSegment.h"
#include "game/lanes/ContactTags.h"
#include "LaneTestSupport.h"

#include <cmath>
#include <map>
#include <set>

using namespace engine;
using lanes_test::BaseName;
using lanes_test::Line;

namespace {

// The lambda holds its own copy of the name, because the template calls it after Marker has
// returned; a captured reference would dangle.
TemplatePtr Marker(const std::string& name) {
    return std::make_shared<Template>(name, [name]() -> GameObject& { return GameObject::Create(name); });
}

// Two members, told apart by suffix, so a test can see which one a list token drew.
std::vector<TemplatePtr> Markers(const std::string& setting) {
    return {Marker(setting + ".0"), Marker(setting + ".1")};
}

// True when the object is turned by exactly that yaw about the vertical axis.
bool TurnedBy(const Transform& t, float yaw) {
    // q and -q are the same turn, hence the absolute value. The dot product is the cosine of half
    // the angle between the two: above 0.9999 means within about 1.6 degrees, while a quarter turn
    // off gives 0.71. The whole rotation is compared, so a tilt fails too.
    return std::abs(glm::dot(t.rotation(), Math::Euler(0, yaw, 0))) > 0.9999f;
}

class PavementLane : public lanes_test::LaneTest {
protected:
    static constexpr float kY = 0.5f;
    // Off the generators' x on purpose: what a lane places sits at absolute x.
    static constexpr float kLaneX = 2.5f;

    // The tests compare materials by pointer. Made once per fixture, these four are shared by the
    // lanes of a test, so a kerb can be checked on any of them.
    PavementLane() {
        plain = std::make_shared<Material>("plain");
        top = std::make_shared<Material>("top");
        bottom = std::make_shared<Material>("bottom");
        both = std::make_shared<Material>("both");
    }

    // Builds a lane by hand, with no tiles or TV layout yet; the caller sets those and then fills
    // or prepares it. FillTiles places tiles and outer fillers, while PrepareSegment also picks
    // the kerb and adds the hedges.
    PavementSegment& NewLane(float z) {
        GameObject& object = GameObject::Create("Lane");
        object.transform().SetPosition(Vec3(kLaneX, kY, z));
        auto& lane = object.AddComponent<PavementSegment>();
        lane.topMaterial = top;
        lane.bottomMaterial = bottom;
        lane.bothMaterial = both;
        PavementSegment::Scenery& scenery = lane.EditScenery();
        scenery.bottomHedgePrefab = Marker("bottomHedgePrefab");
        scenery.topHedgePrefab = Marker("topHedgePrefab");
        scenery.middleHedgePrefab = Marker("middleHedgePrefab");
        scenery.singleHedgePrefab = Marker("singleHedgePrefab");
        scenery.fenceOnePrefab = Marker("fenceOnePrefab");
        scenery.fenceOneRotatedPrefab = Marker("fenceOneRotatedPrefab");
        scenery.fenceOneCornerPrefab = Marker("fenceOneCornerPrefab");
        scenery.fenceTwoPrefab = Marker("fenceTwoPrefab");
        scenery.conePrefab = Marker("conePrefab");
        scenery.lightPrefab = Marker("lightPrefab");
        scenery.lightTwoPrefab = Marker("lightTwoPrefab");
        scenery.letterboxPrefab = Marker("letterboxPrefab");
        scenery.gazeboPrefab = Marker("gazeboPrefab");
        scenery.bushSinglePrefab = Marker("bushSinglePrefab");
        scenery.buttonPrefab = Marker("buttonPrefab");
        scenery.benchPrefab = Marker("benchPrefab");
        scenery.gatePrefab = Marker("gatePrefab");
        scenery.treeStandardPrefabs = Markers("treeStandardPrefabs");
        scenery.treePottedPrefabs = Markers("treePottedPrefabs");
        scenery.treeHedgePrefabs = Markers("treeHedgePrefabs");
        scenery.binPrefabs = Markers("binPrefabs");
        scenery.bushDoublePrefabs = Markers("bushDoublePrefabs");
        scenery.presentPrefabs = Markers("presentPrefabs");
        scenery.edgeFillers = Markers("edgeFillers");

        // Two children with the same material: the kerb look goes to the one named SurfaceName,
        // and "Verge" is there to show that a renderer of another name keeps its own.
        GameObject& surface = GameObject::Create(PavementSegment::SurfaceName);
        surface.transform().SetParent(&object.transform(), false);
        surface.AddComponent<MeshRenderer>(std::vector<MaterialPtr>{plain});
        GameObject& other = GameObject::Create("Verge");
        other.transform().SetParent(&object.transform(), false);
        other.AddComponent<MeshRenderer>(std::vector<MaterialPtr>{plain});
        return lane;
    }

    static MaterialPtr SurfaceMaterial(const PavementSegment& lane, const char* name = PavementSegment::SurfaceName) {
        return lane.transform().Find(name)->gameObject().GetComponent<MeshRenderer>()->material();
    }

    // Placed objects by base name, live ones only.
    static std::vector<GameObject*> Named(const PavementSegment& lane, const std::string& prefix) {
        std::vector<GameObject*> out;
        // rfind with position 0 matches at the start alone, so "treeStandardPrefabs" finds both
        // the .0 and the .1 member.
        for (GameObject* placed : Placed(lane.gameObject()))
            if (BaseName(*placed).rfind(prefix, 0) == 0) out.push_back(placed);
        return out;
    }

    MaterialPtr plain, top, bottom, both;
};

// The setting is compared whole for a single template; for a list either of its two members is
// accepted, because the draw is random. The yaw is in degrees.
struct TokenCase {
    const char* token;
    const char* setting;  // the marker's name, or a list's name before ".0" / ".1"
    bool list;
    float yaw;
};

const TokenCase kTokenCases[] = {
    {"TR1", "treeStandardPrefabs", true, 0},   {"TR2", "treePottedPrefabs", true, 0},
    {"TR3", "treeHedgePrefabs", true, 0},      {"FN1", "fenceOnePrefab", false, 0},
    {"FR1", "fenceOneRotatedPrefab", false, 0}, {"CA1", "fenceOneCornerPrefab", false, 0},
    {"CB1", "fenceOneCornerPrefab", false, 90}, {"CC1", "fenceOneCornerPrefab", false, 180},
    {"CD1", "fenceOneCornerPrefab", false, -90}, {"FN2", "fenceTwoPrefab", false, 0},
    {"CNE", "conePrefab", false, 0},           {"SL1", "lightPrefab", false, 0},
    {"SL2", "lightTwoPrefab", false, 0},       {"LBX", "letterboxPrefab", false, 0},
    {"BIN", "binPrefabs", true, 0},            {"BUT", "buttonPrefab", false, 0},
    {"GAZ", "gazeboPrefab", false, 0},         {"BU1", "bushSinglePrefab", false, 0},
    {"BU2", "bushDoublePrefabs", true, 0},     {"BEN", "benchPrefab", false, 0},
    {"PRE", "presentPrefabs", true, 0},        {"GTE", "gatePrefab", false, 0},
};

TEST_F(PavementLane, EachTokenPlacesItsTemplateInItsOwnCellAtTheLanesHeightAndRow) {
    float z = 3;
    for (const TokenCase& c : kTokenCases) {
        SCOPED_TRACE(c.token);
        PavementSegment& lane = NewLane(z);
        // The token is the third, index 2, and so belongs at x 2. Measured from the lane's own x
        // it would come out at 4.5.
        lane.SetTileArray(Line(std::string("Pavement,EMP,EMP,") + c.token + ",EMP"));
        lane.FillTiles();
        const std::vector<GameObject*> placed = Placed(lane.gameObject());
        // One object in all: the EMP cells stay empty and FillTiles adds no hedges. It also guards
        // placed[0] below.
        ASSERT_EQ(placed.size(), 1u);
        const GameObject& tile = *placed[0];
        const std::string name = BaseName(tile);
        if (c.list) EXPECT_TRUE(name == std::string(c.setting) + ".0" || name == std::string(c.setting) + ".1") << name;
        else EXPECT_EQ(name, c.setting);
        EXPECT_EQ(tile.transform().parent(), &lane.transform());
        EXPECT_EQ(tile.transform().position(), Vec3(2, kY, z));
        EXPECT_TRUE(TurnedBy(tile.transform(), c.yaw));
        z += 1;
    }
}

TEST_F(PavementLane, ListTokensDrawEveryMemberOverManyPlacements) {
    PavementSegment& lane = NewLane(5);
    // Sixteen draws from two members: if both are equally likely, all sixteen agree about once in
    // 32768 runs.
    lane.SetTileArray(Line("Pavement,TR1,TR1,TR1,TR1,TR1,TR1,TR1,TR1,TR1,TR1,TR1,TR1,TR1,TR1,TR1,TR1"));
    lane.FillTiles();
    std::set<std::string> drawn;
    for (GameObject* placed : Placed(lane.gameObject())) drawn.insert(BaseName(*placed));
    EXPECT_EQ(drawn, (std::set<std::string>{"treeStandardPrefabs.0", "treeStandardPrefabs.1"}));
}

TEST_F(PavementLane, TreeAtTheFirstCellAndPresentAtTheTenthWithNothingBetween) {
    PavementSegment& lane = NewLane(4);
    lane.SetTileArray(Line("Pavement,TR1,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,PRE"));
    lane.FillTiles();
    std::map<float, std::string> byX;
    for (GameObject* placed : Placed(lane.gameObject())) byX[placed->transform().position().x] = BaseName(*placed);
    ASSERT_EQ(byX.size(), 2u);
    EXPECT_EQ(byX.begin()->first, 0);
    EXPECT_EQ(byX.begin()->second.rfind("treeStandardPrefabs", 0), 0u);
    EXPECT_EQ(byX.rbegin()->first, 9);
    EXPECT_EQ(byX.rbegin()->second.rfind("presentPrefabs", 0), 0u);
}

TEST_F(PavementLane, TokensPastTheTenthArePlacedFurtherOut) {
    PavementSegment& lane = NewLane(4);
    // Ten EMP entries fill x 0 to 9, so CNE and BEN have index 10 and 11. Filling must not stop at
    // the width of the playable row.
    lane.SetTileArray(Line("Pavement,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,CNE,BEN"));
    lane.FillTiles();
    std::map<float, std::string> byX;
    for (GameObject* placed : Placed(lane.gameObject())) byX[placed->transform().position().x] = BaseName(*placed);
    EXPECT_EQ(byX, (std::map<float, std::string>{{10.0f, "conePrefab"}, {11.0f, "benchPrefab"}}));
}

TEST_F(PavementLane, CornerTokensTurnTheSameCornerTemplate) {
    PavementSegment& lane = NewLane(4);
    lane.SetTileArray(Line("Pavement,CB1,CC1,CD1"));
    lane.FillTiles();
    const std::map<float, float> yawByX{{0.0f, 90.0f}, {1.0f, 180.0f}, {2.0f, -90.0f}};
    const std::vector<GameObject*> placed = Placed(lane.gameObject());
    ASSERT_EQ(placed.size(), 3u);
    for (GameObject* corner : placed) {
        EXPECT_EQ(BaseName(*corner), "fenceOneCornerPrefab");
        // at() throws for an x that isn't listed, so a corner in a wrong cell fails here even when
        // its turn is right.
        EXPECT_TRUE(TurnedBy(corner->transform(), yawByX.at(corner->transform().position().x)));
    }
}

TEST_F(PavementLane, SetTileArrayKeepsEverythingAfterTheHead) {
    PavementSegment& lane = NewLane(4);
    // The first entry is dropped whatever it says, here a head with a suffix. Each further call
    // replaces the tiles instead of adding to them.
    lane.SetTileArray(Line("PavementR1-23,TR1,EMP,PRE"));
    EXPECT_EQ(lane.tiles, (std::vector<std::string>{"TR1", "EMP", "PRE"}));
    lane.SetTileArray(Line("Pavement"));
    EXPECT_TRUE(lane.tiles.empty());
    // An empty line has no head to drop; it must give no tiles rather than read past the end.
    lane.SetTileArray({});
    EXPECT_TRUE(lane.tiles.empty());
}

TEST_F(PavementLane, HeadOnlyOrNeverSetPlacesNoTiles) {
    PavementSegment& headOnly = NewLane(4);
    headOnly.SetTileArray(Line("Pavement"));
    headOnly.FillTiles();
    EXPECT_TRUE(Placed(headOnly.gameObject()).empty());

    PavementSegment& neverSet = NewLane(5);
    neverSet.FillTiles();
    EXPECT_TRUE(Placed(neverSet.gameObject()).empty());
}

TEST_F(PavementLane, UnknownTokensEmptyCellsAndRiverTokensLeaveTheCellEmptyWithoutAMessage) {
    PavementSegment& lane = NewLane(4);
    // The match is exact: tr1 fails on case, TR and TR11 on length, and " TR1" on its leading
    // space.
    lane.SetTileArray(Line("Pavement,EMP,LIL,tr1,TR,TR11, TR1,,XYZ,pre,Emp"));
    log.Clear();
    lane.FillTiles();
    EXPECT_TRUE(Placed(lane.gameObject()).empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PavementLane, AnEmptyListOrAMissingTemplatePlacesNothingAndSaysWhich) {
    PavementSegment& lane = NewLane(4);
    lane.EditScenery().treeStandardPrefabs.clear();
    lane.EditScenery().benchPrefab = nullptr;
    // TR1 and BEN both fail, and CNE after them must still be placed: a missing template costs one
    // cell, not the rest of the line. Unlike an unknown token, it is reported by the setting's
    // name.
    lane.SetTileArray(Line("Pavement,TR1,BEN,CNE"));
    lane.FillTiles();
    const std::vector<GameObject*> placed = Placed(lane.gameObject());
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(BaseName(*placed[0]), "conePrefab");
    EXPECT_EQ(log.Count("treeStandardPrefabs"), 1);
    EXPECT_EQ(log.Count("benchPrefab"), 1);
}

// The previous lane is the one behind, the next the one ahead. The kerb is a key of the map in the
// test below, so a name not in that map makes at() throw.
struct NeighbourCase {
    SegmentType previous;
    SegmentType next;
    const char* kerb;  // "plain" when the surface keeps its material
    const char* hedge;
};

// Kerb and hedge follow different rules. A neighbour that is neither Pavement nor NONE gives a
// kerb on its side: bottom for the previous lane, top for the next, both for two. The hedge asks
// which neighbours are Pavement: both give the middle piece, the previous alone the top, the next
// alone the bottom, neither the single. So NONE then Pavement keeps the plain surface but gets the
// bottom hedge.
const NeighbourCase kNeighbourCases[] = {
    {SegmentType::Pavement, SegmentType::Pavement, "plain", "middleHedgePrefab"},
    {SegmentType::Street, SegmentType::NONE, "bottom", "singleHedgePrefab"},
    {SegmentType::Grass, SegmentType::Pavement, "bottom", "bottomHedgePrefab"},
    {SegmentType::Pavement, SegmentType::Street, "top", "topHedgePrefab"},
    {SegmentType::NONE, SegmentType::River, "top", "singleHedgePrefab"},
    {SegmentType::River, SegmentType::Train, "both", "singleHedgePrefab"},
    {SegmentType::GrassPawlets, SegmentType::StreetPawlets, "both", "singleHedgePrefab"},
    {SegmentType::NONE, SegmentType::NONE, "plain", "singleHedgePrefab"},
    {SegmentType::NONE, SegmentType::Pavement, "plain", "bottomHedgePrefab"},
    {SegmentType::Pavement, SegmentType::NONE, "plain", "topHedgePrefab"},
    {SegmentType::Train, SegmentType::Pavement, "bottom", "bottomHedgePrefab"},
    {SegmentType::Pavement, SegmentType::Grass, "top", "topHedgePrefab"},
};

TEST_F(PavementLane, KerbAndEdgeHedgesFollowTheNeighbours) {
    float z = 2;
    for (const NeighbourCase& c : kNeighbourCases) {
        SCOPED_TRACE(std::string(ToString(c.previous)) + " behind, " + ToString(c.next) + " ahead");
        PavementSegment& lane = NewLane(z);
        lane.PrepareSegment(c.previous, c.next, false);

        const std::map<std::string, MaterialPtr> kerbs{{"plain", plain}, {"top", top}, {"bottom", bottom}, {"both", both}};
        EXPECT_EQ(SurfaceMaterial(lane), kerbs.at(c.kerb));
        EXPECT_EQ(SurfaceMaterial(lane, "Verge"), plain);  // only the renderers named "Pavement" change

        ASSERT_TRUE(lane.hedgeOne && lane.hedgeTwo);
        EXPECT_EQ(BaseName(*lane.hedgeOne), c.hedge);
        EXPECT_EQ(BaseName(*lane.hedgeTwo), c.hedge);
        // The playable cells are x 0 to 9, so the hedges stand one cell outside, at -1 and 10,
        // again without the lane's own 2.5 added.
        EXPECT_EQ(lane.hedgeOne->transform().position(), Vec3(-1, kY, z));
        EXPECT_EQ(lane.hedgeTwo->transform().position(), Vec3(10, kY, z));
        EXPECT_EQ(lane.hedgeOne->transform().parent(), &lane.transform());
        EXPECT_EQ(lane.hedgeTwo->transform().parent(), &lane.transform());
        EXPECT_EQ(lane.hedgeOne->transform().rotation(), Math::Identity);
        z += 1;
    }
}

TEST_F(PavementLane, ASecondPreparationReplacesTheHedgesAndKeepsOneSetOfTiles) {
    PavementSegment& lane = NewLane(6);
    lane.SetTileArray(Line("Pavement,TR1,EMP,CNE"));
    lane.PrepareSegment(SegmentType::Street, SegmentType::NONE, false);
    EXPECT_EQ(SurfaceMaterial(lane), bottom);
    // The next lane is now River, so the kerb goes from bottom to both. Hedges are placed anew but
    // tiles must not be: one tree, one cone and two hedges make four objects.
    lane.PrepareSegment(SegmentType::Street, SegmentType::River, true);
    Frame();  // the replaced hedges go at the end of the frame

    EXPECT_EQ(SurfaceMaterial(lane), both);
    EXPECT_EQ(Named(lane, "singleHedgePrefab").size(), 2u);
    EXPECT_EQ(Named(lane, "treeStandardPrefabs").size(), 1u);
    EXPECT_EQ(Named(lane, "conePrefab").size(), 1u);
    EXPECT_EQ(Placed(lane.gameObject()).size(), 4u);

    lane.PrepareSegment(SegmentType::Street, SegmentType::Pavement, true);
    Frame();
    EXPECT_EQ(Named(lane, "bottomHedgePrefab").size(), 2u);
    EXPECT_TRUE(Named(lane, "singleHedgePrefab").empty());
    EXPECT_EQ(Placed(lane.gameObject()).size(), 4u);
}

TEST_F(PavementLane, StartRunningSpawnsNothing) {
    PavementSegment& lane = NewLane(4);
    lane.PrepareSegment(SegmentType::NONE, SegmentType::NONE, false);
    // Counted after PrepareSegment, which itself adds the two hedges.
    const std::size_t before = engine.objectCount();
    lane.StartRunning();
    Frames(30);
    EXPECT_EQ(engine.objectCount(), before);
}

TEST_F(PavementLane, TvLayoutAddsAtMostOneOuterFillerEachSideAndOftenOne) {
    int left = 0, right = 0, lanes = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        // A fixed seed per lane repeats the same draws on each run, so the counts at the end don't
        // vary by chance.
        Random::InitState(seed);
        PavementSegment& lane = NewLane(static_cast<float>(seed));
        lane.appleTV = true;
        // With a lone EMP and no PrepareSegment there are no tiles or hedges, so whatever is
        // placed has to be a filler.
        lane.SetTileArray(Line("Pavement,EMP"));
        lane.FillTiles();
        int leftHere = 0, rightHere = 0;
        for (GameObject* placed : Placed(lane.gameObject())) {
            ASSERT_EQ(BaseName(*placed).rfind("edgeFillers.", 0), 0u);
            const Vec3 at = placed->transform().position();
            EXPECT_EQ(at.y, kY);
            EXPECT_EQ(at.z, static_cast<float>(seed));
            // Each side has two possible columns, x -4 or -3 on the left and 12 or 13 on the
            // right, all beyond the hedges' places at -1 and 10.
            if (at.x == -4 || at.x == -3) ++leftHere;
            else if (at.x == 12 || at.x == 13) ++rightHere;
            else ADD_FAILURE() << "filler at x " << at.x;
        }
        EXPECT_LE(leftHere, 1);
        EXPECT_LE(rightHere, 1);
        // At four in five, about 48 of the 60 are expected per side, well inside the limits of
        // more than 30 and fewer than 60.
        left += leftHere;
        right += rightHere;
        ++lanes;
    }
    // Four chances in five per side: over 60 lanes both sides are mostly filled, never always.
    EXPECT_GT(left, lanes / 2);
    EXPECT_LT(left, lanes);
    EXPECT_GT(right, lanes / 2);
    EXPECT_LT(right, lanes);
}

TEST_F(PavementLane, OuterFillersOnlyInTheTvLayoutAndOnlyWhenThereAreAny) {
    PavementSegment& phone = NewLane(1);
    // NewLane fills in edgeFillers, so it is the TV flag, off unless set, that keeps this lane
    // bare.
    phone.FillTiles();
    EXPECT_TRUE(Placed(phone.gameObject()).empty());

    PavementSegment& noFillers = NewLane(2);
    noFillers.appleTV = true;
    noFillers.EditScenery().edgeFillers.clear();
    noFillers.FillTiles();
    EXPECT_TRUE(Placed(noFillers.gameObject()).empty());
}

TEST_F(PavementLane, ACoinOfTheTemplateIsPutAwayWhenItsCellGetsATile) {
    PavementSegment& lane = NewLane(4);
    // NewLane's lanes hold no coin, so the test adds its own with the Coin tag. The world position
    // is set after parenting and puts each coin at an absolute x, as tiles are.
    auto coinAt = [&](float x) -> GameObject& {
        GameObject& coin = GameObject::Create("Coin");
        coin.SetTag(ContactTags::Coin);
        coin.transform().SetParent(&lane.transform(), false);
        coin.transform().SetPosition(Vec3(x, kY, 4));
        return coin;
    };
    GameObject& covered = coinAt(2);
    GameObject& free = coinAt(5);
    lane.SetTileArray(Line("Pavement,EMP,EMP,TR1,EMP,EMP,EMP"));
    lane.FillTiles();
    // The coin is switched off, not destroyed, so the reference is still good here. TR1 is at x 2,
    // while x 5 holds EMP and leaves its coin alone.
    EXPECT_FALSE(covered.activeSelf());
    EXPECT_TRUE(free.activeSelf());
}

} // namespace
