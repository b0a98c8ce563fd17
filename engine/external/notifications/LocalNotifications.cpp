/*
 * Keeps a schedule in memory and mirrors each change to the preference store as JSON. Start loads
 * it and files what is already due as missed; Poll later takes due entries and routes each to the
 * desktop, the banner or just the log. Both run ClampToClock before TakeDue, so a clock set back
 * cannot strand an entry. Calls that touch the schedule load it first through StartIfNeeded, so
 * callers need no explicit Start, but a clock meant to govern loading must be set before the first
 * of them.
 */
#include "engine/external/notifications/LocalNotifications.h"
#include "engine/resources/JsonText.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

namespace engine::notifications {

namespace {

// Names in the preference store; after a rename, what earlier runs saved under the old name is no
// longer found.
constexpr const char* kScheduleKey = "LocalNotifications_Schedule";
constexpr const char* kEnabledKey = "LocalNotifications_Enabled";
constexpr const char* kBadgeKey = "LocalNotifications_Badge";
constexpr std::int64_t kMsPerSecond = 1000;

struct State {
    LocalNotifications::Clock clock;
    bool started = false;
    std::vector<Scheduled> schedule;
    LocalNotifications::Handler banner;
    LocalNotifications::Handler clicked;
    bool desktopAllowed = false;
    std::vector<Delivery> whileClosed;
    std::vector<Delivery> delivered;
    std::optional<Delivery> opened;
    // Set once a handler has received the click, so that a handler installed later does not get
    // the same one again.
    bool openedHandled = false;
};

State& S() { return Engine::Current().Extension<State>(); }

// No stored text is the normal state of an empty schedule and passes silently; text that is not a
// JSON array is logged and treated as empty. Single items that are not objects are skipped without
// losing the rest.
std::vector<Scheduled> Read() {
    std::vector<Scheduled> out;
    const std::string text = PlayerPrefs::GetString(kScheduleKey);
    if (text.empty()) return out;
    const nlohmann::json doc = JsonText::Parse(text, kScheduleKey);
    if (!doc.is_array()) {
        Log::Error(std::string("LocalNotifications: the stored schedule (") + kScheduleKey +
                   ") is not readable; starting with none");
        return out;
    }
    for (const auto& item : doc) {
        if (!item.is_object()) continue;
        Scheduled s;
        s.id = JsonText::Int(item, "id", 0);
        s.dueMs = JsonText::Int64(item, "due", 0);
        s.spanMs = JsonText::Int64(item, "span", 0);
        s.intervalMs = JsonText::Int64(item, "interval", 0);
        s.title = JsonText::String(item, "title");
        s.text = JsonText::String(item, "text");
        out.push_back(std::move(s));
    }
    return out;
}

// Sorts the live schedule in place, so references into it do not keep pointing at the same entry.
// Ids break ties, which gives equal schedules the same stored order. An empty schedule removes the
// key instead of storing an empty array.
void Write() {
    std::sort(S().schedule.begin(), S().schedule.end(),
              [](const Scheduled& a, const Scheduled& b) { return a.dueMs < b.dueMs || (a.dueMs == b.dueMs && a.id < b.id); });
    nlohmann::json doc = nlohmann::json::array();
    for (const Scheduled& s : S().schedule)
        doc.push_back({{"id", s.id}, {"due", s.dueMs}, {"span", s.spanMs}, {"interval", s.intervalMs},
                       {"title", s.title}, {"text", s.text}});
    if (S().schedule.empty()) PlayerPrefs::DeleteKey(kScheduleKey);
    else PlayerPrefs::SetString(kScheduleKey, doc.dump());
    PlayerPrefs::Save();
}

// A clock set back leaves due times further ahead than they were ever meant to
// be; none waits longer from now than its span.
bool ClampToClock(std::int64_t now) {
    bool changed = false;
    for (Scheduled& s : S().schedule)
        if (s.dueMs > now + s.spanMs) {
            // With a span of 60000, an entry due at 1060000 moves to 460000 when the clock has
            // dropped to 400000.
            s.dueMs = now + s.spanMs;
            changed = true;
        }
    return changed;
}

// Takes what is due from the schedule: a one-time notification leaves it, a
// repeating one moves to its first due time after now (missed repeats fold into one).
std::vector<Scheduled> TakeDue(std::int64_t now) {
    std::vector<Scheduled> due;
    // Polled every frame: nothing due, nothing rebuilt.
    if (std::none_of(S().schedule.begin(), S().schedule.end(), [&](const Scheduled& s) { return s.dueMs <= now; }))
        return due;
    std::vector<Scheduled> keep;
    for (Scheduled& s : S().schedule) {
        if (s.dueMs > now) {
            keep.push_back(std::move(s));
            continue;
        }
        // Copied before the due time advances, so the delivery reports the time that was actually
        // reached.
        due.push_back(s);
        if (s.intervalMs > 0) {
            // The added 1 puts the result strictly after now, even when the entry is due exactly
            // now. Due at 100000 with interval 60000 and now 250000: 150000 / 60000 + 1 = 3, so
            // the next due time is 280000.
            const std::int64_t missed = (now - s.dueMs) / s.intervalMs + 1;
            s.dueMs += missed * s.intervalMs;
            // From here on the wait is one interval, not the first delay. With a first delay of 10
            // s and a daily repeat, keeping the old span would make ClampToClock pull the next
            // repeat to 10 s from now.
            s.spanMs = s.intervalMs;
            keep.push_back(std::move(s));
        }
    }
    S().schedule = std::move(keep);
    std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) { return a.dueMs < b.dueMs; });
    return due;
}

// Erasing the same id before appending leaves that id with one entry, which is what lets a
// reschedule replace the earlier one. The change is saved at once.
void Put(Scheduled entry) {
    auto& schedule = S().schedule;
    schedule.erase(std::remove_if(schedule.begin(), schedule.end(), [&](const Scheduled& s) { return s.id == entry.id; }),
                   schedule.end());
    schedule.push_back(std::move(entry));
    Write();
}

void StartIfNeeded() {
    if (!S().started) LocalNotifications::Start();
}

// Copies the words, so the delivery outlives its schedule entry. LogOnly is just the starting
// channel for a live delivery; Poll raises it when the desktop or a banner takes it.
Delivery MakeDelivery(const Scheduled& s, bool whileClosed) {
    Delivery d;
    d.id = s.id;
    d.title = s.title;
    d.text = s.text;
    d.dueMs = s.dueMs;
    d.whileClosed = whileClosed;
    d.channel = whileClosed ? Delivery::Channel::Missed : Delivery::Channel::LogOnly;
    return d;
}

const char* ChannelName(Delivery::Channel channel) {
    switch (channel) {
    case Delivery::Channel::Desktop: return "desktop";
    case Delivery::Channel::Banner: return "banner";
    case Delivery::Channel::LogOnly: return "log";
    case Delivery::Channel::Missed: return "while closed";
    }
    // Reached only by a value outside the enum; the cases above cover each named channel.
    return "log";
}

} // namespace

void LocalNotifications::SetClock(Clock clock) { S().clock = std::move(clock); }

// Wall-clock time, because due times must still mean something in the next process. The price is
// that it can jump, which ClampToClock deals with.
std::int64_t LocalNotifications::Now() {
    if (S().clock) return S().clock();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void LocalNotifications::Start() {
    State& state = S();
    if (state.started) return;
    state.started = true;
    state.schedule = Read();
    const std::int64_t now = Now();
    bool changed = ClampToClock(now);
    const std::vector<Scheduled> due = TakeDue(now);
    for (const Scheduled& s : due) {
        state.whileClosed.push_back(MakeDelivery(s, true));
        Log::Info("LocalNotifications: came due while the game was closed: " + std::to_string(s.id) + " \"" + s.text +
                  "\"");
    }
    // TakeDue has already changed the schedule in memory; saving it keeps the next start from
    // reporting the same notifications again. If nothing changed, the store already matches.
    if (changed || !due.empty()) Write();
}

void LocalNotifications::ScheduleOnce(int id, std::int64_t delaySeconds, const std::string& title,
                                      const std::string& text) {
    // An interval of 0 makes TakeDue drop the entry after its first delivery.
    ScheduleRepeating(id, delaySeconds, 0, title, text);
}

void LocalNotifications::ScheduleRepeating(int id, std::int64_t firstDelaySeconds, std::int64_t intervalSeconds,
                                           const std::string& title, const std::string& text) {
    // The stored schedule has to be in memory first: Put saves the whole list, so adding to an
    // unloaded one would overwrite the reminders of earlier runs.
    StartIfNeeded();
    if (firstDelaySeconds < 0) {
        Log::Info("LocalNotifications: " + std::to_string(id) + " was scheduled " + std::to_string(-firstDelaySeconds) +
                  " s in the past; it is due at once");
        firstDelaySeconds = 0;
    }
    Scheduled entry;
    entry.id = id;
    // The span is kept beside the due time as the limit for ClampToClock. A delay of 90 gives a
    // span of 90000 and a due time 90000 ms from now.
    entry.spanMs = firstDelaySeconds * kMsPerSecond;
    entry.dueMs = Now() + entry.spanMs;
    // A negative interval counts as 0, which means once.
    entry.intervalMs = std::max<std::int64_t>(0, intervalSeconds) * kMsPerSecond;
    entry.title = title;
    entry.text = text;
    Put(std::move(entry));
}

void LocalNotifications::Cancel(int id) {
    StartIfNeeded();
    auto& schedule = S().schedule;
    const auto before = schedule.size();
    schedule.erase(std::remove_if(schedule.begin(), schedule.end(), [&](const Scheduled& s) { return s.id == id; }),
                   schedule.end());
    // Cancelling an unknown id leaves the store untouched.
    if (schedule.size() != before) Write();
}

void LocalNotifications::CancelAll() {
    StartIfNeeded();
    S().schedule.clear();
    Write();
}

std::vector<Scheduled> LocalNotifications::Schedule() {
    StartIfNeeded();
    // Works on a copy, so the caller's list stays as it is when the schedule changes later.
    std::vector<Scheduled> out = S().schedule;
    std::sort(out.begin(), out.end(), [](const Scheduled& a, const Scheduled& b) { return a.dueMs < b.dueMs; });
    return out;
}

bool LocalNotifications::Enabled() { return PlayerPrefs::GetInt(kEnabledKey, 1) != 0; }

// The schedule is left alone: while switched off, Poll still removes due one-time entries and
// moves repeating ones on, so switching back on brings no backlog.
void LocalNotifications::SetEnabled(bool enabled) {
    PlayerPrefs::SetInt(kEnabledKey, enabled ? 1 : 0);
    PlayerPrefs::Save();
}

int LocalNotifications::Badge() { return PlayerPrefs::GetInt(kBadgeKey, 0); }

void LocalNotifications::SetBadge(int badge) {
    if (badge < 0) return;  // "leave the badge as it is"
    // Badge reads a missing key as 0, so deleting it is enough to clear the badge.
    if (badge == 0) PlayerPrefs::DeleteKey(kBadgeKey);
    else PlayerPrefs::SetInt(kBadgeKey, badge);
    PlayerPrefs::Save();
}

void LocalNotifications::Poll() {
    StartIfNeeded();
    State& state = S();
    if (state.schedule.empty()) return;
    const std::int64_t now = Now();
    const bool clamped = ClampToClock(now);
    const std::vector<Scheduled> due = TakeDue(now);
    // Saved before any handler runs, so a game that ends during a delivery does not repeat it at
    // the next start. The loop walks its own list, which leaves handlers free to schedule or
    // cancel.
    if (clamped || !due.empty()) Write();
    for (const Scheduled& s : due) {
        Delivery d = MakeDelivery(s, false);
        if (!Enabled()) continue;  // switched off: due ones pass unseen, as on a phone
        // The desktop is tried first; if it is not allowed or reports failure, the banner takes
        // over, and with no banner set the log line is all that remains.
        if (state.desktopAllowed && ShowOnDesktop(s.title, s.text)) d.channel = Delivery::Channel::Desktop;
        else if (state.banner) d.channel = Delivery::Channel::Banner;
        Log::Info("LocalNotifications: " + std::to_string(s.id) + " \"" + s.text + "\" (" + ChannelName(d.channel) + ")");
        // Recorded ahead of the handler, which therefore already finds this delivery in
        // Delivered().
        state.delivered.push_back(d);
        // Copy the handler: a banner may replace it while it runs.
        if (d.channel == Delivery::Channel::Banner) {
            const Handler banner = state.banner;
            banner(d);
        }
    }
}

void LocalNotifications::SetBannerHandler(Handler banner) { S().banner = std::move(banner); }
void LocalNotifications::SetDesktopServiceAllowed(bool allowed) { S().desktopAllowed = allowed; }

const std::vector<Delivery>& LocalNotifications::DeliveredWhileClosed() {
    StartIfNeeded();
    return S().whileClosed;
}

// Refers to the live list, which Poll appends to; references to its elements may not survive the
// next delivery.
const std::vector<Delivery>& LocalNotifications::Delivered() { return S().delivered; }

void LocalNotifications::OpenedFrom(int id) {
    // Loading first fills the missed list, which is searched below from the back so that the
    // latest delivery of this id wins. Without a text from there the schedule supplies the words,
    // and an id known to neither leaves them empty.
    StartIfNeeded();
    State& state = S();
    Delivery d;
    d.id = id;
    // The words are those of the notification that was shown, where it is known.
    for (auto it = state.whileClosed.rbegin(); it != state.whileClosed.rend(); ++it)
        if (it->id == id) {
            d = *it;
            break;
        }
    if (d.text.empty())
        for (const Scheduled& s : state.schedule)
            if (s.id == id) {
                d.title = s.title;
                d.text = s.text;
            }
    state.opened = d;
    state.openedHandled = false;
    Log::Info("LocalNotifications: the game was opened from notification " + std::to_string(id));
    if (state.clicked) {
        // Marked before the call, so a handler that installs another handler does not cause the
        // same click to be handed out again.
        state.openedHandled = true;
        const Handler clicked = state.clicked;
        clicked(d);
    }
}

void LocalNotifications::SetClickedHandler(Handler clicked) {
    State& state = S();
    state.clicked = std::move(clicked);
    // Delivers a click that arrived before there was a handler. Setting an empty handler leaves
    // such a click waiting.
    if (state.clicked && state.opened && !state.openedHandled) {
        state.openedHandled = true;
        const Handler handler = state.clicked;
        handler(*state.opened);
    }
}

// Stays set after a handler has taken the click, until the next OpenedFrom replaces it.
std::optional<Delivery> LocalNotifications::Clicked() { return S().opened; }

nlohmann::json LocalNotifications::ToJson() {
    using nlohmann::json;
    json schedule = json::array();
    // delaySeconds is the span the entry was armed with, not the time left, so it does not count
    // down between dumps. Once a repeating entry has fired, it equals the interval.
    for (const Scheduled& s : Schedule())
        schedule.push_back({{"id", s.id}, {"delaySeconds", s.spanMs / kMsPerSecond},
                            {"intervalSeconds", s.intervalMs / kMsPerSecond}, {"title", s.title}, {"text", s.text}});
    const auto list = [](const std::vector<Delivery>& deliveries) {
        json out = json::array();
        for (const Delivery& d : deliveries)
            out.push_back({{"id", d.id}, {"text", d.text}, {"channel", ChannelName(d.channel)}});
        return out;
    };
    json out = {{"enabled", Enabled()},
                {"badge", Badge()},
                {"schedule", schedule},
                {"deliveredWhileClosed", list(DeliveredWhileClosed())},
                {"delivered", list(Delivered())}};
    out["openedFrom"] = S().opened ? json(S().opened->id) : json(nullptr);
    return out;
}

} // namespace engine::notifications
