// Ray casts and box queries, and the broad phase checked against testing every pair.
#include "PhysicsTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <utility>

using namespace engine;
using physics_test::Events;
using physics_test::PhysicsTest;
using physics_test::Recorder;

namespace {

// Checks ray casts, box queries and trigger events, first on a few hand-placed boxes with known
// answers, then on generated scenes against brute force. The hand-placed ray tests call Row() and
// work out the expected distances from its three tiles on the z axis. The generated scenes are
// filled from a seeded Lcg, and the same question is put to the engine and to a plain loop over
// the colliders' bounds(). Each scene sets its own grid cell size before any collider exists, and
// that size must not change an answer.
class PhysicsRaycasts : public PhysicsTest {
protected:
    // Three tiles ahead along +z; the middle one is a trigger.
    void Row() {
        // Unit boxes centred at z = 5, 10 and 20 turn faces at 4.5, 9.5 and 19.5 toward the
        // origin; the distances expected below come from these.
        Box("Near", Vec3(0, 0, 5), Vec3(1), false, false);
        Box("Middle", Vec3(0, 0, 10), Vec3(1), true, false);
        Box("Far", Vec3(0, 0, 20), Vec3(1), false, false);
    }
    std::string Cast(const Vec3& origin, const Vec3& direction, float maxDistance) {
        RaycastHit hit;
        // The hit is read only after a successful cast; a miss comes back as the empty string.
        return Physics::Raycast(origin, direction, maxDistance, hit) ? hit.gameObject->name() : "";
    }
};

TEST_F(PhysicsRaycasts, NearestHitWithPointNormalAndDistance) {
    Row();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(0, 0, 2), 100, hit));  // direction need not be unit
    EXPECT_EQ(hit.gameObject->name(), "Near");
    EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<Collider>());
    EXPECT_EQ(hit.transform, &hit.gameObject->transform());
    // Distance is in world units, not in multiples of the direction vector, which would give 2.25
    // here.
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_EQ(hit.point, Vec3(0, 0, 4.5f));
    EXPECT_EQ(hit.normal, Vec3(0, 0, -1));

    // Coming from the other side, the ray meets Far's back face at z = 20.5, so 30 - 20.5 = 9.5
    // and the normal points along +z. The offsets 0.3 and 0.2 stay within the half size of 0.5.
    ASSERT_TRUE(Physics::Raycast(Vec3(0.3f, 0.2f, 30), Vec3(0, 0, -1), 100, hit));
    EXPECT_EQ(hit.gameObject->name(), "Far");
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
    EXPECT_EQ(hit.normal, Vec3(0, 0, 1));
}

TEST_F(PhysicsRaycasts, MaxDistanceLimitsTheHit) {
    Row();
    // Near's face is 4.5 away, so the limits 4.4 and 4.6 fall on either side of it. From z = 6,
    // Middle's face at 9.5 is 3.5 away, bracketed the same way.
    EXPECT_EQ(Cast(Vec3(0), Math::Forward, 4.4f), "");
    EXPECT_EQ(Cast(Vec3(0), Math::Forward, 4.6f), "Near");
    EXPECT_EQ(Cast(Vec3(0, 0, 6), Math::Forward, 3.4f), "");
    EXPECT_EQ(Cast(Vec3(0, 0, 6), Math::Forward, 3.6f), "Middle");  // triggers are hit too
    // A zero length and a zero direction both count as a miss.
    EXPECT_EQ(Cast(Vec3(0), Math::Forward, 0), "");
    EXPECT_EQ(Cast(Vec3(0), Vec3(0), 100), "");
    EXPECT_EQ(Cast(Vec3(0), Math::Back, 100), "");
    EXPECT_EQ(Cast(Vec3(0, 0, 11), Math::Forward, std::numeric_limits<float>::infinity()), "Far");
}

TEST_F(PhysicsRaycasts, SeesDisabledMovedAndStartedInsideVolumesAsTheyAreNow) {
    Row();
    GameObject* near = GameObject::Find("Near");
    near->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(Cast(Vec3(0), Math::Forward, 100), "Middle");
    near->GetComponent<Collider>()->SetEnabled(true);
    // Near now spans 14.5 to 15.5, behind Middle. A cast that still used its old box would report
    // Near at 4.5.
    near->transform().SetPosition(Vec3(0, 0, 15));  // no step in between
    EXPECT_EQ(Cast(Vec3(0), Math::Forward, 100), "Middle");
    EXPECT_EQ(Cast(Vec3(0, 0, 15), Math::Forward, 100), "Far");  // starts inside Near
}

TEST_F(PhysicsRaycasts, LayerAndTagFilters) {
    Row();
    GameObject::Find("Near")->SetLayer(8);
    GameObject::Find("Middle")->SetTag("BuilderTile");
    RaycastHit hit;
    // The mask has one bit per layer, so the complement hides layer 8 alone and the ray passes
    // through Near.
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Math::Forward, 100, hit, ~(1 << 8)));
    EXPECT_EQ(hit.gameObject->name(), "Middle");
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Math::Forward, 100, hit, 1 << 8));
    EXPECT_EQ(hit.gameObject->name(), "Near");
    ASSERT_TRUE(Physics::Raycast(Vec3(0), Math::Forward, 100, hit, "BuilderTile"));
    EXPECT_EQ(hit.gameObject->name(), "Middle");
    // Tags are compared whole: Middle's tag is only the beginning of this one and must not match.
    EXPECT_FALSE(Physics::Raycast(Vec3(0), Math::Forward, 100, hit, "BuilderTileButton"));
    QueryFilter solidOnly;
    solidOnly.includeTriggers = false;
    ASSERT_TRUE(engine.physics().Raycast(Vec3(0, 0, 6), Math::Forward, 100, hit, solidOnly));
    EXPECT_EQ(hit.gameObject->name(), "Far");
}

// B is created before A and lies to its right, so the expected list matches neither name order nor
// order along x.
TEST_F(PhysicsTest, OverlapBoxListsCollidersInEnableOrder) {
    Volume("B", Vec3(1, 0, 0));
    Volume("A", Vec3(-1, 0, 0));
    Mover("C", Vec3(0, 0, 0)).SetLayer(3);
    Volume("Away", Vec3(10, 0, 0));
    const auto names = [](const std::vector<Collider*>& list) {
        std::vector<std::string> out;
        for (Collider* c : list) out.push_back(c->name());
        return out;
    };
    // The second argument is half the size: this box spans x from -1.5 to 1.5 and takes in all
    // three.
    EXPECT_EQ(names(Physics::OverlapBox(Vec3(0), Vec3(1.5f, 0.5f, 0.5f))), (Events{"B", "A", "C"}));
    EXPECT_EQ(names(Physics::OverlapBox(Vec3(0), Vec3(1.5f, 0.5f, 0.5f), 1 << 3)), (Events{"C"}));
    EXPECT_EQ(names(Physics::OverlapBox(Vec3(0), Vec3(0.5f))), (Events{"C"}));  // A and B only touch it
}

// A small deterministic generator, so the scenes below are the same on every run.
struct Lcg {
    std::uint32_t state;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the fraction runs from 0
    // to just under 1. The state is unsigned and wraps on overflow by definition.
    float Next(float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(state >> 8) / float(1u << 24);
    }
};

// Reference ray cast: every enabled collider's box, slab test, nearest entry.
float ReferenceCast(const std::vector<Aabb>& boxes, const Vec3& o, const Vec3& d, float maxDistance) {
    float best = std::numeric_limits<float>::infinity();
    for (const Aabb& b : boxes) {
        // The ray is inside the box between the latest entry and the earliest exit over the three
        // axes; the interval starts unbounded and each axis narrows it.
        float enter = -std::numeric_limits<float>::infinity(), exit = std::numeric_limits<float>::infinity();
        bool miss = false;
        for (int a = 0; a < 3; ++a) {
            // A ray parallel to this pair of faces never crosses them, so it misses unless it
            // starts between them. Dividing here could give 0/0 for an origin lying on a face.
            if (d[a] == 0) {
                miss = miss || o[a] < b.min[a] || o[a] > b.max[a];
                continue;
            }
            const float t0 = (b.min[a] - o[a]) / d[a], t1 = (b.max[a] - o[a]) / d[a];
            // For a negative direction t0 is the far face, hence the min and max.
            enter = std::max(enter, std::min(t0, t1));
            exit = std::min(exit, std::max(t0, t1));
        }
        // A box around the origin has a negative entry and is skipped, in line with the engine's
        // rule that a ray ignores the box it starts in.
        if (!miss && enter <= exit && enter >= 0 && enter <= maxDistance) best = std::min(best, enter);
    }
    // Infinity stands for no hit.
    return best;
}

struct Scatter {
    const char* name;
    float cellSize;
    float spread;  // half width of the region the boxes fill
};

class PhysicsBroadPhase : public PhysicsTest, public ::testing::WithParamInterface<Scatter> {};

TEST_P(PhysicsBroadPhase, RaysFindWhatTestingEveryBoxFinds) {
    const Scatter& s = GetParam();
    engine.physics().SetCellSize(s.cellSize);
    Lcg rng{7};
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        GameObject& go = GameObject::Create("Box");
        go.transform().SetPosition(Vec3(rng.Next(-s.spread, s.spread), rng.Next(-2, 2), rng.Next(-s.spread, s.spread)));
        // The reference tests bounds(), the axis-aligned box around the turned one, so the engine
        // has to cast against that box as well.
        go.transform().SetEulerAngles(Vec3(0, rng.Next(0, 360), 0));
        auto& box = go.AddComponent<BoxCollider>();
        box.size = Vec3(rng.Next(0.2f, 3), rng.Next(0.2f, 2), rng.Next(0.2f, 3));
        if (i % 50 == 0) box.size.z = 40;  // a few long ones reach across many cells
        box.isTrigger = i % 2 == 0;
        all.push_back(&box);
    }
    // Indices 0, 7, 14 up to 273 are switched off after they were added, so a collider the engine
    // failed to drop would show up as a false hit.
    for (int i = 0; i < 40; ++i) all[std::size_t(i) * 7]->SetEnabled(false);
    std::vector<Aabb> enabled;
    for (Collider* c : all)
        if (c->isActiveAndEnabled()) enabled.push_back(c->bounds());
    int hits = 0;
    for (int ray = 0; ray < 300; ++ray) {
        // Origins reach half as far again as the boxes, so some rays start outside the filled
        // region and must find their way in.
        const Vec3 o(rng.Next(-s.spread * 1.5f, s.spread * 1.5f), rng.Next(-3, 3), rng.Next(-s.spread * 1.5f, s.spread * 1.5f));
        Vec3 d(rng.Next(-1, 1), rng.Next(-0.2f, 0.2f), rng.Next(-1, 1));
        if (ray % 10 == 0) d = Vec3(0, 0, ray % 20 ? 1 : -1);  // along an axis, as level rays go
        const float maxDistance = ray % 3 == 0 ? std::numeric_limits<float>::infinity() : rng.Next(1, s.spread * 2);
        // The reference measures in lengths of d, so d must be a unit vector for its result and
        // maxDistance to be distances.
        d = glm::normalize(d);
        const float expected = ReferenceCast(enabled, o, d, maxDistance);
        RaycastHit hit;
        const bool got = engine.physics().Raycast(o, d, maxDistance, hit);
        ASSERT_EQ(got, std::isfinite(expected)) << "ray " << ray;
        hits += got;
        if (got) {
            EXPECT_NEAR(hit.distance, expected, 1e-4f) << "ray " << ray;
            const Aabb b = hit.collider->bounds();
            // Clamping leaves a point inside the box unchanged, so this length is how far the hit
            // lies outside it.
            EXPECT_LT(glm::length(hit.point - glm::clamp(hit.point, b.min, b.max)), 1e-3f) << "ray " << ray;
        }
    }
    EXPECT_GT(hits, 20) << "the scene should put boxes in the way of many rays";
}

// Enter/exit bookkeeping kept by listeners must always equal the set of
// qualifying pairs that overlap now, computed by testing every pair.
TEST_P(PhysicsBroadPhase, TriggerPairsMatchTestingEveryPair) {
    const Scatter& s = GetParam();
    engine.physics().SetCellSize(s.cellSize);
    // Keys are (own id, other id), so one overlap is stored twice, once by each side. A failed
    // insert means a repeated enter, and an erase that removes nothing means an exit without an
    // enter.
    struct PairBook : Component {
        std::set<std::pair<int, int>>* pairs = nullptr;
        void OnTriggerEnter(Collider& other) override {
            EXPECT_TRUE(pairs->insert({GetComponent<Collider>()->GetInstanceID(), other.GetInstanceID()}).second);
        }
        void OnTriggerExit(Collider& other) override {
            EXPECT_EQ(pairs->erase({GetComponent<Collider>()->GetInstanceID(), other.GetInstanceID()}), 1u);
        }
    };
    std::set<std::pair<int, int>> heard;
    Lcg rng{11};
    std::vector<BoxCollider*> volumes, movers;
    for (int i = 0; i < 250; ++i) {
        GameObject& go = GameObject::Create("Volume");
        go.transform().SetPosition(Vec3(rng.Next(-s.spread, s.spread), 0, rng.Next(-s.spread, s.spread)));
        auto& box = go.AddComponent<BoxCollider>();
        box.size = Vec3(rng.Next(0.5f, 2), 1, rng.Next(0.5f, 2));
        if (i % 60 == 0) box.size.x = 60;
        box.isTrigger = i % 3 != 0;
        go.AddComponent<PairBook>().pairs = &heard;
        volumes.push_back(&box);
    }
    for (int i = 0; i < 12; ++i) {
        GameObject& go = GameObject::Create("Mover");
        auto& box = go.AddComponent<BoxCollider>();
        box.size = Vec3(i == 0 ? 30 : 0.8f, 1, 0.8f);
        box.isTrigger = i % 2 == 0;
        // Volumes get no Rigidbody and movers do; a pair qualifies only if it includes a mover.
        go.AddComponent<Rigidbody>();
        go.AddComponent<PairBook>().pairs = &heard;
        movers.push_back(&box);
    }
    std::vector<BoxCollider*> everything;
    const auto qualifying = [&] {
        std::vector<Aabb> boxes;
        for (BoxCollider* c : everything) boxes.push_back(c->bounds());
        std::set<std::pair<int, int>> out;
        // Volumes come first in the list, so starting at volumes.size() makes a always a mover.
        // Two movers meet twice in this loop, and the set absorbs the repeat.
        for (std::size_t m = volumes.size(); m < everything.size(); ++m)
            for (std::size_t o = 0; o < everything.size(); ++o) {
                BoxCollider* a = everything[m];
                BoxCollider* b = everything[o];
                if (o == m || !(a->isTrigger || b->isTrigger) || !a->isActiveAndEnabled() || !b->isActiveAndEnabled())
                    continue;
                if (boxes[m].Overlaps(boxes[o])) {
                    out.insert({a->GetInstanceID(), b->GetInstanceID()});
                    out.insert({b->GetInstanceID(), a->GetInstanceID()});
                }
            }
        return out;
    };
    everything = volumes;
    everything.insert(everything.end(), movers.begin(), movers.end());
    std::set<int> disabled;
    std::size_t total = 0;
    for (int frame = 0; frame < 120; ++frame) {
        for (BoxCollider* m : movers)
            m->transform().SetPosition(Vec3(rng.Next(-s.spread, s.spread), rng.Next(-0.5f, 0.5f), rng.Next(-s.spread, s.spread)));
        // This happens at frames 5, 15 up to 115, so the three indices never repeat and each
        // toggled volume goes off once and stays off.
        if (frame % 10 == 5) {
            // Settings change too: a volume turns, one toggles, one moves far away.
            volumes[std::size_t(frame)]->transform().SetEulerAngles(Vec3(0, 90, 0));
            volumes[std::size_t(frame + 1)]->SetEnabled(!volumes[std::size_t(frame + 1)]->enabled());
            volumes[std::size_t(frame + 2)]->transform().SetPosition(Vec3(1000, 0, -1000));
        }
        Frame();
        // Disabled volumes drop their pairs without an exit: forget them here as the game's lists would.
        disabled.clear();
        for (BoxCollider* v : volumes)
            if (!v->enabled()) disabled.insert(v->GetInstanceID());
        // Erasing invalidates the iterator, so the loop continues from the one erase returns.
        for (auto it = heard.begin(); it != heard.end();)
            it = disabled.count(it->first) || disabled.count(it->second) ? heard.erase(it) : std::next(it);
        ASSERT_EQ(heard, qualifying()) << "frame " << frame;
        total += heard.size();
    }
    EXPECT_GT(total, 200u) << "the scene should keep many pairs overlapping";
    // The engine counts an overlap once, while the listeners hold it in both directions.
    EXPECT_EQ(engine.physics().overlapCount() * 2, heard.size());
}

// Cells of 50 put a whole scene into a handful of cells, while at 0.5 a box 60 long spans at least
// 120 of them.
INSTANTIATE_TEST_SUITE_P(Scenes, PhysicsBroadPhase,
                         ::testing::Values(Scatter{"DenseSmallCells", 1.0f, 12}, Scatter{"DefaultCells", 2.0f, 30},
                                           Scatter{"HugeCells", 50.0f, 30}, Scatter{"TinyCells", 0.5f, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
