#pragma once
// The overlay screens that hang below the master controller and so reach every
// scene: settings, other games, rate, the parental gate, the terms panel and the
// first-launch notifications prompt. It shows and hides them with their exit
// animations and short waits, remembers where settings return to, and carries
// out the outbound actions once a grown-up has let them through.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/services/gate/ParentalGatewayType.h"
#include "game/state/prefs/ObservablePref.h"

#include <functional>
#include <memory>
#include <string>

class MasterControllerScreens : public engine::Component {
public:
    using SettingsScreenDelegate = std::function<void()>;

    static constexpr float kHideSeconds = 0.2f;     // "Exit" trigger to deactivating a closed screen
    static constexpr float kGateSeconds = 0.4f;     // the same for the gate overlay
    static constexpr float kActionSeconds = 0.7f;   // "Exit" of the screen that starts an outbound action, to the action
    static constexpr const char* kPromptDisplayedKey = "Notifications_PromptDisplayed";

    // Wired by the scene: objects whose animators have an "Exit" trigger.
    engine::Ref<engine::GameObject> settingsScreen;
    engine::Ref<engine::GameObject> moreGamesMenu;
    engine::Ref<engine::GameObject> rateScreen;
    engine::Ref<engine::GameObject> parentalGateway;
    engine::Ref<engine::GameObject> vipCodesScreen;
    engine::Ref<engine::GameObject> notificationsPrompt;
    engine::Ref<engine::GameObject> tosPanel;

    // ---- what lies outside this layer, wired by the scenes ----
    // Shows the main menu's main page; false when the scene has no main menu manager.
    std::function<bool()> showMainMenuMainPage;
    // The level manager's rewarded advert.
    std::function<void()> watchAnAd;
    // The notification manager: create it, and set its opt-in.
    std::function<void()> createNotificationManager;
    std::function<void(bool)> setNotificationOptIn;
    // Analytics: the event's name and the game it concerns (empty when none).
    std::function<void(const std::string& event, const std::string& game)> reportAnalytics;
    // Opens the VIP code window over settings.
    std::function<void()> showVipCodesWindow;

    // State.
    SettingsScreenDelegate settingsScreenDelegate;
    bool returnToSettings = false;
    ParentalGatewayType parentalGatewayType = ParentalGatewayType::RateMe;

    void ShowSettingsScreen(SettingsScreenDelegate settingsDelegate, bool showVIPCodes);
    void HideSettingsScreen();
    void ShowMoreGamesScreen(bool fromSettings);
    void HideMoreGamesScreen();
    void MoreGamesOpenedAnalytics();
    void ShowParentalGatewayScreenMoreGames(const std::string& game);
    void MoreGamesComplete(const std::string& game);
    void ShowParentalGatewayScreenRate();
    void LaunchRate();
    void HideRateScreen();
    void ShowRateScreen() {}
    void ShowParentalGatewayScreenAdWatch();
    void HideParentalGateway();
    void CheckTOS();
    void DisplayNotificationsPrompt();
    void ConfirmNotificationsPressed();
    void DeclineNotificationsPressed();

    // The buttons' ways in: each asks a grown-up first, then runs the action above.
    void RatePressed();
    void OtherGamePressed(const std::string& game);
    void AdWatchPressed();

private:
    engine::Routine HideSettingsIE();
    engine::Routine MoreGamesFromSettingsIE();
    engine::Routine HideMoreGamesIE();
    engine::Routine MoreGamesGatewayIE(std::string game);
    engine::Routine RateGatewayIE();
    engine::Routine HideRateIE();
    engine::Routine AdWatchIE();
    engine::Routine HideGatewayIE();
    void ReturnAfterAction();
    void Report(const char* event, const std::string& game = {});

    std::unique_ptr<ObservablePrefBool> notifactionsPromptDisplayed;
};
