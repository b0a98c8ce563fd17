#include "game/services/notifications/GameServices.h"

#include "engine/external/notifications/LocalNotifications.h"
#include "game/services/analytics/TavAnalytics.h"
#include "game/services/notifications/NotificationBanner.h"
#include "game/services/notifications/PermissionManager.h"
#include "game/services/notifications/TavNotificationManager.h"

namespace GameServices {

void Start(std::optional<int> openedFromNotification) {
    Tavrin::TavAnalytics::Init();
    NotificationBanner::Install();
    // Known before the manager subscribes, as a launch from a notification is.
    if (openedFromNotification) engine::notifications::LocalNotifications::OpenedFrom(*openedFromNotification);
    // Every start carries the manager, so the launch reminders count from the
    // latest start and what comes due while playing is shown.
    Tavrin::TavNotificationManager& manager = Tavrin::TavNotificationManager::CreateInstance();
    manager.gameObject().AddComponent<Tavrin::PermissionManager>();
}

} // namespace GameServices
