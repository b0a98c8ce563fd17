/*
 * Runs a train lane frame by frame and checks what can be observed from outside: warning sounds,
 * cars, signal lights and the lane's timers. Track builds a lane and starts it, Watch steps the
 * clock and gathers a Timeline, and the tests compare those times with the lane's own spawn timer.
 * Events are noticed after the frame in which they happen, so times are compared with a slack of
 * about one step. The manager's running and paused flags are shared by the lane and its cars, and
 * some tests switch them midway.
 */
#include "MoversFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/lanes/train/ShoppingCart.h"
#include "game/lanes/train/TrafficLight.h"
#include "game/lanes/train/TrainSegment.h"

#include <cmath>
#include <ostream>

using namespace movers_test;
using engine::Vec3;

namespace {

class Train : public MoversTest {
protected:
    // The direction is set before PrepareSegment, because passing false there starts the lane. A
    // direction drawn at creation is overwritten here.
    TrainSegment& Track(float z, int direction) {
        TrainSegment& lane = MakeLane<TrainSegment>(MoverTemplates::Train, z);
        lane.SetDirection(direction);
        lane.PrepareSegment(SegmentType::Grass, SegmentType::Grass, false);
        return lane;
    }

    // The count runs from the start of the test and does not reset, so callers compare it with an
    // earlier reading. Without a null backend it stays 0.
    int Warnings() const {
        const engine::NullAudioBackend* audio = engine::Audio::nullBackend();
        return audio ? audio->PlayCount("TrainWarning") : 0;
    }

    // cars, made, startPositions and startYaws grow together, so one index means the same car in
    // all four. warnings has its own index.
    struct Timeline {
        std::vector<float> warnings;       // when each warning sounded
        std::vector<float> cars;           // when each car appeared
        std::vector<ShoppingCart*> made;   // valid while they live
        std::vector<Vec3> startPositions;  // where each car appeared
        std::vector<float> startYaws;
    };
    // Frames for that long, or until that many cars have appeared.
    Timeline Watch(TrainSegment& lane, float seconds, std::size_t untilCars = 0) {
        Timeline t;
        // Under returns the same cars frame after frame, so an ID is recorded the first time it
        // turns up. The set starts empty, so cars already on the lane count as new in the first
        // frame.
        std::set<int> seen;
        // Starting from the current count keeps warnings from before this call out of the result.
        int warned = Warnings();
        // Adding a half rounds to the nearest frame. Plain truncation would lose one whenever the
        // division lands just under a whole number.
        const int frames = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < frames && (untilCars == 0 || t.cars.size() < untilCars); ++i) {
            Frame();
            if (Warnings() > warned) {
                warned = Warnings();
                t.warnings.push_back(Now());
            }
            for (ShoppingCart* car : Under<ShoppingCart>(lane))
                if (seen.insert(car->GetInstanceID()).second) {
                    t.cars.push_back(Now());
                    t.made.push_back(car);
                    // Read after the frame that made the car. The direction test expects the exact
                    // spawn x here, so a car must not move in the frame it appears.
                    t.startPositions.push_back(car->transform().position());
                    t.startYaws.push_back(car->transform().eulerAngles().y);
                }
        }
        return t;
    }
};

TEST_F(Train, WarningSoundsTwoSecondsBeforeEachTrainOfThreeCars) {
    TrainSegment& lane = Track(2, 1);
    Frame();  // the first train is timed when the lane first runs
    const float first = lane.spawnTimerLength;
    EXPECT_GE(first, 6.0f);
    EXPECT_LE(first, 12.0f);
    // The Frame above has already moved the clock on one step, so that step is taken off to get
    // the moment the timer began.
    const float start = Now() - kStep;
    Timeline t = Watch(lane, 60);
    // Slowest case: the first train at 12 s, then one every 8 s, at 20, 28, 36, 44 and 52. That is
    // six trains, or 18 cars, within the minute.
    ASSERT_GE(t.cars.size(), 18u);
    ASSERT_EQ(t.cars.size() % 3, 0u);
    const std::size_t trains = t.cars.size() / 3;
    // There may be one warning more than trains, when the watch ends between a warning and its
    // train.
    ASSERT_GE(t.warnings.size(), trains);
    EXPECT_NEAR(t.cars[0] - start, first, kStep + 1e-3f);
    for (std::size_t k = 0; k < trains; ++k) {
        // Cars are in order of appearance, so 3k is the head of train k, and 3k + 1 and 3k + 2
        // follow it.
        const float train = t.cars[3 * k];
        EXPECT_NEAR(train - t.warnings[k], TrainSegment::WarningLead, kStep + 1e-3f) << "train " << k;
        EXPECT_NEAR(t.cars[3 * k + 1] - train, 0.2f, kStep + 1e-3f);
        EXPECT_NEAR(t.cars[3 * k + 2] - train, 0.4f, kStep + 1e-3f);
        if (k > 0) {
            const float gap = train - t.cars[3 * (k - 1)];
            EXPECT_GE(gap, 5.0f - 1e-3f);
            EXPECT_LE(gap, 8.0f + kStep + 1e-3f);
        }
    }
}

struct DirectionCase {
    int direction;
    float spawnX;
    float yaw;
};

// GoogleTest prints a parameter through this operator when a case fails.
[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const DirectionCase& c) {
    os << "direction " << c.direction;
    return os;
}

class TrainDirection : public Train, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(TrainDirection, CarsStartAtTheSpawnPointForTheirWayAndFaceIt) {
    const DirectionCase& c = GetParam();
    TrainSegment& lane = Track(3, c.direction);
    EXPECT_LT(lane.leftSpawn->position().x, 0.0f);
    EXPECT_GT(lane.rightSpawn->position().x, 9.0f);
    // The longest first wait is 12 s and the third car comes 0.4 s after the first, so 12.4 s fits
    // in 13.
    Timeline t = Watch(lane, 13, 3);
    ASSERT_EQ(t.cars.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(t.startPositions[i].x, c.spawnX);
        EXPECT_FLOAT_EQ(t.startPositions[i].z, 3.0f);
        // Folds equal headings onto one number before comparing: -180 and 180 both become 180.
        EXPECT_NEAR(std::fmod(t.startYaws[i] + 360.0f, 360.0f), c.yaw, 0.01f);
    }
    ShoppingCart* car = t.made[2];
    EXPECT_FLOAT_EQ(car->speed, 12.0f);
    EXPECT_EQ(car->direction, c.direction);
    const float x = car->transform().position().x;
    Frame();
    EXPECT_NEAR(car->transform().position().x - x, 12.0f * static_cast<float>(c.direction) * kStep, 1e-4f);
    int riders = 0;
    for (const auto& rider : car->trinklets) riders += rider->activeSelf() ? 1 : 0;
    EXPECT_EQ(riders, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, TrainDirection,
                         ::testing::Values(DirectionCase{1, -10.0f, 180.0f}, DirectionCase{-1, 19.0f, 0.0f}));

TEST_F(Train, SpeedDigitsAndSpawnRangesOfTheLineAreIgnored) {
    // Made without Track, which would set a direction of its own and hide the one read from the
    // head.
    TrainSegment& lane = MakeLane<TrainSegment>(MoverTemplates::Train, 1);
    ApplyHead(lane, "TrainL1-00");
    EXPECT_EQ(lane.laneDirection, -1);
    // The head leaves the speed at 0. PrepareSegment then sets 12, the same for any train lane
    // tested here.
    EXPECT_FLOAT_EQ(lane.laneSpeed, 0.0f);
    lane.PrepareSegment(SegmentType::Pavement, SegmentType::River, false);
    EXPECT_TRUE(lane.running);
    EXPECT_FLOAT_EQ(lane.laneSpeed, 12.0f);
    Timeline t = Watch(lane, 13, 1);
    ASSERT_EQ(t.made.size(), 1u);
    EXPECT_FLOAT_EQ(t.made[0]->speed, 12.0f);
    EXPECT_EQ(t.made[0]->direction, -1);
}

TEST_F(Train, PreparingASecondTimeDoesNotStartTheLane) {
    TrainSegment& lane = MakeLane<TrainSegment>(MoverTemplates::Train, 1);
    lane.PrepareSegment(SegmentType::Pavement, SegmentType::River, true);
    EXPECT_FALSE(lane.running);
    // Longer than the longest first wait of 12 s, so a lane that had started would have warned and
    // sent cars by now.
    Watch(lane, 13);
    EXPECT_EQ(Warnings(), 0);
    EXPECT_TRUE(Under<ShoppingCart>(lane).empty());
    EXPECT_EQ(lane.type, SegmentType::Train);
}

TEST_F(Train, EitherDirectionIsDrawnWhenTheLineGivesNone) {
    std::set<int> directions;
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(static_cast<std::uint32_t>(seed));
        // Read straight after creation, before any SetDirection or PrepareSegment, so the draw
        // must happen while the lane is being made. Fixed seeds give the same draws on each run.
        directions.insert(MakeLane<TrainSegment>(MoverTemplates::Train, 1).laneDirection);
    }
    EXPECT_EQ(directions, (std::set<int>{-1, 1}));
}

struct VolumeCase {
    float laneDistance;
    float volume;
};

[[maybe_unused]] std::ostream& operator<<(std::ostream& os, const VolumeCase& c) {
    os << c.laneDistance << " lanes away";
    return os;
}

class WarningVolume : public Train, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(WarningVolume, LouderTheNearerThePlayer) {
    const VolumeCase& c = GetParam();
    EXPECT_FLOAT_EQ(TrainSegment::WarningVolume(c.laneDistance), c.volume);

    // Through the lane: the player stands at z 0 (no character: the manager's origin).
    TrainSegment& lane = Track(c.laneDistance, 1);
    // The first train comes after 12 s at most and its warning 2 s earlier, so one has sounded by
    // 10 s. A second one would have the same volume, as the distance does not change.
    Watch(lane, 12.5f);
    const engine::NullAudioBackend* audio = engine::Audio::nullBackend();
    ASSERT_NE(audio, nullptr);
    const auto* play = audio->LastPlay("TrainWarning");
    ASSERT_NE(play, nullptr);
    EXPECT_TRUE(play->oneShot);
    EXPECT_FLOAT_EQ(play->volume, c.volume);
}

// The volume falls in steps: full up to 2 lanes, 0.4 at 2.5 and 3, then 0.35 from 3.5 onwards
// without fading to silence.
INSTANTIATE_TEST_SUITE_P(Distances, WarningVolume,
                         ::testing::Values(VolumeCase{0, 1.0f}, VolumeCase{2, 1.0f}, VolumeCase{2.5f, 0.4f},
                                           VolumeCase{3, 0.4f}, VolumeCase{3.5f, 0.35f}, VolumeCase{4, 0.35f},
                                           VolumeCase{5, 0.35f}, VolumeCase{6, 0.35f}, VolumeCase{7, 0.35f},
                                           VolumeCase{12, 0.35f}));

TEST_F(Train, TheSignalsFlashAlternatelyForSixCyclesThenGoDark) {
    TrainSegment& lane = Track(1, -1);
    ASSERT_EQ(lane.trafficLights.size(), 2u);
    for (const auto& light : lane.trafficLights) {
        EXPECT_EQ(light->lightOne->material(), light->offMat);
        EXPECT_EQ(light->lightTwo->material(), light->offMat);
        EXPECT_FALSE(light->lightOneGlow->activeSelf() || light->lightTwoGlow->activeSelf());
    }
    int frames = 0;
    while (Warnings() == 0 && frames++ < 13 * 60) Frame();
    // The loop above gives up after a fixed number of frames, so a lane that never warns fails
    // here instead of hanging the test.
    ASSERT_EQ(Warnings(), 1);
    const float warned = Now();

    // Sample in the middle of each half cycle.
    for (int cycle = 0; cycle < 6; ++cycle)
        for (int half = 0; half < 2; ++half) {
            while (Now() < warned + 0.3f * static_cast<float>(2 * cycle + half) + 0.15f) Frame();
            // A half cycle lasts 0.3 s and is sampled 0.15 s in. Cycle 2, half 1 is read at 0.3 *
            // 5 + 0.15 = 1.65 s after the warning.
            const bool oneOn = half == 0;
            for (const auto& light : lane.trafficLights) {
                EXPECT_EQ(light->lightOne->material(), oneOn ? light->onMat : light->offMat) << cycle << "." << half;
                EXPECT_EQ(light->lightTwo->material(), oneOn ? light->offMat : light->onMat) << cycle << "." << half;
                EXPECT_EQ(light->lightOneGlow->activeSelf(), oneOn);
                EXPECT_EQ(light->lightTwoGlow->activeSelf(), !oneOn);
                EXPECT_TRUE(light->IsFlashing());
            }
        }
    while (Now() < warned + 3.7f) Frame();
    // Six cycles of 0.6 s end at 3.6 s, so by 3.7 s both lamps must be dark.
    for (const auto& light : lane.trafficLights) {
        EXPECT_EQ(light->lightOne->material(), light->offMat);
        EXPECT_EQ(light->lightTwo->material(), light->offMat);
        EXPECT_FALSE(light->lightOneGlow->activeSelf() || light->lightTwoGlow->activeSelf());
        EXPECT_FALSE(light->IsFlashing());
    }
}

TEST_F(Train, PausingDuringAWarningHoldsTheTrainButNotTheFlashing) {
    TrainSegment& lane = Track(1, 1);
    int frames = 0;
    while (Warnings() == 0 && frames++ < 13 * 60) Frame();
    ASSERT_EQ(Warnings(), 1);
    // Taken at the warning: due - timer is the wait still left, which the pause must neither
    // shorten nor lengthen.
    const float timer = lane.spawnTime;
    const float due = lane.spawnTimerLength;
    manager->gamePaused = true;
    RunFor(1.0f);
    EXPECT_TRUE(lane.trafficLights[0]->IsFlashing());
    // With this the pause lasts 5 s, well beyond the 2 s between warning and train, so a timer
    // that kept running would have sent the cars.
    RunFor(4.0f);
    EXPECT_FLOAT_EQ(lane.spawnTime, timer);
    EXPECT_TRUE(Under<ShoppingCart>(lane).empty());
    EXPECT_EQ(Warnings(), 1);
    manager->gamePaused = false;
    const float resumed = Now();
    // About 2 s of waiting remain and the last car follows 0.4 s later, so 2.5 s is just enough
    // for all three.
    Timeline t = Watch(lane, 2.5f, 3);
    ASSERT_EQ(t.cars.size(), 3u) << "the train comes once play resumes";
    EXPECT_NEAR(t.cars[0] - resumed, due - timer, kStep + 1e-3f);
}

TEST_F(Train, NothingWarnsOrCrossesUnlessPlayRuns) {
    manager->gameRunning = false;
    TrainSegment& lane = Track(1, 1);
    Timeline t = Watch(lane, 14);
    EXPECT_TRUE(t.warnings.empty());
    EXPECT_TRUE(t.cars.empty());
    EXPECT_FLOAT_EQ(lane.spawnTime, 0.0f);
}

TEST_F(Train, CarsFreezeWhilePausedAndAreRemovedPastTheFarEnd) {
    TrainSegment& lane = Track(1, -1);
    Timeline t = Watch(lane, 13, 3);
    ASSERT_EQ(t.cars.size(), 3u);
    ShoppingCart* car = t.made[0];
    // A Ref turns null when its object is destroyed, so the car can be asked after later without
    // touching the raw pointer.
    engine::Ref<ShoppingCart> ref(car);
    manager->gamePaused = true;
    const float x = car->transform().position().x;
    RunFor(1);
    EXPECT_FLOAT_EQ(car->transform().position().x, x);
    ASSERT_TRUE(car->animator);
    EXPECT_FALSE(car->animator->enabled());
    manager->gamePaused = false;
    Frame();
    EXPECT_TRUE(car->animator->enabled());
    // 31 units from x 19 to minX -12 at 12 units per second.
    RunFor(2.7f);
    EXPECT_FALSE(ref);
    // The third car appeared just before the pause and needs the full 31 / 12 = 2.58 s. The next
    // train is at least 5 s behind the first car, so the lane is empty here.
    EXPECT_TRUE(Under<ShoppingCart>(lane).empty());
}

}  // namespace
