#pragma once
// Runs one play of a level or of endless mode in the level scene: builds the
// lanes, waits for the loading screen and the goal panel, gates the game with
// its running / paused / lost flags, counts steps and presents, and turns the
// player's fate into a win or a loss. In the main menu it only lays out a
// backdrop level.
#include "engine/audio/AudioClip.h"
#include "game/lanes/PlayState.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Canvas;
class Image;
class Text;
} // namespace engine
class Character;
class Course;
class EndlessLevelGenerator;
class FollowCamera;
class LevelGenerator;

class GameManager : public PlayState {
public:
    // The scene's manager; when unset or destroyed, the first one found in the scene.
    static GameManager* Instance();

    // Scene role.
    bool isMainMenuScene = false;
    bool isEndlessMode = false;
    bool isLevelEditor = false;

    // References (scene settings; any may be absent).
    engine::Ref<engine::Canvas> mainCanvas;
    engine::AudioClipPtr menuMusic, gameMusic, winMusic, giftCollectSound, startGameSound;
    std::vector<engine::AudioClipPtr> positiveSounds, negativeSounds;
    engine::Ref<LevelGenerator> generator;
    engine::Ref<EndlessLevelGenerator> endlessGenerator;
    // The course play runs on: the endless generator in endless mode, else the level generator.
    Course* course() const;
    engine::Ref<engine::GameObject> mainCamera;
    engine::Ref<engine::GameObject> renderCamera, snapShotCamera;
    engine::Ref<engine::GameObject> pauseMenu, inGamePanel, pauseButton, winPanel, endlessWinPanel, losePanel;
    engine::Ref<engine::GameObject> toDoList;  // the goal panel shown before play
    engine::Ref<engine::Text> trinkletNameText, highScoreText, countText, stepsText, bestText;
    // Texts that show the level number, and the one that shows the present count.
    std::vector<engine::Ref<engine::Text>> levelTitleParamsItems;
    engine::Ref<engine::Text> uiPresentCountParams;
    std::vector<engine::Ref<engine::Image>> trinkletImages;
    engine::TemplatePtr characterPrefab;
    engine::Ref<FollowCamera> followCamera;
    engine::TemplatePtr tutorialArrowPrefab;
    engine::Ref<engine::GameObject> gatchButton;
    engine::Ref<engine::GameObject> rewardPanel;  // takes "ShowAdvertReward" once an advert paid
    // A short note to the grown-up after a rewarded advert: how it went.
    engine::Ref<engine::GameObject> advertMessage;
    engine::Ref<engine::Text> advertMessageText;
    float advertMessageSeconds = 3.5f;

    // Outside services, wired by the scene; when one is missing play logs it and goes on.
    // The settings screen: `closed` runs when the player leaves it.
    std::function<void(std::function<void()> closed, bool showVIPCodes)> openSettingsScreen;
    // The grown-ups' gate that stands before every rewarded advert: `passed` runs once it is answered.
    std::function<void(std::function<void()> passed)> parentalGate;
    // A rewarded advert of that placement and its three outcomes.
    std::function<void(const std::string& placement, std::function<void()> completed,
                       std::function<void(const std::string& error)> failed, std::function<void()> aborted)>
        showRewardedAdvert;

    // Play state (running, paused, lost and the logs' stop live in PlayState).
    int presentsToCollect = 0;
    int presentsFound = 0;
    int perfectSteps = 0;
    int stepsTaken = 0;
    int extraStepsTaken = 0;
    int levelProgressSteps = 0;
    bool firstTimeCompleted = false;
    bool firstTimePerfected = false;
    engine::Ref<engine::GameObject> tutorialArrows;
    bool showingPresentPopup = false;
    bool settingsPressed = false;
    bool haveWon = false;   // Win() ran this play
    int restartCount = 0;   // instant restarts since the scene loaded
    // The last endless run, read by its result panel.
    int endlessScore = 0;
    bool endlessHighScore = false;
    int endlessCharacterIndex = 0;
    int advertReward = 0;  // the coins the last watched advert paid, read by the reward panel

    engine::Ref<Character> character;

    bool GetHaveLost() const { return haveLost; }
    void SetHaveLost(bool lost) { haveLost = lost; }
    engine::Vec3 GetCharacterPosition() const override;

    // Read by the win panel.
    int StepsTaken() const { return stepsTaken; }
    bool FirstTimeCompleted() const { return firstTimeCompleted; }
    bool FirstTimePerfected() const { return firstTimePerfected; }

    // Called by the player character.
    virtual void CharacterMoved(const engine::Vec3& currentPosition);
    virtual void PresentFound();
    virtual void CoinFound();
    virtual void CheckIfAllPresentsFound();
    virtual void ShowAlertPopup();
    virtual void ShowTutorial();
    virtual void PlayEndGameCelebration();
    virtual void PlayPositiveSound();
    virtual void PlayNegativeSound();
    virtual void Win();
    virtual void Lose();

    // Called by the goal panel: its start control, then the end of its leaving.
    void StartGame();
    void GoalPanelComplete();

    // Level mode's loss: the level restarts at once behind the loading screen.
    void InstantRestart();

    // Pause and the ways out of play.
    void PauseButtonPressed();
    void Restart();
    void NextLevel();
    virtual void ReturnToMenu();
    void ReturnToCharacterSelectMenu();
    void ReturnToCharacterUnlockMenu();
    void ShowLeaderboard();
    // Settings from the pause menu (0), the lose panel (1) or a result panel (2); back to it on close.
    void SettingsPressed(int settingType);

    // The endless result panel's coins for an advert, behind the parental gate.
    void ParentalWatchAnAd();
    void WatchAnAd();
    void OnVideoComplete();
    void OnVideoFail(const std::string& error);
    void OnVideoAborted();
    // The outcome's words ("Ads/Watched" and the like) on the note, for a few seconds.
    void ShowAdvertOutcome(const std::string& messageTerm);
    const std::string& LastAdvertMessageTerm() const { return lastAdvertMessageTerm_; }
    // The draw button checks again whether a draw is affordable.
    void UpdateGatcha();

    // The texts of the counters.
    void UpdateStepsText();
    void UpdatePresentText();

    // The lanes are shown around this z (the main camera's z + 44.5).
    static constexpr float kScreenZOffset = 44.5f;
    float ScreenZ() const;

    // The selected character's place in the master controller's roster (0 without one).
    static int SelectedCharacterIndex();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool focused) override;

    void LeaveToMenu(int menu, const char* sceneName);

private:
    void WakeMainMenu();
    // The play starts to run: gameRunning, and the attempt told to analytics once.
    void BeginAttempt();
    void ReportLoss();
    bool attemptReported_ = false;
    std::string lastAdvertMessageTerm_;
    int advertMessageShowing_ = 0;  // which showing the hiding routine belongs to
    engine::Routine HideAdvertMessageIE(int showing);
    void LoadCurrentLevel();
    void RestartAction();
    void ReplaceCharacter();
    void FaceDownAtOnce();
    engine::Routine GoalPanelWaitIE();
    engine::Routine AlertPopupIE();
    engine::Routine PauseIE();
    engine::Routine UnpauseIE();
    engine::Routine SettingsIE(int settingType);
    void SettingsClosed(int settingType);

    // The audio controller has no player yet: these are where play's music and sounds go.
    void FadeMusic(const engine::AudioClipPtr& clip, float volume, bool loop);
    void PlayOneShot(const engine::AudioClipPtr& clip, float volume);
    void SetMusicVolume(float volume);
    void PlayRandom(const std::vector<engine::AudioClipPtr>& clips);
};

// The TV box variant: no back-key pause, a backdrop shown with the frozen game,
// and its own main menu scene.
class GameManagerTVOS : public GameManager {
public:
    engine::Ref<engine::GameObject> renderTextureBG;

    void ReturnToMenu() override;

protected:
    void Update() override;
};
