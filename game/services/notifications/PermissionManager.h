#pragma once
// Runtime permissions. On a phone the system asks the player, and the answer is
// read when the game comes back to the foreground; on the desktop and the page
// nothing needs asking, so success is called at once (after one log line).
// Static state belongs to the current Engine.
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace Tavrin {

class PermissionManager : public engine::Component {
public:
    static constexpr const char* WRITE_EXTERNAL_STORAGE = "WRITE_EXTERNAL_STORAGE";

    struct PermissionCallback {
        std::string permission;
        std::function<void()> permittedCallback;
        std::function<void()> deniedCallback;
    };

    // onSuccess must be given; onDenied may be empty.
    static void TryRequestPermission(const std::string& permission, std::function<void()> onSuccess,
                                     std::function<void()> onDenied = {});
    static bool HasPermission(const std::string& permission);
    static bool HasRequestedPermission(const std::string& permission);
    static void RequestPermission(const std::string& permission);
    static void CheckCallbacks();
    static const std::vector<PermissionCallback>& callbacks();

    void OnApplicationPause(bool paused) override;
};

} // namespace Tavrin
