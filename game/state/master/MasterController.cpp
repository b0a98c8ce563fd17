/*
 * Keeps the player's progress, coins and free gift timer in memory, mirrors them to the
 * preferences, and starts the level and endless scenes through the loading screen. Awake claims
 * the single instance, parses the levels, reads the saved values and only then reports ready; a
 * second copy destroys itself before touching any of that. Afterwards each change goes to the
 * member first and then to storage. Progress counters are saved at once, while coin changes go
 * through SaveNow, which an open save batch can hold back until its end.
 */
#include "game/state/master/MasterController.h"

#include "game/services/Instance.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/state/master/LoadingScreen.h"
#include "game/services/AnalyticsController.h"
#include "game/services/prefs/GameClock.h"
#include "game/state/levels/LevelsController.h"
#include "game/services/prefs/TavPlayerPrefs.h"
#include "game/services/prefs/TimeFormatter.h"
#include "game/state/screens/MasterControllerScreens.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

using engine::Log;
using Tavrin::TavPlayerPrefs;

bool MasterController::isReady_ = false;

namespace {
// These keys are the saved format: changing a character in one makes existing players lose the
// value stored under it. Per-level bests append the level number to their prefix, so level 12 is
// kept under "StepsTakenLevel12".
constexpr const char* kLevelsComplete = "LevelsComplete";
constexpr const char* kStepsTakenLevel = "StepsTakenLevel";
constexpr const char* kHighestEndlessScore = "HighestEndlessScore";
constexpr const char* kGiftCollectedTotal = "GiftCollectedTotal";
constexpr const char* kStepsTakenTotal = "StepsTakenTotal";
constexpr const char* kFallInWaterTotal = "FallInWaterTotal";
constexpr const char* kStepsTakenBackwardsTotal = "StepsTakenBackwardsTotal";
constexpr const char* kHitShoppingCartTotal = "HitShoppingCartTotal";
constexpr const char* kRideLogTotal = "RideLogTotal";
constexpr const char* kEndlessScoreTotal = "EndlessScoreTotal";
constexpr const char* kCurrentCoins = "CurrentCoins";
constexpr const char* kLastLaunchAdWatch = "DateOfLastLauchAdWatch";
constexpr const char* kNextGiftTime = "PostGame_NextGiftTime";
constexpr const char* kGiftsCollected = "PostGame_GiftsCollected";
constexpr const char* kNotificationsPrompt = "Notifications_PromptDisplayed";

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + items[i];
    return out;
}
} // namespace

// ---- wake-up --------------------------------------------------------------

MasterController* MasterController::Instance() { return Tavrin::WakeInstance<MasterController>::Get(); }

void MasterController::Awake() {
    Log::Info("M1");
    engine::Application::SetTargetFrameRate(60);
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);

    // The first copy to wake holds the claim and survives scene changes. A later copy, such as one
    // placed in a scene that is loaded again, takes the other branch.
    if (Tavrin::WakeInstance<MasterController>::Claim(this)) {
        engine::DontDestroyOnLoad(gameObject());
    } else {
        Log::Info("---- DESTROYING MASTER CONTROLLER ----");
        // Remembered so that Start and OnDestroy can tell this copy from the real instance.
        duplicate_ = true;
        engine::Destroy(gameObject());
        // Leaving here keeps the duplicate from reloading progress or marking the game ready.
        return;
    }

    HookRoster();

    Log::Info("M2");
    if (levelsController) levelsController->LoadLevels();
    else Log::Error("MasterController: no level catalogue is wired");

    Log::Info("M3");
    LoadPlayerPrefsData();
    RefreshCoinText();

    Log::Info("M4");
    // The default lies in the far past, so a player with no stored time can claim the first gift
    // immediately.
    nextGiftTime = std::make_unique<ObservablePrefDateTime>(kNextGiftTime, Tavrin::DateTime::MinValue());
    giftsCollected = std::make_unique<ObservablePrefInt>(kGiftsCollected, 0);

    DisplayNotificationsPrompt();

    Log::Info("M5");
    // Set last, so that whoever sees the flag finds levels, progress and gift data loaded.
    isReady_ = true;
    Log::Info("---- MC IS READY ----");
}

void MasterController::Start() {
    if (duplicate_) return;
    Log::Info("---- MC START ----");
}

void MasterController::OnDestroy() {
    // There is no symbolised call stack to print; say which copy went.
    Log::Info(std::string("MasterController destroyed: ") + (duplicate_ ? "a duplicate copy" : "the instance"));
    // Only the copy that holds the claim gives it up; a dying duplicate must leave the readiness
    // of the real instance alone.
    if (Instance() == this) {
        Tavrin::WakeInstance<MasterController>::Release(this);
        isReady_ = false;
    }
}

void MasterController::DisplayNotificationsPrompt() {
    // ---- overlay screens: the prompt and the notification manager are theirs ----
    if (screens) {
        screens->DisplayNotificationsPrompt();
        return;
    }
    // ---- end of overlay screens ----
    notifactionsPromptDisplayed = std::make_unique<ObservablePrefBool>(kNotificationsPrompt, false);
    // Without overlay screens, the prompt appears once: the flag is set as soon as it is shown,
    // not when the player answers.
    if (notifactionsPromptDisplayed->Value()) return;
    if (notificationsPrompt) notificationsPrompt->SetActive(true);
    notifactionsPromptDisplayed->SetValue(true);
}

// ---- saved progress -------------------------------------------------------

void MasterController::LoadPlayerPrefsData() {
    // Counters only ever grow from 0; a stored value outside that is damage.
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    const auto count = [](const char* key) { return TavPlayerPrefs::GetIntInRange(key, 0, 0, kMost); };
    const int levels = levelsController ? levelsController->LevelCount() : 0;
    // The upper bound is the level count itself, not count - 1, because a player who has finished
    // all 60 of 60 levels has 60 stored. Without any levels the bound is the largest int; a bound
    // of 0 would leave no room for saved progress.
    levelsComplete = TavPlayerPrefs::GetIntInRange(kLevelsComplete, 0, 0, levels > 0 ? levels : kMost);
    highestEndlessScore = count(kHighestEndlessScore);
    giftsPickedUpTotal = count(kGiftCollectedTotal);
    stepsTakenTotal = count(kStepsTakenTotal);
    fallInWaterTotal = count(kFallInWaterTotal);
    backwardsStepsTakenTotal = count(kStepsTakenBackwardsTotal);
    hitShoppingCartTotal = count(kHitShoppingCartTotal);
    rideLogTotal = count(kRideLogTotal);
    endlessScoreTotal = count(kEndlessScoreTotal);

    // One entry per level, where 0 means no finished run is recorded.
    stepsTakenLevel.assign(static_cast<std::size_t>(levels), 0);
    for (int i = 0; i < levels; ++i)
        stepsTakenLevel[static_cast<std::size_t>(i)] =
            TavPlayerPrefs::GetIntInRange(kStepsTakenLevel + std::to_string(i), 0, 0, kMost);

    currentCoins = count(kCurrentCoins);
    LoadRosterPrefs();
    LogProgressDump();
}

void MasterController::LogProgressDump() const {
    Log::Info("LOADING ACHIVEMENT PROGRESS DATA");
    Log::Info("levelsComplete: " + std::to_string(levelsComplete));
    Log::Info("giftsPickedUpTotal: " + std::to_string(giftsPickedUpTotal));
    Log::Info("stepsTakenTotal: " + std::to_string(stepsTakenTotal));
    Log::Info("fallInWaterTotal: " + std::to_string(fallInWaterTotal));
    Log::Info("backwardsStepsTakenTotal: " + std::to_string(backwardsStepsTakenTotal));
    Log::Info("hitShoppingCartTotal: " + std::to_string(hitShoppingCartTotal));
    Log::Info("rideLogTotal: " + std::to_string(rideLogTotal));
    Log::Info("highestEndlessScore: " + std::to_string(highestEndlessScore));
    Log::Info("endlessScoreTotal: " + std::to_string(endlessScoreTotal));
    Log::Info("currentCoins: " + std::to_string(currentCoins));
    std::vector<std::string> steps;
    for (int s : stepsTakenLevel) steps.push_back(std::to_string(s));
    Log::Info("stepsTakenLevel: " + Join(steps));
    Log::Info("selectedCharacterName: " + selectedCharacterName);
    Log::Info("Unlocked Trinklets: " + Join(unlockedCharacters));
}

// Saves directly and not through SaveNow, so a counter is written immediately even while a save
// batch is open.
void MasterController::StoreProgress(const char* key, int value) {
    engine::PlayerPrefs::SetInt(key, value);
    engine::PlayerPrefs::Save();
}

void MasterController::ResetPlayerPrefs() {
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    // Memory has to follow the deletion; otherwise the next stored counter would write its old
    // total back.
    LoadPlayerPrefsData();
    RefreshCoinText();
}

// ---- progression ----------------------------------------------------------

void MasterController::CompleteLevel(int stepsTaken, int /*extraStepsTaken*/) {
    bool firstTime = false;
    // levelsComplete is both the number of finished levels and the index of the next one. With 5
    // finished, levels 0 to 4 are done; completing level 5 raises it to 6, while replaying level 2
    // leaves it as it is.
    if (levelsComplete == currentLevel) {
        levelsComplete = currentLevel + 1;
        StoreProgress(kLevelsComplete, levelsComplete);
        firstTime = true;
    }
    if (stepsTaken > 0 && currentLevel >= 0 && currentLevel < static_cast<int>(stepsTakenLevel.size())) {
        int& best = stepsTakenLevel[static_cast<std::size_t>(currentLevel)];
        // Lower is better, and 0 stands for no record. After a best of 30, a run of 28 replaces it
        // and a run of 33 does not.
        if (best <= 0 || stepsTaken < best) {
            best = stepsTaken;
            StoreProgress((kStepsTakenLevel + std::to_string(currentLevel)).c_str(), stepsTaken);
        }
    }
    // Judged on this run's steps, not on the stored best, so a slow replay of a perfected level is
    // reported as not perfect.
    const bool perfect = IsLevelCompletedInPerfectSteps(currentLevel, stepsTaken);
    if (analyticsController) analyticsController->LevelComplete(currentLevel, firstTime, perfect, stepsTaken);
}

bool MasterController::IsLevelCompletedInPerfectSteps(int level, int steps) const {
    // A level out of range has 0 perfect steps, which no positive step count can meet, so the
    // answer is false.
    return steps > 0 && levelsController && steps <= levelsController->GetLevelPerfectSteps(level);
}

bool MasterController::IsLevelCompletedInPerfectSteps(int level) const {
    // Uses the best recorded run; an unfinished level has 0 steps and never counts as perfect.
    return IsLevelCompletedInPerfectSteps(level, GetLevelStepsTaken(level));
}

int MasterController::GetLevelStepsTaken(int level) const {
    if (level < 0 || level >= static_cast<int>(stepsTakenLevel.size())) return 0;
    return stepsTakenLevel[static_cast<std::size_t>(level)];
}

int MasterController::GetLevelsPerfectCount() const {
    return GetLevelsPerfectCount(0, static_cast<int>(stepsTakenLevel.size()));
}

int MasterController::GetLevelsPerfectCount(int offset, int length) const {
    int count = 0;
    // The window is cut to the levels that exist: with 60 levels, offset 50 and length 20 check
    // levels 50 to 59. A negative offset starts at 0 but still ends at offset + length.
    const int end = std::min(offset + length, static_cast<int>(stepsTakenLevel.size()));
    for (int level = std::max(0, offset); level < end; ++level)
        if (IsLevelCompletedInPerfectSteps(level)) ++count;
    return count;
}

void MasterController::StartLevelByNumber(int level) {
    currentLevel = level;
    StartLevel();
}

void MasterController::ContinueGame() {
    currentLevel = levelsComplete;
    StartLevel();
}

void MasterController::StartLevel() {
    // Reads nothing of the level itself: currentLevel must be set before this, as
    // StartLevelByNumber and ContinueGame do.
    if (loadingScreen) loadingScreen->ShowLoadingScreen(std::string(LevelSceneName()));
}

void MasterController::EndlessMode() {
    if (loadingScreen) loadingScreen->ShowLoadingScreen(std::string(EndlessSceneName()));
}

bool MasterController::IsLoading() const {
    // Stays true through the opening move as well, until LoadHideComplete switches the cover off.
    return loadingScreen && loadingScreen->loadingScreen && loadingScreen->loadingScreen->activeSelf();
}

void MasterController::SetHighestEndlessScore(int endlessScore) {
    // Stored as given, without comparing it with the previous record, so the caller has to decide
    // whether the score is a new best.
    highestEndlessScore = endlessScore;
    StoreProgress(kHighestEndlessScore, endlessScore);
}

namespace {
// A counter that has reached the largest int stays there rather than wrapping.
int Saturated(int& counter) {
    // Returns the new value so that callers can raise and store a counter in one expression. At
    // 2147483647 it stays put, since a wrapped negative total would fall outside the range
    // accepted on loading.
    if (counter < std::numeric_limits<int>::max()) ++counter;
    return counter;
}
} // namespace

// This and the counters below go up by one per call and are saved each time.
void MasterController::AchievementsAddGiftCollectedTotal() { StoreProgress(kGiftCollectedTotal, Saturated(giftsPickedUpTotal)); }
void MasterController::AchievementsAddStepsTakenTotal() { StoreProgress(kStepsTakenTotal, Saturated(stepsTakenTotal)); }
void MasterController::AchievementsAddStepsTakenBackwardsTotal() {
    StoreProgress(kStepsTakenBackwardsTotal, Saturated(backwardsStepsTakenTotal));
}
void MasterController::AchievementsAddFallInWaterTotal() { StoreProgress(kFallInWaterTotal, Saturated(fallInWaterTotal)); }
void MasterController::AchievementsAddHitShoppingCartTotalTotal() {
    StoreProgress(kHitShoppingCartTotal, Saturated(hitShoppingCartTotal));
}
void MasterController::AchivementsAddRideLogTotal() { StoreProgress(kRideLogTotal, Saturated(rideLogTotal)); }
// Counts calls like the others: it takes no score and adds one.
void MasterController::AchievementsAddEndlessScoreTotal() { StoreProgress(kEndlessScoreTotal, Saturated(endlessScoreTotal)); }

// ---- coins ----------------------------------------------------------------

void MasterController::StoreCoins() {
    // The preference is set even inside a save batch; only the write to storage can wait.
    TavPlayerPrefs::SetInt(kCurrentCoins, currentCoins);
    SaveNow();
    RefreshCoinText();
}

void MasterController::SaveNow() {
    // Inside a batch the request is only noted, and several requests end up as one write in
    // EndSaveBatch.
    if (saveBatchDepth > 0) savePending = true;
    else TavPlayerPrefs::Save(true);
}

void MasterController::EndSaveBatch() {
    // Batches nest, and only the outermost end writes. From depth 2 the first call goes down to 1
    // and returns, and the second reaches 0 and saves if anything asked for it. A call with no
    // open batch does nothing.
    if (saveBatchDepth == 0 || --saveBatchDepth > 0) return;
    if (savePending) TavPlayerPrefs::Save(true);
    savePending = false;
}

void MasterController::RefreshCoinText() {
    if (coinCounterText) coinCounterText->SetText(std::to_string(currentCoins));
}

void MasterController::AddCoins(int coins) {
    // The sign is dropped, so -5 adds 5 coins. Working in 64 bits keeps the sum from overflowing
    // before it is capped: 2147483640 plus 100 ends at 2147483647.
    const long long sum = static_cast<long long>(currentCoins) + std::llabs(static_cast<long long>(coins));
    currentCoins = static_cast<int>(std::min<long long>(sum, std::numeric_limits<int>::max()));
    StoreCoins();
}

bool MasterController::SpendCoins(int coins) {
    // A refused purchase changes and saves nothing. A price equal to the balance is accepted, so
    // 100 coins can pay 100 and leave 0.
    if (currentCoins < coins) return false;
    currentCoins -= std::abs(coins);
    StoreCoins();
    return true;
}

void MasterController::PurchasedAGatcha() {
    // Each purchase starts as not a duplicate; UnlockedADuplicate sets the flag and refunds part
    // of the cost through duplicateRefund if it turns out to be one.
    isDuplicate = false;
    SpendCoins(gatchaCost);
}

void MasterController::UnlockedADuplicate() {
    isDuplicate = true;
    AddCoins(duplicateRefund);
}

int MasterController::WatchedAnAd(bool success) {
    if (success) AddCoins(coinAdWatchReward);
    // The attempt uses the offer up, whatever its outcome.
    if (ShouldOfferLaunchAdWatch()) SaveLastLaunchAdWatch();
    else if (HasTakenEnoughStepsForAdWatch()) currentSteps -= stepsForAdWatch;
    // The amount is the same after a failed attempt, so the result does not tell whether coins
    // were added.
    return coinAdWatchReward;
}

bool MasterController::ShouldOfferLaunchAdWatch() const {
    // Falling back to the Unix epoch makes the offer due for a player who has never used it.
    const Tavrin::DateTime last = TavPlayerPrefs::GetDate(kLastLaunchAdWatch, Tavrin::DateTime::UnixEpoch());
    const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(GameClock::UtcNow().time() - last.time());
    // Minutes are cut to whole ones and must exceed the delay: with a delay of 10, 10 minutes 59
    // seconds still counts as 10, and the offer comes at 11.
    return minutes.count() > lastLaunchAdWatchDelayInMinutes;
}

bool MasterController::HasTakenEnoughStepsForAdWatch() const {
    Log::Info("HasTakenEnoughStepsForAdWatch?");
    // Strictly more than the threshold, so WatchedAnAd always leaves at least one step after
    // subtracting it.
    return currentSteps > stepsForAdWatch;
}

// Written in UTC because ShouldOfferLaunchAdWatch measures against UtcNow; the two must use the
// same clock.
void MasterController::SaveLastLaunchAdWatch() { TavPlayerPrefs::SetDate(kLastLaunchAdWatch, GameClock::UtcNow()); }

// ---- free gift ------------------------------------------------------------

bool MasterController::IsFreeGiftAvailable() const {
    // The gift also counts as available before Awake has created the timer. The comparison uses
    // GameClock::Now, the clock SetNextGiftTime schedules with.
    return !nextGiftTime || nextGiftTime->Value() <= GameClock::Now();
}

std::string MasterController::GetTimeUntilFreeGift() const {
    if (!nextGiftTime) return TimeFormatter::GetString(std::chrono::milliseconds(0), 1);
    return TimeFormatter::GetString(nextGiftTime->Value().time() - GameClock::Now().time(), 1);
}

void MasterController::ClaimGift(int coins) {
    // Availability isn't checked here; the caller must have asked IsFreeGiftAvailable.
    SetNextGiftTime();
    AddCoins(coins);
}

void MasterController::SetNextGiftTime() {
    if (!nextGiftTime || !giftsCollected) return;
    const int last = static_cast<int>(nextGiftWaitTimeSeconds.size()) - 1;
    // The number of gifts claimed picks the wait, and the last entry repeats for good: with 4
    // entries, counts 0 to 3 use their own and a count of 10 uses index 3. The table needs at
    // least one entry.
    const int i = std::clamp(giftsCollected->Value(), 0, last);
    nextGiftTime->SetValue(GameClock::Now() + std::chrono::seconds(nextGiftWaitTimeSeconds[static_cast<std::size_t>(i)]));
    // Raised only after the wait has been chosen, so the first claim uses entry 0.
    giftsCollected->SetValue(giftsCollected->Value() + 1);
}

void MasterController::ShowAppStore() { Log::Info("SHOWING APP STORE"); }
