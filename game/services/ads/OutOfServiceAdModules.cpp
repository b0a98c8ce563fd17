/*
 * Translates the show events of two ad networks into the reports of the shared module base. Each
 * handler reports the result of the watch first and calls FetchInternal afterwards.
 */
#include "game/services/ads/OutOfServiceAdModules.h"

#include "engine/core/Application.h"

namespace Tavrin {

namespace {
bool OnDevice() { return engine::Application::isMobilePlatform(); }
} // namespace

bool FyberAdModule::IsCompatiblePlatform() { return OnDevice(); }

void FyberAdModule::Configure() {
    // An empty appId means there is no app for this platform, so nothing is requested.
    if (!appId.empty()) FetchInternal();
}

void FyberAdModule::OnShowFailure(const std::string& placement) {
    OnAdWatchFailure(placement);
    FetchInternal();
}

void FyberAdModule::OnCompletion() {
    OnAdWatchSuccess();
    FetchInternal();
}

bool IronSourceAdModule::IsCompatiblePlatform() { return OnDevice(); }

void IronSourceAdModule::OnRewarded() {
    OnAdWatchSuccess();
    FetchInternal();
}

void IronSourceAdModule::OnShowFailed(const std::string& description) {
    OnAdWatchFailure("Rewarded video failed to show: " + description);
    FetchInternal();
}

} // namespace Tavrin
