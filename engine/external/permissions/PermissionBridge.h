#pragma once
// The platform's runtime permissions. Only an Android build asks the system;
// the desktop and the page need none, so every permission counts as held and
// no dialog ever shows.
#include <string>

namespace engine::permissions {

bool CheckPermission(const std::string& permission);
bool HasRequestedPermission(const std::string& permission);
void RequestPermission(const std::string& permission);

} // namespace engine::permissions
