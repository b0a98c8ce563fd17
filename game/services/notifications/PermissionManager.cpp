/*
 * Asks for a permission and runs one of two callbacks with the outcome. If the permission is
 * already held, success runs at once; otherwise the request is queued and the system is asked.
 * When the application resumes, the queue is emptied and the permission's state at that moment
 * decides between success and denial. The queue belongs to the engine, so the static methods work
 * without an instance.
 */
#include "game/services/notifications/PermissionManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/external/permissions/PermissionBridge.h"

namespace Tavrin {

namespace {
struct State {
    std::vector<PermissionManager::PermissionCallback> callbacks;
};
State& S() { return engine::Engine::Current().Extension<State>(); }
} // namespace

void PermissionManager::TryRequestPermission(const std::string& permission, std::function<void()> onSuccess,
                                             std::function<void()> onDenied) {
    if (!onSuccess) {
        engine::Log::Error("PermissionManager: a request for " + permission + " without a success callback");
        return;
    }
    if (HasPermission(permission)) {
        engine::Log::Info("PermissionManager: " + permission + " is held; no asking needed");
        onSuccess();
        return;
    }
    // Queued before the system is asked, so the record is already there whenever the queue is next
    // checked.
    S().callbacks.push_back({permission, std::move(onSuccess), std::move(onDenied)});
    RequestPermission(permission);
}

bool PermissionManager::HasPermission(const std::string& permission) {
    return engine::permissions::CheckPermission(permission);
}

bool PermissionManager::HasRequestedPermission(const std::string& permission) {
    return engine::permissions::HasRequestedPermission(permission);
}

void PermissionManager::RequestPermission(const std::string& permission) {
    engine::permissions::RequestPermission(permission);
}

void PermissionManager::CheckCallbacks() {
    // Taken first: a callback may ask again.
    std::vector<PermissionCallback> pending;
    // The swap leaves the shared queue empty, so a request made from a callback is kept for the
    // next check and does not disturb this loop.
    pending.swap(S().callbacks);
    for (const PermissionCallback& record : pending) {
        // Not holding the permission by now counts as a denial. The success callback is called
        // untested because requests without one are turned away before they are queued, while a
        // missing denial callback is simply skipped.
        if (HasPermission(record.permission)) record.permittedCallback();
        else if (record.deniedCallback) record.deniedCallback();
    }
}

const std::vector<PermissionManager::PermissionCallback>& PermissionManager::callbacks() { return S().callbacks; }

void PermissionManager::OnApplicationPause(bool paused) {
    if (!paused) CheckCallbacks();
}

} // namespace Tavrin
