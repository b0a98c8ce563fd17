// Facing and turning: when a turn is refused, how long it takes, and the half
// turns between the sides that swing through the front, never the back.
#include "PlayerFixture.h"

namespace player_test {
namespace {

// Checks the two ways a character's facing changes: at once through FaceDirectionInstantly, or
// over kHopFrames frames through TurnToDirection. An accepted timed turn sets currentDirection and
// the start and end rotations during the call, and the yaw follows as frames run, with
// rotatePercentage going from 0 to 1. The tests of timed turns therefore read those fields
// straight after the call and the transform only after stepping frames.
class PlayerTurning : public PlayerTest {};

TEST_F(PlayerTurning, FacingAtOnceSetsTheYawOfEachDirection) {
    Character& character = Spawn();
    for (FaceDirection d : {FaceDirection::Up, FaceDirection::Right, FaceDirection::Down, FaceDirection::Left}) {
        character.FaceDirectionInstantly(d);
        EXPECT_EQ(character.GetCurrentFaceDirection(), d);
        const Vec3 forward = character.transform().forward();
        EXPECT_NEAR(forward.x, FaceVector(d).x, 1e-5f) << ToString(d);
        EXPECT_NEAR(forward.z, FaceVector(d).z, 1e-5f) << ToString(d);
        // The direction is read again after a frame because an update that still held an older
        // rotation would overwrite the one just set.
        Frame();
        EXPECT_NEAR(character.transform().forward().x, FaceVector(d).x, 1e-5f) << "nothing turns it back";
    }
}

TEST_F(PlayerTurning, ATurnTakesAHopTimeAndEndsExactly) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    character.TurnToDirection(FaceDirection::Right);
    EXPECT_EQ(character.currentDirection, FaceDirection::Right) << "the facing changes at once";
    EXPECT_EQ(character.rotatePercentage, 0);
    float last = 0;
    // One frame short of the full turn, so each yaw must lie strictly between 0 and 90; the frame
    // after the loop has to finish it.
    for (int i = 1; i < kHopFrames; ++i) {
        Frame();
        const float yaw = Yaw(character);
        EXPECT_GT(yaw, last) << "frame " << i;
        EXPECT_LT(yaw, 90) << "frame " << i;
        last = yaw;
    }
    Frame();
    EXPECT_EQ(character.rotatePercentage, 1);
    EXPECT_NEAR(Yaw(character), 90, 1e-3f);
    EXPECT_NEAR(character.transform().up().y, 1, 1e-5f) << "upright";
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 0)) << "a turn is not a move";
}

TEST_F(PlayerTurning, TurnsAreRefusedWhileLockedInTheAirOrAlreadyFacing) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    character.TurnToDirection(FaceDirection::Up);
    // The direction would read Up either way, so the percentage is the proof: a turn that had
    // started would have put it back to 0.
    EXPECT_EQ(character.rotatePercentage, 1) << "already facing that way";

    character.lockControl = true;
    character.TurnToDirection(FaceDirection::Left);
    EXPECT_EQ(character.currentDirection, FaceDirection::Up);
    character.lockControl = false;

    character.Move(true);
    // Stops the test if the hop is already over, since the refusal below would then prove nothing.
    ASSERT_LT(character.movePercentage, 1);
    character.TurnToDirection(FaceDirection::Left);
    EXPECT_EQ(character.currentDirection, FaceDirection::Up) << "no turn in the air";
    UntilLanded(character);
    character.TurnToDirection(FaceDirection::Left);
    EXPECT_EQ(character.currentDirection, FaceDirection::Left) << "standing again";
}

TEST_F(PlayerTurning, HalfTurnsBetweenTheSidesSwingThroughTheFront) {
    const struct {
        FaceDirection from, to;
        // One degree off the side decides the way round: from 89 to -90 is 179 degrees through 0
        // but 181 through 180, so the shorter way passes yaw 0. From exactly 90 both ways would be
        // equal.
        float snappedYaw;
    } cases[] = {{FaceDirection::Right, FaceDirection::Left, 89}, {FaceDirection::Left, FaceDirection::Right, -89}};
    for (const auto& c : cases) {
        SCOPED_TRACE(ToString(c.from));
        Character& character = Spawn({4, 0, 0}, c.from);
        character.TurnToDirection(c.to);
        EXPECT_EQ(character.rotateStartRot.y, c.snappedYaw);
        EXPECT_EQ(character.rotateEndRot, Vec3(0, FaceYaw(c.to), 0));
        float smallestYaw = 180;
        for (int i = 0; i < kHopFrames; ++i) {
            Frame();
            // Forward z is 0 when facing a side, so the small margin allows for rounding at the
            // end of the turn.
            EXPECT_GT(character.transform().forward().z, -1e-4f) << "frame " << i << ": facing the camera";
            smallestYaw = std::min(smallestYaw, std::fabs(Yaw(character)));
        }
        // Frames are discrete steps and none need land on 0 exactly, so coming within 20 degrees
        // is enough.
        EXPECT_LT(smallestYaw, 20) << "passed the forward-facing yaw";
        EXPECT_NEAR(character.transform().forward().x, FaceVector(c.to).x, 1e-5f);
        engine::Destroy(character.gameObject());
        Frame();
    }
}

TEST_F(PlayerTurning, OtherTurnsStartFromTheCurrentYaw) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Down);
    character.TurnToDirection(FaceDirection::Left);
    EXPECT_NEAR(character.rotateStartRot.y, 180, 1e-3f);
    Frames(kHopFrames);
    character.TurnToDirection(FaceDirection::Up);
    // From 270 the short way to 0 runs up through 315, where forward x stays negative. Counting
    // down from 270 to 0 would pass 90, where x is positive.
    EXPECT_NEAR(character.rotateStartRot.y, 270, 1e-3f);
    for (int i = 0; i < kHopFrames; ++i) {
        Frame();
        EXPECT_LE(character.transform().forward().x, 1e-4f) << "the short way, over the left";
    }
    EXPECT_NEAR(Yaw(character), 0, 1e-3f);
}

} // namespace
} // namespace player_test
