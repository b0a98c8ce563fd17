// The river from the player's side: hopping onto logs and riding them, jumping
// off a log's side, stepping ashore, lily pads, drowning and being carried off.
#include "PlayerFixture.h"

#include "engine/audio/AudioSource.h"
#include "game/services/AudioController.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/templates/player/PlayerEffects.h"

namespace player_test {
namespace {

// Sends a character onto, along and off the pieces of a river row and compares where it ends up
// with where the piece is. A test lays the row at z 1, runs a frame so the probe sees it, presses
// a button, and reads the chosen move type a frame later, before the landing. Riding is judged by
// the offset between character and log, since both move. Losses come later than the landing and
// are followed through the manager's flags and counts.
class PlayerRiver : public PlayerTest {
protected:
    // Hops Up onto the log in front; returns once landed.
    void HopOnto(Character& character) {
        Press("DPadUp");
        Frame();
        // On a mismatch this leaves only the helper; the calling test runs on from where it called
        // HopOnto.
        ASSERT_EQ(character.currentMoveType, MoveType::Log);
        UntilLanded(character);
    }
};

TEST_F(PlayerRiver, HoppingOntoALogLandsOnItsNearCellAndRidesIt) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    Water(1);
    FloatingLog& log = Log({4.3f, 0, 1}, 3, +1);  // 0.05 a frame to the right
    Frame();

    // Read before the press, because the log drifts on during the hop and the landing is reckoned
    // from this point.
    const float centreAtRequest = log.transform().position().x;
    Press("DPadUp");
    Frame();
    EXPECT_EQ(character.currentMoveType, MoveType::Log);
    EXPECT_EQ(character.availableLog.get(), &log);
    EXPECT_TRUE(character.floatingOnLog);
    EXPECT_FALSE(character.lockControl);
    UntilLanded(character);

    // The log's left cell (its centre lay right of the character), carried on
    // through the hop by the log's own drift.
    const Vec3 landed = character.transform().position();
    // Nine frames of drift add 0.45 to the cell offset of -0.5, so the landing is 0.05 left of the
    // centre as it was at the press.
    EXPECT_NEAR(landed.x, centreAtRequest - 0.5f + kHopFrames * 0.05f, 1e-4f);
    EXPECT_EQ(landed.z, 1);
    ASSERT_EQ(manager->moved.size(), 1u);
    EXPECT_EQ(manager->moved[0], landed);
    EXPECT_EQ(character.currentLog.get(), &log);
    EXPECT_EQ(master->rideLogTotalValue(), 1);

    const float onLog = landed.x - log.transform().position().x;
    for (int i = 0; i < 40; ++i) {
        Frame();
        EXPECT_NEAR(character.transform().position().x - log.transform().position().x, onLog, 1e-4f) << i;
    }
    // Forty frames at 0.05 make 2 units. The tolerance is wider than the one for the offset, as
    // rounding adds up over the frames.
    EXPECT_NEAR(character.transform().position().x, landed.x + 40 * 0.05f, 1e-3f) << "carried along";
    EXPECT_EQ(manager->moved.size(), 1u) << "riding is not a step";
    EXPECT_EQ(manager->losses, 0) << "afloat, not drowned";
}

// No water is laid, so the place beside the log reads as Free.
TEST_F(PlayerRiver, JumpingOffALogsSideGoesByTheLogsSpeedAndLeavesIt) {
    // Jumping the way the log drifts goes 0.7 plus a third of its speed: 1.8 gives 1.3 and 3.0
    // gives 1.7. Against the drift, or off a resting log, it stays 0.7.
    const struct {
        float speed;
        int direction;
        FaceDirection jump;
        float distance;
    } cases[] = {
        {3.0f, -1, FaceDirection::Left, -1.7f},  {1.8f, -1, FaceDirection::Left, -1.3f},
        {3.0f, +1, FaceDirection::Left, -0.7f},  {0.0f, +1, FaceDirection::Left, -0.7f},
        {3.0f, +1, FaceDirection::Right, 1.7f},  {1.8f, +1, FaceDirection::Right, 1.3f},
        {3.0f, -1, FaceDirection::Right, 0.7f},  {0.0f, +1, FaceDirection::Right, 0.7f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed * c.direction << " a second, jumping " << ToString(c.jump));
        Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
        // Land on the cell at the end the jump leaves from, so the other cell is not in the way.
        FloatingLog& log = Log({c.jump == FaceDirection::Left ? 4.3f : 3.7f, 0, 1}, c.speed, c.direction);
        Frame();
        HopOnto(character);
        Frames(3);

        Press(c.jump == FaceDirection::Left ? "DPadLeft" : "DPadRight");
        Frame();
        EXPECT_EQ(character.currentMoveType, MoveType::Free);
        EXPECT_FALSE(character.floatingOnLog);
        // The log carried the character between landing and press, so the distance is measured
        // from the hop's own start.
        const Vec3 takeOff = character.moveStartPos;
        UntilLanded(character);
        const Vec3 landed = character.transform().position();
        EXPECT_NEAR(landed.x - takeOff.x, c.distance, 1e-4f);
        EXPECT_EQ(landed.y, takeOff.y);
        EXPECT_EQ(landed.z, takeOff.z);
        // Still attached, it would drift 0.5 in these ten frames on a log of speed 3.
        Frames(10);
        EXPECT_EQ(character.transform().position(), landed) << "no longer carried by the log";

        engine::Destroy(character.gameObject());
        engine::Destroy(log.gameObject());
        Frame();
    }
}

TEST_F(PlayerRiver, SteppingAshoreFromALogLandsOnTheNearestCell) {
    // ridingX is the log's centre less 0.5 when that lies right of the character, plus 0.5 when
    // left: 3.9 gives 3.4 and rounds to 3; 3.0 from spawn 4 gives 3.5 and rounds to 4.
    const struct {
        float spawnX, logX, ridingX, ashoreX;
    } cases[] = {
        {3, 3.9f, 3.4f, 3},
        {2, 3.0f, 2.5f, 2},  // halves go to the even cell
        {4, 3.0f, 3.5f, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "riding at " << c.ridingX);
        Character& character = Spawn({c.spawnX, 0, 0}, FaceDirection::Up);
        FloatingLog& log = Log({c.logX, 0, 1}, 0, +1);  // a log at rest
        Frame();
        HopOnto(character);
        ASSERT_NEAR(character.transform().position().x, c.ridingX, 1e-4f);
        EXPECT_TRUE(log.ridden) << "the log was told of the landing";
        Press("DPadUp");
        Frame();
        EXPECT_FALSE(log.ridden) << "and of the leaving";
        UntilLanded(character);
        EXPECT_EQ(character.transform().position(), Vec3(c.ashoreX, 0, 2));
        EXPECT_FALSE(character.floatingOnLog);
        engine::Destroy(character.gameObject());
        engine::Destroy(log.gameObject());
        Frame();
    }
}

TEST_F(PlayerRiver, ALilyPadTakesTheHopAtItsOwnPositionAndBobsAsTheHopBegins) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    Water(1);  // listed before the pad
    FloatingLilly& pad = Lilly({4.2f, 0, 1});
    Frame();
    Press("DPadUp");
    Frame();
    EXPECT_EQ(character.currentMoveType, MoveType::Lilly);
    EXPECT_FALSE(character.lockControl);
    Frames(2);
    EXPECT_LT(pad.transform().position().y, -0.01f) << "the pad dips while the character is still in the air";
    EXPECT_LT(character.movePercentage, 1);
    UntilLanded(character);
    // The pad's x is kept as it is, without the rounding used ashore, and the height is 0 although
    // the pad dipped during the hop.
    EXPECT_EQ(character.transform().position(), Vec3(4.2f, 0, 1));
    Frames(60);
    EXPECT_NEAR(pad.transform().position().y, 0, 1e-4f) << "and comes back up";
    EXPECT_EQ(manager->losses, 0);
    EXPECT_FALSE(manager->haveLost);
}

TEST_F(PlayerRiver, HoppingIntoOpenWaterDrowns) {
    const struct {
        const char* model;
        float depth;
    } cases[] = {{"Mintabelle", 0.8f}, {"Bloopy", 0.4f}};  // trinklets float higher
    Water(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        engine::GameObject* shown = master->LoadCharacterByName(c.model);
        ASSERT_NE(shown, nullptr);
        master->SetSelectedCharacterName(*shown->GetComponent<CharacterDetails>());
        engine::Destroy(shown);
        // The manager outlives the round; a haveLost left from the first model would fail the
        // second round's check that nothing is lost before the splash.
        manager->haveLost = manager->stopLogs = false;
        manager->losses = 0;
        manager->moved.clear();
        const int fallsBefore = master->fallInWaterTotalValue();

        Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
        Press("DPadUp");
        Frame();
        EXPECT_EQ(character.currentMoveType, MoveType::Drown);
        EXPECT_TRUE(character.lockControl);
        EXPECT_TRUE(manager->stopLogs) << "the logs slow to a halt";
        EXPECT_FALSE(manager->haveLost) << "not before the splash";

        UntilLanded(character);
        EXPECT_EQ(manager->moved, std::vector<Vec3>{Vec3(4, 0, 1)});
        const double splashAt = engine::Time::timeAsDouble();
        Frame();
        EXPECT_TRUE(manager->haveLost);
        EXPECT_EQ(master->fallInWaterTotalValue(), fallsBefore + 1);
        ASSERT_TRUE(master->audioController);
        EXPECT_TRUE(master->audioController->soundAudioSource->isPlaying()) << "the splash, through the game's audio";
        EXPECT_EQ(character.characterAnimator->GetCurrentStateName(), "WaterFall");
        const auto splashes = engine::FindObjectsOfType<EffectBurst>();
        ASSERT_EQ(splashes.size(), 1u);
        EXPECT_EQ(splashes[0]->transform().position(), Vec3(4, 0, 1));

        Frames(30);
        // Half a second in, the character has sunk to its depth but the loss is still to come.
        EXPECT_NEAR(character.transform().position().y, -c.depth, 1e-3f);
        EXPECT_EQ(manager->losses, 0);
        while (manager->losses == 0 && engine::Time::timeAsDouble() < splashAt + 2) Frame();
        EXPECT_EQ(manager->losses, 1);
        // The loss can only be seen on a frame, hence the allowance of two and a half steps.
        EXPECT_NEAR(manager->loseTime - splashAt, 1.0, 2.5 * kStep) << "a second after the splash";
        // Facing the camera may be reported as 180 or -180, the same heading.
        EXPECT_NEAR(std::fabs(Yaw(character)), 180, 0.01f) << "turned to face the camera";

        Press("DPadUp");
        Frames(20);
        EXPECT_EQ(manager->moved.size(), 1u) << "nothing moves a drowned character";

        engine::GameObject* splash = &splashes[0]->gameObject();
        // Taken while the splash exists, so that it can tell afterwards that the object has gone.
        engine::Ref<engine::GameObject> splashRef(splash);
        engine::Destroy(character.gameObject());
        Frame();
        EXPECT_FALSE(splashRef) << "the splash goes with the character";
    }
}

TEST_F(PlayerRiver, RidingIntoARiverBlockerIsFatalAndTheLogCarriesTheCharacterOn) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    Water(1);
    FloatingLog& log = Log({4.3f, 0, 1}, 3, +1);
    Volume(ContactTags::RiverBlocker, {8.5f, 0, 1}, {1, 1, 0.9f});
    Frame();
    HopOnto(character);
    while (!manager->haveLost && character.transform().position().x < 9) Frame();
    // The loop above gives up at x 9, beyond the blocker's centre at 8.5, so a missed blocker
    // fails here instead of looping for ever.
    ASSERT_TRUE(manager->haveLost);
    EXPECT_TRUE(character.lockControl);
    EXPECT_FALSE(character.lockAllMovement) << "carried off, not knocked over";
    const float offset = character.transform().position().x - log.transform().position().x;
    Frames(20);
    EXPECT_NEAR(character.transform().position().x - log.transform().position().x, offset, 1e-4f);
    // With the twenty above this makes 65 frames, a little over a second, by which time the loss
    // is counted once.
    Frames(45);
    EXPECT_EQ(manager->losses, 1);
}

} // namespace
} // namespace player_test
