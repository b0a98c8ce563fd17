#pragma once
// Two further networks' modules, kept with the same interface but not put in
// service: neither network is reachable from this game. Their event handlers
// are what a wiring of the networks would call.
#include "game/services/ads/TavAdModule.h"

namespace Tavrin {

class FyberAdModule : public TavAdModule {
public:
    // Per platform; other platforms have no app and the placement "FreeCoins".
    std::string appId;
    std::string placementId = "FreeCoins";

    std::string Name() const override { return "FyberAdModule"; }
    bool IsCompatiblePlatform() override;
    void Configure() override;
    bool AdAvailable() override { return false; }
    void ShowTestSuite() override {}

    void OnAdAvailable() { OnFetchSuccess(); }
    void OnAdUnavailable() { OnFetchFailed("unavailable"); }
    void OnShowFailure(const std::string& placement);
    void OnCompletion();

protected:
    void FetchInternal() override {}
    void ShowInternal() override {}
};

class IronSourceAdModule : public TavAdModule {
public:
    bool available = false;

    std::string Name() const override { return "IronSourceAdModule"; }
    bool IsCompatiblePlatform() override;
    void Configure() override {}
    bool AdAvailable() override { return IsCompatiblePlatform() && available; }
    void ShowTestSuite() override {}

    void OnAvailabilityChanged(bool nowAvailable) { available = nowAvailable; }
    void OnRewarded();
    void OnShowFailed(const std::string& description);

protected:
    void FetchInternal() override {}
    void ShowInternal() override {}
};

} // namespace Tavrin
