#include "engine/prefs/DataDirectory.h"

#include <cstdlib>

namespace engine {

namespace {

// XDG asks that relative values be ignored, and an empty one counts as unset.
const char* AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? value : nullptr;
}
} // namespace

std::optional<std::filesystem::path> DefaultDataDirectory(const std::string& kAppFolder) {
    if (const char* xdg = AbsoluteEnv("XDG_DATA_HOME")) return std::filesystem::path(xdg) / kAppFolder;
    if (const char* home = AbsoluteEnv("HOME")) return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    return std::nullopt;
}

std::string NoDataDirectoryMessage() {
    return "there is no folder for the saves: neither XDG_DATA_HOME nor HOME is an absolute path "
           "(set one, or give --data-dir DIR)";
}

} // namespace engine
