#include "engine/external/localisation/SystemLanguage.h"

#include <cstdlib>

namespace engine {

std::vector<std::string> SystemLanguages() {
    std::vector<std::string> out;
    // The order in which POSIX lets them override each other.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string locale = value;
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) continue;
        out.push_back(locale);
    }
    return out;
}

} // namespace engine
