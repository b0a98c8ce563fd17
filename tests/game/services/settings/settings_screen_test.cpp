// The settings screen under a finger: the switches change the sound at once and
// are still as set at the next launch; closing returns to whatever opened it;
// the privacy policy pages step within their bounds; its web page is behind the gate.
#include "game/state/screens/ScreensFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/AudioController.h"
#include "game/services/settings/PrivacyPolicy.h"
#include "game/services/settings/SettingsController.h"
#include "game/templates/ui/UiSprites.h"

namespace {

// Drives the settings screen and the pages reached from it by tapping buttons as a player would. A
// test wakes the scene, opens settings and taps parts found by their path in the panel, letting
// frames or seconds pass so that screen changes can finish. It then compares what the screens show
// with the state behind them: the audio controller, the stored preferences, the screens that are
// active and the web addresses opened. Settings take a callback that runs once they have closed,
// which is how they return to their opener.
class SettingsScreenTest : public ScreensTest {
protected:
    // Passing false shows the settings panel itself; the VIP codes test passes true to land
    // directly in that window. The frames let the screen come in before a test taps on it.
    void OpenSettings(std::function<void()> back = nullptr) {
        screens.controller->ShowSettingsScreen(std::move(back), false);
        Frames(30);
    }
    engine::GameObject& Switch(const char* row) { return Part(*screens.settings, std::string("Panel/") + row + "/Switch"); }
    // Judges a switch by the sprite it shows, not by the audio controller's flag, so a panel that
    // is out of step with the sound is noticed.
    bool Shows(engine::GameObject& toggle, const char* sprite) {
        return toggle.GetComponent<engine::Image>()->sprite == UiSprites::Get(sprite);
    }
};

TEST_F(SettingsScreenTest, TheSwitchesActAtOnceAndAreKeptForTheNextLaunch) {
    Wake();
    OpenSettings();
    EXPECT_TRUE(Shows(Switch("MusicRow"), UiSprites::ToggleOn));
    TapOn(Switch("MusicRow"));
    EXPECT_TRUE(master->audioController->musicMuted);
    EXPECT_FALSE(master->audioController->musicAudioSource->enabled()) << "the music stops at once";
    EXPECT_TRUE(Shows(Switch("MusicRow"), UiSprites::ToggleOff));
    EXPECT_TRUE(Shows(Switch("SoundRow"), UiSprites::ToggleOn)) << "one switch, one setting";
    // Three taps go off, on, off. The odd count ends muted and also shows that the switch works in
    // both directions.
    TapOn(Switch("SoundRow"));
    TapOn(Switch("SoundRow"));
    TapOn(Switch("SoundRow"));
    EXPECT_TRUE(master->audioController->soundMuted);

    Relaunch();
    // Both flags are read before settings are opened again, so the launch itself must have
    // restored them, not the panel.
    EXPECT_TRUE(master->audioController->musicMuted);
    EXPECT_TRUE(master->audioController->soundMuted);
    OpenSettings();
    EXPECT_TRUE(Shows(Switch("MusicRow"), UiSprites::ToggleOff)) << "the panel shows the saved state when it opens";
    EXPECT_TRUE(Shows(Switch("SoundRow"), UiSprites::ToggleOff));
    TapOn(Switch("SoundRow"));
    EXPECT_FALSE(master->audioController->soundMuted);
    // The default of -1 would reveal a missing key, so 0 proves that the unmuted state was written
    // as well.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioController::SOUND_MUTED_PREFS, -1), 0);
}

TEST_F(SettingsScreenTest, ClosingReturnsToTheScreenItWasOpenedFrom) {
    Wake();
    for (const char* opener : {"MainMenuPage", "PauseMenu"}) {
        SCOPED_TRACE(opener);
        engine::GameObject& from = engine::GameObject::Create(opener);
        from.SetActive(false);  // settings cover it
        // The callback holds a Ref and tests it before use, since the opener could be gone by the
        // time settings close.
        engine::Ref<engine::GameObject> back(&from);
        OpenSettings([back] { if (back) back->SetActive(true); });
        ASSERT_TRUE(screens.settings->activeInHierarchy());
        TapOn(Part(*screens.settings, "Panel/CloseButton"));
        // The callback waits until the hiding time is over; run at the tap, it would show the
        // opener while settings are still on screen.
        EXPECT_FALSE(from.activeSelf()) << "not before the screen has left";
        Seconds(MasterControllerScreens::kHideSeconds);
        EXPECT_FALSE(screens.settings->activeInHierarchy());
        EXPECT_TRUE(from.activeSelf());
    }
}

TEST_F(SettingsScreenTest, OtherGamesOpenedFromSettingsComeBackToSettings) {
    Wake();
    // Counts the runs of the callback given at the first opening. It must survive the detour
    // through the other games and run exactly once at the end.
    int backs = 0;
    // With a main page available, closing the games could lead there, so ending up in settings is
    // a real choice between the two.
    screens.controller->showMainMenuMainPage = [] { return true; };  // a main menu in the scene
    OpenSettings([&backs] { ++backs; });
    TapOn(Part(*screens.settings, "Panel/MoreGamesButton"));
    Seconds(MasterControllerScreens::kActionSeconds);
    EXPECT_FALSE(screens.settings->activeInHierarchy());
    ASSERT_TRUE(screens.moreGames->activeInHierarchy());
    Frames(30);
    TapOn(Part(*screens.moreGames, "Panel/CloseButton"));
    Seconds(MasterControllerScreens::kHideSeconds);
    EXPECT_FALSE(screens.moreGames->activeInHierarchy());
    EXPECT_TRUE(screens.settings->activeInHierarchy()) << "back to settings, not the main page";
    // The return uses up this mark, and the next close follows the original callback.
    EXPECT_FALSE(screens.controller->returnToSettings);
    // Closing settings now still goes back to where they were first opened from.
    Frames(30);
    TapOn(Part(*screens.settings, "Panel/CloseButton"));
    Seconds(MasterControllerScreens::kHideSeconds);
    EXPECT_EQ(backs, 1);
}

TEST_F(SettingsScreenTest, ThePolicyPagesStepWithinTheirBounds) {
    Wake();
    OpenSettings();
    TapOn(Part(*screens.settings, "Panel/PrivacyButton"));
    ASSERT_TRUE(screens.privacyPolicy->activeInHierarchy());
    PrivacyPolicy& policy = *screens.privacyPolicyPage;
    const int pages = policy.PageCount();
    // The checks below need a second page: seen[1] must differ from seen[0], and stepping back
    // from the end lands on pages - 2.
    ASSERT_GE(pages, 2);
    engine::GameObject& next = Part(*screens.privacyPolicy, "Panel/NextButton");
    engine::GameObject& previous = Part(*screens.privacyPolicy, "Panel/PreviousButton");
    // Also checks the look on each call: full opacity when the button can be pressed, the dimmed
    // value when it cannot.
    const auto enabled = [](engine::GameObject& button) {
        const bool on = button.GetComponent<engine::Button>()->interactable;
        EXPECT_FLOAT_EQ(button.GetComponent<engine::Image>()->opacity(), on ? 1.0f : PrivacyPolicy::kDisabledOpacity);
        return on;
    };
    std::vector<std::string> seen{policy.mainText->text()};
    EXPECT_FALSE(enabled(previous));
    EXPECT_TRUE(enabled(next));
    // The last page is reached after pages - 1 taps, so three more taps land on a disabled button.
    // With 2 pages, 4 taps are made and only the first turns a page.
    for (int i = 0; i < pages + 2; ++i) {
        TapOn(next);
        seen.push_back(policy.mainText->text());
    }
    EXPECT_EQ(policy.currentPage, pages - 1) << "pressing on at the end keeps the last page";
    EXPECT_TRUE(enabled(previous));
    EXPECT_FALSE(enabled(next));
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(policy.mainText->text().find("<page>"), std::string::npos);
    TapOn(previous);
    EXPECT_EQ(policy.currentPage, pages - 2);
    // Shown again, it starts from the first page.
    screens.privacyPolicy->SetActive(false);
    // Showing the page again resets it to the start, although it was left on another page.
    screens.privacyPolicy->SetActive(true);
    EXPECT_EQ(policy.currentPage, 0);
    EXPECT_EQ(policy.mainText->text(), seen[0]);
}

TEST_F(SettingsScreenTest, APolicyTextSplitsAtEveryMarker) {
    struct Case {
        std::string text;
        std::vector<std::string> pages;
    };
    // Each marker adds one page, so a lone marker gives two empty pages and an empty text still
    // gives one. Empty pages are kept here, unlike the empty pieces of a stored string list.
    const Case cases[] = {
        {"one<page>two<page>three", {"one", "two", "three"}},
        {"just one", {"just one"}},
        {"<page>", {"", ""}},
        {"", {""}},
    };
    for (const Case& c : cases) EXPECT_EQ(PrivacyPolicy::Split(c.text), c.pages) << c.text;
}

TEST_F(SettingsScreenTest, ThePublishedPolicyOpensOnlyPastTheGate) {
    Wake();
    OpenSettings();
    TapOn(Part(*screens.settings, "Panel/PrivacyButton"));
    TapOn(Part(*screens.privacyPolicy, "Panel/ReadOnlineButton"));
    ASSERT_TRUE(screens.redirect->activeInHierarchy());
    TapOn(Part(*screens.redirect, "Panel/ContinueButton"));
    ASSERT_TRUE(screens.gate->activeInHierarchy());
    // Continue only brings up the gate; the address must not open before the right answer.
    EXPECT_TRUE(engine::Application::openedURLs().empty());
    Frames(30);
    // The wrong answer comes first. The list checked at the end holds the address once, so this
    // tap opened nothing and still left the gate usable.
    TapOn(GateButton(WrongButton()));
    Frames(30);
    TapOn(GateButton(RightButton()));
    // The check waits for the gate's closing delay, after which the address has been opened.
    Seconds(screens.gateway->closeDelaySeconds);
    EXPECT_EQ(engine::Application::openedURLs(), std::vector<std::string>{kPolicy});
    TapOn(Part(*screens.redirect, "Panel/ReturnButton"));
    EXPECT_FALSE(screens.redirect->activeInHierarchy());
    // Returning closes only the redirect notice; the policy is still open behind it.
    EXPECT_TRUE(screens.privacyPolicy->activeInHierarchy());
}

} // namespace
