#pragma once
// The device's local-notification facility as the game sees it: a schedule of
// reminders (id, due time, repeat interval, title, text) kept in the preference
// store so it outlasts the process. A notification scheduled again under the
// same id replaces the earlier one. While the game runs, Poll delivers what is
// due: through the desktop's notification service when the host allows it and
// the machine has one, else to the in-game banner; what came due while the game
// was closed is reported once, at Start. Main thread only; the state belongs to
// the current Engine.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::notifications {

struct Scheduled {
    int id = 0;
    std::int64_t dueMs = 0;       // wall clock, milliseconds since 1970 UTC
    std::int64_t spanMs = 0;      // how far ahead of its arming the due time was set
    std::int64_t intervalMs = 0;  // repeat interval; 0 for once
    std::string title;
    std::string text;
};

struct Delivery {
    int id = 0;
    std::string title;
    std::string text;
    std::int64_t dueMs = 0;
    bool whileClosed = false;
    enum class Channel { Desktop, Banner, LogOnly, Missed } channel = Channel::LogOnly;
};

class LocalNotifications {
public:
    // Milliseconds since 1970 UTC; the system clock unless a test pins one.
    using Clock = std::function<std::int64_t()>;
    static void SetClock(Clock clock);
    static std::int64_t Now();

    // Reads the stored schedule and settles what came due while the game was
    // closed (once per run; later calls do nothing).
    static void Start();

    // A delay of 0 or less is due at once and delivered at the next Poll.
    static void ScheduleOnce(int id, std::int64_t delaySeconds, const std::string& title, const std::string& text);
    static void ScheduleRepeating(int id, std::int64_t firstDelaySeconds, std::int64_t intervalSeconds,
                                  const std::string& title, const std::string& text);
    static void Cancel(int id);
    static void CancelAll();
    static std::vector<Scheduled> Schedule();  // by due time

    static bool Enabled();  // stored; true until the player turns notifications off
    static void SetEnabled(bool enabled);
    static int Badge();
    static void SetBadge(int badge);

    // Delivers every notification that is due now, in due order.
    static void Poll();

    // Where a delivery goes while the game runs. The desktop service is only
    // tried when the host allows it (a window run), and only where it was built in.
    using Handler = std::function<void(const Delivery&)>;
    static void SetBannerHandler(Handler banner);
    static void SetDesktopServiceAllowed(bool allowed);
    static bool DesktopServiceBuiltIn();

    static const std::vector<Delivery>& DeliveredWhileClosed();
    static const std::vector<Delivery>& Delivered();  // this run, while running

    // The game was opened from notification id (the launcher's or the command
    // line's word). The clicked handler gets it now, or as soon as one is set.
    static void OpenedFrom(int id);
    static void SetClickedHandler(Handler clicked);
    static std::optional<Delivery> Clicked();

    // The schedule, badge and this run's deliveries, for the state dump.
    static nlohmann::json ToJson();
};

// The desktop notification service (libnotify), when the build has it.
bool ShowOnDesktop(const std::string& title, const std::string& text);

} // namespace engine::notifications
