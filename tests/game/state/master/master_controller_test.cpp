// Progress, coins, advert offers and the free gift, through a woken controller.
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/services/AnalyticsController.h"
#include "game/services/prefs/TimeFormatter.h"
#include "MasterFixture.h"

#include <chrono>
#include <limits>

using namespace std::chrono;
using engine::PlayerPrefs;

namespace {

// Wakes a controller on an emptied store with the clock pinned, drives it through its public
// calls, and checks getters, stored keys, the coin text and the log against each other. Tests that
// need earlier progress write the keys before Wake, so that the controller starts from them.
// Offers and gifts depend on time, which the tests move with GameClock::Advance, so a wait can be
// checked to the exact second.
TEST_F(MasterTest, WakeUpLogsItsMarkersAndBecomesTheInstance) {
    MasterController& mc = Wake();
    EXPECT_EQ(MasterController::Instance(), &mc);
    EXPECT_TRUE(MasterController::IsReady());
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 1.0f / 60.0f);
    const char* markers[] = {"M1", "M2", "M3", "M4", "M5", "---- MC IS READY ----", "LOADING ACHIVEMENT PROGRESS DATA"};
    for (const char* m : markers) EXPECT_TRUE(log.Contains(m)) << m;
    EXPECT_FALSE(log.Contains("---- MC START ----"));
    Frame();
    EXPECT_EQ(log.Count("---- MC START ----"), 1);
    EXPECT_EQ(mc.gameObject().scene()->name(), "DontDestroyOnLoad");
}

// The second Wake builds a whole new controller object, which logs its own destruction while
// waking. The frame in between lets the removal finish before the live controllers are counted.
// The 7 coins show that the first instance kept its state and is still the one Instance returns.
TEST_F(MasterTest, ASecondControllerDestroysItselfAndLeavesTheFirstAlone) {
    MasterController& first = Wake();
    first.AddCoins(7);
    Wake();
    EXPECT_EQ(log.Count("---- DESTROYING MASTER CONTROLLER ----"), 1);
    Frame();
    EXPECT_EQ(MasterController::Instance(), &first);
    EXPECT_EQ(first.CurrentCoins(), 7);
    EXPECT_EQ(engine::FindObjectsOfType<MasterController>().size(), 1u);
}

TEST_F(MasterTest, FreshInstall) {
    MasterController& mc = Wake();
    EXPECT_EQ(mc.LevelsComplete(), 0);
    EXPECT_EQ(mc.CurrentCoins(), 0);
    EXPECT_EQ(mc.GetHighestEndlessScore(), 0);
    EXPECT_TRUE(mc.IsFreeGiftAvailable());
    EXPECT_TRUE(mc.ShouldOfferLaunchAdWatch());
    EXPECT_EQ(mc.SelectedCharacterName(), "Mintabelle");
    EXPECT_FALSE(mc.HaveUnlockedCharacters());
    EXPECT_EQ(mc.coinCounterText->text(), "0");
    EXPECT_EQ(mc.GetLevelsPerfectCount(), 0);
    EXPECT_TRUE(mc.notificationsPrompt->activeSelf());
}

// LevelsComplete is also the index of the next level to finish. With 5 done, level 3 is a replay
// and leaves the count alone, while level 5 raises it to 6. The last analytics event carries the
// first-time flag in parameter 1 and the perfect flag in parameter 2, both as text, so the order
// of the parameters matters here.
TEST_F(MasterTest, CompletingLevelsFirstTimeAndReplays) {
    // Stored before Wake, so the controller starts with levels 0 to 4 done.
    PlayerPrefs::SetInt("LevelsComplete", 5);
    MasterController& again = Wake();
    ASSERT_EQ(again.LevelsComplete(), 5);
    auto& analytics = *again.analyticsController;

    again.SetCurrentLevel(3);
    again.CompleteLevel(9, 0);
    EXPECT_EQ(again.LevelsComplete(), 5);
    ASSERT_FALSE(analytics.events().empty());
    EXPECT_EQ(analytics.events().back().parameters[1].second, "False");

    again.SetCurrentLevel(5);
    again.CompleteLevel(30, 0);
    EXPECT_EQ(again.LevelsComplete(), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelsComplete", 0), 6);
    EXPECT_EQ(analytics.events().back().parameters[1].second, "True");
    EXPECT_EQ(analytics.events().back().parameters[2].second, "False");  // perfect count of level 5 is 9
}

// A lower count is better: 18 stays when 20 follows, and 14 replaces it. Counts of 0 and -3 are
// not results and must not overwrite the best, or they would beat every real run. The perfect
// count itself qualifies, so 14 passes and 15 fails, and 0 fails although it is below 14.
TEST_F(MasterTest, BestCountOnlyImprovesAndPerfectIsABoundary) {
    MasterController& mc = Wake();
    mc.SetCurrentLevel(10);  // perfect count 14
    mc.CompleteLevel(18, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("StepsTakenLevel10", 0), 18);
    mc.CompleteLevel(20, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("StepsTakenLevel10", 0), 18);
    mc.CompleteLevel(0, 0);
    mc.CompleteLevel(-3, 0);
    EXPECT_EQ(mc.GetLevelStepsTaken(10), 18);
    EXPECT_FALSE(mc.IsLevelCompletedInPerfectSteps(10));
    EXPECT_TRUE(mc.IsLevelCompletedInPerfectSteps(10, 14));
    EXPECT_FALSE(mc.IsLevelCompletedInPerfectSteps(10, 15));
    EXPECT_FALSE(mc.IsLevelCompletedInPerfectSteps(10, 0));
    mc.CompleteLevel(14, 0);
    EXPECT_TRUE(mc.IsLevelCompletedInPerfectSteps(10));
    EXPECT_EQ(mc.GetLevelsPerfectCount(), 1);
}

// The two arguments are a first level and a number of levels, not a first and a last one. From 10
// over 5 levels the range ends at 14, so 10 and 14 count and 15 does not; from 0 over 3 levels
// only level 2 is perfect.
TEST_F(MasterTest, PerfectCountOverARange) {
    MasterController& mc = Wake();
    for (int level : {2, 9, 10, 14, 15}) {
        mc.SetCurrentLevel(level);
        mc.CompleteLevel(level + 4, 0);  // exactly perfect
    }
    EXPECT_EQ(mc.GetLevelsPerfectCount(), 5);
    EXPECT_EQ(mc.GetLevelsPerfectCount(10, 5), 2);  // levels 10 to 14
    EXPECT_EQ(mc.GetLevelsPerfectCount(0, 3), 1);
}

// AddCoins takes the size of the amount and drops its sign, so -5 adds 5. A gatcha costs 100: at
// 99 coins one is still required and spending is refused with the balance untouched. The picked-up
// coin makes it 100, the purchase leaves 0, and a duplicate pays back 25.
TEST_F(MasterTest, CoinsAddSpendAndRefuse) {
    MasterController& mc = Wake();
    mc.AddCoins(-5);
    EXPECT_EQ(mc.CurrentCoins(), 5);
    mc.AddCoins(94);
    EXPECT_EQ(mc.CurrentCoins(), 99);
    EXPECT_EQ(mc.CoinRequiredForGatcha(), 1);
    EXPECT_FALSE(mc.HasEnoughCoinsForGatcha());
    EXPECT_FALSE(mc.SpendCoins(100));
    EXPECT_EQ(mc.CurrentCoins(), 99);
    EXPECT_EQ(Tavrin::TavPlayerPrefs::GetInt("CurrentCoins"), 99);
    mc.PickedUpCoin();
    EXPECT_TRUE(mc.HasEnoughCoinsForGatcha());
    mc.PurchasedAGatcha();
    EXPECT_EQ(mc.CurrentCoins(), 0);
    EXPECT_FALSE(mc.IsDuplicate());
    mc.UnlockedADuplicate();
    EXPECT_TRUE(mc.IsDuplicate());
    EXPECT_EQ(mc.CurrentCoins(), 25);
    EXPECT_EQ(mc.coinCounterText->text(), "25");
    // Coin writes go through the service library's save, which stamps the version.
    EXPECT_TRUE(PlayerPrefs::HasKey("Tav_LastSaveDate"));
}

// The elapsed time is cut to whole minutes and has to exceed 15. At 15 minutes 59 seconds it still
// reads 15, so the offer stays hidden; one second later it reads 16 and the offer returns.
TEST_F(MasterTest, LaunchAdOfferAfterFifteenWholeMinutes) {
    MasterController& mc = Wake();
    EXPECT_TRUE(mc.ShouldOfferLaunchAdWatch());
    mc.SaveLastLaunchAdWatch();
    EXPECT_FALSE(mc.ShouldOfferLaunchAdWatch());
    GameClock::Advance(minutes(15) + seconds(59));
    EXPECT_FALSE(mc.ShouldOfferLaunchAdWatch());
    GameClock::Advance(seconds(1));
    EXPECT_TRUE(mc.ShouldOfferLaunchAdWatch());  // 16 whole minutes
}

// An attempt takes 150 steps whether or not the advert was watched to the end: 200 leaves 50, and
// 50 + 101 = 151 leaves 1. The return value is 25 both times, so a caller can't tell from it
// whether coins were paid; only the attempt passed as true adds them.
TEST_F(MasterTest, StepOfferIsUsedUpByAnyAttempt) {
    MasterController& mc = Wake();
    mc.SaveLastLaunchAdWatch();  // the launch offer is not due
    mc.AddSteps(200);
    EXPECT_TRUE(mc.HasTakenEnoughStepsForAdWatch());
    EXPECT_EQ(mc.WatchedAnAd(false), 25);
    EXPECT_EQ(mc.CurrentSteps(), 50);
    EXPECT_EQ(mc.CurrentCoins(), 0);
    mc.AddSteps(101);
    EXPECT_EQ(mc.WatchedAnAd(true), 25);
    EXPECT_EQ(mc.CurrentSteps(), 1);
    EXPECT_EQ(mc.CurrentCoins(), 25);
    EXPECT_GE(log.Count("HasTakenEnoughStepsForAdWatch?"), 2);
}

// The waits climb from 2, 5 and 10 minutes to three of 2 hours and then 6 hours, chosen by how
// many gifts were claimed. One second before the end the gift is still closed and the text reads
// 1s; at the exact second it opens, which the assertion at the top of the next round checks.
TEST_F(MasterTest, FreeGiftWaitsFollowTheSequence) {
    MasterController& mc = Wake();
    const int expected[] = {120, 300, 600, 7200, 7200, 7200, 21600, 21600, 21600};
    for (int wait : expected) {
        ASSERT_TRUE(mc.IsFreeGiftAvailable());
        // The clock is pinned, so this equals the moment ClaimGift sees and the difference below
        // is exact.
        const auto before = GameClock::Now();
        mc.ClaimGift(40);
        EXPECT_EQ(duration_cast<seconds>(mc.NextGiftTime()->Value().time() - before.time()).count(), wait);
        EXPECT_FALSE(mc.IsFreeGiftAvailable());
        GameClock::Advance(seconds(wait - 1));
        EXPECT_FALSE(mc.IsFreeGiftAvailable());
        EXPECT_EQ(mc.GetTimeUntilFreeGift(), "1s");
        GameClock::Advance(seconds(1));
    }
    EXPECT_EQ(mc.CurrentCoins(), 9 * 40);
    EXPECT_EQ(Tavrin::TavPlayerPrefs::GetInt("PostGame_GiftsCollected"), 9);
}

// The text starts at the largest unit that isn't zero and shows at most the given number of terms.
// What is left is cut, not rounded: 2 days 5 hours in one term is 2d, and 999 milliseconds vanish.
// Zero units after the first are kept, as in 3h 0m, and a zero or negative span reads 0s.
TEST_F(MasterTest, CountdownTexts) {
    struct Case {
        milliseconds span;
        int terms;
        const char* text;
    } cases[] = {
        {hours(24 * 2 + 5), 1, "2d"},
        {hours(3), 1, "3h"},
        {minutes(12) + seconds(30), 1, "12m"},
        {seconds(45), 1, "45s"},
        {hours(3) + seconds(20), 2, "3h 0m"},
        {hours(24) + seconds(5), 4, "1d 0h 0m 5s"},
        {seconds(-30), 1, "0s"},
        {milliseconds(0), 2, "0s"},
        {minutes(5) + milliseconds(999), 2, "5m 0s"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeFormatter::GetString(c.span, c.terms), c.text) << c.text;
}

TEST_F(MasterTest, ResetReturnsEverythingToDefaultsButGiftObservablesKeepTheirValues) {
    MasterController& mc = Wake();
    mc.AddCoins(50);
    mc.SetCurrentLevel(0);
    mc.CompleteLevel(4, 0);
    mc.SetHighestEndlessScore(33);
    mc.AchievementsAddStepsTakenTotal();
    mc.ClaimGift(1);
    mc.ResetPlayerPrefs();
    EXPECT_EQ(mc.CurrentCoins(), 0);
    EXPECT_EQ(mc.LevelsComplete(), 0);
    EXPECT_EQ(mc.GetHighestEndlessScore(), 0);
    EXPECT_EQ(mc.stepsTakenTotalValue(), 0);
    EXPECT_EQ(mc.GetLevelStepsTaken(0), 0);
    EXPECT_EQ(mc.coinCounterText->text(), "0");
    EXPECT_EQ(mc.GiftsCollected()->Value(), 1);  // in memory until the next change writes it back
    EXPECT_FALSE(PlayerPrefs::HasKey("PostGame_GiftsCollected"));
}

// The counters are read straight from PlayerPrefs with no frame or save call in between, so each
// call has to write its key itself.
TEST_F(MasterTest, AchievementCountersStoreAtOnce) {
    MasterController& mc = Wake();
    mc.AchievementsAddGiftCollectedTotal();
    mc.AchievementsAddStepsTakenTotal();
    mc.AchievementsAddStepsTakenTotal();
    mc.AchievementsAddStepsTakenBackwardsTotal();
    mc.AchievementsAddFallInWaterTotal();
    mc.AchievementsAddHitShoppingCartTotalTotal();
    mc.AchivementsAddRideLogTotal();
    mc.AchievementsAddEndlessScoreTotal();
    const std::pair<const char*, int> stored[] = {
        {"GiftCollectedTotal", 1}, {"StepsTakenTotal", 2}, {"StepsTakenBackwardsTotal", 1}, {"FallInWaterTotal", 1},
        {"HitShoppingCartTotal", 1}, {"RideLogTotal", 1}, {"EndlessScoreTotal", 1}};
    for (auto [key, value] : stored) EXPECT_EQ(PlayerPrefs::GetInt(key, 0), value) << key;
}

TEST_F(MasterTest, TheNotificationsPromptShowsOnce) {
    MasterController& mc = Wake();
    EXPECT_TRUE(mc.notificationsPrompt->activeSelf());
    // Shutting the engine down removes the first controller, so the next Wake isn't treated as a
    // duplicate. The store is kept, since only the fixture's constructor empties it.
    engine.Shutdown();
    MasterController& second = Wake();
    EXPECT_FALSE(second.notificationsPrompt->activeSelf());
}

} // namespace

// Adding to a full counter must stop at the limit, because signed overflow is undefined in C++ and
// would typically wrap to a negative number.
TEST_F(MasterTest, CountersAndCoinsAtTheLargestIntStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const char* keys[] = {"GiftCollectedTotal", "StepsTakenTotal", "StepsTakenBackwardsTotal", "FallInWaterTotal",
                          "HitShoppingCartTotal", "RideLogTotal", "EndlessScoreTotal", "CurrentCoins"};
    for (const char* key : keys) PlayerPrefs::SetInt(key, kMax);
    MasterController& mc = Wake();
    mc.AchievementsAddGiftCollectedTotal();
    mc.AchievementsAddStepsTakenTotal();
    mc.AchievementsAddStepsTakenBackwardsTotal();
    mc.AchievementsAddFallInWaterTotal();
    mc.AchievementsAddHitShoppingCartTotalTotal();
    mc.AchivementsAddRideLogTotal();
    mc.AchievementsAddEndlessScoreTotal();
    mc.AddCoins(5);
    // The lowest int has no positive counterpart in an int, so dropping its sign by plain negation
    // would overflow before the addition.
    mc.AddCoins(std::numeric_limits<int>::min());
    for (const char* key : keys) EXPECT_EQ(PlayerPrefs::GetInt(key, 0), kMax) << key;
}
