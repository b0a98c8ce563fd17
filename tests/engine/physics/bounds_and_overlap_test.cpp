// World boxes of colliders under transforms, and the overlap rule at its edges.
#include "PhysicsTestSupport.h"

#include <algorithm>

using namespace engine;
using physics_test::Events;
using physics_test::PhysicsTest;

namespace {

void ExpectVecNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

struct Placement {
    const char* name;
    Vec3 parentPosition, parentEuler, parentScale;
    Vec3 position, euler, scale;  // local, under the parent
    Vec3 center, size;            // the collider's box
    Vec3 min, max;                // expected world box
};

class PhysicsColliderBounds : public PhysicsTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(PhysicsColliderBounds, WorldBoxFollowsTheTransforms) {
    const Placement& p = GetParam();
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetLocalPosition(p.parentPosition);
    parent.transform().SetLocalEulerAngles(p.parentEuler);
    parent.transform().SetLocalScale(p.parentScale);
    GameObject& child = GameObject::Create("Child");
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(p.position);
    child.transform().SetLocalEulerAngles(p.euler);
    child.transform().SetLocalScale(p.scale);
    auto& box = child.AddComponent<BoxCollider>();
    box.center = p.center;
    box.size = p.size;

    const Aabb b = box.bounds();
    ExpectVecNear(b.min, p.min, "min");
    ExpectVecNear(b.max, p.max, "max");
    // The world's broad phase holds the same box: a query just inside each
    // corner finds it, one just outside does not.
    const Vec3 inset(0.01f);
    EXPECT_EQ(engine.physics().OverlapBox(p.min + inset, Vec3(0.005f)).size(), 1u);
    EXPECT_EQ(engine.physics().OverlapBox(p.max - inset, Vec3(0.005f)).size(), 1u);
    EXPECT_EQ(engine.physics().OverlapBox(p.min - inset, Vec3(0.005f)).size(), 0u);
    EXPECT_EQ(engine.physics().OverlapBox(p.max + inset, Vec3(0.005f)).size(), 0u);
}

const Vec3 O(0), I(1);

INSTANTIATE_TEST_SUITE_P(
    Transforms, PhysicsColliderBounds,
    ::testing::Values(
        Placement{"Identity", O, O, I, O, O, I, O, Vec3(1, 2, 3), Vec3(-0.5f, -1, -1.5f), Vec3(0.5f, 1, 1.5f)},
        Placement{"CenterAndPosition", Vec3(10, 0, 0), O, I, Vec3(0, 0, 5), O, I, Vec3(0, 0.5f, 0), Vec3(1),
                  Vec3(9.5f, 0, 4.5f), Vec3(10.5f, 1, 5.5f)},
        // 90 degrees about y swaps the x and z extents (and carries the centre round).
        Placement{"YawNinety", O, O, I, O, Vec3(0, 90, 0), I, Vec3(1, 0, 0), Vec3(3, 1, 1), Vec3(-0.5f, -0.5f, -2.5f),
                  Vec3(0.5f, 0.5f, 0.5f)},
        // Pitch then yaw: x goes to -z, y to x, z to -y.
        Placement{"PitchAndYaw", O, O, I, O, Vec3(90, 90, 0), I, O, Vec3(1, 3, 5), Vec3(-1.5f, -2.5f, -0.5f),
                  Vec3(1.5f, 2.5f, 0.5f)},
        Placement{"YawFortyFive", O, O, I, O, Vec3(0, 45, 0), I, O, Vec3(2, 2, 2), Vec3(-1.41421f, -1, -1.41421f),
                  Vec3(1.41421f, 1, 1.41421f)},
        Placement{"ParentScaled", Vec3(0, 0, 2), O, Vec3(2, 1, 0.5f), Vec3(1, 0, 0), O, I, O, I,
                  Vec3(1, -0.5f, 1.75f), Vec3(3, 0.5f, 2.25f)},
        Placement{"RotatedParentCarriesChild", O, Vec3(0, 90, 0), I, Vec3(0, 0, 2), O, I, O, Vec3(3, 1, 1),
                  Vec3(1.5f, -0.5f, -1.5f), Vec3(2.5f, 0.5f, 1.5f)},
        Placement{"NegativeScaleAndSize", O, O, I, Vec3(4, 0, 0), O, Vec3(-1, 1, 1), O, Vec3(-2, 1, 1),
                  Vec3(3, -0.5f, -0.5f), Vec3(5, 0.5f, 0.5f)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, RotatingAVolumeChangesWhatItCatches) {
    // A log lying along x catches a probe beside it only once turned along z.
    GameObject& log = Volume("Log", Vec3(0), Vec3(3, 1, 1));
    Mover("Probe", Vec3(0, 0, 1.2f));
    Frame();
    EXPECT_EQ(Take(), Events{});
    log.transform().SetEulerAngles(Vec3(0, 90, 0));
    Frame();
    EXPECT_EQ(Take(), (Events{"Log enter Probe", "Probe enter Log"}));
}

// Two boxes by centre and size, and whether they overlap.
struct OverlapCase {
    const char* name;
    Vec3 aCenter, aSize, bCenter, bSize;
    bool overlaps;
};

class PhysicsOverlapRule : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(PhysicsOverlapRule, BoxesTriggersAndQueriesAgree) {
    const OverlapCase& c = GetParam();
    const Aabb a = Aabb::FromCenterExtents(c.aCenter, c.aSize * 0.5f);
    const Aabb b = Aabb::FromCenterExtents(c.bCenter, c.bSize * 0.5f);
    EXPECT_EQ(a.Overlaps(b), c.overlaps);
    EXPECT_EQ(b.Overlaps(a), c.overlaps);

    GameObject& mover = Mover("A", c.aCenter, c.aSize);
    Volume("B", c.bCenter, c.bSize);
    Frame();
    EXPECT_EQ(engine.physics().overlapCount(), c.overlaps ? 1u : 0u);
    EXPECT_EQ(Take().size(), c.overlaps ? 2u : 0u);
    // A query with B's box finds B itself, and A exactly when they overlap.
    const auto found = engine.physics().OverlapBox(c.bCenter, c.bSize * 0.5f);
    EXPECT_EQ(std::count(found.begin(), found.end(), mover.GetComponent<Collider>()), c.overlaps ? 1 : 0);
    EXPECT_EQ(found.size(), c.overlaps ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PhysicsOverlapRule,
    ::testing::Values(
        OverlapCase{"TouchingFaces", O, I, Vec3(1, 0, 0), I, false},
        OverlapCase{"TouchingFacesFarFromOrigin", Vec3(7, 0, 250), I, Vec3(7, 0, 251), I, false},
        OverlapCase{"TouchingEdges", O, I, Vec3(1, 1, 0), I, false},
        OverlapCase{"TouchingCorners", O, I, Vec3(1, 1, 1), I, false},
        OverlapCase{"SmallGap", O, I, Vec3(1.01f, 0, 0), I, false},
        OverlapCase{"PenetrationWithinTolerance", O, I, Vec3(0.99995f, 0, 0), I, false},
        OverlapCase{"PenetrationBeyondTolerance", O, I, Vec3(0.999f, 0, 0), I, true},
        OverlapCase{"Identical", O, I, O, I, true},
        OverlapCase{"Contained", O, Vec3(4), Vec3(0.5f, 0, 0), Vec3(0.5f), true},
        OverlapCase{"FlatBoxThroughTheMiddle", O, Vec3(1, 0, 1), O, I, true},
        OverlapCase{"FlatBoxOnAFace", Vec3(0, 0.5f, 0), Vec3(1, 0, 1), O, I, false},
        OverlapCase{"CrossShape", O, Vec3(3, 1, 1), O, Vec3(1, 1, 3), true},
        OverlapCase{"LargeMoverAcrossManyCells", Vec3(0, 0, 100), Vec3(10, 2, 300), Vec3(4, 0, 200), I, true},
        OverlapCase{"LargeVolumeAcrossManyCells", Vec3(4, 0, 200), I, Vec3(0, 0, 100), Vec3(10, 2, 300), true},
        OverlapCase{"LargeVolumeBesideIt", Vec3(5.5f, 0, 200), I, Vec3(0, 0, 100), Vec3(10, 2, 300), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TurnedTilesInARowOnlyTouchTheirNeighbours) {
    // Level tiles edge to edge, each turned a quarter (rounding creeps into the
    // rotation): a one-cell probe over one tile overlaps that tile alone.
    GameObject& lane = GameObject::Create("Lane");
    lane.transform().SetPosition(Vec3(0, 0, 250));
    for (int x = 0; x < 10; ++x) {
        GameObject& tile = Volume("Tile" + std::to_string(x), Vec3(0));
        tile.transform().SetParent(&lane.transform(), false);
        tile.transform().SetLocalPosition(Vec3(float(x), 0.5f, 0));
        tile.transform().SetLocalEulerAngles(Vec3(0, 90.0f * float(x % 4), 0));
    }
    for (int x = 0; x < 10; ++x) {
        GameObject& probe = Mover("Probe", Vec3(float(x), 0.5f, 250), Vec3(1));
        Frame();
        EXPECT_EQ(Take(), (Events{"Tile" + std::to_string(x) + " enter Probe", "Probe enter Tile" + std::to_string(x)}));
        engine.DestroyImmediate(probe);
    }
}

} // namespace
