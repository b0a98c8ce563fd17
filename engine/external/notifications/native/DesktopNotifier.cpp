// The desktop's notification service through libnotify, when the build found it.
#include "engine/external/notifications/LocalNotifications.h"

#include "engine/core/Log.h"

#ifdef TH_HAVE_LIBNOTIFY
#include <libnotify/notify.h>

#include <cstdlib>
#endif

namespace engine::notifications {

#ifdef TH_HAVE_LIBNOTIFY
bool LocalNotifications::DesktopServiceBuiltIn() { return true; }

bool ShowOnDesktop(const std::string& title, const std::string& text) {
    // Without a session bus there is no notification daemon to talk to.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) return false;
    if (!notify_is_initted() && !notify_init("Trinklets Hop")) return false;
    NotifyNotification* note = notify_notification_new(title.c_str(), text.c_str(), nullptr);
    GError* error = nullptr;
    const bool shown = notify_notification_show(note, &error);
    if (error) {
        Log::Warning(std::string("LocalNotifications: the desktop did not show it: ") + error->message);
        g_error_free(error);
    }
    g_object_unref(G_OBJECT(note));
    return shown;
}
#else
bool LocalNotifications::DesktopServiceBuiltIn() { return false; }
bool ShowOnDesktop(const std::string&, const std::string&) { return false; }
#endif

} // namespace engine::notifications
