// The HUD's buttons under a finger: the goal panel's start button starts play,
// the pause button pauses without the tap also making a hop, the pause menu's
// button resumes, and the submit key presses whichever panel is up.
#include "game/play/manager/PlaySceneFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/play/Character.h"

using engine::GameObject;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Each step here is an injected input followed by frames run to let it act. Taps go through the
// same touch queue the game reads, so a test covers the button's hit area and its wiring together,
// not just the handler behind it.
class HudButtonsTest : public PlaySceneTest {
protected:
    // A tap at the middle of the element, where a player would put a finger.
    void TapOn(const GameObject& element) {
        // The rectangle is read once and serves both press and release, so an element still
        // sliding in could leave the finger behind; callers let panels settle first.
        const engine::Rect r = engine::RectTransform::Of(const_cast<GameObject&>(element)).ScreenRect();
        const Vec2 at = r.center();
        // Press and release get a frame each, so the game sees two separate phases.
        engine.input().InjectTouch(0, TouchPhase::Began, at);
        Frame();
        engine.input().InjectTouch(0, TouchPhase::Ended, at);
        Frame();
    }
    GameObject* Find(const char* name) { return engine::GameObject::Find(name); }
    void Submit() {
        engine.input().InjectKey(engine::KeyCode::Return, true);
        Frame();
        engine.input().InjectKey(engine::KeyCode::Return, false);
        Frame();
    }
};

TEST_F(HudButtonsTest, StartPauseAndResumeByTouch) {
    levels = {Level({}, 4)};
    GameManager& m = Enter(false);
    // The reference is tested before use because it may still be empty in the first frames.
    ASSERT_TRUE(RunUntil([&] { return m.toDoList && m.toDoList->activeInHierarchy(); }, kLoadFrames));
    Frames(60);  // the panel has dropped in
    ASSERT_FALSE(m.gameRunning);
    GameObject* start = Find("StartButton");
    ASSERT_NE(start, nullptr);
    TapOn(*start);
    ASSERT_TRUE(RunUntil([&] { return m.gameRunning; }, kLoadFrames)) << "the start button starts play";
    const engine::Vec3 before = m.character->transform().position();

    TapOn(*m.pauseButton);
    EXPECT_TRUE(m.gamePaused);
    // Thirty frames give a hop wrongly started by the pause tap time to show in the position,
    // which is compared exactly.
    Frames(30);
    EXPECT_EQ(m.character->transform().position(), before) << "the pause tap is not a hop too";
    ASSERT_TRUE(m.pauseMenu->activeInHierarchy());
    Frames(30);
    GameObject* resume = Find("ResumeButton");
    ASSERT_NE(resume, nullptr);
    TapOn(*resume);
    ASSERT_TRUE(RunUntil([&] { return !m.gamePaused; }, 120)) << "the pause menu's button resumes";
    EXPECT_FALSE(m.pauseMenu->activeInHierarchy());
    // A hop held back by the pause would only move the character now, so the position is checked a
    // second time.
    Frames(30);
    EXPECT_EQ(m.character->transform().position(), before) << "no hop was left waiting for the resume either";

    // And a tap away from the buttons is a hop, as ever.
    engine.input().InjectTouch(0, TouchPhase::Began, {640, 300});
    Frame();
    engine.input().InjectTouch(0, TouchPhase::Ended, {640, 300});
    // One hop forward adds 1 to z. The release has had no frame yet; the first one run here
    // delivers it.
    ASSERT_TRUE(RunUntil([&] { return m.character->transform().position().z >= before.z + 1; }, 60));
}

TEST_F(HudButtonsTest, TheSubmitKeyStartsTheLevelAndResumesIt) {
    levels = {Level({}, 4)};
    GameManager& m = Enter(false);
    ASSERT_TRUE(RunUntil([&] { return m.toDoList && m.toDoList->activeInHierarchy(); }, kLoadFrames));
    Frames(60);
    Submit();
    ASSERT_TRUE(RunUntil([&] { return m.gameRunning; }, kLoadFrames));
    // The handler is called directly, leaving the submit key as the only input under test.
    m.PauseButtonPressed();
    Frames(40);
    ASSERT_TRUE(m.gamePaused);
    Submit();
    EXPECT_TRUE(RunUntil([&] { return !m.gamePaused; }, 120));
}

} // namespace

namespace {

class WinPanelNextTest : public PlaySceneTest {};

TEST_F(WinPanelNextTest, NextGoesOnToTheNextLevelAndAfterTheLastPlaysItAgain) {
    // With two levels the last index is 1, so the first NextLevel goes from 0 to 1 and the second
    // stays at 1.
    levels = {Level({}, 2), Level({}, 2)};
    GameManager& first = Play(false, 0);
    first.NextLevel();
    EXPECT_EQ(MasterController::Instance()->CurrentLevel(), 1);
    EXPECT_TRUE(MasterController::Instance()->IsLoading()) << "the next level loads behind the cover";
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "TransitionScene"; }, kLoadFrames));
    // The manager is fetched anew after this wait, since `first` belongs to the scene that was
    // left.
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "LevelScene" && GameManager::Instance(); },
                         kLoadFrames));
    Frame();
    GameManager::Instance()->NextLevel();
    EXPECT_EQ(MasterController::Instance()->CurrentLevel(), 1) << "the last level plays again";
    EXPECT_TRUE(MasterController::Instance()->IsLoading());
}

} // namespace
