#pragma once
// Runs one play of a level or of endless mode in the level scene: builds the
// lanes, waits for the loading screen and the goal panel, gates the game with
// its running / paused / lost flags, counts steps and presents, and turns the
// player's fate into a win or a loss. In the main menu it only lays out a
// backdrop level.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <string>
#include <vector>

class Character;

class GameManager : public engine::Component {
public:
    // The scene's manager; when unset or destroyed, the first one found in the scene.
    static GameManager* Instance();

    // Scene role.
    bool isMainMenuScene = false;
    bool isEndlessMode = false;
    bool isLevelEditor = false;

    // Play state.
    bool gameRunning = false;
    bool gamePaused = false;
    bool haveLost = false;
    bool stopLogs = false;
    int presentsToCollect = 0;
    int presentsFound = 0;
    int perfectSteps = 0;
    int stepsTaken = 0;
    int extraStepsTaken = 0;
    int levelProgressSteps = 0;
    bool firstTimeCompleted = false;
    bool firstTimePerfected = false;
    engine::Ref<engine::GameObject> alertPopup;  // handed over by the end lane
    bool showingPresentPopup = false;

    engine::Ref<Character> character;

    // Play runs, is not paused, is not lost and time is not frozen.
    bool GameRunning() const;
    bool GetHaveLost() const { return haveLost; }
    void SetHaveLost(bool lost) { haveLost = lost; }
    engine::Vec3 GetCharacterPosition() const;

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

protected:
    void OnDestroy() override;
};
