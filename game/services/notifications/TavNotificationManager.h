#pragma once
// Schedules the game's local reminders from the notification assets, keeps the
// player's opt-in ("Tav_RegisteredForNotifications", default on), clears the
// badge and remembers the notification the game was opened from. One persistent
// instance on an object named "TavNotificationManager"; its Update delivers what
// comes due while the game runs. Static state belongs to the current Engine.
#include "game/services/Singleton.h"
#include "game/services/notifications/TavNotification.h"
#include "game/services/prefs/ObservablePref.h"

#include <memory>
#include <optional>
#include <vector>

namespace Tavrin {

class TavNotificationManager : public PersistentSingleton<TavNotificationManager> {
public:
    static constexpr const char* kOptInKey = "Tav_RegisteredForNotifications";
    static constexpr const char* kTitle = "Trinklets Hop!";
    static constexpr const char* kFolder = "notifications";

    static TavNotificationManager& CreateInstance();

    static ObservablePrefBool* NotificationOptIn();
    static bool IsRegisteredForNotifications();
    static void ScheduleNotification(const TavNotification& notification);
    static void ScheduleNotificationsOnLaunch();
    static void CancelAllNotifications();
    static void CancelNotification(NotificationID notificationType);
    static bool ApplicationWasOpenedViaNotification();
    static std::optional<OpenedNotification> LastClickedNotification();
    static void RegisterListener(TavNotificationListener* listener);
    static void UnRegisterListener(TavNotificationListener* listener);
    static void UpdateNotificationReceievedListeners();
    static void OnNotificationsReceived(const std::vector<OpenedNotification>& received);
    static const std::vector<TavNotification>& notifications();
    void IncrementBadge();

    void Update() override;

protected:
    void Initialize() override;

private:
    static void Setup();
    static void OnNotificationsOptInChanged();
};

} // namespace Tavrin
