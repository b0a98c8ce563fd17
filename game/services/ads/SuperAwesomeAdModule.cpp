/*
 * Connects the module interface to the single KidsAdNetwork instance. Configure sets the network
 * up and starts the first load; from then on the network's events arrive in OnNetworkEvent, which
 * reports to the base class and loads again once a showing is over. The adStart and adComplete
 * flags carry what happened during a showing to its close.
 */
#include "game/services/ads/SuperAwesomeAdModule.h"

namespace Tavrin {

using engine::adnetwork::AdEvent;
using engine::adnetwork::KidsAdNetwork;

void SuperAwesomeAdModule::Configure() {
    KidsAdNetwork& network = KidsAdNetwork::Instance();
    network.Initialise(true);
    // The callback must not keep the module alive, so it holds a weak pointer and drops events
    // that arrive after the module is gone. It is registered before the load so that the answer
    // finds it.
    std::weak_ptr<TavAdModule> weak = Weak();
    network.SetCallback([weak](int placement, AdEvent event) {
        if (placement != PlacementID) return;
        if (auto module = std::static_pointer_cast<SuperAwesomeAdModule>(weak.lock())) module->OnNetworkEvent(event);
    });
    // The construction's own fetch finds this load under way and adds none.
    FetchInternal();
}

void SuperAwesomeAdModule::FetchInternal() {
    engine::adnetwork::VideoSettings& video = KidsAdNetwork::Instance().video;
    video.smallClickButton = false;
    video.production = true;
    video.testMode = false;
    video.landscape = true;
    video.backButton = true;
    video.closeButton = true;
    video.closeAtEnd = false;
    KidsAdNetwork::Instance().Load(PlacementID);
}

bool SuperAwesomeAdModule::AdAvailable() {
    return IsCompatiblePlatform() && KidsAdNetwork::Instance().HasAdAvailable(PlacementID);
}

void SuperAwesomeAdModule::ShowInternal() {
    if (!IsCompatiblePlatform()) return;
    // Each showing starts with clear flags, or an earlier one could count towards its result.
    adStart = false;
    adComplete = false;
    KidsAdNetwork::Instance().Play(PlacementID);
}

void SuperAwesomeAdModule::OnNetworkEvent(AdEvent event) {
    switch (event) {
    case AdEvent::AdLoaded: OnFetchSuccess(); break;
    case AdEvent::AdEmpty:
        OnFetchFailed("Ad Empty - called when the request was successful but the server returned no ad");
        break;
    case AdEvent::AdFailedToLoad: OnFetchFailed("Ad Failed to Load - called when an ad could not be loaded"); break;
    case AdEvent::AdShown: adStart = true; break;
    case AdEvent::AdFailedToShow:
        OnAdWatchFailure("Ad Failed To Show - called when an ad fails to show");
        FetchInternal();
        break;
    case AdEvent::AdEnded: adComplete = true; break;
    case AdEvent::AdClosed:
        // Shown, ended, closed is a success; shown, then closed without the end is an abort.
        if (adStart && adComplete)
            OnAdWatchSuccess();
        else
            OnAdWatchAborted();
        FetchInternal();
        adStart = adComplete = false;
        break;
    case AdEvent::AdAlreadyLoaded:
    case AdEvent::AdClicked: break;
    }
}

} // namespace Tavrin
