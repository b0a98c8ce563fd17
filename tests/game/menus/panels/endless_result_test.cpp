// The endless result panel as a run ends: the score, the best and a new-best
// title, the 100 coins for a player without a character, and one way to more
// coins: the free gift, or the advert (behind the gate) when one is due and no
// gift waits.
#include "game/menus/panels/PanelsFixture.h"

#include "game/menus/EndlessWinPanel.h"
#include "game/menus/FreeGiftButton.h"
#include "game/menus/TrinkletPortrait.h"
#include "game/services/prefs/TavPlayerPrefs.h"

#include <algorithm>
#include "game/menus/RewardPanel.h"

namespace {

// Each test plays an endless run to its loss and reads the panel that comes up. What master holds,
// such as the best score and the coins, carries over from run to run until Boot is called, so the
// order of runs within a test matters.
class EndlessResultTest : public PanelsTest {
protected:
    EndlessResultTest() { levels = {Level({}, 4)}; }

    // An endless run that reaches `rows` rows and loses.
    EndlessWinPanel& RunAndLose(int rows) {
        GameManager& m = Play(true);
        // Rows count from 0: five rows land at z 0 to 4 and score 5.
        for (int row = 0; row < rows; ++row) Landed({4, 0, static_cast<float>(row)});
        m.Lose();
        // The panel needs some frames after the loss before its texts and buttons can be read.
        Frames(40);
        EndlessWinPanel* panel = m.endlessWinPanel ? m.endlessWinPanel->GetComponent<EndlessWinPanel>() : nullptr;
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
};

// The three runs share one stored best: 5 sets it, 5 again only equals it, and 2 leaves it
// standing. Each panel is read before the next run starts, so no reference is used after a later
// Play.
TEST_F(EndlessResultTest, ANewBestThenALowerScore) {
    EndlessWinPanel& first = RunAndLose(5);
    EXPECT_EQ(first.currentScore->text(), "5");
    EXPECT_EQ(first.bestScore->text(), "Best: 5");
    EXPECT_TRUE(IsShown(first.newBestScoreTitle));
    EXPECT_FALSE(IsShown(first.bestScoreTitle));
    EXPECT_EQ(first.currentCharacter->text(), "Mintabelle");
    EXPECT_EQ(master->GetHighestEndlessScore(), 5);

    EndlessWinPanel& second = RunAndLose(5);  // equal to the best: not a new one
    EXPECT_EQ(second.currentScore->text(), "5");
    EXPECT_FALSE(IsShown(second.newBestScoreTitle));
    EXPECT_TRUE(IsShown(second.bestScoreTitle));
    EndlessWinPanel& third = RunAndLose(2);
    EXPECT_EQ(third.currentScore->text(), "2");
    EXPECT_EQ(third.bestScore->text(), "Best: 5");
    EXPECT_FALSE(IsShown(third.newBestScoreTitle));
}

TEST_F(EndlessResultTest, ThePictureIsOfTheCharacterThatRanNotOfTheLevelsPrize) {
    // The only level's prize is Mintabelle; Zippa ran.
    Tavrin::TavPlayerPrefs::SetString("SelectedCharacterName", "Zippa");
    EndlessWinPanel& panel = RunAndLose(3);
    ASSERT_TRUE(panel.characterPortrait);
    EXPECT_TRUE(panel.characterPortrait->gameObject().activeInHierarchy());
    // The portrait and the name label are checked apart, as one could follow the runner while the
    // other shows the prize.
    EXPECT_EQ(panel.characterPortrait->characterName, "Zippa");
    EXPECT_EQ(panel.currentCharacter->text(), "Zippa");
}

// The help is a flat 100 for anyone below 100, not a top-up to 100: 99 becomes 199, while exactly
// 100 stays 100. The last two cases also show that the run itself adds no coins.
TEST_F(EndlessResultTest, APlayerWithoutACharacterGetsEnoughForADraw) {
    struct Case {
        int before, after;
    };
    for (const Case c : {Case{0, 100}, Case{40, 140}, Case{99, 199}, Case{100, 100}, Case{120, 120}}) {
        Boot();
        // Emptying the purse first makes the starting sum exactly c.before, whatever Boot left in
        // it.
        master->SpendCoins(master->CurrentCoins());
        master->AddCoins(c.before);
        RunAndLose(1);
        EXPECT_EQ(master->CurrentCoins(), c.after) << "with " << c.before << " coins";
    }
}

TEST_F(EndlessResultTest, TheFreeGiftGrantsFortyToNinetyThenCountsDown) {
    EndlessWinPanel& panel = RunAndLose(3);
    ASSERT_TRUE(master->IsFreeGiftAvailable());
    EXPECT_TRUE(IsShown(panel.freeGiftButton)) << "a waiting gift wins over the advert";
    EXPECT_FALSE(IsShown(panel.adWatchButton));
    EXPECT_FALSE(Shown("FreeGiftCountDown"));
    // Read after the run has ended, so that only the gift counts in the difference.
    const int before = master->CurrentCoins();
    Tap("FreeGiftButton");
    RewardPanel* reward = RewardPanel::Instance();
    ASSERT_NE(reward, nullptr);
    // The coins are credited by the time the tap returns; the storm that follows is only the
    // showing of them, and the panel's number runs down to 0 with it.
    const int granted = master->CurrentCoins() - before;
    EXPECT_GE(granted, 40);
    EXPECT_LE(granted, 90);
    EXPECT_TRUE(reward->shown());
    EXPECT_EQ(reward->rewardValueText->text(), std::to_string(granted));
    EXPECT_FALSE(master->IsFreeGiftAvailable()) << "the next gift is pending";
    EXPECT_FALSE(Shown("FreeGiftCountDown")) << "no countdown straight after a claim";
    // Tap fails on a hidden button, so this also proves the gift button is still on screen while
    // the coins fly.
    Tap("FreeGiftButton");
    EXPECT_EQ(master->CurrentCoins() - before, granted) << "one claim per showing";

    // The frame limit turns a storm that never ends into a failure instead of a hang.
    ASSERT_TRUE(RunUntil([&] { return !reward->shown(); }, 180)) << "the storm lands";
    EXPECT_EQ(reward->rewardValueText->text(), "0");
    EXPECT_FALSE(IsShown(panel.freeGiftButton)) << "the gift's key goes once its coins landed";

    // Shown again (the next run's result, with no advert due): the countdown to the next gift.
    master->SaveLastLaunchAdWatch();
    RunAndLose(1);
    EXPECT_TRUE(Shown("FreeGiftCountDown"));
    engine::GameObject* time = Shown("Time");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetComponent<engine::Text>()->text(), master->GetTimeUntilFreeGift());
    // Without this, two empty strings would pass the comparison above.
    EXPECT_FALSE(time->GetComponent<engine::Text>()->text().empty());
}

TEST_F(EndlessResultTest, EveryClaimIsFortyToNinetyAndBothEndsComeUp) {
    RunAndLose(1);
    auto* gift = engine::FindObjectOfType<FreeGiftButton>(true);
    ASSERT_NE(gift, nullptr);
    // Both start outside the range of a gift, so the first claim replaces them.
    int low = 1000, high = -1;
    // There are 51 possible gifts from 40 to 90. Were they equally likely, 800 claims would miss a
    // given end with a chance of (50/51)^800, about one in seven million, so the test can ask for
    // both ends without failing by luck.
    for (int i = 0; i < 800; ++i) {
        // A showing pays once, so the button is loaded anew before each claim.
        gift->Load();
        const int before = master->CurrentCoins();
        gift->ClaimGift();
        const int granted = master->CurrentCoins() - before;
        EXPECT_EQ(granted, gift->lastReward);
        low = std::min(low, granted);
        high = std::max(high, granted);
    }
    EXPECT_EQ(low, 40);
    EXPECT_EQ(high, 90);
}

class AdvertTest : public EndlessResultTest {
protected:
    // A run whose result offers the advert: the launch offer is due and no gift waits.
    EndlessWinPanel& Offered(std::function<void(GameManager&)> services) {
        // A fresh start lets a test ask for several offers in a row.
        Boot();
        // With the next gift put in the future, none is waiting; a waiting gift would take the
        // advert's place.
        master->SetNextGiftTime();
        // The step offer stands in once the launch offer has been used.
        if (!master->ShouldOfferLaunchAdWatch()) master->AddSteps(MasterController::stepsForAdWatch);
        GameManager& m = Play(true);
        // The hooks belong to this run's GameManager, so they can be set only after Play returns
        // it, and they are in place before the result panel appears.
        services(m);
        Landed({4, 0, 0});
        m.Lose();
        Frames(40);
        auto* panel = m.endlessWinPanel->GetComponent<EndlessWinPanel>();
        EXPECT_TRUE(IsShown(panel->adWatchButton));
        EXPECT_FALSE(IsShown(panel->freeGiftButton));
        return *panel;
    }
    int gates = 0;
};

TEST_F(AdvertTest, AWatchedAdvertPaysBehindTheGateAndTheButtonGoesOnceTheCoinsLand) {
    std::string placement;
    EndlessWinPanel& panel = Offered([&](GameManager& m) {
        m.parentalGate = [&](std::function<void()> passed) {
            ++gates;
            passed();
        };
        // The callbacks come in the order completed, failed, aborted; this advert uses only the
        // first.
        m.showRewardedAdvert = [&](const std::string& where, std::function<void()> completed,
                                   std::function<void(const std::string&)>, std::function<void()>) {
            placement = where;
            completed();
        };
    });
    const int before = master->CurrentCoins();
    Tap("AdWatchButton");
    EXPECT_EQ(gates, 1);
    EXPECT_EQ(placement, "FreeCoins");
    EXPECT_EQ(master->CurrentCoins(), before + master->CoinAdWatchReward());
    RewardPanel* reward = RewardPanel::Instance();
    ASSERT_TRUE(reward && reward->shown());
    EXPECT_EQ(reward->rewardValueText->text(), std::to_string(master->CoinAdWatchReward()));
    EXPECT_TRUE(IsShown(panel.adWatchButton)) << "until the storm lands";
    ASSERT_TRUE(RunUntil([&] { return !reward->shown(); }, 180));
    EXPECT_FALSE(IsShown(panel.adWatchButton));
}

TEST_F(AdvertTest, AFailedOrAbortedAdvertPaysNothingAndTheButtonGoes) {
    // Either way of ending without a reward must look the same to the player. The button goes
    // straight away here, whereas after a paid advert it waits for the coins to land.
    for (const bool fail : {true, false}) {
        EndlessWinPanel& panel = Offered([&](GameManager& m) {
            m.parentalGate = [](std::function<void()> passed) { passed(); };
            m.showRewardedAdvert = [fail](const std::string&, std::function<void()>,
                                          std::function<void(const std::string&)> failed,
                                          std::function<void()> aborted) {
                if (fail) failed("no fill");
                else aborted();
            };
        });
        const int before = master->CurrentCoins();
        Tap("AdWatchButton");
        EXPECT_EQ(master->CurrentCoins(), before) << (fail ? "failed" : "aborted");
        EXPECT_FALSE(IsShown(panel.adWatchButton));
        EXPECT_FALSE(RewardPanel::Instance()->shown());
    }
}

// Only the advert's hook is set and parentalGate is left alone. The button is still offered, but
// pressing it must not reach the advert.
TEST_F(AdvertTest, WithoutAGateNoAdvertPlays) {
    bool played = false;
    Offered([&](GameManager& m) {
        m.showRewardedAdvert = [&](const std::string&, std::function<void()>, std::function<void(const std::string&)>,
                                   std::function<void()>) { played = true; };
    });
    Tap("AdWatchButton");
    EXPECT_FALSE(played);
}

} // namespace
