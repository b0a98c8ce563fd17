// The four movement probes: what they list, how a cell is classified, what a
// hop does with the answer, and how the probe set stands apart from the character.
#include "PlayerFixture.h"

#include <algorithm>

namespace player_test {
namespace {

// Places tagged volumes in the cells round a spawned character, runs frames so the probes register
// the overlaps, then asks the probe set how it reads a cell. A frame has to follow a placement
// before the lists can be relied on. Answers come through the checker, or straight from a node's
// currentCollisions where the raw entries matter. Some tests go on to press a button, and the
// character, the fixture's manager and the master's step counters show what the hop did with the
// answer.
class PlayerMovementChecks : public PlayerTest {
protected:
    CharacterMovementCheckManager& Checks(Character& character) { return *character.movementChecker; }
    CharacterMovementCheckNode& Forward(Character& character) { return *Checks(character).forwardNode; }

    // A stand-in volume; logs and pads carry their components, as the lanes' do.
    GameObject& Piece(const std::string& tag, Vec3 position) {
        GameObject& object = Volume(tag, position, {0.9f, 1, 0.9f});
        if (tag == ContactTags::Log) {
            object.AddComponent<engine::Rigidbody>().isKinematic = true;
            object.AddComponent<FloatingLog>().ConfigureLog(0, 1);
        } else if (tag == ContactTags::Lilly) {
            object.AddComponent<FloatingLilly>();
        }
        return object;
    }
};

// decider is an index into tags, so it has to be -1 or below tags.size(); the test uses it to look
// up the piece.
struct CellCase {
    const char* name;
    std::vector<std::string> tags;  // volumes in the cell, in the order they begin to overlap
    MoveType type;
    int decider;  // the volume whose position is the move-to position; -1: left as it was
};

TEST_F(PlayerMovementChecks, CellsAreClassifiedByTheTagsOverlappingTheProbe) {
    // The last tag in the cell wins, with two exceptions: water after a log or pad does not
    // displace it, and neither does a tree after a log. So Block then Water drowns, while Lilly
    // then Water stays a pad. Presents and coins decide nothing.
    const CellCase cases[] = {
        {"nothing", {}, MoveType::Free, -1},
        {"a tree", {"Block"}, MoveType::Blocked, 0},
        {"open water", {"Water"}, MoveType::Drown, 0},
        {"a pad on water", {"Water", "Lilly"}, MoveType::Lilly, 1},
        {"a pad listed before its water", {"Lilly", "Water"}, MoveType::Lilly, 0},
        {"a log on water", {"Water", "Log"}, MoveType::Log, 1},
        {"a log listed before its water", {"Log", "Water"}, MoveType::Log, 0},
        {"a log over a tree", {"Log", "Block"}, MoveType::Log, 0},
        {"a pad, then a log", {"Lilly", "Log"}, MoveType::Log, 1},
        {"a log, then a pad", {"Log", "Lilly"}, MoveType::Lilly, 1},
        {"an obstacle, then water", {"Block", "Water"}, MoveType::Drown, 1},
        {"water, then an obstacle", {"Water", "Block"}, MoveType::Blocked, 1},
        {"a present", {"Present"}, MoveType::Free, -1},
        {"a coin", {"Coin"}, MoveType::Free, -1},
        {"a present on water", {"Present", "Water"}, MoveType::Drown, 1},
    };
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    CharacterMovementCheckManager& checks = Checks(character);
    const Vec3 unset{-7, -7, -7};
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case because a cell with no deciding volume leaves the old position
        // in place; the previous case's value would otherwise linger.
        Forward(character).currentMoveToPos = unset;
        std::vector<GameObject*> pieces;
        FloatingLog* log = nullptr;
        FloatingLilly* pad = nullptr;
        for (std::size_t i = 0; i < c.tags.size(); ++i) {
            // Each a little apart inside the cell, so the move-to position tells them apart.
            GameObject& piece = Piece(c.tags[i], {3.9f + 0.1f * static_cast<float>(i), 0, 1});
            pieces.push_back(&piece);
            // Log and pad are looked up apart from the move type: with a pad, then a log, the type
            // is Log, yet the pad is still expected from its own query. Without such a piece, null
            // is expected.
            if (auto* l = piece.GetComponent<FloatingLog>()) log = l;
            if (auto* p = piece.GetComponent<FloatingLilly>()) pad = p;
            // A frame per piece makes the overlaps begin in the order of the tags, which the
            // expected type depends on.
            Frame();
        }
        Frame();
        EXPECT_EQ(checks.GetMovementTypeForDirection(FaceDirection::Up), c.type);
        // For a pad on water the decider is 1, so the expected x is 3.9 + 0.1 = 4.0, the pad's,
        // and not the water's 3.9.
        const Vec3 expected = c.decider < 0 ? unset : pieces[static_cast<std::size_t>(c.decider)]->transform().position();
        EXPECT_EQ(checks.GetMoveToPosForDirection(FaceDirection::Up), expected);
        EXPECT_EQ(checks.GetFloatingLogForDirection(FaceDirection::Up), log);
        EXPECT_EQ(checks.GetFloatingLillyForDirection(FaceDirection::Up), pad);
        std::size_t listed = 0;
        for (const std::string& tag : c.tags) listed += tag != ContactTags::Present;
        const auto& list = Forward(character).currentCollisions;
        // Counts only entries that still refer to something, since a destroyed volume can stay in
        // the list as an empty reference, here from an earlier case.
        EXPECT_EQ(static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const auto& v) { return bool(v); })),
                  listed)
            << "presents are never listed";
        for (GameObject* piece : pieces) engine::Destroy(piece);
        Frame();
        EXPECT_EQ(checks.GetMovementTypeForDirection(FaceDirection::Up), MoveType::Free) << "gone again";
    }
}

// The facing alone picks the probe. With a tree ahead, water on both sides and nothing behind, the
// four facings are each asked about four directions, and the answer must not vary with the
// question.
TEST_F(PlayerMovementChecks, TheProbeForTheCurrentFacingAnswersWhateverTheArgument) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    Volume(ContactTags::Block, {4, 0, 1});
    Volume(ContactTags::Water, {3, 0, 0});
    Volume(ContactTags::Water, {5, 0, 0});
    Frame();
    CharacterMovementCheckManager& checks = Checks(character);
    const struct {
        FaceDirection facing;
        MoveType type;
    } cases[] = {{FaceDirection::Up, MoveType::Blocked},
                 {FaceDirection::Down, MoveType::Free},
                 {FaceDirection::Left, MoveType::Drown},
                 {FaceDirection::Right, MoveType::Drown}};
    for (const auto& c : cases) {
        character.FaceDirectionInstantly(c.facing);
        for (FaceDirection asked : {FaceDirection::Up, FaceDirection::Down, FaceDirection::Left, FaceDirection::Right})
            EXPECT_EQ(checks.GetMovementTypeForDirection(asked), c.type)
                << "facing " << ToString(c.facing) << ", asked " << ToString(asked);
    }
    // The loop ended facing Right, so asking about Up returns the water at x 5 instead of the tree
    // at (4, 0, 1).
    EXPECT_EQ(checks.GetMoveToPosForDirection(FaceDirection::Up), Vec3(5, 0, 0)) << "the right probe's water";
}

TEST_F(PlayerMovementChecks, BlockedCellsStopTheHopAndFacingForwardAsksForTheTutorialHand) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    Volume(ContactTags::Block, {4, 0, 1});
    Volume(ContactTags::Block, {4, 0, -1});
    Frame();

    Press("DPadUp");
    // Twenty frames are more than twice a hop, so a hop started by mistake would have landed by
    // the position check.
    Frames(20);
    EXPECT_EQ(character.currentMoveType, MoveType::Blocked);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 0));
    EXPECT_EQ(log.Count("Show Tutorial Hand"), 1);
    EXPECT_EQ(manager->tutorials, 1);

    Press("DPadDown");
    Frames(20);
    EXPECT_EQ(character.currentDirection, FaceDirection::Down);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 0));
    EXPECT_EQ(log.Count("Show Tutorial Hand"), 1) << "facing the camera, no hand";
    EXPECT_EQ(manager->tutorials, 1);

    EXPECT_TRUE(manager->moved.empty());
    EXPECT_EQ(master->stepsTakenTotalValue(), 2) << "a blocked request still counts as a step";
    EXPECT_EQ(master->backwardsStepsTakenTotalValue(), 1);
    EXPECT_FALSE(character.lockControl);
}

// An entry in a probe's list does not prove that the volume is still there. One cell goes through
// several changes above its water, and the answer has to fall back to Drown whenever the piece
// above drops out.
TEST_F(PlayerMovementChecks, ListedVolumesThatAreDestroyedOrSwitchedOffAreSkipped) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    CharacterMovementCheckManager& checks = Checks(character);
    Volume(ContactTags::Water, {4, 0, 1});
    GameObject& log = Volume(ContactTags::Log, {4, 0, 1}, {2, 1, 1});
    log.AddComponent<engine::Rigidbody>().isKinematic = true;
    log.AddComponent<FloatingLog>();
    Frame();
    ASSERT_EQ(checks.GetMovementTypeForDirection(FaceDirection::Up), MoveType::Log);

    // A log leaving the river is destroyed where it floats: no exit comes for it.
    engine::Destroy(log);
    Frame();
    // The two entries are the water and the destroyed log, whose reference is now empty; code that
    // walks the list has to test an entry before using it.
    EXPECT_EQ(Forward(character).currentCollisions.size(), 2u) << "still listed";
    EXPECT_EQ(checks.GetMovementTypeForDirection(FaceDirection::Up), MoveType::Drown);
    EXPECT_EQ(checks.GetFloatingLogForDirection(FaceDirection::Up), nullptr);

    GameObject& tree = Volume(ContactTags::Block, {4, 0, 1});
    Frame();
    ASSERT_EQ(checks.GetMovementTypeForDirection(FaceDirection::Up), MoveType::Blocked);
    tree.SetActive(false);
    Frame();
    EXPECT_EQ(checks.GetMovementTypeForDirection(FaceDirection::Up), MoveType::Drown) << "switched off";
    tree.SetActive(true);
    Frames(2);
    EXPECT_EQ(checks.GetMovementTypeForDirection(FaceDirection::Up), MoveType::Blocked) << "back on";
    // This time the tree leaves by moving. Had switching it back on listed it twice, one entry
    // would remain and the cell would still read Blocked.
    tree.transform().SetPosition({0, 0, 30});
    Frames(2);
    EXPECT_EQ(checks.GetMovementTypeForDirection(FaceDirection::Up), MoveType::Drown)
        << "moved away: its one entry left with it";

    Press("DPadUp");
    Frame();
    EXPECT_EQ(character.currentMoveType, MoveType::Drown);
}

TEST_F(PlayerMovementChecks, APresentAheadIsOpenGroundAndIsPickedUpOnLanding) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    GameObject& present = Volume(ContactTags::Present, {4, 0, 1}, {0.6f, 0.6f, 0.6f});
    // A Ref turns false when its object is destroyed, where the plain reference would be left
    // dangling after the pickup.
    engine::Ref<GameObject> presentRef(&present);
    Frame();
    EXPECT_TRUE(Forward(character).currentCollisions.empty());
    Press("DPadUp");
    Frame();
    EXPECT_EQ(character.currentMoveType, MoveType::Free);
    UntilLanded(character);
    Frame();
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 1));
    EXPECT_EQ(manager->presents, 1);
    EXPECT_FALSE(presentRef);
}

TEST_F(PlayerMovementChecks, TheProbeSetStandsOnItsOwnAlongTheWorldAxes) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    CharacterMovementCheckManager& checks = Checks(character);
    EXPECT_EQ(checks.character.get(), &character);
    EXPECT_EQ(checks.transform().parent(), nullptr) << "detached when the character woke";
    EXPECT_EQ(character.transform().Find(PlayerTemplates::MovementChecks), nullptr);

    character.TurnToDirection(FaceDirection::Right);
    Frames(kHopFrames);
    Press("DPadRight");
    Frame();
    UntilLanded(character);
    Frame();
    EXPECT_EQ(checks.transform().rotation(), engine::Math::Identity) << "the probes don't turn";
    const Vec3 at = character.transform().position();
    EXPECT_EQ(at, Vec3(5, 0, 0));
    // Had the probes turned with the character, the forward one would now be at (6, 0, 0); it has
    // to be at (5, 0, 1).
    EXPECT_EQ(checks.forwardNode->transform().position(), at + Vec3(0, 0, 1));
    EXPECT_EQ(checks.backwardNode->transform().position(), at + Vec3(0, 0, -1));
    EXPECT_EQ(checks.leftNode->transform().position(), at + Vec3(-1, 0, 0));
    EXPECT_EQ(checks.rightNode->transform().position(), at + Vec3(1, 0, 0));

    // A volume one cell to the right of where the character now stands is seen by the right probe only.
    Volume(ContactTags::Block, {6, 0, 0});
    Frame();
    EXPECT_EQ(checks.rightNode->currentCollisions.size(), 1u);
    EXPECT_TRUE(checks.forwardNode->currentCollisions.empty());
    EXPECT_TRUE(checks.leftNode->currentCollisions.empty());
    EXPECT_TRUE(checks.backwardNode->currentCollisions.empty());
}

// Blocks touch the forward cell's sides and far corners, leaving (4, 0, 1) itself open. A probe
// that counted touching volumes, or reached past its cell, would answer Blocked and stop the hop.
TEST_F(PlayerMovementChecks, ProbesSeeOnlyTheCellOneAwayNotTheCellsBesideIt) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    // Full cells all round the forward cell, edge to edge with it.
    for (Vec3 p : {Vec3(3, 0, 1), Vec3(5, 0, 1), Vec3(4, 0, 2), Vec3(3, 0, 2), Vec3(5, 0, 2)})
        Volume(ContactTags::Block, p);
    Frame();
    EXPECT_EQ(Checks(character).GetMovementTypeForDirection(FaceDirection::Up), MoveType::Free);
    Press("DPadUp");
    Frame();
    UntilLanded(character);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 1));
}

} // namespace
} // namespace player_test
