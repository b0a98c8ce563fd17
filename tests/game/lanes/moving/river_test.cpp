/*
 * Checks river lanes together with the logs and lily pads they carry, from the level line down to
 * motion frame by frame. Most lane tests feed a segment its tiles, direction and speed, then call
 * SetExclusions, which settles what the lanes behind rule out and leaves the river running with
 * its start log. Tests of single logs skip the lane and place a log directly. The manager's
 * gameRunning, gamePaused and stopLogs flags are shared state that decides whether logs spawn,
 * move or slow down, so tests set them before running frames.
 */
#include "MoversFixture.h"

#include "engine/core/Transform.h"
#include "game/lanes/river/FloatingLilly.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/lanes/river/RiverSegment.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <tuple>

using namespace movers_test;
using engine::Vec3;

namespace {

constexpr int kNone = RiverSegment::NoExclusion;

// The first field is the lane's head and the rest are its cells, so "Water,EMP,LIL" gives "Water"
// as field 0 and the cell at x 0 as field 1.
std::vector<std::string> Line(const std::string& text) { return LevelFormat::SplitFields(text); }

class River : public MoversTest {
protected:
    // Takes a lane through its whole set-up in order: tiles, head, preparation, exclusions.
    // Exclusions come last because that call starts the river, and by then the kind, direction and
    // speed must be known.
    RiverSegment& Configured(const std::string& line, float z = 4, int speedExclusion = kNone,
                             int typeExclusion = kNone) {
        RiverSegment& lane = MakeLane<RiverSegment>(MoverTemplates::River, z);
        const std::vector<std::string> tokens = Line(line);
        lane.SetTileArray(tokens);
        ApplyHead(lane, tokens[0]);
        lane.PrepareSegment(SegmentType::Grass, SegmentType::Grass, false);
        lane.SetExclusions(speedExclusion, typeExclusion);
        return lane;
    }

    // Makes a log that belongs to no lane, so nothing else spawns or configures it. The engine
    // owns it and destroys it once it drifts past an end, so the reference is good only until
    // then.
    FloatingLog& Log(const char* path, const Vec3& at, float speed, int direction) {
        engine::GameObject& made =
            engine::Instantiate(*engine::Resources::LoadTemplate(path), at, engine::Math::Identity);
        auto* log = made.GetComponent<FloatingLog>();
        EXPECT_NE(log, nullptr);
        log->ConfigureLog(speed, direction);
        return *log;
    }
};

// ---- kinds from the level line ----------------------------------------------

TEST_F(River, OnlyEmptyCellsMakeALogRiver) {
    // Cells such as TR1 or PRE do not keep a river a lily river either. None of these lines holds
    // a LIL cell, and each one turns into a log river.
    for (const char* line : {"Water", "WaterR1", "Water,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP", "Water,TR1,PRE"}) {
        RiverSegment& lane = MakeLane<RiverSegment>(MoverTemplates::River, 1);
        EXPECT_EQ(lane.GetRiverType(), RiverSegment::LillyRiver) << "a river starts as a lily river";
        lane.SetTileArray(Line(line));
        EXPECT_EQ(lane.GetRiverType(), RiverSegment::LogRiver) << line;
    }
}

TEST_F(River, ALilyRiverPlacesItsPadsAndSendsNoLogs) {
    // A cell's x is its field number less one, since the head takes field 0. The LIL fields 2, 5
    // and 6 therefore put pads at x 1, 4 and 5.
    RiverSegment& lane = Configured("WaterL1,EMP,LIL,EMP,EMP,LIL,LIL,EMP,EMP,EMP,EMP", 6);
    EXPECT_EQ(lane.GetRiverType(), RiverSegment::LillyRiver);
    std::vector<FloatingLilly*> pads = Under<FloatingLilly>(lane);
    ASSERT_EQ(pads.size(), 3u);
    std::vector<float> xs;
    for (FloatingLilly* pad : pads) {
        xs.push_back(pad->transform().position().x);
        EXPECT_FLOAT_EQ(pad->transform().position().z, 6.0f);
        EXPECT_FLOAT_EQ(pad->transform().position().y, 0.0f);
        EXPECT_TRUE(pad->transform().IsChildOf(lane.transform()));
    }
    // Sorted so that the check rests on where the pads are, not on the order in which the lane
    // made them.
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<float>{1, 4, 5}));
    // Twelve seconds is several times the longest gap between logs, so a lily river that did spawn
    // them would be caught.
    RunFor(12);
    EXPECT_TRUE(Under<FloatingLog>(lane).empty());
    EXPECT_EQ(Under<FloatingLilly>(lane).size(), 3u);
}

TEST_F(River, ALilyRiverBehindTurnsTheNextIntoALogRiverWithoutPads) {
    RiverSegment& first = Configured("Water,LIL,EMP,EMP,LIL", 1);
    // The second lane has LIL cells of its own, but the kind passed in from behind overrides them:
    // it turns into a log river, keeps no pads and already has its start log before any frame has
    // run.
    RiverSegment& second =
        Configured("Water,EMP,LIL,LIL,EMP", 2, first.GetLaneSpeed(), first.GetRiverType());
    EXPECT_EQ(first.GetRiverType(), RiverSegment::LillyRiver);
    EXPECT_EQ(second.GetRiverType(), RiverSegment::LogRiver);
    EXPECT_TRUE(Under<FloatingLilly>(second).empty());
    EXPECT_EQ(Under<FloatingLog>(second).size(), 1u) << "the start log";
}

// ---- exclusions -------------------------------------------------------------

struct ExclusionCase {
    int digit;
    int speedExclusion;
    int typeExclusion;
    bool speedMayMatch;  // a lily river behind excludes the kind, not the speed
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const ExclusionCase& c) {
    os << "digit " << c.digit << " behind " << c.speedExclusion << "/" << c.typeExclusion;
    return os;
}

class RiverExclusions : public River, public ::testing::WithParamInterface<ExclusionCase> {};

// A speed that clashes is replaced by a random draw, so each case is tried with thirty fixed
// seeds. That covers many draws and still gives the same result on every run.
TEST_P(RiverExclusions, NeverTheSpeedOfALogRiverBehind) {
    const ExclusionCase& c = GetParam();
    std::set<int> speeds;
    for (int seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(static_cast<std::uint32_t>(seed));
        RiverSegment& lane = MakeLane<RiverSegment>(MoverTemplates::River, 1);
        lane.SetTileArray(Line("Water"));
        lane.SetSpeed(c.digit);
        lane.SetExclusions(c.speedExclusion, c.typeExclusion);
        // With a lily river or nothing behind, the digit must come through untouched, even when it
        // equals the excluded speed.
        if (c.speedMayMatch) {
            EXPECT_EQ(lane.GetLaneSpeed(), c.digit);
        } else {
            EXPECT_NE(lane.GetLaneSpeed(), c.speedExclusion);
        }
        EXPECT_EQ(lane.GetRiverType(), RiverSegment::LogRiver);
        EXPECT_TRUE(lane.running);
        speeds.insert(lane.GetLaneSpeed());
        // Each seed gets a lane of its own, and the old one is destroyed so that thirty rivers do
        // not pile up at the same z.
        engine::Destroy(lane.gameObject());
    }
    // There are three speeds, 0 to 2, so ruling one out leaves two, and both must turn up over the
    // seeds. When the digit does not clash there is no need for a draw, so the count is not
    // checked.
    if (!c.speedMayMatch && c.digit == c.speedExclusion) {
        EXPECT_EQ(speeds.size(), 2u) << "both other speeds are drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RiverExclusions,
                         ::testing::Values(ExclusionCase{1, 1, RiverSegment::LogRiver, false},
                                           ExclusionCase{0, 0, RiverSegment::LogRiver, false},
                                           ExclusionCase{2, 2, RiverSegment::LogRiver, false},
                                           ExclusionCase{2, 0, RiverSegment::LogRiver, false},
                                           ExclusionCase{1, 1, RiverSegment::LillyRiver, true},
                                           ExclusionCase{1, kNone, kNone, true}));

// Suffix 1 and suffix 2 are the two rivers behind, and ownDirection is what the lane had before
// the exclusions were applied.
struct EndlessCase {
    int type1, type2, direction1, direction2, ownDirection, expected;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const EndlessCase& c) {
    os << "types " << c.type1 << "," << c.type2 << " directions " << c.direction1 << "," << c.direction2 << " own " << c.ownDirection;
    return os;
}

class RiverEndless : public River, public ::testing::WithParamInterface<EndlessCase> {};

TEST_P(RiverEndless, AfterTwoLogRiversFlowingAlikeTheThirdTurns) {
    const EndlessCase& c = GetParam();
    RiverSegment& lane = MakeLane<RiverSegment>(MoverTemplates::River, 3);
    lane.SetTileArray({"EMP"});
    lane.SetDirection(c.ownDirection);
    // Speed 0 is also the excluded speed below, so a log river behind must move the lane off it.
    lane.SetSpeed(0);
    lane.SetExclusions(0, c.type1, c.type2, c.direction1, c.direction2);
    EXPECT_EQ(lane.GetDirection(), c.expected);
    // The speed and kind exclusions still apply.
    if (c.type1 == RiverSegment::LogRiver) {
        EXPECT_NE(lane.GetLaneSpeed(), 0);
    }
    EXPECT_TRUE(lane.running);
    ASSERT_EQ(Under<FloatingLog>(lane).size(), 1u);
    // The start log has to be made after the turn, or it would drift against the logs that follow
    // it.
    EXPECT_EQ(Under<FloatingLog>(lane)[0]->direction, c.expected) << "the start log flows the new way";
}

// The lane turns only when both types are 1 and both directions agree. The result is the opposite
// of that shared direction, not a flip of the lane's own: in the third case the own direction is
// already -1 and stays so.
INSTANTIATE_TEST_SUITE_P(Cases, RiverEndless,
                         ::testing::Values(EndlessCase{1, 1, 1, 1, 1, -1}, EndlessCase{1, 1, -1, -1, -1, 1},
                                           EndlessCase{1, 1, 1, 1, -1, -1}, EndlessCase{1, 1, 1, -1, 1, 1},
                                           EndlessCase{0, 1, 1, 1, 1, 1}, EndlessCase{1, 0, -1, -1, -1, -1}));

struct PreviousCase {
    bool present;
    int lastDirection, lastDirectionBefore, ownDirection;
    int expectedDirection, expectedBefore;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const PreviousCase& c) {
    os << (c.present ? "last " : "none ") << c.lastDirection << "/" << c.lastDirectionBefore << " own " << c.ownDirection;
    return os;
}

class RiverPrevious : public River, public ::testing::WithParamInterface<PreviousCase> {};

// Here the history comes from the previous river itself: its direction and the directionBefore it
// remembered. The lane then stores the previous river's direction as its own directionBefore, so
// each river needs to look back only one step.
TEST_P(RiverPrevious, ThreeLogRiversNeverAllFlowOneWay) {
    const PreviousCase& c = GetParam();
    RiverSegment& last = MakeLane<RiverSegment>(MoverTemplates::River, 1);
    last.SetDirection(c.lastDirection);
    last.directionBefore = c.lastDirectionBefore;
    RiverSegment& lane = MakeLane<RiverSegment>(MoverTemplates::River, 2);
    lane.SetDirection(c.ownDirection);
    lane.SetPreviousRiver(c.present ? &last : nullptr);
    EXPECT_EQ(lane.GetDirection(), c.expectedDirection);
    EXPECT_EQ(lane.directionBefore, c.expectedBefore);
}

// A directionBefore of 0 means there was no river to remember. It matches neither direction, so in
// the fifth case a single river flowing 1 behind does not force a turn.
INSTANTIATE_TEST_SUITE_P(Cases, RiverPrevious,
                         ::testing::Values(PreviousCase{false, 1, 1, 1, 1, 0}, PreviousCase{true, 1, 1, 1, -1, 1},
                                           PreviousCase{true, -1, -1, -1, 1, -1}, PreviousCase{true, 1, -1, 1, 1, 1},
                                           PreviousCase{true, 1, 0, 1, 1, 1}, PreviousCase{true, -1, 1, 1, 1, -1}));

// With every lane asking for direction 1, the first remembers 0 and the second remembers 1, both
// keeping 1. The third sees 1 with 1 before it and turns to -1.
TEST_F(River, EndlessChainOfThreeLogRiversAlternates) {
    RiverSegment* previous = nullptr;
    std::vector<int> directions;
    for (int z = 1; z <= 3; ++z) {
        RiverSegment& lane = MakeLane<RiverSegment>(MoverTemplates::River, static_cast<float>(z));
        lane.SetTileArray({"EMP"});
        lane.SetDirection(1);
        // Linking the previous river can turn the lane, so it is done before SetExclusions starts
        // the river.
        lane.SetPreviousRiver(previous);
        lane.SetExclusions(previous ? previous->GetLaneSpeed() : kNone, previous ? previous->GetRiverType() : kNone);
        directions.push_back(lane.GetDirection());
        previous = &lane;
    }
    EXPECT_EQ(directions, (std::vector<int>{1, 1, -1}));
}

// ---- speeds and spawning ----------------------------------------------------

struct RiverHeadCase {
    const char* head;
    float speed;
    std::vector<float> intervals;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const RiverHeadCase& c) {
    os << c.head;
    return os;
}

class RiverHeads : public River, public ::testing::WithParamInterface<RiverHeadCase> {};

// Watches one lane for 90 seconds, notes when each spawned log is first seen, and matches the gaps
// between those times against the intervals the head allows.
TEST_P(RiverHeads, LogsCarryTheLaneSpeedAndComeAtTheTableIntervals) {
    const RiverHeadCase& c = GetParam();
    RiverSegment& lane = Configured(c.head);
    const float start = Now();
    std::set<int> seen;
    std::vector<float> times;
    std::set<int> widths;
    RunFor(90, [&] {
        for (FloatingLog* log : Under<FloatingLog>(lane)) {
            // Each log counts once, on the frame it is first seen. Ids are compared rather than
            // pointers, because a later log may come to stand at an address used before.
            if (!seen.insert(log->GetInstanceID()).second) continue;
            const float x = log->transform().position().x;
            EXPECT_FLOAT_EQ(log->speed, c.speed) << c.head;
            // Logs that spawn are first seen beyond the cells 0 to 9. The start log appears inside
            // them and would spoil the first gap, so it is left out.
            if (x < 0 || x > 9) {
                times.push_back(Now());
                widths.insert(log->width);
            }
        }
    });
    // Even at the longest interval of 4 seconds, 90 seconds bring more than twenty logs, enough to
    // see every interval and both widths.
    ASSERT_GE(times.size(), 20u);
    // The first log comes half a second plus (interval - shortest interval) after the start.
    bool firstKnown = false;
    // The 3.0 is the shortest interval of the whole table, not of this head. An interval of 3.0
    // gives a first log after 0.5 s, 3.5 after 1.0 s and 4.0 after 1.5 s.
    for (float interval : c.intervals)
        if (GapMatches(times[0] - start, interval - 3.0f + 0.5f, kStep)) firstKnown = true;
    EXPECT_TRUE(firstKnown) << c.head << ": first log after " << times[0] - start << " s";
    std::set<float> used;
    for (std::size_t i = 1; i < times.size(); ++i) {
        bool known = false;
        for (float interval : c.intervals)
            if (GapMatches(times[i] - times[i - 1], interval, kStep)) {
                known = true;
                used.insert(interval);
            }
        EXPECT_TRUE(known) << c.head << ": a gap of " << times[i] - times[i - 1];
    }
    // Each gap being a known one is not enough: every interval the head allows must also have been
    // used at least once.
    EXPECT_EQ(used.size(), c.intervals.size());
    EXPECT_EQ(widths, (std::set<int>{2, 3})) << "double and triple logs both come";
}

// The two digits after the dash bound the choice among 3.0, 3.5 and 4.0, counted from 0: "-12"
// leaves 3.5 and 4.0, "-00" only 3.0, and no suffix allows all three. Digit 7 runs at 3.0, the
// speed of digit 2, because speed digits are clamped.
INSTANTIATE_TEST_SUITE_P(Heads, RiverHeads,
                         ::testing::Values(RiverHeadCase{"WaterR0", 1.5f, {3.0f, 3.5f, 4.0f}},
                                           RiverHeadCase{"WaterL1", 2.0f, {3.0f, 3.5f, 4.0f}},
                                           RiverHeadCase{"WaterR2-12", 3.0f, {3.5f, 4.0f}},
                                           RiverHeadCase{"WaterL7-00", 3.0f, {3.0f}},
                                           RiverHeadCase{"WaterR1-22", 2.0f, {4.0f}}));

struct StartLogCase {
    int direction;
    float x;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const StartLogCase& c) {
    os << "direction " << c.direction;
    return os;
}

class RiverStartLog : public River, public ::testing::WithParamInterface<StartLogCase> {};

TEST_P(RiverStartLog, ADoubleLogWaitsMidRiverFromTheStart) {
    const StartLogCase& c = GetParam();
    // Play is off, so the one log found can only be the start log and not one that spawned.
    manager->gameRunning = false;
    RiverSegment& lane = MakeLane<RiverSegment>(MoverTemplates::River, 5);
    lane.SetTileArray({"Water"});
    lane.SetDirection(c.direction);
    lane.SetSpeed(2);
    lane.gameObject().SetActive(false);  // as the generator leaves it
    lane.SetExclusions(kNone, kNone);
    // The lane is inactive, so the search has to be told to include inactive objects, or it would
    // not find the log.
    std::vector<FloatingLog*> logs = lane.gameObject().GetComponentsInChildren<FloatingLog>(true);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_FLOAT_EQ(logs[0]->transform().position().x, c.x);
    EXPECT_FLOAT_EQ(logs[0]->transform().position().z, 5.0f);
    EXPECT_EQ(logs[0]->width, 2);
    EXPECT_FLOAT_EQ(logs[0]->speed, 3.0f);
    EXPECT_EQ(logs[0]->direction, c.direction);
}

// The start log stands one unit upstream of x 5: at 4 when the river flows right and at 6 when it
// flows left.
INSTANTIATE_TEST_SUITE_P(Directions, RiverStartLog, ::testing::Values(StartLogCase{1, 4}, StartLogCase{-1, 6}));

TEST_F(River, NoLogsSpawnUnlessPlayRunsButTheyDriftOn) {
    // Set before the lane is configured, because that starts the river.
    manager->gameRunning = false;
    RiverSegment& lane = Configured("WaterR1");
    FloatingLog* start = Under<FloatingLog>(lane).at(0);
    RunFor(3);
    EXPECT_EQ(Under<FloatingLog>(lane).size(), 1u);
    // From x 4 at speed 2 the log gets to about x 10 in three seconds. That is short of the end
    // where logs are destroyed, so the pointer is still good here.
    EXPECT_NEAR(start->transform().position().x, 4.0f + 2.0f * 3.0f, 0.05f);
}

// ---- logs -------------------------------------------------------------------

TEST_F(River, ALogMovesByItsMovementVectorEveryFrame) {
    FloatingLog& log = Log(MoverTemplates::Log3, {5, 0, 2}, 3.0f, -1);
    // Several frame lengths are tried because the movement is speed times frame time: -3 over a
    // thirtieth of a second is -0.1. A step of fixed size would fail.
    for (float dt : {1.0f / 60, 1.0f / 30, 0.05f}) {
        const Vec3 before = log.transform().position();
        Frame(dt);
        EXPECT_NEAR(log.GetMovementVector().x, -3.0f * dt, 1e-6f);
        EXPECT_NEAR(log.transform().position().x - before.x, -3.0f * dt, 1e-5f);
        EXPECT_FLOAT_EQ(log.GetMovementVector().y, 0);
        EXPECT_FLOAT_EQ(log.GetMovementVector().z, 0);
    }
    // While paused the vector reads zero without another frame being run, so whoever asks a log
    // for its movement is not carried on by an old value.
    manager->gamePaused = true;
    EXPECT_EQ(log.GetMovementVector(), Vec3(0));
}

struct LandingCase {
    float logX;
    int width;
    float characterX;
    FaceDirection facing;
    float expectedX;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const LandingCase& c) {
    os << "log at " << c.logX << " width " << c.width << ", player at " << c.characterX << " facing " << ToString(c.facing);
    return os;
}

class LogLanding : public River, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LogLanding, LandsOnTheNearerOfTheLogsTwoCells) {
    const LandingCase& c = GetParam();
    FloatingLog& log = Log(c.width == 2 ? MoverTemplates::Log2 : MoverTemplates::Log3, {c.logX, 0, 7}, 2.0f, 1);
    const Vec3 cell = log.GetNearestSegmentsPosition({c.characterX, 0, 6}, c.facing);
    EXPECT_NEAR(cell.x, c.expectedX, 1e-5f);
    EXPECT_FLOAT_EQ(cell.z, 7.0f);
}

// A double log has cells half a unit either side of its centre. Facing up or down, the nearer one
// wins: a log at 3.3 offers 2.8 and 3.8, and a player at 3 gets 2.8. Facing sideways, the cell on
// the faced side is taken wherever the player stands, so from 4 facing right a log at 6 gives 6.5.
// A triple log gives its centre.
INSTANTIATE_TEST_SUITE_P(
    Cells, LogLanding,
    ::testing::Values(LandingCase{3.3f, 2, 3, FaceDirection::Up, 2.8f}, LandingCase{2.7f, 2, 3, FaceDirection::Up, 3.2f},
                      LandingCase{3.0f, 2, 3, FaceDirection::Up, 3.5f},  // a tie: the right-hand cell
                      LandingCase{5.4f, 2, 5, FaceDirection::Down, 4.9f},
                      LandingCase{4.6f, 2, 5, FaceDirection::Down, 5.1f},
                      LandingCase{6.0f, 2, 8, FaceDirection::Left, 5.5f},
                      LandingCase{6.0f, 2, 4, FaceDirection::Right, 6.5f},
                      LandingCase{6.0f, 2, 4, FaceDirection::Left, 5.5f},
                      LandingCase{3.3f, 3, 3, FaceDirection::Up, 3.3f}, LandingCase{7.2f, 3, 9, FaceDirection::Left, 7.2f}));

struct VolumeCase {
    int direction;
    bool ridden;
    float leftCentre, leftSize, rightCentre, rightSize;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const VolumeCase& c) {
    os << "direction " << c.direction << (c.ridden ? ", ridden" : ", free");
    return os;
}

class LogVolumes : public River, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(LogVolumes, CatchVolumesReachFurtherAheadWhileFree) {
    const VolumeCase& c = GetParam();
    for (const char* path : {MoverTemplates::Log2, MoverTemplates::Log3}) {
        // The log is first configured the other way round, so the second ConfigureLog has to
        // replace volumes already laid out for the opposite direction.
        FloatingLog& log = Log(path, {4, 0, 1}, 1.5f, -c.direction);
        log.ConfigureLog(1.5f, c.direction);
        if (c.ridden) log.PlayerMoveToLog();
        for (auto [box, centre, size] : {std::tuple{log.leftCollider.get(), c.leftCentre, c.leftSize},
                                         std::tuple{log.rightCollider.get(), c.rightCentre, c.rightSize}}) {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->center, Vec3(centre, 0.5f, 0)) << path;
            EXPECT_EQ(box->size, Vec3(size, 1, 1)) << path;
            EXPECT_TRUE(box->isTrigger);
            EXPECT_EQ(box->gameObject().tag(), "Log");
        }
    }
}

// The two boxes meet at the log's centre. Flowing left, the left one reaches from -1.8 to 0 and
// the right one from 0 to 1.4, so the longer box leads. Once ridden, both shrink to one unit a
// side, whichever way the log flows.
INSTANTIATE_TEST_SUITE_P(Table, LogVolumes,
                         ::testing::Values(VolumeCase{-1, false, -0.9f, 1.8f, 0.7f, 1.4f},
                                           VolumeCase{1, false, -0.7f, 1.4f, 0.9f, 1.8f},
                                           VolumeCase{1, true, -0.5f, 1.0f, 0.5f, 1.0f},
                                           VolumeCase{-1, true, -0.5f, 1.0f, 0.5f, 1.0f}));

TEST_F(River, LeavingALogGrowsItsVolumesOnTheLeadingSideAgain) {
    FloatingLog& log = Log(MoverTemplates::Log2, {4, 0, 1}, 2.0f, -1);
    // The log must be boarded first, so that the checks after leaving see the volumes grow back
    // from their ridden size and not merely stay as they were.
    log.PlayerMoveToLog();
    EXPECT_FLOAT_EQ(log.leftCollider->size.x, 1.0f);
    log.PlayerMoveOffLog();
    EXPECT_FLOAT_EQ(log.leftCollider->center.x, -0.9f);
    EXPECT_FLOAT_EQ(log.leftCollider->size.x, 1.8f);
    EXPECT_FLOAT_EQ(log.rightCollider->size.x, 1.4f);
}

// The loss is in proportion to each log's starting speed, so both stop together: 1.5 falls by 3 a
// second and 3.0 by 6 a second, each reaching zero after half a second.
TEST_F(River, AfterADrowningEveryLogSlowsToAHaltWithinHalfASecond) {
    FloatingLog& slow = Log(MoverTemplates::Log2, {2, 0, 1}, 1.5f, 1);
    FloatingLog& fast = Log(MoverTemplates::Log3, {7, 0, 2}, 3.0f, -1);
    RunFor(0.5f);
    manager->stopLogs = true;
    float lastSlow = slow.speed, lastFast = fast.speed;
    int frames = 0;
    // The limit of 100 frames ends the loop if a log never halts, and the frame count check below
    // then fails.
    while ((slow.speed > 0 || fast.speed > 0) && frames < 100) {
        Frame();
        ++frames;
        EXPECT_LE(slow.speed, lastSlow);
        EXPECT_LE(fast.speed, lastFast);
        // Every log loses twice its own starting speed per second.
        if (slow.speed > 0) {
            EXPECT_NEAR(lastSlow - slow.speed, 2 * 1.5f * kStep, 1e-4f);
        }
        lastSlow = slow.speed;
        lastFast = fast.speed;
    }
    EXPECT_LE(frames, 31);
    EXPECT_GE(frames, 29);
    EXPECT_FLOAT_EQ(slow.speed, 0);
    EXPECT_FLOAT_EQ(fast.speed, 0);
    const float x = fast.transform().position().x;
    RunFor(1);
    EXPECT_FLOAT_EQ(fast.transform().position().x, x);
}

TEST_F(River, PauseFreezesLogsAndUnpausingDoesNotRestoreTheirSpeed) {
    FloatingLog& log = Log(MoverTemplates::Log2, {3, 0, 1}, 2.0f, 1);
    manager->stopLogs = true;
    RunFor(0.1f);
    const float slowed = log.speed;
    EXPECT_LT(slowed, 2.0f);
    manager->gamePaused = true;
    const float x = log.transform().position().x;
    // The order to stop logs still stands during the pause, so an unchanged speed shows that
    // pausing halts the slowing as well as the drift.
    RunFor(1);
    EXPECT_FLOAT_EQ(log.speed, slowed);
    EXPECT_FLOAT_EQ(log.transform().position().x, x);
    manager->gamePaused = false;
    manager->stopLogs = false;
    RunFor(1);
    // Clearing both flags ends the slowing but gives nothing back: the log drifts on at what it
    // had left, about 1.6 of its 2.0 after a tenth of a second.
    EXPECT_FLOAT_EQ(log.speed, slowed);
    EXPECT_NEAR(log.transform().position().x, x + slowed * 1.0f, 0.01f);
}

TEST_F(River, LogsAreDestroyedOnceTheyPassTheEnds) {
    // From 12.99 and -3.99, one frame of outward drift at speed 3 carries the logs over the ends,
    // and both must be gone when that same frame is over.
    FloatingLog& right = Log(MoverTemplates::Log2, {12.99f, 0, 1}, 3.0f, 1);
    FloatingLog& left = Log(MoverTemplates::Log3, {-3.99f, 0, 2}, 3.0f, -1);
    FloatingLog& inside = Log(MoverTemplates::Log3, {6, 0, 3}, 3.0f, -1);
    // Refs are needed here because they read null after the destruction, where the plain
    // references would be left pointing at logs that are gone.
    engine::Ref<FloatingLog> r(&right), l(&left), in(&inside);
    Frame();
    EXPECT_FALSE(r);
    EXPECT_FALSE(l);
    EXPECT_TRUE(in);
}

TEST_F(River, LandingDipsTheLogAndLeavingLiftsIt) {
    FloatingLog& log = Log(MoverTemplates::Log2, {3, 0, 1}, 2.0f, 1);
    Frame();
    log.PlayerMoveToLog();
    // Landing puts the log at 0.05 at once, the height at which a lift ends. From there it dips to
    // -0.01 and settles at 0.
    EXPECT_FLOAT_EQ(log.transform().position().y, 0.05f);
    const float x0 = log.transform().position().x;
    RunFor(0.25f);
    EXPECT_NEAR(log.transform().position().y, -0.01f, 1e-3f);
    RunFor(0.2f);
    EXPECT_NEAR(log.transform().position().y, 0.0f, 1e-3f);
    EXPECT_NEAR(log.transform().position().x, x0 + 2.0f * 0.45f, 0.02f) << "the dip leaves the drift alone";

    // Leaving works the other way round: it starts from 0, rises past its goal to 0.06 and comes
    // to rest at 0.05.
    log.PlayerMoveOffLog();
    EXPECT_FLOAT_EQ(log.transform().position().y, 0.0f);
    RunFor(0.25f);
    EXPECT_NEAR(log.transform().position().y, 0.06f, 1e-3f);
    RunFor(0.25f);
    EXPECT_NEAR(log.transform().position().y, 0.05f, 1e-3f);
}

TEST_F(River, LandingAgainMidLiftStartsAFreshDip) {
    FloatingLog& log = Log(MoverTemplates::Log2, {3, 0, 1}, 2.0f, 1);
    log.PlayerMoveOffLog();
    RunFor(0.1f);
    // The lift is still under way at this point. If it went on beside the dip, it would pull the
    // log back towards 0.05, so ending at 0 shows that landing replaces it.
    log.PlayerMoveToLog();
    RunFor(0.6f);
    EXPECT_NEAR(log.transform().position().y, 0.0f, 1e-3f);
}

TEST_F(River, ALilyPadBobsDownAndBackUp) {
    // The only LIL is field 3, so the pad stands at x 2, and the bob must leave that x alone.
    RiverSegment& lane = Configured("Water,EMP,EMP,LIL", 2);
    FloatingLilly* pad = Under<FloatingLilly>(lane).at(0);
    pad->PlayBob();
    RunFor(0.1f);
    EXPECT_NEAR(pad->transform().position().y, -0.06f, 1e-3f);
    RunFor(0.05f);
    EXPECT_NEAR(pad->transform().position().y, -0.06f, 1e-3f) << "it rests low before rising";
    RunFor(0.2f);
    EXPECT_NEAR(pad->transform().position().y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(pad->transform().position().x, 2.0f);
    // Two hops in quick succession still leave it at the surface.
    pad->PlayBob();
    // The second bob begins while the pad is on its way down. If it took the height of that moment
    // as its rest, the pad would end below the surface.
    RunFor(0.05f);
    pad->PlayBob();
    RunFor(0.6f);
    EXPECT_NEAR(pad->transform().position().y, 0.0f, 1e-4f);
}

// ---- preparation ------------------------------------------------------------

struct BankCase {
    SegmentType ahead;
    const char* shown;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const BankCase& c) {
    os << ToString(c.ahead);
    return os;
}

class RiverBanks : public River, public ::testing::WithParamInterface<BankCase> {};

// The lane has one bank object for each look. Counting the active ones as well as checking the
// name catches a bank left on from before, not just a wrong choice.
TEST_P(RiverBanks, TheFarBankMatchesTheLaneAhead) {
    const BankCase& c = GetParam();
    RiverSegment& lane = MakeLane<RiverSegment>(MoverTemplates::River, 1);
    lane.PrepareSegment(SegmentType::Grass, c.ahead, false);
    EXPECT_FALSE(lane.running) << "preparing does not start a river";
    int shown = 0;
    for (const auto* group : {&lane.standardParent, &lane.pavementParent, &lane.streetParent,
                              &lane.streetTrinkletParent, &lane.trainSegment, &lane.grassParent}) {
        ASSERT_TRUE(*group);
        if ((*group)->activeSelf()) {
            ++shown;
            EXPECT_EQ((*group)->name(), c.shown);
        }
    }
    EXPECT_EQ(shown, 1);
}

// Some kinds share a bank: NONE is treated like pavement, and grass with pawlets like plain grass.
// Another river ahead gets the standard bank.
INSTANTIATE_TEST_SUITE_P(Ahead, RiverBanks,
                         ::testing::Values(BankCase{SegmentType::Pavement, "PavementBank"},
                                           BankCase{SegmentType::NONE, "PavementBank"},
                                           BankCase{SegmentType::Street, "StreetBank"},
                                           BankCase{SegmentType::StreetPawlets, "StreetPawletsBank"},
                                           BankCase{SegmentType::River, "StandardBank"},
                                           BankCase{SegmentType::Train, "TrainBank"},
                                           BankCase{SegmentType::Grass, "GrassBank"},
                                           BankCase{SegmentType::GrassPawlets, "GrassBank"}));

// Digits outside 0 to 2 go to the nearest end, so 7 becomes 2 and -3 becomes 0, and GetLaneSpeed
// reports the clamped digit, not the one passed in.
TEST_F(River, SpeedDigitsAreClampedToTheTable) {
    RiverSegment& lane = MakeLane<RiverSegment>(MoverTemplates::River, 1);
    lane.SetSpeed(7);
    EXPECT_EQ(lane.GetLaneSpeed(), 2);
    lane.SetSpeed(-3);
    EXPECT_EQ(lane.GetLaneSpeed(), 0);
    EXPECT_EQ(lane.type, SegmentType::River);
}

}  // namespace
