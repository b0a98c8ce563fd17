#pragma once
// The service library's rewarded adverts: an ordered list of network modules
// kept loaded; ShowAd plays one from the first module with an advert ready,
// with the game frozen (time scale 0) and its service audio paused, and tells
// the caller how it went once time and sound are back as they were.
//
// The calls are static; the state lives on the manager component of the
// persistent object "TavAdManager" that Init makes (one per engine).
#include "engine/core/Component.h"
#include "game/services/ads/TavAdModule.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tavrin {

// How a rewarded advert went, for the screen that offered it.
enum class AdOutcome {
    Watched,       // to the end: grant the reward
    ClosedEarly,   // the player closed it before the end: no reward
    Failed,        // the network could not show it: no reward
    NotAvailable,  // nothing was loaded (or no network): no reward
};

struct AdResult {
    AdOutcome outcome = AdOutcome::NotAvailable;
    std::string error;  // the failure's message, for the log
    bool rewarded() const { return outcome == AdOutcome::Watched; }
    // What to tell the player, as a localisation term.
    const char* messageTerm() const;
};

class TavAdManager : public engine::Component {
public:
    static constexpr const char* kLogTag = "TavAdManager";
    static constexpr const char* ADS_SAVE_KEY = "Tav_AdsEnabled";
    static constexpr const char* SHOW_AD_ERROR_NO_ADS = "ShowAds() was called but there were no ads available to show";
    static constexpr const char* SHOW_AD_ERROR_NO_PROVIDERS =
        "ShowAds() was called but there were no providers available to show";
    // The game's one placement: the level screen's coins for an advert.
    static constexpr const char* kFreeCoinsPlacement = "FreeCoins";

    static void Init();
    static TavAdManager* Instance() { return _instance.get(); }

    static bool AdsEnabled();
    static void SetAdsEnabled(bool enabled);
    static void Fetch(bool forceFetch = false);
    static bool AdAvailable();
    static std::string GetProvider();
    static bool AdProviderAvailable();
    static void ShowAd(const std::string& placementID, TavAdModule::Action onSuccess,
                       TavAdModule::FailureAction onFailure, TavAdModule::Action onAborted = {});
    // ShowAd with the three outcomes folded into one result (and NotAvailable
    // told apart from a failure to show).
    static void ShowRewardedAd(const std::string& placementID, std::function<void(const AdResult&)> onDone);
    static void OnAdWatchStart();
    static void OnAdWatchComplete();
    static void ShowTestSuite(int providerIndex);
    // Puts a module in service (Init adds the game's network; tests add their own).
    static void AddProvider(std::shared_ptr<TavAdModule> module);

    // ---- state ----
    std::vector<std::shared_ptr<TavAdModule>> adProviders;
    bool adEnabled = true;
    // An advert is on screen: the time scale to go back to.
    bool watching = false;
    float timeScaleBefore = 1;
    // Analytics of advert starts and completions: (placement, module name).
    std::function<void(const std::string&, const std::string&)> onAdStart;
    std::function<void(const std::string&, const std::string&)> onAdComplete;

    void OnApplicationPause(bool paused) override;

private:
    inline static engine::Ref<TavAdManager> _instance;
};

} // namespace Tavrin
