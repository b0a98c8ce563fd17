// The page has no desktop service of ours: deliveries go to the in-game banner.
#include "engine/external/notifications/LocalNotifications.h"

namespace engine::notifications {

bool LocalNotifications::DesktopServiceBuiltIn() { return false; }
bool ShowOnDesktop(const std::string&, const std::string&) { return false; }

} // namespace engine::notifications
