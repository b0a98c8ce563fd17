/*
 * Drives street lanes and their carts frame by frame through the shared fixture and checks speed,
 * spawn timing, facing, animation, pausing and lane dressing. A lane is configured by a level-line
 * head or by direct setters, then prepared with its neighbours' types, then given the speed it may
 * not use. After that frames are run and the carts found under the lane are inspected. The
 * manager's flags, the engine's time scale and the random seed are shared state that steers the
 * outcome, so tests set them before the frames they affect. Tables of cases feed the parameterised
 * tests, while single scenarios stand as plain tests.
 */
#include "MoversFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/lanes/street/ShoppingCartCharacter.h"
#include "game/lanes/street/StreetSegment.h"

#include <cmath>
#include <map>
#include <ostream>

using namespace movers_test;
using engine::Vec3;

namespace {

// Speed digits end up as 0 or 1, so 99 equals neither and leaves the lane's own speed in force.
constexpr int kNoExclusion = 99;

// Adds the lane set-up and the spawn log that the parameterised suites below inherit.
class Street : public MoversTest {
protected:
    // A lane as a level line makes it: head options, preparation, exclusions.
    StreetSegment& Configured(const std::string& head, float z = 3, int exclusion = kNoExclusion) {
        // No frame passes between these calls, so the first cart already gets the speed that is
        // left after the exclusion has been applied.
        StreetSegment& lane = MakeLane<StreetSegment>(MoverTemplates::Street, z);
        ApplyHead(lane, head);
        lane.PrepareSegment(SegmentType::Pavement, SegmentType::Pavement, false);
        lane.SetExclusions(exclusion);
        return lane;
    }

    // When each mover that rolled in from a spawn point first showed up, and its speed.
    struct Spawned {
        float time;
        float speed;
        int direction;
        // Position on the frame of the first sighting, which is what lets FromSpawnPoint tell the
        // two kinds of mover apart.
        float x;
    };
    // Runs the lane for the given time and logs each cart once, in order of appearance. The values
    // are copied at first sight, so an entry stays valid after its cart has been destroyed at the
    // far end.
    std::vector<Spawned> Watch(StreetSegment& lane, float seconds) {
        std::vector<Spawned> out;
        // Instance ids rather than pointers mark a cart as known, since carts die during long runs
        // and the address of a dead one could be used again.
        std::set<int> seen;
        RunFor(seconds, [&] {
            for (ShoppingCartCharacter* cart : Under<ShoppingCartCharacter>(lane))
                if (seen.insert(cart->GetInstanceID()).second)
                    out.push_back({Now(), cart->speed, cart->direction, cart->transform().position().x});
        });
        return out;
    }
    // The grid's cells run from 0 to 9 and the spawn points lie outside them. The start mover
    // appears inside, at x 4 or 6, so this leaves it out of the interval measurements.
    static bool FromSpawnPoint(const Spawned& s) { return s.x < 0 || s.x > 9; }
};

// ---- speed and interval tables ---------------------------------------------

struct HeadCase {
    // Level-line head handed to ApplyHead; it also serves as the name of the case in failure
    // messages.
    const char* head;
    float speed;
    int direction;  // 0: drawn at random
    // Gaps in seconds that may occur between spawns. The test wants each of them seen and no
    // others.
    std::vector<float> intervals;
};

// Googletest prints a parameter through this operator when a case fails. It is reached only
// through templates, hence the maybe_unused.
[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const HeadCase& c) {
    os << c.head;
    return os;
}

class StreetHeads : public Street, public ::testing::WithParamInterface<HeadCase> {};

// Measures the gaps between successive spawn-point arrivals and matches each with an interval the
// head allows. Speed is checked on the start mover as well, because it has to roll as fast as the
// others.
TEST_P(StreetHeads, SpeedAndSpawnIntervalsFollowTheLevelLine) {
    const HeadCase& c = GetParam();
    StreetSegment& lane = Configured(c.head);
    std::vector<float> times;
    for (const Spawned& s : Watch(lane, 80)) {
        EXPECT_FLOAT_EQ(s.speed, c.speed) << c.head;
        if (c.direction != 0) {
            EXPECT_EQ(s.direction, c.direction) << c.head;
        }
        if (FromSpawnPoint(s)) times.push_back(s.time);
    }
    // Even the slowest case, one cart every 3 s, gives about 27 arrivals in 80 s. Asking for 25
    // leaves room for spawns that slip to the next frame, and gives a random range enough draws to
    // show all its values.
    ASSERT_GE(times.size(), 25u) << c.head;
    std::set<float> seen;
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Spawns can only fall on frames, so a gap is compared with a tolerance based on the frame
        // step and not for equality.
        const float gap = times[i] - times[i - 1];
        bool known = false;
        for (float interval : c.intervals)
            if (GapMatches(gap, interval, kStep)) {
                seen.insert(interval);
                known = true;
            }
        EXPECT_TRUE(known) << c.head << ": a gap of " << gap << " s";
    }
    // The set holds only listed intervals, so equal sizes mean that none of them is missing.
    // Without this a lane stuck on one allowed interval would pass.
    EXPECT_EQ(seen.size(), c.intervals.size()) << c.head << ": every interval of the range comes up";
}

// R and L give direction 1 and -1, and the next digit picks 2 or 4 units/s. The two digits after
// the dash bound the interval, where 0 is 2.0 s, 1 is 2.5 s and 2 is 3.0 s, so -12 allows 2.5 and
// 3.0. Without a dash all three occur.
INSTANTIATE_TEST_SUITE_P(
    Heads, StreetHeads,
    ::testing::Values(HeadCase{"StreetR0", 2.0f, 1, {2.0f, 2.5f, 3.0f}},
                      HeadCase{"StreetL1", 4.0f, -1, {2.0f, 2.5f, 3.0f}},
                      HeadCase{"StreetR1-12", 4.0f, 1, {2.5f, 3.0f}},
                      HeadCase{"StreetL0-00", 2.0f, -1, {2.0f}},
                      HeadCase{"StreetR0-22", 2.0f, 1, {3.0f}},
                      HeadCase{"StreetR9-20", 4.0f, 1, {3.0f}},   // speed digit clamped; range raised to min + 1
                      HeadCase{"StreetPawletsL0-01", 2.0f, -1, {2.0f, 2.5f}}));

TEST_F(Street, FirstMoverComesOnTheFirstRunningFrameAtTheSpawnPoint) {
    StreetSegment& lane = Configured("StreetR1");
    // One frame is enough for the first spawn, and the new cart must not have moved within it. The
    // second frame then shows exactly one step of 4 units/s.
    Frame();
    std::vector<ShoppingCartCharacter*> carts = Under<ShoppingCartCharacter>(lane);
    ASSERT_EQ(carts.size(), 1u);
    const Vec3 spawn = lane.leftSpawn->position();
    EXPECT_FLOAT_EQ(carts[0]->transform().position().x, spawn.x);
    EXPECT_FLOAT_EQ(carts[0]->transform().position().z, 3.0f);
    Frame();
    EXPECT_NEAR(carts[0]->transform().position().x, spawn.x + 4.0f * kStep, 1e-4f);
}

struct StartCase {
    int direction;
    // Where the start mover appears: two cells further along its way for direction 1 (x 6) than
    // for direction -1 (x 4).
    float startX;
    // Switches the lane's object off before SetExclusions, to show that the start mover waits for
    // the lane to become active.
    bool laneOffAtFirst;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const StartCase& c) {
    os << "direction " << c.direction << (c.laneOffAtFirst ? ", lane off at first" : "");
    return os;
}

class StreetStartMover : public Street, public ::testing::WithParamInterface<StartCase> {};

// With play not running there are no ordinary spawns, so any cart seen must be the start mover.
// That makes the exact count of one meaningful.
TEST_P(StreetStartMover, OneMoverStartsHalfWayAcrossWithinHalfASecond) {
    const StartCase& c = GetParam();
    manager->gameRunning = false;  // the start mover does not wait for play
    StreetSegment& lane = MakeLane<StreetSegment>(MoverTemplates::Street, 2);
    lane.SetDirection(c.direction);
    lane.SetSpeed(0);
    lane.PrepareSegment(SegmentType::Grass, SegmentType::Grass, false);
    if (c.laneOffAtFirst) lane.gameObject().SetActive(false);
    lane.SetExclusions(kNoExclusion);
    if (c.laneOffAtFirst) {
        // Two seconds is well past the half second the start mover needs, so an empty lane here
        // proves that the wait does not run out while the lane is off.
        RunFor(2);
        EXPECT_TRUE(Under<ShoppingCartCharacter>(lane).empty());
        lane.gameObject().SetActive(true);
    }
    // Half a second plus a little slack for frame rounding.
    std::vector<Spawned> seen = Watch(lane, 0.55f);
    ASSERT_EQ(seen.size(), 1u);
    // At speed digit 0 the cart does 2 units/s, so the tolerance of 4 * kStep allows it about two
    // frames of travel before it is first seen.
    EXPECT_NEAR(seen[0].x, c.startX, 4.0f * kStep + 1e-4f);
    EXPECT_EQ(seen[0].direction, c.direction);
    RunFor(2.5f);
    EXPECT_EQ(Under<ShoppingCartCharacter>(lane).size(), 1u) << "no spawning while play is not running";
}

INSTANTIATE_TEST_SUITE_P(Directions, StreetStartMover,
                         ::testing::Values(StartCase{1, 6.0f, false}, StartCase{-1, 4.0f, false},
                                           StartCase{1, 6.0f, true}));

// ---- exclusions -------------------------------------------------------------

TEST_F(Street, NeverTakesTheSpeedOfTheStreetBehind) {
    std::map<int, int> outcomes;
    for (int seed = 1; seed <= 40; ++seed)
        for (int digit : {0, 1})
            for (int exclusion : {0, 1}) {
                engine::Random::InitState(static_cast<std::uint32_t>(seed));
                StreetSegment& lane = MakeLane<StreetSegment>(MoverTemplates::Street, 1);
                lane.SetSpeed(digit);
                lane.PrepareSegment(SegmentType::Street, SegmentType::Pavement, false);
                lane.SetExclusions(exclusion);
                EXPECT_NE(lane.GetLaneSpeed(), exclusion);
                EXPECT_EQ(lane.GetLaneSpeed(), 1 - exclusion);
                ++outcomes[lane.GetLaneSpeed()];
                // Each round makes its lane at the same z, so the old one is removed before the
                // next is built.
                engine::Destroy(lane.gameObject());
            }
    // Guards the loop itself: both speeds must have come up as results.
    EXPECT_EQ(outcomes.size(), 2u);
}

TEST_F(Street, WithoutExclusionKeepsTheLevelLineSpeedAndStarts) {
    for (int digit : {0, 1}) {
        StreetSegment& lane = MakeLane<StreetSegment>(MoverTemplates::Street, 1);
        lane.SetSpeed(digit);
        // PrepareSegment is left out on purpose, so the lane has to be running without it.
        lane.SetExclusions(kNoExclusion);
        EXPECT_EQ(lane.GetLaneSpeed(), digit);
        EXPECT_TRUE(lane.running);
    }
}

TEST_F(Street, TwoNeighboursWithSpeedDigitOneEndUpAtDifferentSpeeds) {
    StreetSegment& first = MakeLane<StreetSegment>(MoverTemplates::Street, 1);
    StreetSegment& second = MakeLane<StreetSegment>(MoverTemplates::Street, 2);
    ApplyHead(first, "StreetR1");
    ApplyHead(second, "StreetL1");
    first.PrepareSegment(SegmentType::Pavement, SegmentType::Street, false);
    second.PrepareSegment(SegmentType::Street, SegmentType::Pavement, false);
    // The order matters: the first lane's speed must be settled before it is read as the second
    // lane's exclusion. The first keeps digit 1, and the second asks for 1 as well but is pushed
    // to 0, which is 2 units/s.
    first.SetExclusions(kNoExclusion);
    second.SetExclusions(first.GetLaneSpeed());
    EXPECT_EQ(first.GetLaneSpeed(), 1);
    EXPECT_EQ(second.GetLaneSpeed(), 0);
    EXPECT_FLOAT_EQ(second.CurrentSpeed(), 2.0f);
}

// ---- carts --------------------------------------------------------------

struct RollCase {
    float speed;
    int direction;
    float dt;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const RollCase& c) {
    os << c.speed << " x " << c.direction << " per " << c.dt << " s";
    return os;
}

class CartRoll : public Street, public ::testing::WithParamInterface<RollCase> {};

// Rolls a lone cart without a lane, so nothing but its own update moves it. The longest run, ten
// frames of 4/30, covers about 1.33 units from x 4 and stays far from the end where carts are
// destroyed.
TEST_P(CartRoll, MovesBySpeedTimesDirectionTimesFrameTime) {
    const RollCase& c = GetParam();
    engine::GameObject& made =
        engine::Instantiate(*engine::Resources::LoadTemplate(MoverTemplates::Cart), Vec3(4, 0, 2), engine::Math::Identity);
    auto* cart = made.GetComponent<ShoppingCartCharacter>();
    ASSERT_NE(cart, nullptr);
    cart->ConfigureCharacter(c.speed, c.direction);
    for (int i = 0; i < 10; ++i) {
        const Vec3 before = made.transform().position();
        Frame(c.dt);
        const Vec3 after = made.transform().position();
        // The difference is taken per frame, so an error in one step cannot be evened out by
        // another. For 4 units/s, direction -1 and 1/60 s it is about -0.067.
        EXPECT_NEAR(after.x - before.x, c.speed * static_cast<float>(c.direction) * c.dt, 1e-5f);
        EXPECT_FLOAT_EQ(after.z, before.z);
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, CartRoll,
                         ::testing::Values(RollCase{2.0f, 1, 1.0f / 60}, RollCase{4.0f, -1, 1.0f / 60},
                                           RollCase{4.0f, 1, 1.0f / 30}, RollCase{2.0f, -1, 0.05f}));

struct TurnCase {
    int direction;
    bool flip;
    float yaw;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const TurnCase& c) {
    os << "direction " << c.direction << (c.flip ? ", flipped" : "");
    return os;
}

class CartTurn : public Street, public ::testing::WithParamInterface<TurnCase> {};

// The cart is made with a yaw of 33 degrees, so the expected angles only come out if
// ConfigureCharacter sets the yaw outright instead of turning the cart from where it stands.
TEST_P(CartTurn, FacesItsWayOfTravel) {
    const TurnCase& c = GetParam();
    engine::GameObject& made =
        engine::Instantiate(*engine::Resources::LoadTemplate(MoverTemplates::Cart), Vec3(4, 0, 2), engine::Math::Euler(0, 33, 0));
    auto* cart = made.GetComponent<ShoppingCartCharacter>();
    // Has to be set before ConfigureCharacter, which is where the turn is made.
    cart->flipRotation = c.flip;
    cart->ConfigureCharacter(2.0f, c.direction);
    const float yaw = made.transform().eulerAngles().y;
    // Brings the angle into 0 to 360 before comparing, so that -90 and 270 count as the same
    // facing.
    EXPECT_NEAR(std::fmod(yaw + 360.0f, 360.0f), c.yaw, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Turns, CartTurn,
                         ::testing::Values(TurnCase{1, false, 270}, TurnCase{-1, false, 90}, TurnCase{1, true, 90},
                                           TurnCase{-1, true, 270}));

TEST_F(Street, OnlyTheFastSpeedPlaysTheFastRoll) {
    for (float speed : {2.0f, 4.0f}) {
        engine::GameObject& made = engine::Instantiate(*engine::Resources::LoadTemplate(MoverTemplates::PawletCart),
                                                       Vec3(4, 0, 2), engine::Math::Identity);
        made.GetComponent<ShoppingCartCharacter>()->ConfigureCharacter(speed, 1);
        Frame();
        auto* animator = made.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->GetCurrentStateName(), speed == 4.0f ? "RollFast" : "Roll") << speed;
    }
}

// Configures the cart while its parent is switched off and wakes it only afterwards. The choice of
// the fast roll must survive until then and not fall back to the plain roll.
TEST_F(Street, FastRollIsKeptWhenTheCartWakesAfterItWasConfigured) {
    engine::GameObject& parent = engine::GameObject::Create("Off");
    parent.SetActive(false);
    engine::GameObject& made = engine::Instantiate(*engine::Resources::LoadTemplate(MoverTemplates::Cart), Vec3(4, 0, 2),
                                                   engine::Math::Identity, &parent.transform());
    made.GetComponent<ShoppingCartCharacter>()->ConfigureCharacter(4.0f, 1);
    Frame();
    parent.SetActive(true);
    Frame();
    EXPECT_EQ(made.GetComponent<engine::Animator>()->GetCurrentStateName(), "RollFast");
}

// Compares the same carts before, during and after a pause. Their pointers stay usable because the
// run is too short for any of them to reach the far end.
TEST_F(Street, PauseFreezesMoversAndTheirAnimationAndUnpauseResumesThem) {
    StreetSegment& lane = Configured("StreetR1");
    RunFor(1);
    std::vector<ShoppingCartCharacter*> carts = Under<ShoppingCartCharacter>(lane);
    ASSERT_FALSE(carts.empty());
    std::vector<float> xs;
    for (auto* cart : carts) xs.push_back(cart->transform().position().x);

    manager->gamePaused = true;
    // Spawns are at most 3 s apart and 1 s has already been played, so a lane that ignored the
    // pause would have added a cart by now.
    RunFor(3);
    ASSERT_EQ(Under<ShoppingCartCharacter>(lane).size(), carts.size()) << "nothing spawns while paused";
    for (std::size_t i = 0; i < carts.size(); ++i) {
        EXPECT_FLOAT_EQ(carts[i]->transform().position().x, xs[i]);
        EXPECT_FALSE(carts[i]->animator->enabled());
    }

    manager->gamePaused = false;
    Frame();
    for (std::size_t i = 0; i < carts.size(); ++i) {
        // A single frame's travel, which shows that the 3 s spent paused are not made up for in
        // one jump.
        EXPECT_NEAR(carts[i]->transform().position().x, xs[i] + 4.0f * kStep, 1e-4f);
        EXPECT_TRUE(carts[i]->animator->enabled());
    }
}

// A hit differs from a pause: the cart stops moving, but its animator stays enabled.
TEST_F(Street, AHitMoverStaysWhereItHitThePlayerAndKeepsAnimating) {
    engine::GameObject& made =
        engine::Instantiate(*engine::Resources::LoadTemplate(MoverTemplates::Cart), Vec3(3, 0, 2), engine::Math::Identity);
    auto* cart = made.GetComponent<ShoppingCartCharacter>();
    cart->ConfigureCharacter(4.0f, 1);
    Frame();
    cart->hit = true;
    const float x = made.transform().position().x;
    RunFor(2);
    EXPECT_FLOAT_EQ(made.transform().position().x, x);
    EXPECT_TRUE(cart->animator->enabled());
}

struct StopCase {
    const char* what;
    bool running;
    bool lost;
    // Scale given to the engine's clock; 0 freezes time although the manager still says that play
    // is running.
    float timeScale;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const StopCase& c) {
    os << c.what;
    return os;
}

class StreetStops : public Street, public ::testing::WithParamInterface<StopCase> {};

// Plays normally for a second, then changes one condition at a time and checks that the number of
// carts stands still. Carts keep rolling when play is stopped or lost, which sets these cases
// apart from a pause.
TEST_P(StreetStops, NoSpawningUnlessPlayRunsButMoversStillRoll) {
    const StopCase& c = GetParam();
    StreetSegment& lane = Configured("StreetL0");
    RunFor(1);
    const std::size_t count = Under<ShoppingCartCharacter>(lane).size();
    ASSERT_GE(count, 2u);  // the first spawn and the start mover
    manager->gameRunning = c.running;
    manager->haveLost = c.lost;
    engine::Time::SetTimeScale(c.timeScale);
    ShoppingCartCharacter* cart = Under<ShoppingCartCharacter>(lane).front();
    const float x = cart->transform().position().x;
    // Long enough for the next spawn (at most 3 s apart), short enough that no cart leaves.
    RunFor(2.5f);
    EXPECT_EQ(Under<ShoppingCartCharacter>(lane).size(), count) << c.what;
    // With time frozen a frame adds no travel, so the check that the cart rolls on to the left
    // applies only to the other cases.
    if (c.timeScale > 0) {
        EXPECT_LT(cart->transform().position().x, x) << c.what << ": not paused, so it rolls on";
    }
    // The time scale belongs to the engine and not to the lane, so it is put back for whatever
    // runs next.
    engine::Time::SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(Flags, StreetStops,
                         ::testing::Values(StopCase{"not running", false, false, 1},
                                           StopCase{"lost", true, true, 1}, StopCase{"frozen time", true, false, 0}));

TEST_F(Street, MoversAreDestroyedOnceTheyPassTheFarEnd) {
    StreetSegment& lane = Configured("StreetR1-00");
    // Carts from x -3 at 4 units/s pass maxX 13 after 4 s; with one every 2 s at most three live.
    std::size_t most = 0;
    // Takes the highest count over the whole run, because the count at the end alone could miss a
    // moment with too many carts.
    RunFor(30, [&] { most = std::max(most, Under<ShoppingCartCharacter>(lane).size()); });
    EXPECT_LE(most, 3u);
    for (ShoppingCartCharacter* cart : Under<ShoppingCartCharacter>(lane)) {
        EXPECT_GE(cart->transform().position().x, cart->minX);
        EXPECT_LE(cart->transform().position().x, cart->maxX);
    }
    // A cart only 0.05 short of maxX 13, so that a single step of 4 * kStep carries it past the
    // end.
    engine::GameObject& made =
        engine::Instantiate(*engine::Resources::LoadTemplate(MoverTemplates::Cart), Vec3(12.95f, 0, 2), engine::Math::Identity);
    made.GetComponent<ShoppingCartCharacter>()->ConfigureCharacter(4.0f, 1);
    // The reference turns false once the object is destroyed, so it can be asked afterwards, when
    // the plain reference may no longer be used.
    engine::Ref<engine::GameObject> ref(&made);
    Frame();
    EXPECT_FALSE(ref) << "past maxX after one frame";
}

// ---- preparation ------------------------------------------------------------

TEST_F(Street, SignsOnlyWhenTheLaneBehindIsNoStreet) {
    std::map<std::string, int> counts;
    for (int seed = 1; seed <= 240; ++seed) {
        // Seeding on each round makes the draws repeatable, so the counts below are the same on
        // every run.
        engine::Random::InitState(static_cast<std::uint32_t>(seed));
        for (SegmentType behind : {SegmentType::Pavement, SegmentType::Street}) {
            StreetSegment& lane = MakeLane<StreetSegment>(MoverTemplates::Street, 1);
            lane.PrepareSegment(behind, SegmentType::Grass, false);
            const bool left = lane.leftSign->activeSelf();
            const bool right = lane.rightSign->activeSelf();
            // At most one sign is shown, whatever the lane behind is.
            EXPECT_FALSE(left && right);
            if (behind == SegmentType::Street) {
                EXPECT_FALSE(left || right);
            }
            else ++counts[left ? "left" : right ? "right" : "none"];
            engine::Destroy(lane.gameObject());
        }
        Frame();
    }
    // r in [0, 100): left for 67..99 (33), right for 34..66 (33), none for 0..33 (34).
    for (const char* kind : {"left", "right", "none"}) {
        // Of 240 draws about 79 should go to each side and 82 to none. The limits of 50 and 110
        // are wide enough for chance, yet they catch a missing or doubled share.
        EXPECT_GT(counts[kind], 50) << kind;
        EXPECT_LT(counts[kind], 110) << kind;
    }
}

// Builds three streets in a row and one on its own. PrepareSegment takes the type of the lane
// behind first and the one ahead second; the bottom markings follow the former and the top ones
// the latter.
TEST_F(Street, MarkingsFollowTheStreetsAround) {
    StreetSegment& first = MakeLane<StreetSegment>(MoverTemplates::Street, 1);
    StreetSegment& middle = MakeLane<StreetSegment>(MoverTemplates::Street, 2);
    StreetSegment& last = MakeLane<StreetSegment>(MoverTemplates::StreetPawlets, 3);
    StreetSegment& alone = MakeLane<StreetSegment>(MoverTemplates::Street, 5);
    // Read before preparation, since a street without street neighbours must keep the texture it
    // came with.
    const std::string untouched = alone.groundRenderers[0]->material()->texture;
    first.PrepareSegment(SegmentType::Pavement, SegmentType::Street, false);
    middle.PrepareSegment(SegmentType::Street, SegmentType::Street, false);
    last.PrepareSegment(SegmentType::Street, SegmentType::Grass, false);
    alone.PrepareSegment(SegmentType::Grass, SegmentType::River, false);

    EXPECT_EQ(first.groundRenderers[0]->material()->texture, first.topLinesTex);
    EXPECT_EQ(middle.groundRenderers[0]->material()->texture, middle.bothLinesTex);
    EXPECT_EQ(last.groundRenderers[0]->material()->texture, last.bottomLinesTex);
    EXPECT_EQ(alone.groundRenderers[0]->material()->texture, untouched);
    EXPECT_NE(first.topLinesTex, first.bottomLinesTex);
    // Each lane restyles a material of its own.
    EXPECT_NE(first.groundRenderers[0]->material(), middle.groundRenderers[0]->material());

    // Each edge carries either dashes, where another street adjoins, or a kerb line, where none
    // does. The first lane has a street only ahead, so it gets dashes on top and a kerb line
    // below.
    EXPECT_TRUE(first.topDashes->activeSelf());
    EXPECT_FALSE(first.bottomDashes->activeSelf());
    EXPECT_TRUE(first.bottomKerbLine->activeSelf());
    EXPECT_TRUE(middle.topDashes->activeSelf() && middle.bottomDashes->activeSelf());
    EXPECT_FALSE(middle.topKerbLine->activeSelf() || middle.bottomKerbLine->activeSelf());
    EXPECT_TRUE(last.bottomDashes->activeSelf() && last.topKerbLine->activeSelf());
    EXPECT_TRUE(alone.topKerbLine->activeSelf() && alone.bottomKerbLine->activeSelf());
}

TEST_F(Street, PreparingAgainDoesNotStartASecondTime) {
    StreetSegment& lane = MakeLane<StreetSegment>(MoverTemplates::Street, 1);
    // A third argument of true prepares the lane but leaves it idle; the later call with false is
    // what sets it running.
    lane.PrepareSegment(SegmentType::Grass, SegmentType::NONE, true);
    EXPECT_FALSE(lane.running);
    lane.PrepareSegment(SegmentType::Grass, SegmentType::NONE, false);
    EXPECT_TRUE(lane.running);
    EXPECT_EQ(lane.type, SegmentType::Street);
}

TEST_F(Street, BothStreetTemplatesReportStreetAndOfferTheirOwnMovers) {
    StreetSegment& plain = MakeLane<StreetSegment>(MoverTemplates::Street, 1);
    StreetSegment& pawlets = MakeLane<StreetSegment>(MoverTemplates::StreetPawlets, 2);
    EXPECT_EQ(plain.type, SegmentType::Street);
    EXPECT_EQ(pawlets.type, SegmentType::Street);
    ASSERT_FALSE(plain.spawnObjects.empty());
    ASSERT_FALSE(pawlets.spawnObjects.empty());
    // Both templates count as the same segment type, so what they spawn is what tells them apart
    // here.
    EXPECT_NE(plain.spawnObjects[0], pawlets.spawnObjects[0]);
}

}  // namespace
