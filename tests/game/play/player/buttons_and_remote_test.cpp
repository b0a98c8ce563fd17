// The game pad's direction buttons, the TV remote (touch surface in pixels and
// its click), and the on-screen input aid.
#include "PlayerFixture.h"

#include "engine/input/RemoteSurface.h"
#include "engine/ui/Image.h"
#include "game/play/CharacterTouchAppleTV.h"
#include "game/play/InputDebugger.h"

namespace player_test {
namespace {

using engine::TouchPhase;

class PlayerButtons : public PlayerTest {};

TEST_F(PlayerButtons, EachDPadButtonTurnsAndHops) {
    // Each case spawns a fresh character facing Up at z = 4, so the expected end is the start plus
    // one cell along the facing: DPadLeft ends at (3, 0, 4), DPadDown at (4, 0, 3).
    const struct {
        const char* button;
        FaceDirection facing;
    } cases[] = {{"DPadUp", FaceDirection::Up},
                 {"DPadDown", FaceDirection::Down},
                 {"DPadLeft", FaceDirection::Left},
                 {"DPadRight", FaceDirection::Right}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Character& character = Spawn({4, 0, 4}, FaceDirection::Up);
        Press(c.button);
        Frame();
        EXPECT_EQ(character.currentDirection, c.facing);
        UntilLanded(character);
        EXPECT_EQ(character.transform().position(), Vec3(4, 0, 4) + FaceVector(c.facing));
        // Destruction waits for the end of the frame, so a frame runs before the next spawn.
        // Without it the old character would still be there to answer the next button.
        engine::Destroy(character.gameObject());
        Frame();
    }
    // The master controller outlives the four characters, so its totals add up over the loop: four
    // hops in all, one of them backwards.
    EXPECT_EQ(master->stepsTakenTotalValue(), 4);
    EXPECT_EQ(master->backwardsStepsTakenTotalValue(), 1) << "only the hop facing Down";
}

TEST_F(PlayerButtons, TwoButtonsInOneFrameGoByUpDownLeftRight) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    // Right is injected first and still loses, so the order of the presses does not matter, only
    // the fixed order in which the buttons are looked at.
    Press("DPadRight");
    Press("DPadDown");
    Frame();
    EXPECT_EQ(character.currentDirection, FaceDirection::Down);
    UntilLanded(character);
    // Five more frames give a wrongly kept second press time to show. A hop to the right would by
    // then have moved x off 4, and would later add a second report.
    Frames(5);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, -1));
    EXPECT_EQ(manager->moved.size(), 1u);
}

TEST_F(PlayerButtons, ArrowKeysDriveTheDPad) {
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    input().InjectKey(engine::KeyCode::LeftArrow, true);
    input().InjectKey(engine::KeyCode::LeftArrow, false);
    Frame();
    UntilLanded(character);
    EXPECT_EQ(character.transform().position(), Vec3(3, 0, 0));
}

TEST_F(PlayerButtons, ButtonsAskEvenBeforePlayRunsAndTheHopWaitsForIt) {
    manager->gameRunning = false;
    Character& character = Spawn({4, 0, 0}, FaceDirection::Up);
    Press("DPadRight");
    // Twenty frames are more than two full hops of nine frames, so a percentage still at 0 means
    // the hop never began, not that it is slow.
    Frames(20);
    EXPECT_EQ(character.currentDirection, FaceDirection::Right);
    EXPECT_EQ(character.movePercentage, 0) << "the hop is asked for";
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 0)) << "but stands still until play runs";
    manager->gameRunning = true;
    // The waiting hop has its percentage at 0, which is below 1, so this loop runs frames until it
    // lands without a second press.
    UntilLanded(character);
    EXPECT_EQ(character.transform().position(), Vec3(5, 0, 0));
}

class PlayerRemote : public PlayerTest {
protected:
    Character& SpawnTV() { return Spawn({4, 0, 0}, FaceDirection::Down, true); }
    void Click() {
        input().InjectMouse({640, 360}, 0, true);
        input().InjectMouse({640, 360}, 0, false);
        Frames(2);
    }
};

TEST_F(PlayerRemote, TheTemplateCarriesTheRemoteInput) {
    Character& character = SpawnTV();
    auto* remote = character.GetComponent<CharacterTouchAppleTV>();
    ASSERT_NE(remote, nullptr);
    // This minimum is what the swipe cases below turn on: 110 pixels pass as a swipe, 99 and 90 do
    // not.
    EXPECT_EQ(remote->swipeMovementMin, 100);
    EXPECT_EQ(remote->character.get(), &character);
}

TEST_F(PlayerRemote, AClickTurnsForwardAndHops) {
    Character& character = SpawnTV();
    Click();
    EXPECT_EQ(character.currentDirection, FaceDirection::Up);
    UntilLanded(character);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 1));
}

TEST_F(PlayerRemote, SwipesOnTheSurfaceGoByTheLongerAxisInPixels) {
    // The longer axis picks the direction and its sign picks the side: (150, 20) goes Right
    // because 150 beats 20, and (30, 120) goes Up. The last two would be Right and Down if the
    // minimum were ignored, so ending Up shows that they count as taps.
    const struct {
        Vec2 delta;
        FaceDirection facing;
    } cases[] = {
        {{-150, 0}, FaceDirection::Left}, {{150, 20}, FaceDirection::Right}, {{30, 120}, FaceDirection::Up},
        {{-20, -130}, FaceDirection::Down}, {{-110, 110}, FaceDirection::Left},  // a tie goes sideways, by x's sign
        {{90, 0}, FaceDirection::Up},      // short of 100 pixels: a click-like tap, forward
        {{0, -99}, FaceDirection::Up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x << ", " << c.delta.y);
        Character& character = SpawnTV();
        Swipe(c.delta);
        // The character spawns facing Down, so the one Down case would pass here without any turn;
        // the position check after landing is what proves that hop.
        EXPECT_EQ(character.currentDirection, c.facing);
        UntilLanded(character);
        EXPECT_EQ(character.transform().position(), Vec3(4, 0, 0) + FaceVector(c.facing));
        engine::Destroy(character.gameObject());
        Frame();
    }
}

TEST_F(PlayerRemote, ArrowKeysPlayedOnTheRemoteSurfaceHopThatWay) {
    // What the desktop does for the TV variant: each arrow is a swipe on the remote.
    for (const auto& [key, facing] : {std::pair{engine::KeyCode::LeftArrow, FaceDirection::Left},
                                      std::pair{engine::KeyCode::RightArrow, FaceDirection::Right},
                                      std::pair{engine::KeyCode::UpArrow, FaceDirection::Up},
                                      std::pair{engine::KeyCode::DownArrow, FaceDirection::Down}}) {
        SCOPED_TRACE(static_cast<int>(facing));
        Character& character = SpawnTV();
        // Press returns whether the remote has a use for the key, so a key that lost its mapping
        // fails here and not later as a missing hop.
        ASSERT_TRUE(engine::RemoteSurface::Press(input(), key));
        Frames(3);
        EXPECT_EQ(character.currentDirection, facing);
        UntilLanded(character);
        EXPECT_EQ(character.transform().position(), Vec3(4, 0, 0) + FaceVector(facing));
        engine::Destroy(character.gameObject());
        Frame();
    }
    EXPECT_FALSE(engine::RemoteSurface::Press(input(), engine::KeyCode::A)) << "keys the remote has no use for";
    Character& character = SpawnTV();
    ASSERT_TRUE(engine::RemoteSurface::Press(input(), engine::KeyCode::Return));
    Frames(2);
    UntilLanded(character);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 1)) << "select is the remote's click: forward";
}

TEST_F(PlayerRemote, ASwipeStaysASwipeOnceItPassedTheThreshold) {
    Character& character = SpawnTV();
    input().InjectTouch(0, TouchPhase::Began, {400, 300});
    // This is 150 pixels to the left, past the minimum of 100, and the turn is expected while the
    // finger is still down.
    input().InjectTouch(0, TouchPhase::Moved, {250, 300});
    Frames(2);
    EXPECT_EQ(character.currentDirection, FaceDirection::Left);
    // Measured from the start this is only (20, 10). A fresh touch that short would be a tap and
    // turn Up, but the minimum is not asked for again, so the longer axis gives Right.
    input().InjectTouch(0, TouchPhase::Moved, {420, 310});  // back near the start: right, not a tap
    input().InjectTouch(0, TouchPhase::Ended, {420, 310});
    Frames(2);
    EXPECT_EQ(character.currentDirection, FaceDirection::Right);
    UntilLanded(character);
    // From x = 4 to x = 5 is a single hop to the right: the earlier turn to the left changed the
    // facing but never became a hop.
    EXPECT_EQ(character.transform().position(), Vec3(5, 0, 0));
}

TEST_F(PlayerRemote, TheStartOfATouchRecordsTheRemoteAxes) {
    Character& character = SpawnTV();
    auto* remote = character.GetComponent<CharacterTouchAppleTV>();
    input().InjectAxis("Horizontal", 0.25f);
    input().InjectAxis("Vertical", -0.5f);
    // The axes are set before the touch begins, so the frame that handles the start of the touch
    // can read them. The finger is not lifted, which is why touchStarted still holds below.
    input().InjectTouch(0, TouchPhase::Began, {400, 300});
    Frame();
    EXPECT_EQ(remote->touchPadStartPos, Vec2(0.25f, -0.5f));
    EXPECT_TRUE(remote->touchStarted);
}

TEST_F(PlayerRemote, TheRemoteHasNoDPadAndItsClickWaitsForPlay) {
    Character& character = SpawnTV();
    Press("DPadRight");
    Frames(15);
    EXPECT_EQ(character.currentDirection, FaceDirection::Down);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 0));

    // The level still counts as running here, so the pause flag alone must hold the click back.
    // Fifteen frames would be enough for a whole hop, and the step total shows that none was
    // counted.
    manager->gamePaused = true;
    Click();
    Frames(15);
    EXPECT_EQ(character.transform().position(), Vec3(4, 0, 0));
    EXPECT_EQ(master->stepsTakenTotalValue(), 0);
}

class PlayerInputAid : public PlayerTest {};

TEST_F(PlayerInputAid, AnArrowLightsForAMomentPerReportedMove) {
    GameObject& aid = GameObject::Create("InputDebugger");
    auto& debugger = aid.AddComponent<InputDebugger>();
    engine::Image* arrows[4];
    // The loop variable is a reference to the pointer, so the assignment fills the array itself.
    // Index 0 is left, 1 right, 2 up and 3 down, which the checks below rely on.
    for (auto*& arrow : arrows) arrow = &GameObject::Create("Arrow").AddComponent<engine::Image>();
    debugger.left = arrows[0];
    debugger.right = arrows[1];
    debugger.up = arrows[2];
    debugger.down = arrows[3];
    const engine::Vec4 green{0, 1, 0, 1}, white{1, 1, 1, 1};

    debugger.MoveRight();
    Frame();
    EXPECT_EQ(arrows[1]->color, green);
    for (int i : {0, 2, 3}) EXPECT_EQ(arrows[i]->color, white) << i;

    Frames(10);  // a sixth of a second: still within the 0.2 s
    EXPECT_EQ(arrows[1]->color, green);
    debugger.MoveDown();
    // The arrows time out separately. Right has now had 1 + 10 + 3 = 14 frames, about 0.23 s, and
    // is white again, while down has had only 3, about 0.05 s.
    Frames(3);
    EXPECT_EQ(arrows[1]->color, white) << "0.2 s have passed";
    EXPECT_EQ(arrows[3]->color, green);
    // Down reaches 3 + 12 = 15 frames, a quarter of a second, so it too is past its 0.2 s.
    Frames(12);
    EXPECT_EQ(arrows[3]->color, white);
}

} // namespace
} // namespace player_test
