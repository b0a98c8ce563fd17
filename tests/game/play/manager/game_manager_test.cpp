// The level manager in the real play scenes: the goal panel's wait, step and
// present counting and their texts, winning, losing in both modes, culling by
// the camera, the alert popup, the tutorial hand, pause and the TV variant.
#include "PlaySceneFixture.h"

#include "engine/core/Application.h"
#include "engine/input/InputSystem.h"
#include "game/play/TutorialArrows.h"

#include <cmath>
#include <set>

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

// Ten empty cells, a full lane's worth. Dropping the first four characters, "EMP,", leaves nine,
// so a test can put another item in cell 0 and still have ten.
const std::string kOpen = "EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP";

// An empty Ref, or one whose object has been destroyed, counts as inactive rather than being
// dereferenced. An active object under an inactive parent counts as inactive too.
bool Active(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

class GameManagerTest : public PlaySceneTest {};

} // namespace

TEST_F(GameManagerTest, TheGoalPanelWaitsForTheLoadingScreenThenForItsStartControl) {
    levels = {Level({}, 3)};
    GameManager& m = Enter(false);
    ASSERT_TRUE(master->IsLoading()) << "the scene starts while the cover is still up";
    Frame();
    engine::Animator* goal = AnimatorOf(m.toDoList);
    ASSERT_NE(goal, nullptr);
    EXPECT_FALSE(goal->enabled()) << "the panel must not animate in behind the cover";
    // The cover's last frame and the panel's first need not be the same one, so one more frame
    // runs after loading ends before the animator is expected to be on.
    ASSERT_TRUE(RunUntil([&] { return !master->IsLoading(); }, kLoadFrames));
    Frame();
    EXPECT_TRUE(goal->enabled());

    // Two seconds at 60 frames a second, with nothing pressed: the panel must not time out into
    // play by itself.
    Frames(120);
    EXPECT_FALSE(m.gameRunning) << "level mode waits for the start control";
    EXPECT_TRUE(Active(m.toDoList));
    EXPECT_FALSE(Active(m.inGamePanel));

    StartPlay();
    EXPECT_FALSE(Active(m.toDoList));
    EXPECT_TRUE(Active(m.inGamePanel));
    EXPECT_FALSE(Active(m.renderCamera));
    EXPECT_TRUE(m.GameRunning());
}

// The early press has to be remembered, not dropped. Every covered frame is checked for play
// starting too soon, and then up to 120 frames are allowed for the panel to leave without a second
// press.
TEST_F(GameManagerTest, AStartPressedBehindTheCoverTakesEffectOnlyOnceTheCoverHasGone) {
    levels = {Level({}, 3)};
    GameManager& m = Enter(false);
    ASSERT_TRUE(master->IsLoading());
    engine::FindObjectOfType<GoalPanel>()->StartButtonPressed();
    while (master->IsLoading()) {
        EXPECT_FALSE(m.gameRunning);
        Frame();
    }
    EXPECT_FALSE(m.gameRunning) << "the panel still has to leave";
    EXPECT_TRUE(RunUntil([&] { return m.gameRunning; }, 120));
}

// Nothing presses a start control here: the single wait spans both the cover opening and the start
// of play, and the goal panel must not be up afterwards.
TEST_F(GameManagerTest, EndlessPlayStartsByItselfOnceTheCoverHasGone) {
    GameManager& m = Enter(true);
    EXPECT_FALSE(m.gameRunning);
    ASSERT_TRUE(RunUntil([&] { return m.gameRunning; }, kLoadFrames));
    EXPECT_FALSE(master->IsLoading());
    EXPECT_FALSE(Active(m.toDoList));
    ASSERT_TRUE(m.character);
    EXPECT_EQ(m.character->currentDirection, FaceDirection::Down) << "the character faces the camera at the start";
}

// A landing on row z brings progress to z + 1 if that row is new; otherwise progress stays and the
// step counts as extra. Every landing adds to stepsTaken either way.
TEST_F(GameManagerTest, EveryLandingIsAStepAndOnlyNewRowsAreProgress) {
    levels = {Level({}, 8)};
    GameManager& m = Play(false);
    struct Case {
        const char* name;
        std::vector<Vec3> landings;
        int steps, extra, progress;
    };
    // In the first case rows 1 and 2 are new, giving progress 2 and then 3, and the landings back
    // on 1 and again on 2 are the two extra steps. The start row is itself new while progress is
    // 0, so a sideways hop there gives progress 1 and no extra. On a log, z 2.9 and z 2.2 are both
    // row 2: rounding 2.9 to the nearest row would give progress 4 instead of 3.
    const std::vector<Case> cases{
        {"two forward, one back, one forward", {{4, 0, 1}, {4, 0, 2}, {4, 0, 1}, {4, 0, 2}}, 4, 2, 3},
        {"sideways along a reached row", {{4, 0, 1}, {5, 0, 1}, {6, 0, 1}}, 3, 2, 2},
        {"sideways first, on the start row", {{5, 0, 0}}, 1, 0, 1},
        {"a log's landing between cells counts its row", {{4.3f, 0, 2.9f}, {3.7f, 0, 2.2f}}, 2, 1, 3},
    };
    for (const Case& c : cases) {
        // The cases share one running level, so the three counters go back to zero by hand.
        // Otherwise rows reached in one case would count as old in the next.
        m.stepsTaken = m.extraStepsTaken = m.levelProgressSteps = 0;
        for (const Vec3& at : c.landings) Landed(at);
        EXPECT_EQ(m.stepsTaken, c.steps) << c.name;
        EXPECT_EQ(m.extraStepsTaken, c.extra) << c.name;
        EXPECT_EQ(m.levelProgressSteps, c.progress) << c.name;
        EXPECT_EQ(TextOf(m.stepsText), std::to_string(std::abs(m.perfectSteps - c.steps))) << c.name;
    }
}

// Up to the perfect count the text shows the steps left, without a sign; past it, the steps over,
// with a plus. Seven lanes give a perfect count of 10, so the tenth landing shows "0" with no fade
// and the eleventh shows "+1".
TEST_F(GameManagerTest, PastThePerfectCountTheStepsTextCountsUpSignedAndFadesOnEveryStep) {
    levels = {Level({}, 7)};
    GameManager& m = Play(false);
    ASSERT_EQ(m.perfectSteps, 10);
    EXPECT_EQ(TextOf(m.stepsText), "10");
    engine::Animator* panel = AnimatorOf(m.inGamePanel);
    ASSERT_NE(panel, nullptr);
    for (int z = 1; z <= 10; ++z) Landed({4, 0, static_cast<float>(z)});
    EXPECT_EQ(TextOf(m.stepsText), "0");
    EXPECT_FALSE(panel->IsTriggerSet("PerfectFade"));
    Landed({4, 0, 11});
    EXPECT_EQ(TextOf(m.stepsText), "+1");
    EXPECT_TRUE(panel->IsTriggerSet("PerfectFade"));
    // A frame lets the animator use up the trigger. Without it the check after the next landing
    // could be seeing the trigger left over from this one.
    Frame();
    EXPECT_FALSE(panel->IsTriggerSet("PerfectFade")) << "the panel played it";
    Landed({4, 0, 12});
    EXPECT_EQ(TextOf(m.stepsText), "+2");
    EXPECT_TRUE(panel->IsTriggerSet("PerfectFade"));
}

TEST_F(GameManagerTest, PresentsAndCoinsAreCountedShownAndSaved) {
    levels = {Level({"Pavement,PRE,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP", "Grass,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,PRE",
                     "Pavement,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,PRE,EMP"})};
    GameManager& m = Play(false);
    EXPECT_EQ(m.presentsToCollect, 3);
    EXPECT_EQ(TextOf(m.countText), "0/3");
    EXPECT_EQ(TextOf(m.uiPresentCountParams), "3");
    m.PresentFound();
    EXPECT_EQ(m.presentsFound, 1);
    EXPECT_EQ(TextOf(m.countText), "1/3");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GiftCollectedTotal"), 1);
    m.CoinFound();
    // Comparing the total with a single reward holds because the test begins with no coins.
    EXPECT_EQ(master->CurrentCoins(), master->CoinPickUpReward());
    // One present has been reported so far, yet the count reads 3 afterwards: this call sets
    // presentsFound as well as checking it.
    m.CheckIfAllPresentsFound();
    EXPECT_EQ(m.presentsFound, 3);
}

TEST_F(GameManagerTest, WinningCompletesTheLevelWithItsStepsAndShowsTheWinPanel) {
    levels = {Level({}, 5), Level({}, 5)};
    GameManager& m = Play(false);
    EXPECT_TRUE(m.FirstTimeCompleted());
    EXPECT_TRUE(m.FirstTimePerfected());
    // Five landings forward and one sideways make the 6 steps that are expected under
    // StepsTakenLevel0 after the win.
    for (int z = 1; z <= 5; ++z) Landed({4, 0, static_cast<float>(z)});
    Landed({5, 0, 5});
    m.Win();
    EXPECT_FALSE(m.gameRunning);
    Frame();  // a panel comes up at the end of its frame
    EXPECT_TRUE(Active(m.winPanel));
    EXPECT_FALSE(Active(m.inGamePanel));
    EXPECT_FALSE(Active(m.pauseButton));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelsComplete"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("StepsTakenLevel0"), 6);

    // Playing the same level again: neither first time any more.
    Enter(false, 0);
    // Entering again brings up a new scene with its own manager, so these checks go through the
    // fixture's manager and not through m, which was bound to the earlier one.
    EXPECT_FALSE(manager->FirstTimeCompleted());
    EXPECT_FALSE(manager->FirstTimePerfected());
}

// The restart happens inside the same scene: the manager survives and rebuilds its level, so m
// stays usable to the end, while the character and the lanes are replaced. The two waits separate
// the rebuild under the cover from the later start of play.
TEST_F(GameManagerTest, LosingALevelRestartsItAtOnceBehindTheLoadingScreen) {
    levels = {Level({"Pavement,PRE,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP"}, 6)};
    GameManager& m = Play(false);
    Landed({4, 0, 1});
    Landed({4, 0, 2});
    m.PresentFound();
    const Ref<Character> before = m.character;
    // A copy of the references, since the rebuild refills the generator's own list. Being Refs,
    // they turn false when their lanes are destroyed, which is what the later loop checks.
    const std::vector<Ref<GameObject>> lanesBefore(m.generator->segments.begin(), m.generator->segments.end());

    m.Lose();
    EXPECT_TRUE(m.haveLost);
    EXPECT_TRUE(m.gamePaused);
    EXPECT_FALSE(Active(m.inGamePanel));
    EXPECT_TRUE(master->IsLoading()) << "the cover comes up for the restart";
    EXPECT_TRUE(Active(m.renderCamera));

    ASSERT_TRUE(RunUntil([&] { return m.restartCount == 1; }, kLoadFrames));
    EXPECT_TRUE(master->IsLoading()) << "the level is rebuilt while covered";
    EXPECT_FALSE(m.gameRunning);
    EXPECT_FALSE(m.haveLost);
    EXPECT_FALSE(m.gamePaused);
    EXPECT_EQ(m.stepsTaken, 0);
    EXPECT_EQ(m.extraStepsTaken, 0);
    EXPECT_EQ(m.levelProgressSteps, 0);
    EXPECT_EQ(m.presentsFound, 0);
    EXPECT_EQ(m.presentsToCollect, 1);
    EXPECT_EQ(TextOf(m.countText), "0/1");
    EXPECT_EQ(TextOf(m.stepsText), std::to_string(m.perfectSteps));
    ASSERT_TRUE(m.character);
    EXPECT_NE(m.character.get(), before.get());
    EXPECT_EQ(m.character->transform().position(), PlayScenes::CharacterStart);
    EXPECT_EQ(m.character->currentDirection, FaceDirection::Down);
    // Exact equality, with no frames allowed for following: a camera still easing towards the new
    // character would fail here.
    EXPECT_EQ(m.mainCamera->transform().position(), PlayScenes::CharacterStart + m.followCamera->offset)
        << "the camera jumps to the new character";
    ASSERT_EQ(m.generator->segments.size(), lanesBefore.size());
    EXPECT_NE(m.generator->segments[0].get(), lanesBefore[0].get());
    // The new level is already in place at this point, but the old objects are required to be gone
    // only after a further frame.
    Frame();
    EXPECT_FALSE(before) << "the old character is gone";
    for (const auto& lane : lanesBefore) EXPECT_FALSE(lane);

    ASSERT_TRUE(RunUntil([&] { return m.gameRunning; }, kLoadFrames));
    EXPECT_FALSE(master->IsLoading());
    EXPECT_FALSE(Active(m.toDoList)) << "the goal panel is not shown again";
    EXPECT_FALSE(Active(m.endlessWinPanel));
    EXPECT_FALSE(Active(m.winPanel));
    EXPECT_TRUE(Active(m.inGamePanel));
    EXPECT_TRUE(Active(m.pauseButton));
}

// One endless run: the best score stored beforehand, the last row landed on, the best score
// expected afterwards, and whether the result panel should call it a high score.
struct EndlessLoss {
    int stored;
    // Rows 1 up to this one are landed on in turn; 0 means losing without a single landing.
    float landedZ;
    int expectedStored;
    bool highScore;
};

class GameManagerEndlessLoss : public PlaySceneTest, public testing::WithParamInterface<EndlessLoss> {};

TEST_P(GameManagerEndlessLoss, EndsOnTheResultPanelAndKeepsTheBestScore) {
    const EndlessLoss c = GetParam();
    // Stored before play begins, so the run is measured against a best score that already exists.
    engine::PlayerPrefs::SetInt("HighestEndlessScore", c.stored);
    GameManager& m = Play(true);
    for (int z = 1; z <= static_cast<int>(c.landedZ); ++z) Landed({4, 0, static_cast<float>(z)});
    if (c.landedZ > 0) {
        EXPECT_EQ(TextOf(m.countText), std::to_string(m.levelProgressSteps)) << "the score so far";
    }
    // Read before the loss, so the panel is compared with the progress as play left it.
    const int score = m.levelProgressSteps;
    m.Lose();
    EXPECT_TRUE(m.haveLost);
    EXPECT_TRUE(m.gamePaused);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HighestEndlessScore"), c.expectedStored);
    EXPECT_EQ(master->GetHighestEndlessScore(), c.expectedStored);
    Frame();  // a panel comes up at the end of its frame
    ASSERT_TRUE(Active(m.endlessWinPanel));
    auto* panel = m.endlessWinPanel->GetComponent<EndlessWinPanel>();
    EXPECT_EQ(panel->score, score);
    EXPECT_EQ(panel->highScore, c.highScore);
    EXPECT_EQ(panel->characterIndex, m.character->selectedCharacterIndex);
    // The panel is set up once for a loss, not again on later calls or frames.
    EXPECT_EQ(panel->configuredCount, 1);
    Frames(200);
    EXPECT_EQ(m.restartCount, 0) << "endless mode does not restart by itself";
    EXPECT_FALSE(master->IsLoading());
}

// Landing on rows 1 to 6 scores 7. That beats 0 and is stored; against 7 it is a tie, which is no
// high score; against 9 the stored value stays. The last case loses before any landing and must
// leave the stored 3 alone.
INSTANTIATE_TEST_SUITE_P(Scores, GameManagerEndlessLoss,
                         testing::Values(EndlessLoss{0, 6, 7, true}, EndlessLoss{7, 6, 7, false},
                                         EndlessLoss{9, 6, 9, false}, EndlessLoss{3, 0, 3, false}));

TEST_F(GameManagerTest, TheLanesShownFollowTheMainCamera) {
    levels = {Level({}, 40)};
    GameManager& m = Play(false);
    // The follow camera would otherwise move the camera away from the positions set by hand below.
    m.followCamera->SetEnabled(false);
    // The positions go forward and back, so lanes hidden behind the camera have to come on again.
    // 25.5 puts the limits between lanes: 16 to 38 are shown.
    for (float screenZ : {0.0f, 10.0f, 25.5f, 3.0f, 38.0f}) {
        Vec3 at = m.mainCamera->transform().position();
        at.z = screenZ - GameManager::kScreenZOffset;
        m.mainCamera->transform().SetPosition(at);
        Frame();
        const auto expect = [&](const Ref<GameObject>& lane) {
            const float z = lane->transform().position().z;
            // Both limits are exclusive. At screen 10 the lanes at 1 to 22 are shown, and those at
            // exactly 0 and 23 are not.
            EXPECT_EQ(lane->activeSelf(), z > screenZ - 10 && z < screenZ + 13) << "lane " << z << " screen " << screenZ;
        };
        for (const auto& lane : m.generator->segments) expect(lane);
        expect(m.generator->startSegment);
        expect(m.generator->endSegment);
    }
}

TEST_F(GameManagerTest, TheEndlessCourseGrowsAheadOfTheCameraOneLaneAFrame) {
    GameManager& m = Play(true);
    m.followCamera->SetEnabled(false);
    const int lanes = m.endlessGenerator->LaneCount();
    Vec3 at = m.mainCamera->transform().position();
    // The manager works with the camera's z plus kScreenZOffset, so this places the screen at 20.
    at.z = 20 - GameManager::kScreenZOffset;
    m.mainCamera->transform().SetPosition(at);
    Frame();
    EXPECT_EQ(m.endlessGenerator->LaneCount(), lanes + 1);
    Frames(40);
    // At 31 lanes, 20 is beyond 31 - 12 = 19 and one more is added; at 32 it equals 20 and growth
    // stops. Forty frames are more than enough at one lane a frame, so the course must also hold
    // still there.
    EXPECT_EQ(m.endlessGenerator->LaneCount(), 32) << "grown until 20 is no longer beyond lanes - 12";
}

TEST_F(GameManagerTest, TheAlertPopupGrowsShowsForThreeSecondsAndShrinks) {
    levels = {Level({"Pavement,PRE," + kOpen.substr(4)}, 2)};
    GameManager& m = Play(false);
    ASSERT_TRUE(m.alertPopup) << "the end lane hands its popup over";
    EXPECT_EQ(m.alertPopup->transform().localScale(), Vec3(0));
    m.ShowAlertPopup();
    EXPECT_TRUE(m.showingPresentPopup);
    // Half a second for growing. The checks below fall at 170 frames, about 2.8 s after the first
    // call, and at 230 frames, about 3.8 s, when the shrinking must be over too.
    Frames(30);
    EXPECT_NEAR(m.alertPopup->transform().localScale().x, 1, 1e-3f);
    m.ShowAlertPopup();  // ignored while showing
    Frames(140);
    EXPECT_NEAR(m.alertPopup->transform().localScale().x, 1, 1e-3f) << "still up at 2.8 s";
    Frames(60);
    EXPECT_NEAR(m.alertPopup->transform().localScale().x, 0, 1e-3f);
    EXPECT_FALSE(m.showingPresentPopup);
}

TEST_F(GameManagerTest, TheTutorialHandComesOnTheFirstThreeLevelsOnlyOneAtATime) {
    for (int i = 0; i < 4; ++i) levels.push_back(Level({}, 3));
    struct Case {
        bool endless;
        int level;
        bool hand;
    };
    // Level numbers count from 0, so 2 is the last level with a hand and 3 the first without.
    // Endless play has none even with level number 0.
    for (const Case& c : {Case{false, 0, true}, Case{false, 2, true}, Case{false, 3, false}, Case{true, 0, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.endless ? " endless" : ""));
        GameManager& m = Play(c.endless, c.level);
        // Two calls in a row must leave a single hand, not two on top of each other.
        m.ShowTutorial();
        m.ShowTutorial();
        EXPECT_EQ(engine::FindObjectsOfType<TutorialArrows>().size(), c.hand ? 1u : 0u);
        if (!c.hand) continue;
        // The gesture's length in frames at 60 a second, with five to spare for the hand's
        // removal.
        Frames(static_cast<int>(TutorialArrows::kGestureSeconds * 60) + 5);
        EXPECT_TRUE(engine::FindObjectsOfType<TutorialArrows>().empty()) << "a finished hand removes itself";
        // A hand that has finished does not block the next: what holds back a second one is a hand
        // still on screen.
        m.ShowTutorial();
        EXPECT_EQ(engine::FindObjectsOfType<TutorialArrows>().size(), 1u);
    }
}

TEST_F(GameManagerTest, TheBackKeyAndLosingFocusPauseARunningLevel) {
    levels = {Level({}, 3)};
    GameManager& m = Enter(false);
    engine.SendApplicationFocus(false);
    Frames(30);
    EXPECT_FALSE(m.gamePaused) << "no pause before play runs";

    StartPlay();
    engine.input().InjectKey(engine::KeyCode::Escape, true);
    Frame();
    // The key is let go after one frame, so that the second injection below is a fresh press and
    // not the same one held down.
    engine.input().InjectKey(engine::KeyCode::Escape, false);
    EXPECT_TRUE(m.gamePaused);
    EXPECT_TRUE(Active(m.pauseMenu));
    EXPECT_FALSE(m.GameRunning());
    Frames(30);
    EXPECT_FALSE(Active(m.pauseButton));

    engine.input().InjectKey(engine::KeyCode::Escape, true);
    Frame();
    engine.input().InjectKey(engine::KeyCode::Escape, false);
    Frames(60);
    EXPECT_TRUE(m.gamePaused) << "the back key does not unpause";

    // The same call pauses a running game and unpauses a paused one. Twenty frames are 0.33 s,
    // short of the 0.4 s it takes; thirty are 0.5 s, past it.
    m.PauseButtonPressed();
    Frames(20);
    EXPECT_TRUE(m.gamePaused) << "unpausing takes 0.4 s";
    Frames(10);
    EXPECT_FALSE(m.gamePaused);
    EXPECT_FALSE(Active(m.pauseMenu));
    EXPECT_TRUE(Active(m.pauseButton));

    engine.SendApplicationFocus(false);
    EXPECT_TRUE(m.gamePaused);
    m.PauseButtonPressed();
    // Long enough for the unpausing to finish, so the loss comes in a running game.
    Frames(40);
    m.Lose();
    engine.SendApplicationFocus(false);
    // The pause menu is checked here and not gamePaused, because losing sets gamePaused by itself.
    EXPECT_FALSE(Active(m.pauseMenu)) << "no pause after a loss";
}

TEST_F(GameManagerTest, TheTvSceneHasNoBackKeyPauseAndShowsItsBackdropWithTheFrozenGame) {
    // Has to be set before Play, which picks the scene to load.
    tv = true;
    levels = {Level({}, 3)};
    GameManager& m = Play(false);
    auto* tvManager = dynamic_cast<GameManagerTVOS*>(&m);
    ASSERT_NE(tvManager, nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "LevelSceneTVOS");
    ASSERT_TRUE(tvManager->renderTextureBG);

    engine.input().InjectKey(engine::KeyCode::Escape, true);
    Frame();
    engine.input().InjectKey(engine::KeyCode::Escape, false);
    Frame();
    EXPECT_FALSE(m.gamePaused);
    // The backdrop stays off while the game runs; after a pause it is expected on within a frame.
    EXPECT_FALSE(tvManager->renderTextureBG->activeSelf());

    m.PauseButtonPressed();
    Frame();
    EXPECT_TRUE(m.gamePaused);
    EXPECT_TRUE(tvManager->renderTextureBG->activeSelf());
}

TEST_F(GameManagerTest, InTheMainMenuTheManagerOnlyLaysOutABackdropLevelAndPansOverIt) {
    // Levels of 3, 4, 5 and 6 lanes, so the number of lanes laid out tells which level was picked.
    // The start and end lanes are kept outside segments and do not disturb the count.
    for (int lanes = 3; lanes <= 6; ++lanes) levels.push_back(Level({}, lanes));
    MasterController& mc = Boot();
    std::set<std::size_t> seen;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        // A fixed seed for each pass makes the random choice of level repeatable.
        engine::Random::InitState(seed);
        engine.BeginBuild();
        GameObject& lanes = GameObject::Create("Backdrop");
        auto& generator = lanes.AddComponent<LevelGenerator>();
        generator.spawnSegmentPrefab = engine::Resources::LoadTemplate("Lanes/Start");
        generator.endSegmentPrefab = engine::Resources::LoadTemplate("Lanes/End");
        generator.grassSegmentPrefab = engine::Resources::LoadTemplate("Lanes/Grass");
        GameObject& camera = GameObject::Create("Camera");
        camera.transform().SetPosition({20, 30, -40});
        GameObject& object = GameObject::Create("MenuManager");
        auto& menu = object.AddComponent<GameManager>();
        menu.isMainMenuScene = true;
        menu.generator = &generator;
        menu.mainCamera = &camera;
        // The lanes are counted straight after this call, with no frame in between, so the manager
        // lays out its level during it. The generator, its prefabs, the camera and the menu flag
        // must all be set before.
        engine.EndBuild();

        const std::size_t count = generator.segments.size();
        EXPECT_GE(count, 3u);
        EXPECT_LE(count, 5u) << "the last level is never the backdrop";
        seen.insert(count);
        Frames(60);
        EXPECT_GT(camera.transform().position().z, -40.0f);
        // The pan out takes count / 0.75 seconds: 4 s or 240 frames for three lanes, 400 frames
        // for five. Sixty have already run for the check above, hence the subtraction.
        Frames(static_cast<int>(count / 0.75f * 60) - 60);
        EXPECT_NEAR(camera.transform().position().z, -40.0f + static_cast<float>(count), 0.05f) << "a lane per 0.75 s";
        Frames(static_cast<int>(count / 0.75f * 60));
        EXPECT_NEAR(camera.transform().position().z, -40.0f, 0.05f) << "and back";
        menu.CharacterMoved({4, 0, 3});
        EXPECT_EQ(menu.stepsTaken, 0) << "no counting in the menu";
        EXPECT_EQ(mc.CurrentLevel(), 0);
        // All twelve passes run in one scene, so each removes its own objects, and the frame after
        // lets that finish before the next pass builds.
        engine::Destroy(lanes);
        engine::Destroy(camera);
        engine::Destroy(object);
        Frame();
    }
    // Lengths 3, 4 and 5 have each turned up over the twelve seeds, so the choice does vary
    // between every level but the last.
    EXPECT_EQ(seen.size(), 3u);
}
