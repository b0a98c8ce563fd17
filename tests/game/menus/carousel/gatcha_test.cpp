// The unlock draw through its pages: the price, the prize and the refund, the
// missing coins, the labels on the reveal page, a roster with nothing left to
// draw, back ignored while a draw runs, and a kill right after a draw.
#include "CarouselFixture.h"

#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#ifndef __EMSCRIPTEN__
#include <sys/wait.h>
#endif

namespace {

using engine::Vec2;

// Holds model names. The default character is not in this list although the counter counts it, so
// "2/3" on the page goes with a single stored entry.
std::vector<std::string> SavedUnlocks() { return Tavrin::TavPlayerPrefs::GetStringArray("UnlockedCharacters", "|"); }
bool Contains(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

TEST_F(CarouselTest, ADrawOfANewCharacterCostsAHundredAndUnlocksIt) {
    // Enough for one draw at a hundred but not for a second.
    Tavrin::TavPlayerPrefs::SetInt("CurrentCoins", 150);
    Build(Roster(3));
    ASSERT_EQ(master->CurrentCoins(), 150);
    page.selector->menuHooks.showCharacterUnlockMenu();
    Frame();
    ASSERT_TRUE(pages.unlockMenu->gameObject().activeSelf());
    EXPECT_FALSE(carousel().IsStageShown(0)) << "the box stands alone while the page is open";
    Tap(pages.drawControl->gameObject());
    EXPECT_EQ(master->CurrentCoins(), 150) << "the price is paid when the coins land, not at the press";
    // Stops at the first change of the balance, so the check below sees the amount of that one
    // payment. The limit is a second and a half.
    ASSERT_TRUE(RunUntil([&] { return master->CurrentCoins() != 150; }, 90));
    EXPECT_EQ(master->CurrentCoins(), 50);
    ASSERT_TRUE(RunUntil([&] { return pages.revealMenu->gameObject().activeInHierarchy(); }, 60 * 3));

    CharacterDetails* drawn = carousel().GetSelectedCharacter();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->status, Status::Unlocked) << "every other character was locked, so the draw is new";
    EXPECT_NE(drawn->ModelName(), MasterController::DefaultCharacter);
    EXPECT_TRUE(Contains(SavedUnlocks(), drawn->ModelName())) << "the unlock is stored under the model name";
    EXPECT_EQ(SavedSelection(), drawn->identifier) << "and the selection under the identifier";
    EXPECT_EQ(Tavrin::TavPlayerPrefs::GetInt("CurrentCoins", 0), 50);
    EXPECT_TRUE(Shown(page.detailsUI->newLabel));
    EXPECT_FALSE(Shown(page.detailsUI->duplicateLabel));
    // The default and the drawn character, out of four.
    EXPECT_EQ(page.detailsUI->countText->text(), "2/4");
    EXPECT_FALSE(pages.unlockMenu->gameObject().activeSelf());
    EXPECT_TRUE(carousel().IsStageShown(carousel().selectedCharacterIndex));

    // Turning away hides the label; turning back shows it again.
    const int at = carousel().selectedCharacterIndex;
    // Steps left where it can, which works on the last stage too, where there is nothing to the
    // right. The second tap takes the opposite arrow and so returns to the drawn character.
    Tap(at > 0 ? page.leftArrow->gameObject() : page.rightArrow->gameObject());
    EXPECT_FALSE(Shown(page.detailsUI->newLabel));
    Tap(at > 0 ? page.rightArrow->gameObject() : page.leftArrow->gameObject());
    EXPECT_TRUE(Shown(page.detailsUI->newLabel));
}

// Every seed gives one of the two outcomes; each is checked for what it must
// cost and show, and between them the seeds must give both.
TEST_F(CarouselTest, ADuplicateGivesTwentyFiveBackAndSaysSo) {
    int news = 0, duplicates = 0;
    // Ends as soon as both outcomes have been seen. With two characters to draw from, a duplicate
    // takes two spins on C1, 1/2 · 1/2 = 1/4 of the draws, so twelve seeds leave ample room.
    for (std::uint32_t seed = 1; seed <= 12 && !(news && duplicates); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The previous round's scene is shut down and its preferences wiped; otherwise its spent
        // coins and its unlock would carry over, and the fixed amounts below would not hold.
        engine.Shutdown();
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt("Notifications_PromptDisplayed", 1);  // a returning player
        Tavrin::TavPlayerPrefs::ResetState();
        Tavrin::TavPlayerPrefs::SetInt("CurrentCoins", 150);
        Tavrin::TavPlayerPrefs::SetStringArray("UnlockedCharacters", {"C1"}, "|");
        Build(Roster(2));  // C1 owned, C2 locked: a duplicate needs both spins on C1
        // Set after Build, so that the draw starts from the seed itself and not from wherever
        // building left the generator.
        engine::Random::InitState(seed);
        ASSERT_TRUE(DrawThroughToReveal());
        CharacterDetails* drawn = carousel().GetSelectedCharacter();
        ASSERT_NE(drawn, nullptr);
        if (drawn->ModelName() == "C1") {
            ++duplicates;
            EXPECT_TRUE(master->IsDuplicate());
            // 150 - 100 + 25: the full price is taken and a quarter of it comes back.
            EXPECT_EQ(master->CurrentCoins(), 75);
            EXPECT_TRUE(Shown(page.detailsUI->duplicateLabel));
            EXPECT_FALSE(Shown(page.detailsUI->newLabel));
            EXPECT_EQ(page.detailsUI->countText->text(), "2/3") << "a duplicate owns nothing new";
            EXPECT_EQ(SavedUnlocks(), std::vector<std::string>{"C1"});
        } else {
            ++news;
            EXPECT_EQ(drawn->ModelName(), "C2");
            EXPECT_FALSE(master->IsDuplicate());
            // A new character brings no refund: 150 - 100.
            EXPECT_EQ(master->CurrentCoins(), 50);
            EXPECT_TRUE(Shown(page.detailsUI->newLabel));
            EXPECT_EQ(page.detailsUI->countText->text(), "3/3");
            EXPECT_TRUE(master->HaveUnlockedAllCharacters()) << "the last locked character was drawn";
        }
        EXPECT_EQ(SavedSelection(), drawn->identifier) << "the drawn character is selected, duplicate or not";
        // The stored balance has to match the one in memory, refund included.
        EXPECT_EQ(Tavrin::TavPlayerPrefs::GetInt("CurrentCoins", 0), master->CurrentCoins());
    }
    EXPECT_GT(news, 0);
    EXPECT_GT(duplicates, 0);
}

TEST_F(CarouselTest, TheDrawNeverGivesTheDefaultAndRespinsOnAnOwnedOne) {
    Tavrin::TavPlayerPrefs::SetStringArray("UnlockedCharacters", {"C1", "C2", "C3"}, "|");
    Build(Roster(4));  // only C4 locked
    int lockedDraws = 0;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        // Calls the pick directly, without pages or payment. C4 has to stay locked through all 200
        // rounds for the expected share to hold, so this relies on the pick alone not unlocking
        // anything.
        CharacterDetails* drawn = carousel().Gatcha();
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(drawn->status, Status::Available) << "the default character is never drawn";
        if (drawn->status == Status::Locked) ++lockedDraws;
    }
    // One locked of four: new with 1/4 + 3/4 · 1/4 = 7/16 of the draws.
    EXPECT_GT(lockedDraws, 200 * 7 / 16 - 30);
    // In whole numbers 200 · 7 / 16 is 87, so the count must lie between 57 and 117. A single spin
    // without a second try would give about 50, below the band; the spread of a fair count is
    // about 7, so the margin is wide.
    EXPECT_LT(lockedDraws, 200 * 7 / 16 + 30);
}

TEST_F(CarouselTest, TooFewCoinsSpendNothingAndShowWhatIsMissing) {
    // One below the price, the closest case that must still be refused; the page shows the missing
    // 1.
    Tavrin::TavPlayerPrefs::SetInt("CurrentCoins", 99);
    Build(Roster(3));
    page.selector->menuHooks.showCharacterUnlockMenu();
    Frame();
    EXPECT_FALSE(Shown(pages.drawWidget->unlockAvailableButton));
    EXPECT_TRUE(Shown(pages.drawWidget->coinToGoButton));
    EXPECT_EQ(pages.coinsToGoText->text(), "1");
    Tap(pages.drawWidget->gameObject());  // where the draw control would be
    // Goes past the hidden button, so the refusal is tested in the unlock itself and not just in
    // what the page lets a finger reach.
    pages.unlockMenu->AttemptCharacterUnlock();
    // Three seconds, as long as other tests here wait for a reveal, so a draw wrongly started
    // would have shown itself.
    Frames(60 * 3);
    EXPECT_EQ(master->CurrentCoins(), 99);
    EXPECT_EQ(Tavrin::TavPlayerPrefs::GetInt("CurrentCoins", 0), 99);
    EXPECT_TRUE(SavedUnlocks().empty());
    EXPECT_TRUE(pages.unlockMenu->gameObject().activeSelf()) << "no reveal";
    // A refused attempt must leave back usable, or the player would be stuck on the page.
    EXPECT_FALSE(pages.unlockMenu->backLocked);

    // A coin more and the draw control is there.
    master->AddCoins(1);
    // Asks the widget to look at the balance again, now exactly at the price: a hundred is enough.
    pages.drawWidget->CheckCoins();
    EXPECT_TRUE(Shown(pages.drawWidget->unlockAvailableButton));
    EXPECT_FALSE(Shown(pages.drawWidget->coinToGoButton));
}

TEST_F(CarouselTest, BackIsIgnoredWhileADrawRunsAndAPressMidDrawPaysNothingMore) {
    // Coins for four draws, so a second press cannot fail merely for lack of money; if it were
    // accepted, the balance would drop below 300.
    Tavrin::TavPlayerPrefs::SetInt("CurrentCoins", 400);
    Build(Roster(5));
    page.selector->menuHooks.showCharacterUnlockMenu();
    Frame();
    Tap(pages.drawControl->gameObject());
    // Each round is 40 frames plus two taps of two frames, so the presses come at about 0.7, 1.4
    // and 2.2 seconds into the draw.
    for (int i = 0; i < 3; ++i) {
        Frames(40);  // storm, camera travel, burst
        Tap(pages.unlockBack->gameObject());
        Tap(pages.drawControl->gameObject());
        EXPECT_TRUE(pages.unlockMenu->gameObject().activeSelf()) << "back is locked during the draw";
    }
    ASSERT_TRUE(RunUntil([&] { return pages.revealMenu->gameObject().activeInHierarchy(); }, 60 * 3));
    // With nothing but the default owned, every possible prize is new, so no refund can blur the
    // sum.
    EXPECT_EQ(master->CurrentCoins(), 300) << "one draw paid once";
    Frames(10);
    Tap(pages.revealBack->gameObject());
    EXPECT_EQ(master->CurrentMenu(), Menu::Main);
    EXPECT_FALSE(pages.revealMenu->gameObject().activeSelf());
    EXPECT_FALSE(page.detailsUI->blindBagOpened);
}

TEST_F(CarouselTest, DrawingTheLastLockedCharacterEndsTheDrawsAndAgainLeadsToTheCarousel) {
    Tavrin::TavPlayerPrefs::SetInt("CurrentCoins", 150);
    // C1 is the single character that can be drawn, so the outcome is certain and no seed is
    // needed.
    Build(Roster(1));
    ASSERT_TRUE(DrawThroughToReveal());
    EXPECT_TRUE(master->HaveUnlockedAllCharacters());
    Frames(10);
    Tap(pages.againControl->gameObject());
    Frames(5);
    EXPECT_FALSE(pages.unlockMenu->gameObject().activeSelf()) << "nothing left to draw: the carousel instead";
    EXPECT_EQ(master->CurrentMenu(), Menu::Main);
    pages.drawWidget->CheckCoins();
    EXPECT_FALSE(pages.drawWidget->gameObject().activeSelf());
    EXPECT_EQ(master->CurrentCoins(), 50);
}

TEST_F(CarouselTest, TheCoinsLeaveATenthApartAndLandTogether) {
    Build(Roster(1));
    CoinStorm& storm = *pages.coinStorm;
    int landed = 0;
    // Ten coins over one second: coin k leaves at k/10 of a second. The callback counts landings,
    // which must come once for the whole storm and not once per coin.
    storm.RunCoinStorm(&storm.transform(), &pages.blindBox->transform(), 10, 1.0f, [&] { ++landed; });
    ASSERT_EQ(storm.coins.size(), 10u);
    const auto flying = [&] {
        return std::count_if(storm.coins.begin(), storm.coins.end(), [](const auto& c) { return c->activeSelf(); });
    };
    // The counts are taken halfway between departures, at 0.05, 0.55 and 0.95 seconds, so rounding
    // of frame times cannot tip a coin over the edge. At 0.55 the coins for 0.0 to 0.5 are out,
    // which makes six.
    Frames(3);
    EXPECT_EQ(flying(), 1);
    Frames(30);  // 0.55 s
    EXPECT_EQ(flying(), 6);
    Frames(24);  // 0.95 s
    EXPECT_EQ(flying(), 10);
    EXPECT_EQ(landed, 0);
    // 63 frames in all, 1.05 seconds: just past the end, when all coins have gone and the landing
    // has been reported.
    Frames(6);
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(landed, 1);
    Frames(60);
    EXPECT_EQ(landed, 1);

    // The pool is kept; a storm with nowhere to go never lands.
    storm.RunCoinStorm(&storm.transform(), nullptr, 10, 1.0f, [&] { ++landed; });
    // Longer than the storm would last, so a landing would have been counted. The pool still holds
    // ten coins, not twenty: the second storm reused them.
    Frames(90);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(storm.coins.size(), 10u);
}

#ifndef __EMSCRIPTEN__
// Tests what is on disk after a process ends abruptly. The child works on a real data directory,
// and the parent opens the same one afterwards to read it. It needs fork, hence the guard around
// it.
class CarouselKill : public CarouselTest {
protected:
    // The base constructor has already run, so `scratch` is set. The data directory lies beside
    // it, not inside.
    CarouselKill() { dir = scratch.parent_path() / (scratch.filename().string() + "-data"); }
    ~CarouselKill() override {
        // The store is closed before its directory is deleted, so it does not still have files
        // open there.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
    // Runs `child` in a forked process that then dies without a shutdown flush.
    void Killed(const std::function<void()>& child) {
        // The child gets a copy of memory: whatever it builds or changes stays in it, and only
        // files reach the parent. A failed expectation inside the child would go unnoticed too, so
        // checks belong after this call.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            engine::PlayerPrefs::Open(dir);
            engine::PlayerPrefs::SetInt("Notifications_PromptDisplayed", 1);  // a returning player
            child();
            // Ends at once, without exit handlers or destructors of static objects, so what the
            // parent finds is only what was written by then.
            _exit(0);
        }
        int status = 0;
        // The child must be gone before the parent opens the same store. A failed ASSERT in this
        // helper returns from the helper alone; the calling test carries on.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(engine::PlayerPrefs::Open(dir));
    }
    std::filesystem::path dir;
};

TEST_F(CarouselKill, AKillRightAfterTheDrawKeepsPricePrizeAndSelectionTogether) {
    // Written before the fork; the child reads the model files from the shared scratch directory.
    const std::vector<std::string> roster = Roster(3);
    Killed([&] {
        Tavrin::TavPlayerPrefs::SetInt("CurrentCoins", 150);
        // Puts the starting balance on disk, so that 50 afterwards can come only from the draw's
        // own save.
        Tavrin::TavPlayerPrefs::Save(true);
        Build(roster);
        page.selector->menuHooks.showCharacterUnlockMenu();
        Frame();
        Tap(pages.drawControl->gameObject());
        // Returns in the frame that takes the price, and the child then dies, long before the
        // reveal page. The result needs no check here: had nothing been paid, the parent would
        // read 150.
        RunUntil([&] { return master->CurrentCoins() != 150; }, 90);
    });
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentCoins"), 50);
    const std::vector<std::string> unlocked = SavedUnlocks();
    ASSERT_EQ(unlocked.size(), 1u);
    // The one stored unlock is a model name, say "C2", and the selection must be its identifier,
    // "idC2". Together with the balance this shows that the three were saved as one.
    EXPECT_EQ(engine::PlayerPrefs::GetString("SelectedCharacterName"), Id(unlocked[0]));
}

TEST_F(CarouselKill, AKillInsideTheDrawsSaveKeepsNeither) {
    Killed([&] {
        Tavrin::TavPlayerPrefs::SetInt("CurrentCoins", 150);
        // The old balance must already be on disk; without it the parent would have no 150 to
        // find.
        Tavrin::TavPlayerPrefs::Save(true);
        engine.BeginBuild();
        MasterController& mc = BuildMasterControllerObject({.tv = false, .loadContent = false});
        engine.EndBuild();
        // The batch is opened and left open: the price and the unlock are both recorded inside it,
        // and the process ends before it closes. Calling these steps directly, without pages, puts
        // the kill at exactly that point.
        mc.BeginSaveBatch();
        mc.PurchasedAGatcha();
        mc.SaveCharacterStatus("C1", Status::Unlocked);
    });
    // Neither half may reach the disk alone: a lost price would be a free character, a lost unlock
    // a hundred coins gone for nothing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentCoins"), 150);
    EXPECT_TRUE(SavedUnlocks().empty());
}
#endif

} // namespace
