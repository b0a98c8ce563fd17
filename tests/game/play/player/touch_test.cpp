// Swipes and taps on the touch screen, through the engine's touch list, turning
// and hopping the player character on open ground.
#include "PlayerFixture.h"

#include "game/play/CharacterTouch.h"

namespace player_test {
namespace {

using engine::TouchPhase;

// Feeds touches into the engine's input and checks the turns and hops that come out, with no
// volumes in the way. Movement of the finger past a set length turns the character, and the lift
// asks for the hop; a lift without such movement is a tap and hops forward. Tests read the facing
// first, then wait for the landing and compare the cell. manager->moved gains an entry per
// landing, while the master's step total also counts requests refused in mid-hop.
class PlayerTouch : public PlayerTest {};

TEST_F(PlayerTouch, SwipeUpHopsOneCellInAHopTimeAndReportsTheLanding) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Down);
    Swipe({0, kDpi});  // one inch up the screen
    EXPECT_EQ(character.currentDirection, FaceDirection::Up);
    ASSERT_LT(character.movePercentage, 1) << "the lift of the finger starts the hop";
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 0));

    float lastZ = 0;
    // Frames 1 to kHopFrames - 1 must each gain ground and stay short of the next cell; the
    // Frame() after the loop lands.
    for (int i = 1; i < kHopFrames; ++i) {
        Frame();
        const float z = character.transform().position().z;
        EXPECT_GT(z, lastZ) << "frame " << i;
        EXPECT_LT(z, 1) << "frame " << i;
        lastZ = z;
    }
    EXPECT_TRUE(manager->moved.empty()) << "still in the air before 0.15 s";
    Frame();
    EXPECT_EQ(character.movePercentage, 1);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 1));
    ASSERT_EQ(manager->moved.size(), 1u);
    EXPECT_EQ(manager->moved[0], Vec3(4, 0, 1));
    EXPECT_NEAR(Yaw(character), 0, 0.01f) << "the turn is over by the landing";

    // Thirty frames have room for three more hops, so a swipe that repeated would show.
    Frames(30);
    EXPECT_EQ(manager->moved.size(), 1u) << "one swipe, one hop";
    EXPECT_EQ(master->stepsTakenTotalValue(), 1);
}

TEST_F(PlayerTouch, AHopLandsExactlyOnItsCellWhateverTheFrameTime) {
    // The hop snaps to its end once 95 % of it has passed.
    const struct {
        float frameTime;
        // The first count of frames to reach 95 % of the 0.15 s hop, 0.1425 s. At 0.0145 s nine
        // frames make 0.1305 and ten 0.145, so 10; at 0.02 s seven make 0.14 and eight 0.16, so 8.
        int framesInTheAir;
    } cases[] = {{1.0f / 60, 9}, {0.0145f, 10}, {0.02f, 8}, {1.0f / 30, 5}, {0.05f, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameTime << " s frames");
        Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
        manager->moved.clear();
        Press("DPadUp");
        // This frame takes the press and starts the hop, so it is left out of the count.
        Frame(c.frameTime);
        int frames = 0;
        // The cap turns a hop that never lands into a failed count instead of an endless loop.
        while (character.movePercentage < 1 && frames < 100) {
            Frame(c.frameTime);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesInTheAir);
        EXPECT_EQ(character.transform().position(), Vec3(4, 0, 1));
        EXPECT_EQ(manager->moved, std::vector<Vec3>{Vec3(4, 0, 1)});
        engine::Destroy(character.gameObject());
        Frame();
    }
}

TEST_F(PlayerTouch, TapsHopForward) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Down);
    Tap();
    EXPECT_EQ(character.currentDirection, FaceDirection::Up);
    UntilLanded(character);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 1));
    // A tap at a chosen point still hops forward: the place does not steer.
    Tap({100, 600});
    UntilLanded(character);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 2));
    EXPECT_EQ(manager->moved, (std::vector<Vec3>{{4, 0, 1}, {4, 0, 2}}));
}

struct SwipeCase {
    float degrees;  // clockwise from screen up
    float inches;
    FaceDirection facing;
};

TEST_F(PlayerTouch, SwipeDirectionsByAngleAndLength) {
    const Vec3 start{4, 0, 4};
    // Pairs 0.3 degree either side of 65, 154, 243 and 334 pin the borders between directions. The
    // sectors are uneven: Right and Down span 89 degrees, Left and Up 91, with Up running from 334
    // through 0 to 65.
    const SwipeCase cases[] = {
        {0, 1, FaceDirection::Up},        {60, 1, FaceDirection::Up},       {64.7f, 1, FaceDirection::Up},
        {65.3f, 1, FaceDirection::Right}, {70, 1, FaceDirection::Right},    {90, 1, FaceDirection::Right},
        {153.7f, 1, FaceDirection::Right}, {154.3f, 1, FaceDirection::Down}, {180, 1, FaceDirection::Down},
        {242.7f, 1, FaceDirection::Down}, {243.3f, 1, FaceDirection::Left}, {270, 1, FaceDirection::Left},
        {333.7f, 1, FaceDirection::Left}, {334.3f, 1, FaceDirection::Up},   {335, 1, FaceDirection::Up},
        // Length: past 0.2 inch a swipe counts; short of it the touch is a tap, which hops forward.
        {90, 0.25f, FaceDirection::Right}, {90, 0.1f, FaceDirection::Up},  {180, 0.1f, FaceDirection::Up},
        {270, 0.19f, FaceDirection::Up},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, " << c.inches << " inch");
        Character& character = Spawn(start, FaceDirection::Down);
        manager->moved.clear();
        Swipe(SwipeAt(c.degrees, c.inches));
        EXPECT_EQ(character.currentDirection, c.facing);
        UntilLanded(character);
        EXPECT_EQ(character.transform().position(), start + FaceVector(c.facing));
        EXPECT_EQ(manager->moved.size(), 1u);
        engine::Destroy(character.gameObject());
        Frame();
    }
}

TEST_F(PlayerTouch, TheTurnComesWithTheSwipeAndTheHopWithTheLift) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    input().InjectTouch(0, TouchPhase::Began, {400, 300});
    input().InjectTouch(0, TouchPhase::Moved, Vec2(400, 300) + SwipeAt(90, 0.5f));
    Frames(2);
    EXPECT_EQ(character.currentDirection, FaceDirection::Right);
    EXPECT_LT(character.rotatePercentage, 1) << "turning";
    Frames(20);  // the finger stays down
    // movePercentage is 1 when no hop is under way, so here it shows rest, as after a landing.
    EXPECT_EQ(character.movePercentage, 1) << "no hop while the finger is down";
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 0));
    EXPECT_NEAR(Yaw(character), 90, 0.01f);

    input().InjectTouch(0, TouchPhase::Ended, Vec2(400, 300) + SwipeAt(90, 0.5f));
    Frame();
    UntilLanded(character);
    EXPECT_EQ(character.transform().position(), Vec3(5, 0, 0));
}

// A cancelled touch has already turned the character by its movement, but without a lift no hop is
// requested, so the step total stays at 0.
TEST_F(PlayerTouch, ACancelledSwipeOnlyTurns) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    input().InjectTouch(0, TouchPhase::Began, {400, 300});
    input().InjectTouch(0, TouchPhase::Moved, Vec2(400, 300) + SwipeAt(270, 0.4f));
    input().InjectTouch(0, TouchPhase::Canceled, Vec2(400, 300) + SwipeAt(270, 0.4f));
    Frames(30);
    EXPECT_EQ(character.currentDirection, FaceDirection::Left);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 0));
    EXPECT_TRUE(manager->moved.empty());
    EXPECT_EQ(master->stepsTakenTotalValue(), 0);
}

TEST_F(PlayerTouch, ASwipeDuringAHopIsRefusedButCountsAsAStep) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    Tap();
    ASSERT_LT(character.movePercentage, 1);
    input().InjectTouch(0, TouchPhase::Began, {400, 300});
    input().InjectTouch(0, TouchPhase::Moved, Vec2(400, 300) + SwipeAt(90));
    input().InjectTouch(0, TouchPhase::Ended, Vec2(400, 300) + SwipeAt(90));
    // Three frames are enough to take in the swipe and too few to end the nine-frame hop; had the
    // character landed already, the swipe would not be tested against a hop.
    Frames(3);
    ASSERT_LT(character.movePercentage, 1) << "the swipe came within the hop";
    EXPECT_EQ(character.currentDirection, FaceDirection::Up) << "no turn in the air";
    UntilLanded(character);
    Frames(20);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 1));
    EXPECT_EQ(manager->moved.size(), 1u);
    EXPECT_EQ(master->stepsTakenTotalValue(), 2) << "both move requests count as steps";
}

// The fingers swipe opposite ways, so the facing tells which one was followed.
TEST_F(PlayerTouch, OnlyTheFirstFingerIsFollowed) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    input().InjectTouch(0, TouchPhase::Began, {400, 300});
    input().InjectTouch(1, TouchPhase::Began, {800, 300});
    input().InjectTouch(0, TouchPhase::Moved, Vec2(400, 300) + SwipeAt(270));
    input().InjectTouch(1, TouchPhase::Moved, Vec2(800, 300) + SwipeAt(90));
    input().InjectTouch(1, TouchPhase::Ended, Vec2(800, 300) + SwipeAt(90));
    Frames(3);
    EXPECT_EQ(character.currentDirection, FaceDirection::Left);
    EXPECT_EQ(character.movePercentage, 1) << "the second finger's lift does nothing";
    input().InjectTouch(0, TouchPhase::Ended, Vec2(400, 300) + SwipeAt(270));
    Frame();
    UntilLanded(character);
    EXPECT_EQ(character.transform().position(), Vec3(3, 0, 0));
}

TEST_F(PlayerTouch, TouchesAreIgnoredWhileTheLevelIsNotRunning) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    // resume runs before the twenty frames, so that touches kept for later, and not dropped, would
    // still show up as a turn or a hop.
    const auto stopped = [&](const char* why, auto stop, auto resume) {
        SCOPED_TRACE(why);
        stop();
        Swipe(SwipeAt(90));
        Tap();
        resume();
        Frames(20);
        EXPECT_EQ(character.currentDirection, FaceDirection::Up);
        EXPECT_EQ(character.transform().position(), Vec3(4, 0, 0));
        EXPECT_TRUE(manager->moved.empty());
    };
    stopped("not started", [&] { manager->gameRunning = false; }, [&] { manager->gameRunning = true; });
    stopped("paused", [&] { manager->gamePaused = true; }, [&] { manager->gamePaused = false; });
    // The time scale is global, so leaving it at 0 would freeze the frames that follow.
    stopped("time frozen", [] { engine::Time::SetTimeScale(0); }, [] { engine::Time::SetTimeScale(1); });
    EXPECT_EQ(master->stepsTakenTotalValue(), 0);

    Swipe(SwipeAt(90));
    UntilLanded(character);
    EXPECT_EQ(character.transform().position(), Vec3(5, 0, 0)) << "running again, the swipe works";
}

TEST_F(PlayerTouch, NoTouchLeavesOnlyTheButtons) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    character.GetComponent<CharacterTouch>()->noTouch = true;
    Swipe(SwipeAt(90));
    // Fifteen frames outlast a hop, so the unchanged position means the swipe started none.
    Frames(15);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 0));
    Press("DPadRight");
    Frame();
    UntilLanded(character);
    EXPECT_EQ(character.transform().position(), Vec3(5, 0, 0));
}

} // namespace
} // namespace player_test
