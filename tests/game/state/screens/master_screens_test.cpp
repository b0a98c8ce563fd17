// The master controller's screens: the terms and the notifications prompt on
// the first launch only, and the outbound actions (rate, another game, the
// rewarded advert) each behind the gate and carried out once it is passed.
#include "ScreensFixture.h"

#include "game/services/settings/TOS.h"

namespace {

// Drives the grown-ups' screens by taps and checks what comes out: saved values, opened addresses
// and calls to the controller's callbacks. Wake or Relaunch has to come first, since they build
// the objects that screens points to. Relaunch builds them anew on the same saved values, so
// callbacks must be set again and elements looked up again after it. Time passes only through
// stepped frames of 1/60 s, which lets a test look at the moment between passing the gate and the
// action that follows.
class MasterScreensTest : public ScreensTest {};

TEST_F(MasterScreensTest, TheTermsShowOnTheFirstLaunchOnly) {
    Wake();
    screens.controller->CheckTOS();
    ASSERT_TRUE(screens.terms->activeInHierarchy());
    EXPECT_TRUE(log.Contains("---- Enabling TOS panel ----"));
    // Half a second for the panel to settle: TapOn works out the element's middle once and uses it
    // for both the press and the release.
    Frames(30);
    TapOn(Part(*screens.terms, "Panel/AcceptButton"));
    EXPECT_FALSE(screens.terms->activeInHierarchy());
    // The default of 0 makes a missing key fail, and this saved value is what outlives the
    // relaunch below.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(TOS::kAcceptedKey, 0), 1);

    Relaunch();
    screens.controller->CheckTOS();
    EXPECT_FALSE(screens.terms->activeInHierarchy());
}

TEST_F(MasterScreensTest, TheTermsStayUntilAccepted) {
    Wake();
    screens.controller->CheckTOS();
    // Nothing was tapped, so this shows that merely displaying the terms does not count as
    // accepting them.
    Relaunch();  // closed without an answer
    screens.controller->CheckTOS();
    EXPECT_TRUE(screens.terms->activeInHierarchy());
}

TEST_F(MasterScreensTest, TheNotificationsPromptShowsOnceWhateverTheAnswer) {
    struct Case {
        const char* button;
        int optIn;  // what the notification manager was told; -1 for nothing
    };
    // Set before Relaunch, because Wake would otherwise hide the prompt itself and the first check
    // would fail.
    keepPrompt = true;
    for (const Case c : {Case{"ConfirmButton", 1}, Case{"DeclineButton", 0}, Case{nullptr, -1}}) {
        SCOPED_TRACE(c.button ? c.button : "unanswered");
        // Wipes what the previous case saved; without it the next Relaunch would count as a second
        // launch and not ask.
        engine::PlayerPrefs::DeleteAll();
        Relaunch();
        ASSERT_TRUE(screens.notificationsPrompt->activeInHierarchy()) << "the first launch asks";
        int told = -1;
        screens.controller->setNotificationOptIn = [&told](bool in) { told = in ? 1 : 0; };
        Frames(30);
        if (c.button) {
            TapOn(Part(*screens.notificationsPrompt, std::string("Panel/") + c.button));
            EXPECT_FALSE(screens.notificationsPrompt->activeInHierarchy());
        }
        EXPECT_EQ(told, c.optIn);
        // No DeleteAll this time. The unanswered case also expects silence here, so having shown
        // the prompt once is enough.
        Relaunch();
        EXPECT_FALSE(screens.notificationsPrompt->activeInHierarchy()) << "a second launch does not ask";
    }
}

TEST_F(MasterScreensTest, RatingOpensThisGamesStorePageOnlyPastTheGate) {
    Wake();
    int mainPages = 0;
    // The comma expression counts the call and still returns true.
    screens.controller->showMainMenuMainPage = [&mainPages] { return ++mainPages, true; };
    screens.rate->SetActive(true);
    Frames(30);
    TapOn(Part(*screens.rate, "Panel/RateButton"));
    ASSERT_TRUE(screens.gate->activeInHierarchy());
    Frames(30);
    TapOn(GateButton(RightButton()));
    Seconds(screens.gateway->closeDelaySeconds);
    EXPECT_TRUE(engine::Application::openedURLs().empty()) << "the rate screen leaves first";
    Seconds(MasterControllerScreens::kActionSeconds);
    EXPECT_FALSE(screens.rate->activeInHierarchy());
    // Comparing the whole list shows that one page was opened, once, and that it was the Google
    // one of the two in the link table.
    EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{kRateGoogle});
    EXPECT_EQ(mainPages, 1);
}

TEST_F(MasterScreensTest, ClosingTheGateOverOtherGamesOpensNothingAndKeepsThemShown) {
    Wake();
    screens.controller->ShowMoreGamesScreen(false);
    Frames(30);
    TapOn(Part(*screens.moreGames, "Panel/Game0"));
    ASSERT_TRUE(screens.gate->activeInHierarchy());
    Frames(30);
    TapOn(Part(*screens.gate, "Panel/CloseButton"));
    // Waits out both the gate's closing and the action's delay, so an address opened late would
    // still be caught.
    Seconds(MasterControllerScreens::kGateSeconds + MasterControllerScreens::kActionSeconds);
    EXPECT_FALSE(screens.gate->activeInHierarchy());
    EXPECT_TRUE(screens.moreGames->activeInHierarchy());
    EXPECT_TRUE(engine::Application::openedURLs().empty());

    // And past the gate, the chosen game's page.
    TapOn(Part(*screens.moreGames, "Panel/Game0"));
    Frames(30);
    TapOn(GateButton(RightButton()));
    Seconds(screens.gateway->closeDelaySeconds + MasterControllerScreens::kActionSeconds);
    EXPECT_FALSE(screens.moreGames->activeInHierarchy());
    // The first, abandoned attempt would appear here as an extra entry.
    EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{kOtherGameGoogle});
}

TEST_F(MasterScreensTest, TheRewardedAdvertStartsOnceOnlyPastTheGate) {
    Wake();
    int adverts = 0;
    screens.controller->watchAnAd = [&adverts] { ++adverts; };
    screens.controller->AdWatchPressed();
    Frames(30);
    TapOn(Part(*screens.gate, "Panel/CloseButton"));
    Seconds(2);
    EXPECT_EQ(adverts, 0);

    // A second request after the refused one. If the first were still pending, the final count
    // would be 2.
    screens.controller->AdWatchPressed();
    Frames(30);
    // The button after the right one, wrapping from 3 to 0. The gate must stay up after this miss,
    // since the next tap is on it.
    TapOn(GateButton(WrongButton()));
    Frames(30);
    // The right button is read afresh after the miss, so the test holds even if the gate picks
    // another.
    TapOn(GateButton(RightButton()));
    Seconds(screens.gateway->closeDelaySeconds);
    EXPECT_EQ(adverts, 0) << "0.7 s after the gate";
    Seconds(MasterControllerScreens::kActionSeconds);
    EXPECT_EQ(adverts, 1);
    // Two more seconds would reveal an advert started twice.
    Seconds(2);
    EXPECT_EQ(adverts, 1);
}

} // namespace
