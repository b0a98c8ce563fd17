/*
 * Instantiates the lane and mover templates and checks their parts, tags, trigger volumes and
 * spawn points against the grid. Probes, small kinematic trigger boxes that record the tags they
 * enter and leave, stand in for the player. A test places lanes, movers and probes, runs frames so
 * that overlaps are reported, and then reads what the probes have recorded. Lanes are one unit
 * deep and centred on their z, which is why many checks use half-unit limits and a second probe in
 * the next lane.
 */
#include "MoversFixture.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/lanes/river/FloatingLilly.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/lanes/river/RiverSegment.h"
#include "game/lanes/street/ShoppingCartCharacter.h"
#include "game/lanes/street/StreetSegment.h"
#include "game/lanes/train/ShoppingCart.h"
#include "game/lanes/train/TrafficLight.h"
#include "game/lanes/train/TrainSegment.h"
#include "game/lanes/ContactTags.h"

#include <cmath>
#include <map>
#include <ostream>

using namespace movers_test;
using engine::Vec3;

namespace {

// Stands where the player's probe would and lists the tagged volumes it overlaps.
struct TagProbe : engine::Component {
    // A multiset, because several volumes with one tag can overlap the probe at once, such as a
    // log's two boxes or neighbouring water cells. Leaving one of them must not hide the others.
    std::multiset<std::string> inside;
    // Every entry in order, never taken back, so a test can still tell that something passed
    // through after it has gone.
    std::vector<std::string> entered;
    void OnTriggerEnter(engine::Collider& other) override {
        inside.insert(other.gameObject().tag());
        entered.push_back(other.gameObject().tag());
    }
    void OnTriggerExit(engine::Collider& other) override {
        auto it = inside.find(other.gameObject().tag());
        // Erasing by iterator removes a single entry; erasing by tag would drop all volumes with
        // that tag.
        if (it != inside.end()) inside.erase(it);
    }
    // True only while at least one volume with this tag overlaps; use the entered list for past
    // contacts.
    bool Sees(const std::string& tag) const { return inside.count(tag) > 0; }
};

class Templates : public MoversTest {
protected:
    // Puts a trigger box of the given width at a spot. It spans heights 0.3 to 0.7 above that
    // spot, and size sets both x and z, so a probe of 0.6 reaches 0.3 to each side.
    TagProbe& Probe(const Vec3& at, float size = 0.2f) {
        engine::GameObject& object = engine::GameObject::Create("Probe");
        object.transform().SetPosition(at);
        auto& box = object.AddComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.center = {0, 0.5f, 0};
        box.size = {size, 0.4f, size};
        object.AddComponent<engine::Rigidbody>().isKinematic = true;
        return object.AddComponent<TagProbe>();
    }
    engine::GameObject& Make(const char* path, const Vec3& at) {
        engine::TemplatePtr t = engine::Resources::LoadTemplate(path);
        EXPECT_TRUE(t) << path;
        return engine::Instantiate(*t, at, engine::Math::Identity);
    }
    // Joins the world bounds of the colliders on the object itself, leaving children out. The
    // object needs at least one collider, because the first one's bounds start the union; starting
    // from an empty box would wrongly draw in the origin.
    static engine::Aabb Bounds(const engine::GameObject& object) {
        engine::Aabb all = object.GetComponent<engine::Collider>()->bounds();
        for (engine::Collider* c : object.GetComponents<engine::Collider>()) {
            all.min = glm::min(all.min, c->bounds().min);
            all.max = glm::max(all.max, c->bounds().max);
        }
        return all;
    }
};

// The visual check below covers just what is listed here, so a new template has to be added by
// hand.
const char* const kAllPaths[] = {
    MoverTemplates::Street,   MoverTemplates::StreetPawlets, MoverTemplates::River,      MoverTemplates::Train,
    MoverTemplates::Cart,     MoverTemplates::CartBlue,      MoverTemplates::PawletCart, MoverTemplates::PawletCartMint,
    MoverTemplates::Log2,     MoverTemplates::Log3,          MoverTemplates::Lilly,      MoverTemplates::TrainCar,
    MoverTemplates::TrafficLight};

// Checks that every mesh piece has a mesh with extent, a renderer and a material that is not fully
// transparent.
TEST_F(Templates, EveryVisiblePieceIsAColouredPrimitive) {
    for (const char* path : kAllPaths) {
        engine::GameObject& made = Make(path, {4, 0, 1});
        const auto filters = made.GetComponentsInChildren<engine::MeshFilter>(true);
        EXPECT_GE(filters.size(), 2u) << path;
        for (engine::MeshFilter* filter : filters) {
            ASSERT_TRUE(filter->mesh) << path << ": " << filter->gameObject().name();
            // The product is zero as soon as one side is, so this one check rules out flat pieces.
            EXPECT_GT(filter->mesh->size.x * filter->mesh->size.y * filter->mesh->size.z, 0.0f) << path;
            auto* renderer = filter->gameObject().GetComponent<engine::MeshRenderer>();
            ASSERT_NE(renderer, nullptr) << path << ": " << filter->gameObject().name();
            ASSERT_NE(renderer->material(), nullptr) << path;
            EXPECT_GT(renderer->material()->color.a, 0.0f) << path;
        }
    }
}

struct MoverCase {
    const char* path;
    const char* tag;
    // Number of trigger boxes on the root object: two for logs, one for the other movers.
    std::size_t volumes;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const MoverCase& c) {
    os << c.path;
    return os;
}

class MoverTemplatesTable : public Templates, public ::testing::WithParamInterface<MoverCase> {};

// Checks what contact detection relies on: the tag sits on the root, the body is kinematic and the
// boxes are triggers.
TEST_P(MoverTemplatesTable, MoversCarryTaggedTriggerVolumesAndAKinematicBody) {
    const MoverCase& c = GetParam();
    engine::GameObject& made = Make(c.path, {4, 0, 1});
    EXPECT_EQ(made.tag(), c.tag);
    auto* body = made.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr) << c.path;
    EXPECT_TRUE(body->isKinematic);
    const auto volumes = made.GetComponents<engine::BoxCollider>();
    EXPECT_EQ(volumes.size(), c.volumes) << c.path;
    for (engine::BoxCollider* box : volumes) EXPECT_TRUE(box->isTrigger) << c.path;
    // Nothing else in the tree is a volume: the parts are only looks.
    EXPECT_EQ(made.GetComponentsInChildren<engine::Collider>(true).size(), c.volumes) << c.path;
    // The volume stays within the mover's own lane.
    const engine::Aabb box = Bounds(made);
    // The mover stands at z 1, so its lane runs from 0.5 to 1.5. A volume reaching over that line
    // would touch a player in the next lane. The small margin absorbs rounding.
    EXPECT_GE(box.min.z, 0.5f - 1e-5f) << c.path;
    EXPECT_LE(box.max.z, 1.5f + 1e-5f) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Movers, MoverTemplatesTable,
                         ::testing::Values(MoverCase{MoverTemplates::Cart, ContactTags::ShoppingCart, 1},
                                           MoverCase{MoverTemplates::CartBlue, ContactTags::ShoppingCart, 1},
                                           MoverCase{MoverTemplates::PawletCart, ContactTags::ShoppingCart, 1},
                                           MoverCase{MoverTemplates::PawletCartMint, ContactTags::ShoppingCart, 1},
                                           MoverCase{MoverTemplates::Log2, ContactTags::Log, 2},
                                           MoverCase{MoverTemplates::Log3, ContactTags::Log, 2},
                                           MoverCase{MoverTemplates::Lilly, ContactTags::Lilly, 1},
                                           MoverCase{MoverTemplates::TrainCar, ContactTags::ShoppingCart, 1}));

TEST_F(Templates, ACartsVolumeIsAboutItsBodyWhicheverWayItRolls) {
    for (int direction : {1, -1}) {
        engine::GameObject& made = Make(MoverTemplates::Cart, {4, 0, 1});
        // Configuring turns the cart a quarter turn one way or the other. The world-space box must
        // still be 0.9 along x and 0.6 along z, and stay centred on the cart.
        made.GetComponent<ShoppingCartCharacter>()->ConfigureCharacter(2.0f, direction);
        const engine::Aabb box = Bounds(made);
        const Vec3 size = box.max - box.min;
        EXPECT_NEAR(size.x, 0.9f, 0.01f) << "longer along the street";
        EXPECT_NEAR(size.z, 0.6f, 0.01f);
        EXPECT_NEAR((box.min.x + box.max.x) / 2, 4.0f, 0.01f);
    }
}

TEST_F(Templates, RiverCellsAreWaterAndItsEndsBlockRiders) {
    RiverSegment& river = MakeLane<RiverSegment>(MoverTemplates::River, 3);
    // Sorting all colliders by tag lets the last check show that the river has no volumes of any
    // other kind.
    std::map<std::string, std::vector<engine::Aabb>> byTag;
    for (engine::Collider* c : river.gameObject().GetComponentsInChildren<engine::Collider>(true)) {
        EXPECT_TRUE(c->isTrigger);
        byTag[c->gameObject().tag()].push_back(c->bounds());
    }
    ASSERT_EQ(byTag[ContactTags::Water].size(), 10u);
    // Cell centres are rounded to whole numbers. Ten boxes that yield ten different cells mean
    // there is neither a gap nor a double.
    std::set<int> cells;
    for (const engine::Aabb& b : byTag[ContactTags::Water]) {
        cells.insert(static_cast<int>(std::lround((b.min.x + b.max.x) / 2)));
        EXPECT_NEAR(b.max.x - b.min.x, 1.0f, 1e-4f);
        // The river lies at z 3, so its water must end strictly inside 2.5 and 3.5 to leave the
        // neighbouring lanes dry.
        EXPECT_GT(b.min.z, 2.5f);
        EXPECT_LT(b.max.z, 3.5f);
    }
    EXPECT_EQ(cells, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(byTag[ContactTags::RiverBlocker].size(), 2u);
    const auto& blockers = byTag[ContactTags::RiverBlocker];
    // The blockers may come in either order. The smaller of the two right sides is the inner edge
    // of the left blocker, and the larger of the two left sides is that of the right one.
    const float leftEdge = std::min(blockers[0].max.x, blockers[1].max.x);
    const float rightEdge = std::max(blockers[0].min.x, blockers[1].min.x);
    EXPECT_NEAR(leftEdge, -1.0f, 1e-4f);
    EXPECT_NEAR(rightEdge, 10.0f, 1e-4f);
    // Logs come and go beyond the blockers.
    EXPECT_LT(river.leftSpawn->position().x, leftEdge);
    EXPECT_GT(river.rightSpawn->position().x, rightEdge);
    // The field's edge, as on every lane: a hop off an outer pad stops there.
    ASSERT_EQ(byTag[ContactTags::Block].size(), 2u);
    for (const engine::Aabb& b : byTag[ContactTags::Block]) {
        const float x = (b.min.x + b.max.x) / 2;
        EXPECT_TRUE(std::fabs(x + 1) < 1e-4f || std::fabs(x - 10) < 1e-4f) << x;
    }
    // Looking up a tag with [] would add an empty entry, but the size checks above have already
    // shown that these three tags exist, so the count is true.
    EXPECT_EQ(byTag.size(), 3u);
}

TEST_F(Templates, LaneSpawnPointsLieOffBothEndsOfTheGrid) {
    StreetSegment& street = MakeLane<StreetSegment>(MoverTemplates::Street, 1);
    TrainSegment& train = MakeLane<TrainSegment>(MoverTemplates::Train, 2);
    for (engine::Transform* spawn : {street.leftSpawn.get(), train.leftSpawn.get()}) EXPECT_LT(spawn->position().x, -1);
    for (engine::Transform* spawn : {street.rightSpawn.get(), train.rightSpawn.get()})
        EXPECT_GT(spawn->position().x, 10);
    engine::GameObject& cart = Make(MoverTemplates::Cart, {0, 0, 0});
    const auto* rolling = cart.GetComponent<ShoppingCartCharacter>();
    // A mover's range has to enclose both spawn points, or it would already be out of range where
    // it is created.
    EXPECT_LT(rolling->minX, street.leftSpawn->position().x);
    EXPECT_GT(rolling->maxX, street.rightSpawn->position().x);
    engine::GameObject& car = Make(MoverTemplates::TrainCar, {0, 0, 0});
    EXPECT_LT(car.GetComponent<ShoppingCart>()->minX, train.leftSpawn->position().x);
    EXPECT_GT(car.GetComponent<ShoppingCart>()->maxX, train.rightSpawn->position().x);
    EXPECT_TRUE(train.warningSource);
    EXPECT_TRUE(train.trainSound);
    // The warning must not sound merely because the lane has been created.
    EXPECT_FALSE(train.warningSource->playOnAwake());
}

// ---- the volumes as the player's probes meet them ----------------------------

TEST_F(Templates, AProbeOverTheRiverSeesWaterAndOverAPadSeesThePadToo) {
    RiverSegment& river = MakeLane<RiverSegment>(MoverTemplates::River, 2);
    // The first field names the lane and the following ones fill cells from x 0, so the pad in the
    // fourth field lands at x 2.
    river.SetTileArray(LevelFormat::SplitFields("Water,EMP,EMP,LIL"));
    river.SetExclusions(RiverSegment::NoExclusion, RiverSegment::NoExclusion);
    TagProbe& open = Probe({5, 0, 2});
    TagProbe& pad = Probe({2, 0, 2});
    TagProbe& bank = Probe({5, 0, 3});
    // Overlaps are reported while a frame runs, so the probes know nothing before this.
    Frame();
    EXPECT_TRUE(open.Sees(ContactTags::Water));
    EXPECT_FALSE(open.Sees(ContactTags::Lilly));
    // The pad does not replace the water beneath it: a probe there sees both tags.
    EXPECT_TRUE(pad.Sees(ContactTags::Lilly));
    EXPECT_TRUE(pad.Sees(ContactTags::Water));
    EXPECT_TRUE(bank.inside.empty()) << "nothing of the river reaches the next lane";
}

struct CatchCase {
    int direction;
    bool ridden;
    float offset;  // probe x relative to the log's centre
    bool caught;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const CatchCase& c) {
    os << "direction " << c.direction << (c.ridden ? " ridden" : " free") << " at " << c.offset;
    return os;
}

class LogCatch : public Templates, public ::testing::WithParamInterface<CatchCase> {};

// Sets a narrow probe beside a log and asks whether the log's volumes reach it. A free log reaches
// further on the side it is heading for, while a ridden one reaches ahead only about as far as its
// body's half length of one unit.
TEST_P(LogCatch, AFreeLogCatchesFurtherAheadThanBehind) {
    const CatchCase& c = GetParam();
    engine::GameObject& made = Make(MoverTemplates::Log2, {4, 0, 1});
    auto* log = made.GetComponent<FloatingLog>();
    // Speed 0 keeps the log in place, so the offset still holds after the frame; the direction
    // alone decides which side counts as ahead.
    log->ConfigureLog(0.0f, c.direction);
    if (c.ridden) log->PlayerMoveToLog();
    TagProbe& probe = Probe({4 + c.offset, 0, 1}, 0.1f);
    Frame();
    EXPECT_EQ(probe.Sees(ContactTags::Log), c.caught);
}

// The probe's half width of 0.05 shifts the limits. Caught at 1.7 but not at 1.9 puts the free
// log's front edge between 1.65 and 1.85, its rear edge lies between 1.25 and 1.45, and a ridden
// log's front between 0.85 and 1.05. Both directions must mirror each other.
INSTANTIATE_TEST_SUITE_P(Offsets, LogCatch,
                         ::testing::Values(CatchCase{-1, false, -1.7f, true}, CatchCase{-1, false, -1.9f, false},
                                           CatchCase{-1, false, 1.3f, true}, CatchCase{-1, false, 1.5f, false},
                                           CatchCase{1, false, 1.7f, true}, CatchCase{1, false, 1.9f, false},
                                           CatchCase{1, false, -1.3f, true}, CatchCase{1, false, -1.5f, false},
                                           CatchCase{1, true, 0.9f, true}, CatchCase{1, true, 1.1f, false},
                                           CatchCase{-1, true, -0.9f, true}, CatchCase{-1, true, -1.1f, false}));

TEST_F(Templates, ARollingCartMeetsAPlayerStandingInItsLane) {
    StreetSegment& street = MakeLane<StreetSegment>(MoverTemplates::Street, 1);
    street.SetDirection(1);
    street.SetSpeed(1);
    street.PrepareSegment(SegmentType::Grass, SegmentType::Grass, false);
    // Matches neither speed digit, so the lane keeps the 4 units/s that the timing below is worked
    // out from.
    street.SetExclusions(99);
    // Stands behind the start mover, which appears at x 6 and rolls away to the right. The first
    // contact therefore comes from the cart that enters at the spawn point.
    TagProbe& player = Probe({2, 0, 1}, 0.6f);
    TagProbe& nextLane = Probe({2, 0, 2}, 0.6f);
    // Negative means no contact yet, so only the first one is kept.
    float metAt = -1;
    RunFor(3, [&] {
        if (metAt < 0 && player.Sees(ContactTags::ShoppingCart)) metAt = Now();
    });
    ASSERT_GT(metAt, 0);
    // From x -3 at 4 units/s: the cart's front (0.45 ahead) reaches the player's side (0.3) after about 1.06 s.
    EXPECT_NEAR(metAt, (2 - 0.3f - 0.45f + 3) / 4.0f, 0.05f);
    EXPECT_TRUE(nextLane.entered.empty());
}

TEST_F(Templates, ATrainCarMeetsAPlayerOnTheTrack) {
    TrainSegment& train = MakeLane<TrainSegment>(MoverTemplates::Train, 1);
    train.SetDirection(-1);
    train.PrepareSegment(SegmentType::Grass, SegmentType::Grass, false);
    TagProbe& player = Probe({5, 0, 1}, 0.6f);
    TagProbe& beside = Probe({5, 0, 0}, 0.6f);
    // Long enough for a train to come by; the list of entries is read instead of the current
    // overlaps because the cars may have gone again.
    RunFor(14);
    ASSERT_FALSE(player.entered.empty());
    // Train cars carry the same tag as street carts, so the player's probe sees no difference
    // between them.
    EXPECT_EQ(player.entered.front(), ContactTags::ShoppingCart);
    EXPECT_TRUE(beside.entered.empty());
}

// No log is needed here: the probe is moved by hand, as a ridden log would carry the player, until
// it touches the blocker.
TEST_F(Templates, RidingALogPastTheEndOfTheRiverMeetsTheBlocker) {
    MakeLane<RiverSegment>(MoverTemplates::River, 4);
    TagProbe& rider = Probe({0.2f, 0, 4}, 0.6f);
    Frame();
    EXPECT_FALSE(rider.Sees(ContactTags::RiverBlocker));
    // The cap ends the loop if no blocker is ever met. Contact is due after about 45 steps of
    // 0.02, and 60 steps would take the rider from 0.2 to -1.0.
    for (int i = 0; i < 60 && !rider.Sees(ContactTags::RiverBlocker); ++i) {
        rider.transform().SetPosition(rider.transform().position() + Vec3(-0.02f, 0, 0));
        Frame();
    }
    EXPECT_TRUE(rider.Sees(ContactTags::RiverBlocker));
    // The blocker's inner edge is at -1 and the rider reaches 0.3 to the left, so they meet at
    // -0.7. The tolerance covers one step of overshoot.
    EXPECT_NEAR(rider.transform().position().x, -0.7f, 0.03f);
}

}  // namespace
