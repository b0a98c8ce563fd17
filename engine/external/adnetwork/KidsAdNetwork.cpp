/*
 * Simulates an ad network inside the engine: house adverts load, show and close per placement, and
 * each step is reported through one callback. A placement waits in loads_ with its seconds left,
 * moves to loaded_ with an advert, and Play takes it from there into showing_, the single ad on
 * screen. Update drives both the loads and the showing on unscaled time, so a time scale of 0
 * doesn't hold them up. Initialise must come before Load, and a showing ends through Dismiss.
 */
#include "engine/external/adnetwork/KidsAdNetwork.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace engine::adnetwork {

namespace {
// The network of the running engine; a Ref, so a new engine makes a new one.
Ref<KidsAdNetwork> g_network;
} // namespace

const char* ToString(AdEvent event) {
    switch (event) {
    case AdEvent::AdLoaded: return "adLoaded";
    case AdEvent::AdEmpty: return "adEmpty";
    case AdEvent::AdFailedToLoad: return "adFailedToLoad";
    case AdEvent::AdAlreadyLoaded: return "adAlreadyLoaded";
    case AdEvent::AdShown: return "adShown";
    case AdEvent::AdFailedToShow: return "adFailedToShow";
    case AdEvent::AdClicked: return "adClicked";
    case AdEvent::AdEnded: return "adEnded";
    case AdEvent::AdClosed: return "adClosed";
    }
    return "?";
}

KidsAdNetwork& KidsAdNetwork::Instance() {
    if (KidsAdNetwork* network = g_network.get()) return *network;
    GameObject& object = GameObject::Create("KidsAdNetwork");
    // Kept out of scene swaps, so that loads and a showing carry on when the active scene is
    // replaced.
    DontDestroyOnLoad(object);
    KidsAdNetwork& network = object.AddComponent<KidsAdNetwork>();
    g_network = &network;
    return network;
}

void KidsAdNetwork::Initialise(bool logging) {
    initialised_ = true;
    logging_ = logging;
    // Seeding restarts the draws that decide whether a load is filled, so the same seed repeats
    // the same sequence.
    random_.seed(settings.seed);
}

// The handler runs before this returns and may call Load, Play or Close itself, so callers can't
// assume the state is unchanged afterwards.
void KidsAdNetwork::Raise(int placement, AdEvent event) {
    if (logging_) Log::Info(std::string("KidsAdNetwork: placement ") + std::to_string(placement) + " " + ToString(event));
    // A copy: the handler may replace the callback.
    if (EventCallback callback = callback_) callback(placement, event);
}

void KidsAdNetwork::Load(int placement) {
    if (!initialised_) {
        Log::Warning("KidsAdNetwork: Load before Initialise; nothing loads");
        return;
    }
    if (loaded_.count(placement)) {
        Raise(placement, AdEvent::AdAlreadyLoaded);
        return;
    }
    if (loads_.count(placement)) return;  // the load under way answers for both
    ++loadsStarted_;
    // A time of 0 or less is still answered by the next Update, not from inside Load.
    loads_[placement] = std::max(0.0f, settings.loadSeconds);
}

bool KidsAdNetwork::HasAdAvailable(int placement) const { return loaded_.count(placement) > 0; }

HouseAdvert KidsAdNetwork::NextAdvert() {
    if (inventory.empty()) return HouseAdvert{"house", "Trinklets Hop", "Hop across the lanes!", "", {0.36f, 0.70f, 1.0f, 1}};
    // Adverts take turns: with three, the order is 0, 1, 2, 0. The remainder is taken at each
    // call, so the inventory may change size in between.
    const HouseAdvert advert = inventory[nextAdvert_ % inventory.size()];
    ++nextAdvert_;
    return advert;
}

void KidsAdNetwork::Play(int placement) {
    const auto ad = loaded_.find(placement);
    if (showing_ || ad == loaded_.end() || settings.failNextShows > 0) {
        // Only a play that would otherwise have worked uses up a forced failure. The ad stays
        // loaded, so with failNextShows at 1 the first Play fails and a second one shows it.
        if (settings.failNextShows > 0 && !showing_ && ad != loaded_.end()) --settings.failNextShows;
        Raise(placement, AdEvent::AdFailedToShow);
        return;
    }
    AdShowing showing;
    showing.placement = placement;
    // Copied before the entry is erased below. The timings are copied too, so later changes to the
    // settings don't affect an ad already on screen.
    showing.advert = ad->second;
    showing.closableAfter = settings.closableAfter;
    showing.length = settings.length;
    showing.closeButton = video.closeButton;
    // A showing uses up the ad; the placement needs a new Load before it can play again.
    loaded_.erase(ad);
    showing_ = showing;
    if (onPresent) onPresent(*showing_);
    Raise(placement, AdEvent::AdShown);
}

bool KidsAdNetwork::Close() {
    if (!showing_ || !showing_->closable()) return false;
    Dismiss();
    return true;
}

bool KidsAdNetwork::Back() {
    // With closableAfter at 5, Back is refused at 3 seconds and accepted from 5, or sooner if the
    // ad has ended.
    if (!showing_ || !video.backButton || !(showing_->ended || showing_->elapsed >= showing_->closableAfter)) return false;
    Dismiss();
    return true;
}

void KidsAdNetwork::Click() {
    if (showing_) Raise(showing_->placement, AdEvent::AdClicked);
}

// Needs a showing. The placement is saved and showing_ emptied before the callbacks run, so a
// handler of AdClosed can play another ad at once.
void KidsAdNetwork::Dismiss() {
    const int placement = showing_->placement;
    showing_.reset();
    if (onDismiss) onDismiss();
    Raise(placement, AdEvent::AdClosed);
}

void KidsAdNetwork::Update() {
    const float dt = Time::unscaledDeltaTime();
    // Loads answer in real time.
    for (auto it = loads_.begin(); it != loads_.end();) {
        it->second -= dt;
        if (it->second > 0) {
            ++it;
            continue;
        }
        const int placement = it->first;
        // Removed before the result is raised, so a handler that calls Load for this placement
        // starts a new load instead of being taken for a duplicate.
        it = loads_.erase(it);
        if (settings.failNextLoads > 0) {
            --settings.failNextLoads;
            Raise(placement, AdEvent::AdFailedToLoad);
            continue;
        }
        // A fillRate of 0.25 fills about one load in four, and 0 fills none. A forced failure
        // above takes no draw, so it doesn't shift the sequence.
        const float draw = std::uniform_real_distribution<float>(0.0f, 1.0f)(random_);
        if (draw < settings.fillRate) {
            // The advert is picked when the load completes, not when it is shown, so loads that
            // are never played also use up turns.
            loaded_[placement] = NextAdvert();
            Raise(placement, AdEvent::AdLoaded);
        } else {
            Raise(placement, AdEvent::AdEmpty);
        }
    }
    if (!showing_) return;
    showing_->elapsed += dt;
    if (!showing_->ended && showing_->elapsed >= showing_->length) {
        // Set before raising, so that AdEnded comes once per showing.
        showing_->ended = true;
        Raise(showing_->placement, AdEvent::AdEnded);
        // Tested again because the handler of AdEnded may already have closed the ad.
        if (showing_ && video.closeAtEnd) Dismiss();
        return;
    }
    // Not reached in the frame in which the ad ends, so Escape counts from the next one.
    if (Input::GetKeyDown(KeyCode::Escape)) Back();
}

} // namespace engine::adnetwork
