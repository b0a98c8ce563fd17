/*
 * Runs the game's reminders on top of the local notification facility. Initialize creates the
 * stored opt-in and loads the JSON assets, then Setup starts the facility and schedules the
 * reminders marked for launch. Scheduling passes through one gate, IsRegisteredForNotifications,
 * and a change of the opt-in either schedules the launch set again or cancels everything. Update
 * polls the facility, while received notifications are queued and handed to listeners by a
 * separate call. The state belongs to the current engine, so the static methods share it.
 */
#include "game/services/notifications/TavNotificationManager.h"
#include "engine/resources/JsonText.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/external/notifications/LocalNotifications.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Tavrin {

using engine::notifications::Delivery;
using engine::notifications::LocalNotifications;

namespace {

// Shared by the static methods and the callbacks, which fetch it through S() when they run instead
// of holding a reference.
struct State {
    bool initialised = false;
    // The facility's own answer as last read; the player's wish is kept apart in
    // notificationOptIn, and both must be true before anything is scheduled.
    bool deviceNotificationsEnabled = false;
    std::unique_ptr<ObservablePrefBool> notificationOptIn;
    std::vector<TavNotification> notifications;
    // Bare pointers that are not owned here: a listener must unregister before it is destroyed.
    std::vector<TavNotificationListener*> notificationReceivedListeners;
    std::optional<Delivery> clickedNotification;
    bool notificationListenersUpdated = false;
    std::vector<OpenedNotification> receivedNotifications;
};

State& S() { return engine::Engine::Current().Extension<State>(); }

std::vector<TavNotification> LoadAssets() {
    std::vector<TavNotification> out;
    if (!engine::Resources::hasContentRoot()) return out;
    for (const engine::FolderEntry& entry : engine::Resources::ListFolder(TavNotificationManager::kFolder)) {
        // The length test comes before the substr because a shorter name would make size minus 5
        // wrap round to a huge position, and substr would throw. A name of four characters, such
        // as "a.js", is skipped for that reason.
        if (entry.isFolder || entry.name.size() < 5 || entry.name.substr(entry.name.size() - 5) != ".json") continue;
        const std::string file = std::string(TavNotificationManager::kFolder) + "/" + entry.name;
        const auto text = engine::Resources::LoadText(entry.path);
        // A file that cannot be loaded becomes null JSON, which FromAsset reports and rejects, so
        // one bad asset is left out and the rest still load.
        const nlohmann::json asset = text ? engine::JsonText::Parse(*text, file) : nlohmann::json();
        if (auto n = TavNotification::FromAsset(asset, file)) out.push_back(std::move(*n));
    }
    return out;
}

} // namespace

TavNotificationManager& TavNotificationManager::CreateInstance() {
    // Asking again returns the living manager, so callers need not check whether one exists.
    if (TavNotificationManager* existing = Instance()) return *existing;
    engine::GameObject& holder = engine::GameObject::Create("TavNotificationManager");
    engine::DontDestroyOnLoad(holder);
    return holder.AddComponent<TavNotificationManager>();
}

void TavNotificationManager::Initialize() {
    State& state = S();
    state.notificationReceivedListeners.clear();
    // The second argument is the default: a player who has made no choice counts as opted in.
    state.notificationOptIn = std::make_unique<ObservablePrefBool>(kOptInKey, true);
    state.notificationOptIn->AddObserver([] { OnNotificationsOptInChanged(); });
    // The assets must be loaded before Setup, which may schedule from this list straight away.
    state.notifications = LoadAssets();
    Setup();
}

void TavNotificationManager::Setup() {
    State& state = S();
    // Set before Start, so a click the facility reports from then on is kept for
    // LastClickedNotification.
    LocalNotifications::SetClickedHandler([](const Delivery& clicked) { S().clickedNotification = clicked; });
    LocalNotifications::Start();
    // Both flags must be set before the scheduling below, because ScheduleNotification tests them
    // and would return without doing anything.
    state.initialised = true;
    state.deviceNotificationsEnabled = LocalNotifications::Enabled();
    LocalNotifications::SetBadge(0);
    if (state.deviceNotificationsEnabled && state.notificationOptIn->Value()) ScheduleNotificationsOnLaunch();
}

void TavNotificationManager::Update() { LocalNotifications::Poll(); }

ObservablePrefBool* TavNotificationManager::NotificationOptIn() { return S().notificationOptIn.get(); }

// The opt-in pointer is tested before it is read, since it is null until Initialize has run; that
// makes the question valid at any time.
bool TavNotificationManager::IsRegisteredForNotifications() {
    const State& state = S();
    return Instance() && state.initialised && state.deviceNotificationsEnabled && state.notificationOptIn &&
           state.notificationOptIn->Value();
}

// Dropped without a message when the gate is closed, so callers need not ask first. The text is
// worded here, in the language of the moment.
void TavNotificationManager::ScheduleNotification(const TavNotification& notification) {
    if (!IsRegisteredForNotifications()) return;
    const int id = static_cast<int>(notification.Id());
    // With 3600 seconds until the first and an interval of 0, it goes out once, an hour from now;
    // with an interval of 86400 it comes back daily after that.
    if (notification.TimeInterval() <= 0)
        LocalNotifications::ScheduleOnce(id, notification.TimeUntilNotification(), kTitle, notification.Text());
    else
        LocalNotifications::ScheduleRepeating(id, notification.TimeUntilNotification(), notification.TimeInterval(),
                                              kTitle, notification.Text());
}

void TavNotificationManager::ScheduleNotificationsOnLaunch() {
    for (const TavNotification& n : S().notifications)
        if (n.ResetOnLaunch()) ScheduleNotification(n);
}

// Clears the reminders still to come, the badge and the received ones not yet handed to listeners;
// the notification that was clicked is kept.
void TavNotificationManager::CancelAllNotifications() {
    LocalNotifications::CancelAll();
    LocalNotifications::SetBadge(0);
    S().receivedNotifications.clear();
}

void TavNotificationManager::CancelNotification(NotificationID notificationType) {
    LocalNotifications::Cancel(static_cast<int>(notificationType));
}

bool TavNotificationManager::ApplicationWasOpenedViaNotification() { return S().clickedNotification.has_value(); }

std::optional<OpenedNotification> TavNotificationManager::LastClickedNotification() {
    const auto& clicked = S().clickedNotification;
    if (!clicked) return std::nullopt;
    return OpenedNotification{clicked->text, static_cast<NotificationID>(clicked->id)};
}

void TavNotificationManager::RegisterListener(TavNotificationListener* listener) {
    auto& listeners = S().notificationReceivedListeners;
    // Null and a listener already in the list are ignored, so registering twice does not bring the
    // same notification twice.
    if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
        listeners.push_back(listener);
}

void TavNotificationManager::UnRegisterListener(TavNotificationListener* listener) {
    auto& listeners = S().notificationReceivedListeners;
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

// Only queues them, behind those already waiting; listeners are told by
// UpdateNotificationReceievedListeners.
void TavNotificationManager::OnNotificationsReceived(const std::vector<OpenedNotification>& received) {
    auto& list = S().receivedNotifications;
    list.insert(list.end(), received.begin(), received.end());
}

void TavNotificationManager::UpdateNotificationReceievedListeners() {
    State& state = S();
    if (state.notificationListenersUpdated) return;
    // Copies: a listener may register or leave while it is told.
    const auto received = state.receivedNotifications;
    for (const OpenedNotification& n : received) {
        const auto listeners = state.notificationReceivedListeners;
        for (TavNotificationListener* listener : listeners) listener->OnNotificationReceived(n.Id);
    }
    state.receivedNotifications.clear();
    state.notificationListenersUpdated = true;
}

const std::vector<TavNotification>& TavNotificationManager::notifications() { return S().notifications; }

void TavNotificationManager::IncrementBadge() { LocalNotifications::SetBadge(LocalNotifications::Badge() + 1); }

// Runs as the opt-in's observer. The device flag is read back after SetEnabled, because the
// facility may stay disabled although the player opted in; in that case everything is cancelled,
// as it is after opting out.
void TavNotificationManager::OnNotificationsOptInChanged() {
    State& state = S();
    const bool optIn = state.notificationOptIn->Value();
    if (state.initialised) {
        LocalNotifications::SetEnabled(optIn);
        state.deviceNotificationsEnabled = LocalNotifications::Enabled();
        if (state.deviceNotificationsEnabled) ScheduleNotificationsOnLaunch();
        else CancelAllNotifications();
    } else if (optIn) {
        // Opting in cannot take effect before setup, so the choice is turned back. Should this
        // change call the observer again, optIn is then false and neither branch runs, which ends
        // the recursion.
        state.notificationOptIn->SetValue(false);
        engine::Log::Info("Notifications not initialised. Notifications will now be disabled.");
    }
}

} // namespace Tavrin
