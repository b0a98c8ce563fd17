/*
 * Opens and closes overlay screens and runs what follows their closing. A closing method fires the
 * screen's exit animation and starts a coroutine, which waits, deactivates the screen and then
 * moves on to a callback, another screen or a store link. The rate, other-game and advert buttons
 * pass ParentalGate::Guard first, and its callback starts the same kind of chain. The settings
 * callback, the return flag and the gateway type are shared members read after the waits, so a
 * call made during a wait can change where the player lands.
 */
#include "game/state/screens/MasterControllerScreens.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/routine/Waits.h"
#include "game/services/gate/MoreGamesConstants.h"
#include "game/services/gate/OutboundLink.h"
#include "game/services/gate/UI_Parental_Gateway.h"
#include "game/services/settings/TOS.h"

using engine::Log;

namespace {

// Only starts the animation: the caller must deactivate the screen after a wait, since switching
// it off at once would cut the animation short. A null screen or one without an animator is passed
// over, and the caller's coroutine still runs.
void Exit(engine::GameObject* screen) {
    if (!screen) return;
    if (auto* animator = screen->GetComponent<engine::Animator>()) animator->SetTrigger("Exit");
}

void SetActive(engine::GameObject* screen, bool active) {
    if (screen) screen->SetActive(active);
}

} // namespace

void MasterControllerScreens::Report(const char* event, const std::string& game) {
    if (reportAnalytics) reportAnalytics(event, game);
    else Log::Info(std::string("Analytics: ") + event + (game.empty() ? "" : " " + game));
}

// ---- settings -------------------------------------------------------------

void MasterControllerScreens::ShowSettingsScreen(SettingsScreenDelegate settingsDelegate, bool showVIPCodes) {
    // Kept after use, so that the other-games menu can come back to settings with the same
    // callback. Each call replaces it, and an empty one leaves settings with nowhere to return to.
    settingsScreenDelegate = std::move(settingsDelegate);
    SetActive(settingsScreen.get(), true);
    if (!showVIPCodes) return;
    if (showVipCodesWindow) showVipCodesWindow();
    else SetActive(vipCodesScreen.get(), true);
}

void MasterControllerScreens::HideSettingsScreen() {
    Exit(settingsScreen.get());
    StartCoroutine(HideSettingsIE());
}

engine::Routine MasterControllerScreens::HideSettingsIE() {
    co_await engine::WaitForSeconds(kHideSeconds);
    SetActive(settingsScreen.get(), false);
    if (settingsScreenDelegate) {
        // Runs a copy because the callback may open settings again, which assigns the member;
        // replacing a std::function while it runs would destroy its captures under it.
        const SettingsScreenDelegate back = settingsScreenDelegate;
        back();
    }
}

// ---- other games ----------------------------------------------------------

void MasterControllerScreens::ShowMoreGamesScreen(bool fromSettings) {
    returnToSettings = fromSettings;
    if (!fromSettings) {
        SetActive(moreGamesMenu.get(), true);
        return;
    }
    Exit(settingsScreen.get());
    StartCoroutine(MoreGamesFromSettingsIE());
}

engine::Routine MasterControllerScreens::MoreGamesFromSettingsIE() {
    co_await engine::WaitForSeconds(kActionSeconds);
    SetActive(settingsScreen.get(), false);
    SetActive(moreGamesMenu.get(), true);
}

void MasterControllerScreens::HideMoreGamesScreen() {
    Exit(moreGamesMenu.get());
    StartCoroutine(HideMoreGamesIE());
}

engine::Routine MasterControllerScreens::HideMoreGamesIE() {
    co_await engine::WaitForSeconds(kHideSeconds);
    SetActive(moreGamesMenu.get(), false);
    const bool hasMainMenu = static_cast<bool>(showMainMenuMainPage);
    // Settings win when the menu was opened from there, or when no main page callback is wired;
    // either way a stored settings callback is needed. Without one, the main page is shown if it
    // can be.
    if ((returnToSettings || !hasMainMenu) && settingsScreenDelegate) {
        ShowSettingsScreen(settingsScreenDelegate, false);
        returnToSettings = false;
        co_return;
    }
    if (hasMainMenu) showMainMenuMainPage();
}

void MasterControllerScreens::MoreGamesOpenedAnalytics() { Report("MoreGamesOpened"); }

void MasterControllerScreens::ShowParentalGatewayScreenMoreGames(const std::string& game) {
    Report("MoreGamesClickThrough", game);
    parentalGatewayType = ParentalGatewayType::MoreGames;
    Exit(moreGamesMenu.get());
    StartCoroutine(MoreGamesGatewayIE(game));
}

// Takes the name by value: the coroutine outlives the caller's string across the wait, and a
// reference could dangle.
engine::Routine MasterControllerScreens::MoreGamesGatewayIE(std::string game) {
    co_await engine::WaitForSeconds(kActionSeconds);
    SetActive(moreGamesMenu.get(), false);
    MoreGamesComplete(game);
}

void MasterControllerScreens::ReturnAfterAction() {
    // The main page callback returns false in a scene without a main menu manager, and then the
    // settings callback takes over; with neither, nothing is shown.
    if (showMainMenuMainPage && showMainMenuMainPage()) return;
    if (settingsScreenDelegate) {
        const SettingsScreenDelegate back = settingsScreenDelegate;
        back();
    }
}

void MasterControllerScreens::MoreGamesComplete(const std::string& game) {
    Report("MoreGamesParentalGatewayPassed", game);
    // The game's own screen is brought back before the link opens, so the player finds it on
    // returning from the store.
    ReturnAfterAction();
    Log::Info("SHOW THE APP STORE");
    OutboundLink::Open(MoreGamesConstants::GetStoreLink(game, MoreGamesConstants::kThisGame));
}

// ---- rating ---------------------------------------------------------------

void MasterControllerScreens::ShowParentalGatewayScreenRate() {
    Report("RateGamesComplete");
    parentalGatewayType = ParentalGatewayType::RateMe;
    Exit(rateScreen.get());
    StartCoroutine(RateGatewayIE());
}

engine::Routine MasterControllerScreens::RateGatewayIE() {
    co_await engine::WaitForSeconds(kActionSeconds);
    SetActive(rateScreen.get(), false);
    LaunchRate();
}

void MasterControllerScreens::LaunchRate() {
    Report("RateGatewayPassed");
    ReturnAfterAction();
    Log::Info("SHOW THE APP STORE");
    OutboundLink::Open(MoreGamesConstants::GetStoreLink(MoreGamesConstants::kThisGame, MoreGamesConstants::kThisGame));
}

void MasterControllerScreens::HideRateScreen() {
    Exit(rateScreen.get());
    StartCoroutine(HideRateIE());
}

engine::Routine MasterControllerScreens::HideRateIE() {
    co_await engine::WaitForSeconds(kHideSeconds);
    SetActive(rateScreen.get(), false);
    if (showMainMenuMainPage) showMainMenuMainPage();
}

// ---- adverts and the gate -------------------------------------------------

void MasterControllerScreens::ShowParentalGatewayScreenAdWatch() {
    parentalGatewayType = ParentalGatewayType::AdWatch;
    StartCoroutine(AdWatchIE());
}

engine::Routine MasterControllerScreens::AdWatchIE() {
    co_await engine::WaitForSeconds(kActionSeconds);
    if (watchAnAd) watchAnAd();
    else Log::Error("MasterControllerScreens: no level manager to show the advert");
}

void MasterControllerScreens::HideParentalGateway() {
    Exit(parentalGateway.get());
    StartCoroutine(HideGatewayIE());
}

engine::Routine MasterControllerScreens::HideGatewayIE() {
    co_await engine::WaitForSeconds(kGateSeconds);
    SetActive(parentalGateway.get(), false);
    // Passing false clears returnToSettings, so a menu reopened here closes to the main page when
    // that callback is wired, even if it was first opened from settings.
    if (parentalGatewayType == ParentalGatewayType::MoreGames) ShowMoreGamesScreen(false);
}

void MasterControllerScreens::RatePressed() {
    parentalGatewayType = ParentalGatewayType::RateMe;
    // The callback holds a Ref and tests it, since the gate may answer after this component is
    // gone; a captured this would then dangle.
    const engine::Ref<MasterControllerScreens> self(this);
    ParentalGate::Guard([self] {
        if (self) self->ShowParentalGatewayScreenRate();
    });
}

void MasterControllerScreens::OtherGamePressed(const std::string& game) {
    parentalGatewayType = ParentalGatewayType::MoreGames;
    const engine::Ref<MasterControllerScreens> self(this);
    ParentalGate::Guard([self, game] {
        if (self) self->ShowParentalGatewayScreenMoreGames(game);
    });
}

void MasterControllerScreens::AdWatchPressed() {
    parentalGatewayType = ParentalGatewayType::AdWatch;
    const engine::Ref<MasterControllerScreens> self(this);
    ParentalGate::Guard([self] {
        if (self) self->ShowParentalGatewayScreenAdWatch();
    });
}

// ---- first launch ---------------------------------------------------------

void MasterControllerScreens::CheckTOS() {
    // A missing key reads as 0, the same as not accepted, so the panel keeps appearing until a
    // non-zero value is stored.
    if (engine::PlayerPrefs::GetInt(TOS::kAcceptedKey, 0) != 0) return;
    Log::Info("---- Enabling TOS panel ----");
    Log::Info("This : " + gameObject().name());
    Log::Info("TOSPanel : " + (tosPanel ? tosPanel->name() : std::string("none")));
    SetActive(tosPanel.get(), true);
}

void MasterControllerScreens::DisplayNotificationsPrompt() {
    notifactionsPromptDisplayed = std::make_unique<ObservablePrefBool>(kPromptDisplayedKey, false);
    if (notifactionsPromptDisplayed->Value()) return;
    if (createNotificationManager) createNotificationManager();
    SetActive(notificationsPrompt.get(), true);
    // Set on showing, not on answering, so a later call stops at the check above, before creating
    // the notification manager, whichever button was pressed or none.
    notifactionsPromptDisplayed->SetValue(true);
}

void MasterControllerScreens::ConfirmNotificationsPressed() {
    if (setNotificationOptIn) setNotificationOptIn(true);
    else Log::Info("MasterControllerScreens: no notification manager; opt-in not recorded");
    SetActive(notificationsPrompt.get(), false);
}

void MasterControllerScreens::DeclineNotificationsPressed() {
    if (setNotificationOptIn) setNotificationOptIn(false);
    else Log::Info("MasterControllerScreens: no notification manager; opt-out not recorded");
    SetActive(notificationsPrompt.get(), false);
}
