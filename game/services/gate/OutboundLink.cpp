/*
 * Passes a non-empty address to Application::OpenURL; an empty one leaves just a log line.
 */
#include "game/services/gate/OutboundLink.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace OutboundLink {

void Open(const std::string& url) {
    if (url.empty()) {
        engine::Log::Info("OutboundLink: no address to open");
        return;
    }
    engine::Application::OpenURL(url);
}

} // namespace OutboundLink
