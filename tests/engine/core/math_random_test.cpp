// Transforms, Euler angles, rounding and the seeded random generator.
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "support/EngineTest.h"

#include <cstring>
#include <map>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Compares each component by absolute difference. Angles are not wrapped, so 359.99 against 0
// would count as far apart.
void ExpectVec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Every x here lies within 90 degrees of zero, 300 being the same as -60. Beyond that the same
// rotation also has another set of angles, and reading it back need not return the one put in.
TEST(EulerAngles, RoundTripAndAxes) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {30, 45, 60}, {10, 200, 350}, {300, 15, 5}};
    for (const Vec3& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectVec(Math::EulerAngles(Math::Euler(e)), e, 1e-2f);
    }
    // Turning right by 90 degrees about y points forward along +x.
    ExpectVec(Math::Euler(0, 90, 0) * Math::Forward, Math::Right);
    ExpectVec(Math::Euler(0, -90, 0) * Math::Forward, Math::Left);
    ExpectVec(Math::Euler(0, 180, 0) * Math::Forward, Math::Back);
    // -90 reads back as 270.
    ExpectVec(Math::EulerAngles(Math::Euler(0, -90, 0)), {0, 270, 0}, 1e-2f);
}

// Replays and saved lanes count on the very same bits as glm's own rotations,
// zero signs included, for small, negative, zero and many-turns angles.
TEST(EulerAngles, SameBitsAsGlmRotations) {
    // Compares bytes because == treats 0.0 and -0.0 as equal, and the sign of a zero is part of
    // what must match.
    const auto same = [](const Quat& a, const Quat& b) {
        for (int i = 0; i < 4; ++i)
            if (std::memcmp(&a[i], &b[i], sizeof(float)) != 0) return false;
        return true;
    };
    const auto glmAbout = [](float degrees, const Vec3& axis) { return glm::angleAxis(degrees * Math::Deg2Rad, axis); };
    const float angles[] = {0.0f, -0.0f, 1e-4f, -1e-4f, 0.3f, 45.0f, -45.0f, 90.0f, 135.0f, -170.0f, 180.0f,
                            270.0f, 359.9f, 400.0f, 721.5f, -1000.0f, 12345.6f, -98765.4f, 3.0e6f};
    for (float x : angles)
        for (float y : angles) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // The rightmost factor acts first: z, then x, then y. Using -y as the third angle
            // varies all three axes without a third loop, giving 19 * 19 = 361 combinations.
            const Quat expected = glmAbout(y, Vec3(0, 1, 0)) * glmAbout(x, Vec3(1, 0, 0)) * glmAbout(-y, Vec3(0, 0, 1));
            EXPECT_TRUE(same(Math::Euler(x, y, -y), expected));
        }
    for (float a : angles) {
        SCOPED_TRACE(a);
        // The axis passed in has length 2 while glm gets the unit axis, so AngleAxis has to
        // normalize it and still arrive at the same bits.
        EXPECT_TRUE(same(Math::AngleAxis(a, Vec3(0, 2, 0)), glmAbout(a, Vec3(0, 1, 0))));
        // The two identity factors stand for the zero turns about x and z. They are not redundant:
        // the products add zeros, and -0 + 0 gives +0, so leaving them out could change the sign
        // of a zero.
        EXPECT_TRUE(same(Math::Euler(0, a, 0), glmAbout(a, Vec3(0, 1, 0)) * Math::Identity * Math::Identity));
    }
}

// Adding a half and rounding down would give 1, 2 and 3 for the first three values instead of 0, 2
// and 2. The floor case tells rounding down from cutting off the fraction, which would give 0 for
// -0.1.
TEST(Rounding, HalfwayGoesToEven) {
    EXPECT_EQ(Math::RoundToInt(0.5f), 0);
    EXPECT_EQ(Math::RoundToInt(1.5f), 2);
    EXPECT_EQ(Math::RoundToInt(2.5f), 2);
    EXPECT_EQ(Math::RoundToInt(-0.5f), 0);
    EXPECT_EQ(Math::RoundToInt(2.6f), 3);
    EXPECT_EQ(Math::FloorToInt(-0.1f), -1);
}

class Transforms : public EngineTest {};

TEST_F(Transforms, WorldValuesComposeThroughParents) {
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C");
    child.transform().SetParent(&parent.transform());
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // Scale comes first, then rotation, then position: (0, 0, 1) grows to (0, 0, 2), the 90 degree
    // turn makes it (2, 0, 0), and the parent's position brings it to (12, 0, 0).
    ExpectVec(child.transform().position(), {12, 0, 0});
    ExpectVec(child.transform().forward(), Math::Right);
    ExpectVec(child.transform().lossyScale(), {2, 2, 2});
    child.transform().SetPosition({10, 0, 4});
    // The same steps undone in reverse: (10, 0, 4) less the parent's position is (0, 0, 4),
    // turning back gives (-4, 0, 0), and halving gives (-2, 0, 0).
    ExpectVec(child.transform().localPosition(), {-2, 0, 0});
}

TEST_F(Transforms, FindWalksNamesSegmentBySegment) {
    // Siblings that share a length, a first letter or a beginning with the
    // one looked for, and one with no name at all.
    GameObject& root = GameObject::Create("Root");
    const auto add = [](const char* name, GameObject& parent) -> GameObject& {
        GameObject& made = GameObject::Create(name);
        made.transform().SetParent(&parent.transform(), false);
        return made;
    };
    add("Rides", root);
    add("Bider", root);
    add("Ride", root);
    add("", root);
    GameObject& rider = add("Rider", root);
    GameObject& riders = add("Riders", root);
    GameObject& hat = add("Hat", rider);
    // A second Hat under a similarly named parent: "Rider/Hat" must return the one under Rider, so
    // the first segment has to match in full.
    add("Hat", riders);
    const struct {
        const char* path;
        // The null cases cover a name cut short, a missing letter, different case, and a path that
        // goes on below a leaf. An empty path finds nothing even though a child with an empty name
        // exists.
        GameObject* found;
    } cases[] = {{"Rider", &rider}, {"Riders", &riders}, {"Rider/Hat", &hat}, {"Rider/Ha", nullptr},
                 {"Ridr", nullptr}, {"rider", nullptr}, {"Rider/Hat/Brim", nullptr}, {"", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const Transform* found = root.transform().Find(c.path);
        EXPECT_EQ(found ? &found->gameObject() : nullptr, c.found);
    }
}

TEST_F(Transforms, ReparentingKeepsWorldPositionUnlessAskedNotTo) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    a.transform().SetPosition({5, 0, 5});
    b.transform().SetPosition({1, 0, 1});
    b.transform().SetParent(&a.transform());
    ExpectVec(b.transform().position(), {1, 0, 1});
    // The world position is kept by recomputing the local one: (1, 0, 1) - (5, 0, 5) = (-4, 0,
    // -4).
    ExpectVec(b.transform().localPosition(), {-4, 0, -4});
    GameObject& c = GameObject::Create("C");
    c.transform().SetLocalPosition({1, 0, 0});
    // With false the local position is kept instead, so the object moves in the world, from (1, 0,
    // 0) to (6, 0, 5).
    c.transform().SetParent(&a.transform(), false);
    ExpectVec(c.transform().position(), {6, 0, 5});
    EXPECT_EQ(a.transform().childCount(), 2);
    EXPECT_EQ(a.transform().GetChild(1), &c.transform());
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(a.transform().GetChild(0), &c.transform());
    a.transform().SetParent(&c.transform());  // would be a cycle: refused
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(Transforms, ParentDeactivationReachesChildren) {
    struct Counter : Component {
        int enables = 0, disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    GameObject& parent = GameObject::Create("P");
    GameObject& child = GameObject::Create("C");
    child.transform().SetParent(&parent.transform());
    auto& counter = child.AddComponent<Counter>();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(counter.disables, 1);
    // The child is already inactive through its parent, so this changes only its own flag. It then
    // stays off when the parent returns, which is why `enables` is still 1, from when the
    // component was added.
    child.SetActive(false);
    parent.SetActive(true);  // the child stays off by itself
    EXPECT_EQ(counter.enables, 1);
    child.SetActive(true);
    EXPECT_EQ(counter.enables, 2);
}

class Randoms : public EngineTest {};

TEST_F(Randoms, IntegerRangesExcludeTheMaximumFloatRangesIncludeIt) {
    Random::InitState(7);
    std::map<int, int> seen;
    for (int i = 0; i < 4000; ++i) ++seen[Random::Range(0, 4)];
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.count(4), 0u);
    // About 1000 draws are expected for each of the four values. The bound of 800 is loose enough
    // for chance but catches a clearly uneven spread.
    for (auto& [value, count] : seen) EXPECT_GT(count, 800) << value;
    // An empty range returns its minimum. The next case, -3 to -2, has a single possible value
    // because the maximum is excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(-3, -2), -3);
    // The two start at the opposite ends, so the first draw replaces them. The checks ask only
    // that draws come within a thousandth of each end, not that 0 or 1 is hit exactly.
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = Random::Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1e-3f);
    EXPECT_GT(hi, 1 - 1e-3f);
}

TEST_F(Randoms, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    Random::InitState(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
    // Pinned so that a native run and a web run of the same seed agree.
    Random::InitState(1);
    // Replaying a seed within one run would still pass if the generator were replaced by another.
    // This fixed value would not, so a change to the algorithm or the seeding shows up here.
    EXPECT_EQ(Random::NextUInt(), 1791095845u);
}

} // namespace
