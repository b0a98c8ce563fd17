// The level manager. Sections: wake and start (the scene roles, loading the
// course, the goal panel); counting (steps, rows, presents); pick-ups and sounds;
// popup and tutorial; the two fates (win, loss, restart); frame steps (culling);
// pause and leaving; settings from play; coins for an advert (gate, advert,
// reward); the TV box.
#include "game/play/GameManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "game/services/Instance.h"
#include "game/levels/Course.h"
#include "game/levels/EndlessLevelGenerator.h"
#include "game/levels/LevelGenerator.h"
#include "game/state/master/LoadingScreen.h"
#include "game/state/master/Menu.h"
#include "game/play/Character.h"
#include "game/lanes/FaceDirection.h"
#include "game/play/FollowCamera.h"
#include "game/play/TutorialArrows.h"
#include "game/state/levels/LevelsController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AudioController.h"
#include "game/services/ads/TavAdManager.h"
#include "game/state/master/MasterController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using engine::GameObject;
using engine::Log;

namespace {

// A panel that carries its own show and hide (its animation, its sound, the
// scene's panel stack) takes the message; anything else is switched directly.
void Show(const engine::Ref<GameObject>& object, bool shown) {
    // An absent reference does nothing, so callers pass optional scene objects unchecked.
    // Otherwise SendMessage's result decides: if a component took the message, SetActive is
    // skipped and cannot cut that panel's own hiding short.
    if (!object || object->SendMessage(shown ? "ShowPanel" : "HidePanel")) return;
    object->SetActive(shown);
}

bool Shown(const engine::Ref<GameObject>& object) { return object && object->activeSelf(); }

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Null when there is no master controller. The callers here test for it and fall back, mostly to
// level 0, a best score of 0 or no call at all.
MasterController* Master() { return MasterController::Instance(); }

LoadingScreen* Loading() {
    MasterController* master = Master();
    return master ? master->loadingScreen.get() : nullptr;
}

// With no master the best is 0, so in Lose() a run of one row or more then counts as a high score.
int StoredHighScore() {
    MasterController* master = Master();
    return master ? master->GetHighestEndlessScore() : 0;
}

} // namespace

GameManager* GameManager::Instance() { return Tavrin::SceneInstance<GameManager>::Get(); }

// The result may be null when the scene lacks the generator for its mode, so test it before use as
// the callers below do.
Course* GameManager::course() const {
    if (isEndlessMode) return endlessGenerator.get();
    return generator.get();
}

engine::Vec3 GameManager::GetCharacterPosition() const {
    return character ? character->transform().position() : engine::Vec3(0);
}

// A camera at z = -40 gives -40 + 44.5 = 4.5; with no camera the result is the bare offset, 44.5.
float GameManager::ScreenZ() const { return (mainCamera ? mainCamera->transform().position().z : 0) + kScreenZOffset; }

// ---- wake and start ----

void GameManager::Awake() {
    // The menu branch leaves before the music, the counters and the level record are touched,
    // since none of them belongs to a backdrop.
    if (isMainMenuScene) {
        WakeMainMenu();
        return;
    }
    FadeMusic(menuMusic, 0.15f, true);
    if (isEndlessMode) {
        SetText(highScoreText, std::to_string(StoredHighScore()));
        if (Course* lanes = course()) lanes->LoadCourse(0);
        return;
    }
    LoadCurrentLevel();
    MasterController* master = Master();
    LevelsController* levels = LevelsController::Instance();
    const int level = master ? master->CurrentLevel() : 0;
    // Levels count from 0, so with 3 levels complete, level 2 has been done before and level 3 is
    // new. Both flags are read here, before Win() reports to the master, so the win panel still
    // sees how things stood before this play.
    firstTimeCompleted = !master || level >= master->LevelsComplete();
    firstTimePerfected = !master || !master->IsLevelCompletedInPerfectSteps(level);
    // A level index past the table keeps whatever trinket name and pictures the scene already has.
    if (levels && level < levels->LevelCount()) {
        if (trinkletNameText) engine::LocalizedText::Bind(*trinkletNameText, "Trinklet/" + levels->GetLevelTrinkletName(level));
        for (const auto& image : trinkletImages)
            if (image) image->sprite = levels->GetLevelTrinkletSprite(level);
    }
    // The index starts at 0 and the shown number at 1, so level 0 reads as 1.
    for (const auto& title : levelTitleParamsItems)
        if (title) engine::LocalizedText::Bind(*title, "Any/Number").SetParameter("NUMBER", std::to_string(level + 1));
}

void GameManager::WakeMainMenu() {
    if (isLevelEditor) return;
    LevelsController* levels = LevelsController::Instance();
    // Without a level in the table there is no index to draw, so the menu goes without a backdrop.
    if (!levels || !generator || levels->LevelCount() < 1) return;
    generator->LoadLevel(engine::Random::Range(0, levels->LevelCount() - 1));
    // The camera drifts over the whole course and back: every lane stays shown.
    generator->ShowAllSegments();
    const float lanes = static_cast<float>(generator->segments.size());
    if (mainCamera && lanes > 0) {
        engine::Transform& camera = mainCamera->transform();
        // Distance and time both grow with the course, so the average speed stays at 0.75 units a
        // second: 30 lanes move the camera 30 units in 30 / 0.75 = 40 seconds each way.
        engine::Tween::Move(camera, camera.position() + engine::Vec3(0, 0, lanes), lanes / 0.75f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetTarget(&camera);
    }
}

// Lanes, present count and perfect steps of CurrentLevel.
void GameManager::LoadCurrentLevel() {
    MasterController* master = Master();
    LevelsController* levels = LevelsController::Instance();
    const int level = master ? master->CurrentLevel() : 0;
    // The present count is read from the course just loaded, so LoadCourse() must come first, and
    // the present text is drawn only after both. Awake() and RestartAction() share this path.
    if (Course* lanes = course()) {
        lanes->LoadCourse(level);
        presentsToCollect = lanes->GetPresentCount();
    }
    UpdatePresentText();
    // With no entry for the level the perfect count is 0, and the very first step already shows as
    // "+1".
    perfectSteps = levels && level < levels->LevelCount() ? levels->GetLevelPerfectSteps(level) : 0;
    UpdateStepsText();
}

void GameManager::Start() {
    if (!character) character = engine::FindObjectOfType<Character>();
    // This stands before the menu check so that a character in the main menu faces down too.
    FaceDownAtOnce();
    if (isMainMenuScene) return;
    if (LoadingScreen* loading = Loading()) loading->HideLoadingScreen({});
    // The goal panel stands from the start; a panel of its own goes on the scene's panel stack.
    // Nothing runs yet to pause: the pause button comes once the panel has gone.
    if (toDoList) {
        toDoList->SendMessage("ShowPanel");
        Show(pauseButton, false);
    }
    StartCoroutine(GoalPanelWaitIE());
    // Endless mode does not wait for the goal panel's start control; it asks the panel to leave
    // straight away.
    if (isEndlessMode) StartGame();
}

// The goal panel animates in only once the loading screen has gone.
engine::Routine GameManager::GoalPanelWaitIE() {
    co_await engine::WaitForEndOfFrame();
    engine::Ref<engine::Animator> panel(toDoList ? toDoList->GetComponentInChildren<engine::Animator>(true) : nullptr);
    // The animator is held still while the loading screen is up, otherwise its entrance could play
    // unseen behind the cover. The reference is tested again after the wait because the panel may
    // have gone by then.
    if (panel) panel->SetEnabled(false);
    while (Master() && Master()->IsLoading()) co_await engine::WaitForEndOfFrame();
    if (panel) panel->SetEnabled(true);
}

void GameManager::StartGame() {
    if (!toDoList) {
        GoalPanelComplete();  // a scene without a goal panel starts at once
    } else if (toDoList->activeInHierarchy()) {
        // Only the exit animation starts here; the panel calls GoalPanelComplete() when it has
        // left, and that is what sets the game running. With no animator nothing would make that
        // call, so it is made directly.
        if (auto* panel = toDoList->GetComponentInChildren<engine::Animator>(true)) panel->SetTrigger("Exit");
        else GoalPanelComplete();
    }
    FadeMusic(gameMusic, 0.15f, true);
    PlayOneShot(startGameSound, 1);
}

// Reached from the panel's exit or directly from StartGame(). BeginAttempt() comes last, so the
// game starts running only once the play panels have been switched on and the still-picture
// cameras off.
void GameManager::GoalPanelComplete() {
    Show(toDoList, false);
    Show(inGamePanel, true);
    Show(pauseButton, true);
    Show(renderCamera, false);
    Show(snapShotCamera, false);
    BeginAttempt();
}

namespace {
AnalyticsController* Analytics() {
    MasterController* master = MasterController::Instance();
    return master ? master->analyticsController.get() : nullptr;
}
} // namespace

void GameManager::BeginAttempt() {
    // This is set before the check below, so the game runs even when the attempt is not reported,
    // as in the editor or when this is called twice.
    gameRunning = true;
    if (attemptReported_ || isMainMenuScene || isLevelEditor) return;
    // One start is reported per attempt. ReportLoss() and Win() clear the flag, which lets the
    // next attempt after a restart report its own start.
    attemptReported_ = true;
    AnalyticsController* analytics = Analytics();
    if (!analytics) return;
    if (isEndlessMode) analytics->EndlessStarted();
    else analytics->LevelStarted(Master() ? Master()->CurrentLevel() : 0);
}

void GameManager::ReportLoss() {
    // A loss is sent only for a start that was recorded, so a second Lose() in the same attempt
    // reports nothing more.
    if (!attemptReported_) return;
    attemptReported_ = false;
    AnalyticsController* analytics = Analytics();
    if (!analytics) return;
    // Must be read while the losing character still exists, because a restart destroys it. Endless
    // mode then sends the furthest row, level mode the number of steps.
    const std::string cause = character && !character->deathCause.empty() ? character->deathCause : "unknown";
    if (isEndlessMode) analytics->EndlessEnded(cause, levelProgressSteps);
    else analytics->LevelFailed(Master() ? Master()->CurrentLevel() : 0, cause, stepsTaken);
}

// ---- counting ----

void GameManager::CharacterMoved(const engine::Vec3& currentPosition) {
    if (isMainMenuScene) return;
    // Rows count from 1: z = 4.0 and z = 4.9 both truncate to 4 and give row 5.
    const int row = static_cast<int>(std::trunc(currentPosition.z)) + 1;
    // Only a row beyond the furthest one so far is progress. From row 5, a step back to 4 and
    // another to 5 are two extra steps, as a sideways step would be; reaching 6 is progress again.
    // Every call adds one to stepsTaken either way.
    if (row > levelProgressSteps) {
        levelProgressSteps = row;
        if (isEndlessMode)
            if (MasterController* master = Master()) master->AchievementsAddEndlessScoreTotal();
    } else {
        ++extraStepsTaken;
    }
    ++stepsTaken;
    if (isEndlessMode) UpdatePresentText();
    else UpdateStepsText();
}

void GameManager::UpdateStepsText() {
    if (isEndlessMode || isMainMenuScene) return;
    // Steps left while the perfect count holds; past it, how many over, signed.
    const int d = perfectSteps - stepsTaken;
    // With a perfect count of 12, ten steps show "2", twelve show "0" and fifteen show "+3".
    SetText(stepsText, d >= 0 ? std::to_string(d) : "+" + std::to_string(-d));
    // The trigger fires at each refresh past the perfect count, not just at the first step over
    // it.
    if (d < 0 && inGamePanel)
        if (auto* panel = inGamePanel->GetComponentInChildren<engine::Animator>(true)) panel->SetTrigger("PerfectFade");
}

void GameManager::UpdatePresentText() {
    if (isEndlessMode) {
        // Endless mode reuses the present counter for the furthest row. The best beside it is the
        // stored one, which this class writes only in Lose(), so it does not climb during a run.
        SetText(countText, std::to_string(levelProgressSteps));
        SetText(bestText, std::to_string(StoredHighScore()));
        return;
    }
    if (isMainMenuScene) return;
    SetText(uiPresentCountParams, std::to_string(presentsToCollect));
    // Two presents out of five read "2/5".
    SetText(countText, std::to_string(presentsFound) + "/" + std::to_string(presentsToCollect));
}

// ---- pick-ups and sounds ----

void GameManager::PresentFound() {
    PlayPositiveSound();
    PlayOneShot(giftCollectSound, 1);
    // The count goes up before the text is drawn, otherwise the counter would lag one present
    // behind.
    ++presentsFound;
    UpdatePresentText();
    if (MasterController* master = Master()) master->AchievementsAddGiftCollectedTotal();
}

void GameManager::CoinFound() {
    PlayPositiveSound();
    if (MasterController* master = Master()) master->PickedUpCoin();
    PlayOneShot(giftCollectSound, 1);
}

// No comparison is made: the found count is simply set to the level's total, and the counter text
// keeps its old value until the next UpdatePresentText().
void GameManager::CheckIfAllPresentsFound() { presentsFound = presentsToCollect; }

void GameManager::PlayPositiveSound() { PlayRandom(positiveSounds); }
void GameManager::PlayNegativeSound() { PlayRandom(negativeSounds); }

void GameManager::PlayEndGameCelebration() {
    PlayOneShot(winMusic, 1);
    PlayPositiveSound();
}

void GameManager::PlayRandom(const std::vector<engine::AudioClipPtr>& clips) {
    // An empty list has no valid index, so it plays nothing.
    if (clips.empty()) return;
    // This relies on Range leaving out its upper bound: three clips must give 0, 1 or 2.
    PlayOneShot(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))], 1);
}

namespace {
AudioController* GameAudio() {
    MasterController* master = MasterController::Instance();
    return master ? master->audioController.get() : nullptr;
}
} // namespace

void GameManager::FadeMusic(const engine::AudioClipPtr& clip, float volume, bool loop) {
    // With no audio controller the request is dropped, and play goes on in silence; the two
    // helpers below do the same.
    if (AudioController* audio = GameAudio()) audio->Fade(clip, volume, loop);
}
void GameManager::PlayOneShot(const engine::AudioClipPtr& clip, float volume) {
    if (AudioController* audio = GameAudio()) audio->PlayOneShot(clip, volume);
}
void GameManager::SetMusicVolume(float volume) {
    if (AudioController* audio = GameAudio()) audio->SetVolume(volume);
}

// ---- popup and tutorial ----

void GameManager::ShowAlertPopup() {
    // Requests made while the popup is up are dropped, not queued.
    if (showingPresentPopup) return;
    StartCoroutine(AlertPopupIE());
}

engine::Routine GameManager::AlertPopupIE() {
    showingPresentPopup = true;
    if (alertPopup) engine::Tween::Scale(alertPopup->transform(), engine::Vec3(1), 0.3f);
    // The 0.3 second growth falls inside this wait, so the popup stands at full size for about 2.7
    // seconds. With the shrinking after it, the flag stays set for about 3.3 seconds.
    co_await engine::WaitForSeconds(3.0f);
    if (alertPopup) engine::Tween::Scale(alertPopup->transform(), engine::Vec3(0), 0.3f);
    co_await engine::WaitForSeconds(0.3f);
    showingPresentPopup = false;
}

void GameManager::ShowTutorial() {
    // A tutorial hand that still exists blocks a second one, so this may be called repeatedly.
    if (tutorialArrows || isEndlessMode || isMainMenuScene || !tutorialArrowPrefab) return;
    MasterController* master = Master();
    // The index counts from 0, so the hand appears in the first three levels only: 0, 1 and 2.
    if ((master ? master->CurrentLevel() : 0) > 2) return;
    GameObject& hand = engine::Instantiate(*tutorialArrowPrefab);
    tutorialArrows = &hand;
    if (auto* arrows = hand.GetComponent<TutorialArrows>())
        arrows->ConfigureHand(character ? &character->gameObject() : nullptr, mainCanvas.get());
}

// ---- the two fates ----

void GameManager::Win() {
    attemptReported_ = false;  // the master controller tells analytics of the win
    if (MasterController* master = Master()) master->CompleteLevel(stepsTaken, extraStepsTaken);
    // With the game no longer running, neither the pause button nor a loss of focus can open the
    // pause menu over the result.
    gameRunning = false;
    haveWon = true;
    Show(winPanel, true);
    Show(inGamePanel, false);
    Show(pauseButton, false);
}

void GameManager::Lose() {
    // This must come before the restart, which destroys the character holding the cause and sets
    // the step counters to zero.
    ReportLoss();
    haveLost = true;
    gamePaused = true;
    Show(inGamePanel, false);
    Show(pauseButton, false);  // a result panel or the restart's cover comes next
    Show(renderCamera, true);
    Show(snapShotCamera, true);
    if (!isEndlessMode) {
        // Without a loading screen the whole restart has already run when this returns, and the
        // lost and paused flags set above are clear again. Anything added after this call would
        // act on the new attempt.
        InstantRestart();
        return;
    }
    const int score = levelProgressSteps;
    // Compared before the new score is stored. A tie is no record: with a best of 20, a run of 20
    // leaves it and 21 replaces it.
    const bool highScore = StoredHighScore() < score;
    if (highScore)
        if (MasterController* master = Master()) master->SetHighestEndlessScore(score);
    // The result panel reads these when it shows.
    endlessScore = score;
    endlessHighScore = highScore;
    // The index is copied because the character itself may be replaced before or after the panel
    // reads it.
    endlessCharacterIndex = character ? character->selectedCharacterIndex : SelectedCharacterIndex();
    Show(endlessWinPanel, true);
}

int GameManager::SelectedCharacterIndex() {
    MasterController* master = Master();
    if (!master) return 0;
    const auto& roster = master->Characters();
    const auto it = std::find(roster.begin(), roster.end(), master->SelectedCharacterName());
    // The index is the distance from the start of the roster, so the third name gives 2. A name
    // not in the roster also gives 0, the same as the first character.
    return it == roster.end() ? 0 : static_cast<int>(it - roster.begin());
}

void GameManager::InstantRestart() {
    Show(inGamePanel, false);
    // The loading screen may run the callback later, when the scene and this manager could be
    // gone; the reference lets the callback notice and do nothing.
    engine::Ref<GameManager> self(this);
    auto restart = [self] {
        if (self) self->RestartAction();
    };
    if (LoadingScreen* loading = Loading()) loading->ShowLoadingScreen(restart);
    else restart();
}

void GameManager::RestartAction() {
    // The game stays stopped while the course and character are rebuilt; BeginAttempt() sets it
    // running again in the resume callback at the end.
    gameRunning = false;
    gamePaused = false;
    stopLogs = false;
    haveLost = false;
    haveWon = false;
    Show(inGamePanel, true);
    Show(pauseButton, true);
    Show(winPanel, false);
    Show(endlessWinPanel, false);
    Show(losePanel, false);
    Show(pauseMenu, false);
    Show(renderCamera, false);
    Show(snapShotCamera, false);
    // The counters are cleared before the level is loaded because LoadCurrentLevel() draws its
    // texts from them. With 15 old steps against a perfect 12, it would show "+3" and fire the
    // fade.
    presentsFound = 0;
    stepsTaken = 0;
    extraStepsTaken = 0;
    levelProgressSteps = 0;

    // The old lanes go first, then the course is loaded afresh in either mode.
    if (Course* lanes = course()) lanes->ClearLevel();
    if (isEndlessMode) {
        if (Course* lanes = course()) lanes->LoadCourse(0);
    } else {
        LoadCurrentLevel();
    }
    // LoadCurrentLevel() has already refreshed both texts in level mode; endless mode skipped it
    // and gets its row counter reset by the second call here.
    UpdateStepsText();
    UpdatePresentText();
    ReplaceCharacter();
    ++restartCount;

    engine::Ref<GameManager> self(this);
    auto resume = [self] {
        if (self) self->BeginAttempt();
    };
    // Play resumes through the callback, so the game does not run before the loading screen hands
    // control back.
    if (LoadingScreen* loading = Loading()) loading->HideLoadingScreen(resume);
    else resume();
}

void GameManager::ReplaceCharacter() {
    // The choice of character is read before the old one is destroyed, and passed to its
    // replacement below.
    const int characterIndex = character ? character->selectedCharacterIndex : SelectedCharacterIndex();
    if (character) engine::Destroy(&character->gameObject());
    // Cleared at once, so that if the template is missing the manager holds no character rather
    // than the one just destroyed.
    character.reset();
    if (!characterPrefab) {
        Log::Error("GameManager: no character template to restart with");
        return;
    }
    GameObject& replacement = engine::Instantiate(*characterPrefab);
    // The Character component may sit on a child of the new object, while the camera below follows
    // the object's root.
    character = replacement.GetComponentInChildren<Character>(true);
    if (character) character->selectedCharacterIndex = characterIndex;
    FaceDownAtOnce();
    if (followCamera) {
        followCamera->SetEnabled(true);
        followCamera->followObject = &replacement;
        // The target has to be set first. The camera then jumps to it, where it would otherwise
        // still stand where the last attempt ended.
        followCamera->SetPositionInstantly();
    }
}

void GameManager::FaceDownAtOnce() {
    if (character) character->FaceDirectionInstantly(FaceDirection::Down);
}

// ---- frame steps ----

void GameManager::Update() {
    // Once won, the back key belongs to the result panel's own controls.
    if (!isMainMenuScene && !haveWon && engine::Input::GetKeyDown(engine::KeyCode::Escape) && !gamePaused &&
        !engine::EventSystem::TextFieldFocused())
        PauseButtonPressed();
}

void GameManager::LateUpdate() {
    // Behind the menus the camera drifts back over the lanes it passed: keep them.
    if (!mainCamera || isMainMenuScene) return;
    const float screenZ = ScreenZ();
    if (Course* lanes = course()) lanes->CullOffScreenSegments(screenZ);
}

void GameManager::OnApplicationFocus(bool focused) {
    // PauseButtonPressed() is a toggle, so the paused check matters: without it, losing focus with
    // the pause menu open would resume the game.
    if (!focused && gameRunning && !isMainMenuScene && !gamePaused) PauseButtonPressed();
}

// ---- pause and leaving ----

void GameManager::PauseButtonPressed() {
    // Before play runs (the goal panel is up, a restart is on its way) and after
    // a win there is nothing to pause.
    if (settingsPressed || haveLost || isMainMenuScene || !gameRunning) return;
    // A pause menu on its way up (it comes at the end of the frame) counts as shown.
    const bool paused = pauseMenu ? pauseMenu->activeSelf() || pauseMenu->SendMessage("PanelShowing") : gamePaused;
    // One control serves both directions, and the menu's own state chooses between them;
    // gamePaused decides only in a scene without a pause menu.
    StartCoroutine(paused ? UnpauseIE() : PauseIE());
}

engine::Routine GameManager::PauseIE() {
    Show(renderCamera, true);
    Show(snapShotCamera, true);
    Show(pauseMenu, true);
    // Set before the wait, so the game stops at the press and not when the menu has finished
    // arriving.
    gamePaused = true;
    SetMusicVolume(0.08f);
    co_await engine::WaitForSeconds(0.3f);
    // Resuming takes at least 0.4 seconds before it shows this button, so even an immediate second
    // press cannot have its button hidden by this later step.
    Show(pauseButton, false);
}

engine::Routine GameManager::UnpauseIE() {
    co_await engine::WaitForEndOfFrame();
    // The game stays paused through this wait, so play does not move on behind the menu as it
    // goes.
    co_await engine::WaitForSeconds(0.4f);
    Show(pauseMenu, false);
    Show(inGamePanel, true);
    Show(pauseButton, true);
    gamePaused = false;
    Show(renderCamera, false);
    Show(snapShotCamera, false);
    // Back to the level at which the music was faded in; PauseIE() had lowered it to 0.08.
    SetMusicVolume(0.15f);
}

void GameManager::Restart() {
    // The time scale is global and outlives a scene change, so it is put back to normal before the
    // scene loads.
    engine::Time::SetTimeScale(1);
    // This loads the whole scene again by name, unlike InstantRestart(), which rebuilds the course
    // in place. Awake() therefore runs anew and restartCount starts from 0.
    if (LoadingScreen* loading = Loading())
        loading->ShowLoadingScreen(engine::SceneManager::GetActiveScene().name());
}

void GameManager::NextLevel() {
    MasterController* master = Master();
    if (!master) return;
    // Past the last level there is nowhere to go on to until the all-levels
    // messages and the menus arrive: the last level plays again.
    const int count = master->levelsController ? master->levelsController->LevelCount() : 0;
    // With 10 levels, index 8 moves on to 9, and 9 stays 9. A missing levels controller gives a
    // count of 0, so the current level is replayed.
    if (master->CurrentLevel() + 1 < count) master->SetCurrentLevel(master->CurrentLevel() + 1);
    Restart();
}

void GameManager::LeaveToMenu(int menu, const char* sceneName) {
    engine::Time::SetTimeScale(1);
    MasterController* master = Master();
    // The menu is recorded on the master before the scene change, because this manager does not
    // survive to tell the next scene which menu was asked for.
    if (master) master->SetCurrentMenu(static_cast<Menu>(menu));
    if (LoadingScreen* loading = Loading()) loading->ShowLoadingScreen(std::string(sceneName));
}

void GameManager::ReturnToMenu() { LeaveToMenu(static_cast<int>(Menu::Main), "MainMenu"); }
void GameManager::ReturnToCharacterSelectMenu() { LeaveToMenu(static_cast<int>(Menu::CharacterSelect), "MainMenu"); }
void GameManager::ReturnToCharacterUnlockMenu() { LeaveToMenu(static_cast<int>(Menu::Gatcha), "MainMenu"); }

void GameManager::ShowLeaderboard() {
    if (MasterController* master = Master()) master->ShowLeaderboard();
}

// ---- settings from play ----

namespace {
void FireExit(const engine::Ref<GameObject>& panel) {
    if (!panel) return;
    // This only starts the leaving animation; the caller must still hide the panel once there has
    // been time for it to play.
    if (auto* animator = panel->GetComponentInChildren<engine::Animator>(true)) animator->SetTrigger("Exit");
}
} // namespace

void GameManager::SettingsPressed(int settingType) {
    // The flag also blocks PauseButtonPressed() while the panels are being exchanged.
    if (settingsPressed) return;
    StartCoroutine(SettingsIE(settingType));
}

engine::Routine GameManager::SettingsIE(int settingType) {
    settingsPressed = true;
    // This refers to the manager's own member, not to a copy, so it stays good across the waits
    // below for as long as the manager lives.
    const engine::Ref<GameObject>& result = isEndlessMode ? endlessWinPanel : winPanel;
    FireExit(losePanel);
    FireExit(result);
    FireExit(pauseMenu);
    // Gives the exit animations time to play before the panels are hidden.
    co_await engine::WaitForSeconds(0.3f);
    Show(losePanel, false);
    Show(result, false);
    Show(pauseMenu, false);
    // A panel's hide completes a frame later; until then it cannot be shown again,
    // and a settings screen may close at once.
    co_await engine::NextFrame();
    co_await engine::WaitForEndOfFrame();
    engine::Ref<GameManager> self(this);
    // The type is captured by value, so the player returns to the panel the settings were opened
    // from, however long the screen stays up.
    auto closed = [self, settingType] {
        if (self) self->SettingsClosed(settingType);
    };
    if (openSettingsScreen) {
        openSettingsScreen(closed, false);
    } else {
        Log::Warning("GameManager: no settings screen in this scene; back to where it was opened");
        closed();
    }
    Show(renderCamera, true);
    Show(snapShotCamera, true);
    // Cleared once the settings screen has been asked to open, not when it closes, so the flag
    // covers the change of panels and not the whole visit.
    settingsPressed = false;
}

void GameManager::SettingsClosed(int settingType) {
    switch (settingType) {
    case 0: Show(pauseMenu, true); break;
    case 1: Show(losePanel, true); break;
    // Takes 2 and any other value, and picks the result panel by mode.
    default: Show(isEndlessMode ? endlessWinPanel : winPanel, true); break;
    }
}

// ---- coins for an advert ----

void GameManager::ParentalWatchAnAd() {
    Log::Info("Parental Ad Watch Request");
    engine::Ref<GameManager> self(this);
    // With no gate the request ends here. WatchAnAd() is reached only through the gate's callback.
    if (!parentalGate) {
        Log::Warning("GameManager: no parental gate in this scene; no advert without one");
        return;
    }
    parentalGate([self] {
        if (self) self->WatchAnAd();
    });
}

void GameManager::WatchAnAd() {
    Log::Info("Watch an Ad");
    if (!showRewardedAdvert) {
        // Takes the ordinary failure path, so the player still gets a note. OnVideoFail() compares
        // this exact text, so the two must change together.
        OnVideoFail("no advert service");
        return;
    }
    engine::Ref<GameManager> self(this);
    // Each outcome holds its own reference to the manager, because the advert may finish after the
    // scene has gone.
    showRewardedAdvert(
        "FreeCoins",
        [self] {
            if (self) self->OnVideoComplete();
        },
        [self](const std::string& error) {
            if (self) self->OnVideoFail(error);
        },
        [self] {
            if (self) self->OnVideoAborted();
        });
}

void GameManager::OnVideoComplete() {
    Log::Info("AdWatchComplete");
    MasterController* master = Master();
    // The reward is stored before the reward panel is told to show it, and the coins are credited
    // before the draw button checks what is affordable.
    advertReward = master ? master->WatchedAnAd(true) : 0;
    UpdateGatcha();
    ShowAdvertOutcome(Tavrin::AdResult{Tavrin::AdOutcome::Watched, {}}.messageTerm());
    // The reward panel shows the coins and sends them to the counter, then takes the advert button away.
    if (!rewardPanel || !rewardPanel->SendMessage("ShowAdvertReward"))
        if (endlessWinPanel) endlessWinPanel->SendMessage("HideAdWatchButton");
}

void GameManager::OnVideoFail(const std::string& error) {
    Log::Info("AdWatchFailed: " + error);
    // The master is told of failures too, with false, and advertReward keeps its earlier value.
    if (MasterController* master = Master()) master->WatchedAnAd(false);
    // Nothing to show is told apart from an advert that broke.
    const bool none = error == Tavrin::TavAdManager::SHOW_AD_ERROR_NO_ADS ||
                      error == Tavrin::TavAdManager::SHOW_AD_ERROR_NO_PROVIDERS || error == "no advert service";
    ShowAdvertOutcome(
        Tavrin::AdResult{none ? Tavrin::AdOutcome::NotAvailable : Tavrin::AdOutcome::Failed, error}.messageTerm());
    if (endlessWinPanel) endlessWinPanel->SendMessage("HideAdWatchButton");
}

void GameManager::OnVideoAborted() {
    Log::Info("Ad Watch Aborted");
    if (MasterController* master = Master()) master->WatchedAnAd(false);
    ShowAdvertOutcome(Tavrin::AdResult{Tavrin::AdOutcome::ClosedEarly, {}}.messageTerm());
    if (endlessWinPanel) endlessWinPanel->SendMessage("HideAdWatchButton");
}

void GameManager::ShowAdvertOutcome(const std::string& messageTerm) {
    // Stored before the check below, so LastAdvertMessageTerm() gives the latest outcome even in a
    // scene without a note.
    lastAdvertMessageTerm_ = messageTerm;
    if (!advertMessage || !advertMessageText) {
        Log::Warning("GameManager: no advert note in this scene for " + messageTerm);
        return;
    }
    engine::LocalizedText::Bind(*advertMessageText, messageTerm);
    advertMessage->SetActive(true);
    // Each showing gets its own number, which lets an older hiding routine see that it has been
    // overtaken.
    StartCoroutine(HideAdvertMessageIE(++advertMessageShowing_));
}

engine::Routine GameManager::HideAdvertMessageIE(int showing) {
    co_await engine::WaitForSeconds(advertMessageSeconds);
    // With the default 3.5 seconds, a note at 0 s and another at 2 s leave the first routine
    // waking at 3.5 s with 1 against 2, so it does nothing. The second hides the note at 5.5 s.
    if (showing == advertMessageShowing_) Show(advertMessage, false);
}

void GameManager::UpdateGatcha() {
    if (gatchButton) gatchButton->SendMessage("CheckCoins");
}

// ---- the TV box ----

void GameManagerTVOS::Update() {
    // The base Update() is not called, and that is what leaves out the back-key pause here.
    if (!isMainMenuScene && renderTextureBG) {
        const bool shown = Shown(renderCamera);
        // Switched only when it differs from the camera, so SetActive is not called every frame.
        if (renderTextureBG->activeSelf() != shown) renderTextureBG->SetActive(shown);
    }
}

void GameManagerTVOS::ReturnToMenu() {
    // The base version is replaced entirely, so the time scale has to be reset here as well.
    engine::Time::SetTimeScale(1);
    if (LoadingScreen* loading = Loading()) loading->ShowLoadingScreen(std::string("MainMenuTVOS"));
}
