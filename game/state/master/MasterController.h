#pragma once
// The spine of the game: one object from the first scene to the end of the run.
// It owns saved progress, coins, the free-gift and advert-offer timing, the
// character roster, and the switch from the menus into play.
#include "engine/core/Component.h"
#include "game/services/prefs/DateTime.h"
#include "game/state/master/Menu.h"
#include "game/state/roster/CharacterStatus.h"
#include "game/services/prefs/ObservablePref.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Text;
}
class AudioController;
class AnalyticsController;
class LevelsController;
class LoadingScreen;
class CharacterDetails;
class MasterControllerScreens;


class MasterController : public engine::Component {
public:
    static MasterController* Instance();
    static bool IsReady() { return isReady_; }

    // Wired by the scene.
    engine::Ref<AudioController> audioController;
    engine::Ref<AnalyticsController> analyticsController;
    engine::Ref<LevelsController> levelsController;
    engine::Ref<LoadingScreen> loadingScreen;
    engine::Ref<engine::Text> coinCounterText;
    engine::Ref<engine::GameObject> notificationsPrompt;
    std::vector<std::string> characters;  // roster order

    // Coin economy settings.
    int gatchaCost = 100;
    int duplicateRefund = 25;
    int coinPickUpReward = 1;
    int coinAdWatchReward = 25;

    static constexpr int lastLaunchAdWatchDelayInMinutes = 15;
    static constexpr int stepsForAdWatch = 150;
    static constexpr std::array<int, 7> nextGiftWaitTimeSeconds = {120, 300, 600, 7200, 7200, 7200, 21600};
    virtual const char* LevelSceneName() const { return "LevelScene"; }
    virtual const char* EndlessSceneName() const { return "EndlessModeScene"; }

    // ---- progression ----
    int LevelsComplete() const { return levelsComplete; }
    int CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(int level) { currentLevel = level; }
    void CompleteLevel(int stepsTaken, int extraStepsTaken);
    bool IsLevelCompletedInPerfectSteps(int level, int steps) const;
    bool IsLevelCompletedInPerfectSteps(int level) const;
    int GetLevelsPerfectCount() const;
    int GetLevelsPerfectCount(int offset, int length) const;
    int GetLevelStepsTaken(int level) const;  // the stored best; 0 when none
    void StartLevelByNumber(int level);
    void ContinueGame();
    virtual void StartLevel();
    virtual void EndlessMode();
    bool IsLoading() const;
    int GetHighestEndlessScore() const { return highestEndlessScore; }
    void SetHighestEndlessScore(int endlessScore);
    void MainMenuAccessed() { ++mainMenuAccessCount; }
    int GetMainMenuAccessCount() const { return mainMenuAccessCount; }
    Menu CurrentMenu() const { return currentMenu; }
    void SetCurrentMenu(Menu menu) { currentMenu = menu; }

    // ---- achievement counters: each adds one and stores it ----
    void AchievementsAddGiftCollectedTotal();
    void AchievementsAddStepsTakenTotal();
    void AchievementsAddStepsTakenBackwardsTotal();
    void AchievementsAddFallInWaterTotal();
    void AchievementsAddHitShoppingCartTotalTotal();
    void AchivementsAddRideLogTotal();
    void AchievementsAddEndlessScoreTotal();
    int giftsPickedUpTotalValue() const { return giftsPickedUpTotal; }
    int stepsTakenTotalValue() const { return stepsTakenTotal; }
    int fallInWaterTotalValue() const { return fallInWaterTotal; }
    int backwardsStepsTakenTotalValue() const { return backwardsStepsTakenTotal; }
    int hitShoppingCartTotalValue() const { return hitShoppingCartTotal; }
    int rideLogTotalValue() const { return rideLogTotal; }
    int endlessScoreTotalValue() const { return endlessScoreTotal; }

    // ---- coins ----
    int CurrentCoins() const { return currentCoins; }
    int GatchaCost() const { return gatchaCost; }
    int DuplicateRefund() const { return duplicateRefund; }
    int CoinPickUpReward() const { return coinPickUpReward; }
    int CoinAdWatchReward() const { return coinAdWatchReward; }
    int CoinRequiredForGatcha() const { return gatchaCost - currentCoins; }
    void AddCoins(int coins);
    bool SpendCoins(int coins);
    bool HasEnoughCoinsForGatcha() const { return currentCoins >= gatchaCost; }
    void PickedUpCoin() { AddCoins(coinPickUpReward); }
    void PurchasedAGatcha();
    void UnlockedADuplicate();
    bool IsDuplicate() const { return isDuplicate; }
    int WatchedAnAd(bool success);
    bool ShouldOfferLaunchAdWatch() const;
    bool HasTakenEnoughStepsForAdWatch() const;
    void SaveLastLaunchAdWatch();
    void AddSteps(int stepsTaken) { currentSteps += stepsTaken; }
    int CurrentSteps() const { return currentSteps; }

    // ---- free gift ----
    bool IsFreeGiftAvailable() const;
    std::string GetTimeUntilFreeGift() const;
    void ClaimGift(int coins);
    void SetNextGiftTime();
    ObservablePrefDateTime* NextGiftTime() { return nextGiftTime.get(); }
    ObservablePrefInt* GiftsCollected() { return giftsCollected.get(); }

    // ---- roster ----
    static constexpr const char* DefaultCharacter = "Mintabelle";
    static bool IsDefaultCharacter(const std::string& name) { return name == DefaultCharacter; }
    static const std::vector<std::string>& CharacterFolders();
    const std::vector<std::string>& Characters() const { return characters; }
    const std::string& SelectedCharacterName() const { return selectedCharacterName; }
    const std::string& SelectedCharacterPrefabName() const { return selectedCharacterPrefabName; }
    const std::vector<std::string>& UnlockedCharacters() const { return unlockedCharacters; }
    void SetSelectedCharacterName(const CharacterDetails& characterDetails);
    bool IsUnlockedCharacter(const std::string& name) const;
    void SaveCharacterStatus(const std::string& name, Status status);
    bool HaveUnlockedCharacters() const { return !unlockedCharacters.empty(); }
    void SetAllCharactersAreUnlocked();
    bool HaveUnlockedAllCharacters() const { return haveUnlockedAllCharacters; }
    engine::GameObject* LoadCharacterByName(const std::string& name);
    engine::GameObject* LoadSelectedCharacter();

    // ---- one save for several changes ----
    // Between Begin and End, coin, unlock and selection changes are kept and
    // written by one store flush at End, so a draw's price, prize and selection
    // are saved together or not at all. Nests; End without Begin does nothing.
    void BeginSaveBatch() { ++saveBatchDepth; }
    void EndSaveBatch();

    // ---- other ----
    void ResetPlayerPrefs();
    void ShowLeaderboard() {}
    void ShowAppStore();
    void DisplayNotificationsPrompt();

    // ---- overlay screens (game/state/screens/MasterControllerScreens) ----
    // Settings, other games, rate, the parental gate, the terms and the
    // notifications prompt; wired by the scene. With it wired, the prompt is its.
    engine::Ref<MasterControllerScreens> screens;
    // ---- end of overlay screens ----

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadPlayerPrefsData();
    void LoadRosterPrefs();
    void HookRoster();
    void StoreProgress(const char* key, int value);
    void StoreCoins();
    void RefreshCoinText();
    void LogProgressDump() const;
    void SaveNow();  // Save(true) now, or at the end of the running batch
    int saveBatchDepth = 0;
    bool savePending = false;

    static bool isReady_;
    bool duplicate_ = false;  // this copy lost to an earlier instance

    int levelsComplete = 0;
    int currentLevel = 0;
    std::vector<int> stepsTakenLevel;
    int highestEndlessScore = 0;
    int giftsPickedUpTotal = 0;
    int stepsTakenTotal = 0;
    int fallInWaterTotal = 0;
    int backwardsStepsTakenTotal = 0;
    int hitShoppingCartTotal = 0;
    int rideLogTotal = 0;
    int endlessScoreTotal = 0;
    int currentCoins = 0;
    int mainMenuAccessCount = 0;
    int currentSteps = 0;
    Menu currentMenu = Menu::Main;
    bool isDuplicate = false;
    std::unique_ptr<ObservablePrefDateTime> nextGiftTime;
    std::unique_ptr<ObservablePrefInt> giftsCollected;
    std::unique_ptr<ObservablePrefBool> notifactionsPromptDisplayed;

    std::vector<std::string> unlockedCharacters;
    std::string selectedCharacterName = DefaultCharacter;
    std::string selectedCharacterPrefabName;
    bool haveUnlockedAllCharacters = false;
    std::vector<std::string> paths;
};

// The TV box variant: the same controller with the TV scenes.
class MasterControllerTVOS : public MasterController {
public:
    const char* LevelSceneName() const override { return "LevelSceneTVOS"; }
    const char* EndlessSceneName() const override { return "EndlessModeSceneTVOS"; }
};
