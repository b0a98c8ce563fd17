/*
 * Picks an advert from an ordered list of modules and suspends the game around it. Init creates
 * the persistent component, restores the saved on/off choice and adds the network module. ShowAd
 * takes the first ready module and freezes time and sound through OnAdWatchStart before handing
 * over; OnAdWatchComplete reverses that and fetches again. ShowRewardedAd wraps ShowAd and turns
 * its callbacks into one AdResult.
 */
#include "game/services/ads/TavAdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/TavLog.h"
#include "game/services/ads/SuperAwesomeAdModule.h"
#include "game/services/audio/TavAudioManager.h"

#include <memory>

namespace Tavrin {

const char* AdResult::messageTerm() const {
    switch (outcome) {
    case AdOutcome::Watched: return "Ads/Watched";
    case AdOutcome::ClosedEarly: return "Ads/ClosedEarly";
    case AdOutcome::Failed: return "Ads/Failed";
    case AdOutcome::NotAvailable: return "Ads/NotAvailable";
    }
    // Reached only by a value outside the named outcomes, which is then treated as a failure.
    return "Ads/Failed";
}

void TavAdManager::Init() {
    if (_instance) return;
    engine::GameObject& object = engine::GameObject::Create("TavAdManager");
    engine::DontDestroyOnLoad(object);
    _instance = &object.AddComponent<TavAdManager>();
    TAVLOG("TavAdManager created", "green");
    // Booleans the service library's way: 1 and 0.
    SetAdsEnabled(engine::PlayerPrefs::GetInt(ADS_SAVE_KEY, 1) != 0);
    // Added after SetAdsEnabled, whose fetch therefore still finds an empty list.
    AddProvider(TavAdModule::Make<SuperAwesomeAdModule>());
}

void TavAdManager::AddProvider(std::shared_ptr<TavAdModule> module) {
    // Drops the module silently if there is no manager, the pointer is null or the platform
    // doesn't fit. The order of adding is the order of preference when showing.
    if (_instance && module && module->IsCompatiblePlatform()) _instance->adProviders.push_back(std::move(module));
}

bool TavAdManager::AdsEnabled() { return _instance && _instance->adEnabled; }

void TavAdManager::SetAdsEnabled(bool enabled) {
    if (!_instance) return;
    engine::PlayerPrefs::SetInt(ADS_SAVE_KEY, enabled ? 1 : 0);
    // Has to be set before the fetch, which returns at once while adverts are off.
    _instance->adEnabled = enabled;
    if (enabled) Fetch(false);
}

void TavAdManager::Fetch(bool forceFetch) {
    if (!AdsEnabled()) return;
    // A copy: a module's fetch may answer at once and change the list's owner's state.
    const auto providers = _instance->adProviders;
    for (const auto& module : providers) module->Fetch(forceFetch);
}

bool TavAdManager::AdAvailable() {
    if (!AdsEnabled()) return false;
    for (const auto& module : _instance->adProviders)
        if (module->AdAvailable()) return true;
    return false;
}

std::string TavAdManager::GetProvider() {
    if (_instance)
        for (const auto& module : _instance->adProviders)
            if (module->AdAvailable()) return module->Name();
    return "N//A";
}

bool TavAdManager::AdProviderAvailable() { return _instance && !_instance->adProviders.empty(); }

void TavAdManager::ShowAd(const std::string& placementID, TavAdModule::Action onSuccess,
                          TavAdModule::FailureAction onFailure, TavAdModule::Action onAborted) {
    if (!_instance || _instance->adProviders.empty()) {
        if (onFailure) onFailure(SHOW_AD_ERROR_NO_PROVIDERS);
        return;
    }
    std::shared_ptr<TavAdModule> ready;
    for (const auto& module : _instance->adProviders)
        if (module->AdAvailable()) {
            // Sharing ownership keeps the module alive through its ShowAd even if the provider
            // list changes meanwhile.
            ready = module;
            break;
        }
    if (!ready) {
        if (onFailure) onFailure(SHOW_AD_ERROR_NO_ADS);
        return;
    }
    // Runs before the module is called, so the old time scale is already saved whatever the module
    // does. The early returns above leave time and sound untouched.
    OnAdWatchStart();
    ready->ShowAd(placementID, std::move(onSuccess), std::move(onFailure), std::move(onAborted));
}

void TavAdManager::ShowRewardedAd(const std::string& placementID, std::function<void(const AdResult&)> onDone) {
    // The three callbacks share this one function; an empty onDone is allowed and simply not
    // called.
    auto done = std::make_shared<std::function<void(const AdResult&)>>(std::move(onDone));
    const auto tell = [done](AdOutcome outcome, std::string error) {
        if (*done) (*done)(AdResult{outcome, std::move(error)});
    };
    ShowAd(
        placementID, [tell] { tell(AdOutcome::Watched, {}); },
        [tell](const std::string& error) {
            // The cases are told apart by the message text, so ShowAd has to pass these two
            // constants on unchanged.
            const bool none = error == SHOW_AD_ERROR_NO_ADS || error == SHOW_AD_ERROR_NO_PROVIDERS;
            TAVLOG("Advert not shown: " + error);
            tell(none ? AdOutcome::NotAvailable : AdOutcome::Failed, error);
        },
        [tell] { tell(AdOutcome::ClosedEarly, {}); });
}

void TavAdManager::OnAdWatchStart() {
    // Only the first start saves the time scale. A second one before completion would read the 0
    // set below, and the game would then be restored to a standstill.
    if (TavAdManager* self = _instance.get(); self && !self->watching) {
        self->watching = true;
        self->timeScaleBefore = engine::Time::timeScale();
    }
    engine::Time::SetTimeScale(0);
    TavAudioManager::PauseAll(0);
}

void TavAdManager::OnAdWatchComplete() {
    TavAdManager* self = _instance.get();
    // Back to the time scale the advert found (a game paused under it stays paused).
    engine::Time::SetTimeScale(self && self->watching ? self->timeScaleBefore : 1.0f);
    // Cleared only after the restore has read it. A saved scale of 0.5 comes back as 0.5, while a
    // completion without a start falls back to 1.
    if (self) self->watching = false;
    Fetch(false);
    TavAudioManager::ResumeAll(0);
}

void TavAdManager::ShowTestSuite(int providerIndex) {
    // With one provider only index 0 passes; -1 and 1 are ignored.
    if (!_instance || providerIndex < 0 || providerIndex >= static_cast<int>(_instance->adProviders.size())) return;
    _instance->adProviders[static_cast<std::size_t>(providerIndex)]->ShowTestSuite();
}

void TavAdManager::OnApplicationPause(bool paused) {
    // Copied for the same reason as in Fetch: a module's reaction may alter the list during the
    // loop.
    const auto providers = adProviders;
    for (const auto& module : providers) module->OnApplicationPause(paused);
    // Asks for adverts again on return to the game, unless they are switched off.
    if (!paused) Fetch(false);
}

} // namespace Tavrin
