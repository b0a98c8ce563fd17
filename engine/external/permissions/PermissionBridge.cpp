/*
 * Answers without asking the system: each permission counts as held, none as requested, and a
 * request only writes a log line.
 */
#include "engine/external/permissions/PermissionBridge.h"

#include "engine/core/Log.h"

namespace engine::permissions {

bool CheckPermission(const std::string&) { return true; }

bool HasRequestedPermission(const std::string&) { return false; }

void RequestPermission(const std::string& permission) {
    Log::Info("Permissions: " + permission + " needs no asking on this platform");
}

} // namespace engine::permissions
