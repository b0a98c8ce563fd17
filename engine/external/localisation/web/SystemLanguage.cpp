/*
 * Wraps the browser's one reported language in a list, left empty when there is none.
 */
#include "engine/external/localisation/SystemLanguage.h"

#include "engine/host/web/WebHost.h"

namespace engine {

std::vector<std::string> SystemLanguages() {
    std::string language = WebHost::BrowserLanguage();
    if (language.empty()) return {};
    return {language};
}

} // namespace engine
