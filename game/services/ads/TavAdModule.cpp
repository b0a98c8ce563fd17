/*
 * Carries one advert through loading, showing and reporting, with the network's own part left to
 * FetchInternal and ShowInternal. Fetch raises the fetching flag and either fetch result lowers
 * it; a failed load also schedules another try. ShowAd stores the placement and callbacks, which
 * the three watch outcomes then use.
 */
#include "game/services/ads/TavAdModule.h"

#include "engine/routine/Waits.h"
#include "game/services/CoroutineHelper.h"
#include "game/services/TavLog.h"
#include "game/services/ads/TavAdManager.h"

namespace Tavrin {

namespace {

// Another load 30 s of game time after a failed one (so not during an advert).
engine::Routine RetryFetchIE(std::weak_ptr<TavAdModule> weak) {
    co_await engine::WaitForSeconds(30);
    // The wait holds only a weak handle and does not keep the module alive; if it is gone by then,
    // nothing is loaded.
    if (auto module = weak.lock()) module->Fetch(false);
}

} // namespace

// Runs from Make rather than a constructor, since Configure and FetchInternal are virtual and Weak
// needs an owning shared_ptr.
void TavAdModule::Construct() {
    Configure();
    Fetch(false);
}

void TavAdModule::Fetch(bool forceFetch) {
    if (AdAvailable() && !forceFetch && fetching) return;
    fetching = true;
    FetchInternal();
}

void TavAdModule::OnFetchSuccess() { fetching = false; }

void TavAdModule::OnFetchFailed(const std::string&) {
    fetching = false;
    CoroutineHelper::Instance().StartCoroutine(RetryFetchIE(Weak()));
}

void TavAdModule::ShowAd(const std::string& placement, Action onSuccess, FailureAction onFailure, Action onAborted) {
    // Stored before ShowInternal, so an outcome reported from inside that call finds its callback.
    placementID = placement;
    adWatchSuccessCallback = std::move(onSuccess);
    adWatchFailureCallback = std::move(onFailure);
    adWatchAbortedCallback = std::move(onAborted);
    if (TavAdManager* manager = TavAdManager::Instance(); manager && manager->onAdStart)
        manager->onAdStart(placementID, Name());
    ShowInternal();
}

void TavAdModule::OnAdWatchSuccess() {
    TavAdManager::OnAdWatchComplete();
    // Raised before the caller's callback, which may call ShowAd and overwrite placementID.
    if (TavAdManager* manager = TavAdManager::Instance(); manager && manager->onAdComplete)
        manager->onAdComplete(placementID, Name());
    // Moved out first: the callback may show the next advert.
    if (Action callback = std::move(adWatchSuccessCallback)) callback();
}

void TavAdModule::OnAdWatchFailure(const std::string& error) {
    TavAdManager::OnAdWatchComplete();
    if (FailureAction callback = std::move(adWatchFailureCallback)) callback(error);
}

void TavAdModule::OnAdWatchAborted() {
    TavAdManager::OnAdWatchComplete();
    if (Action callback = std::move(adWatchAbortedCallback)) callback();
}

} // namespace Tavrin
