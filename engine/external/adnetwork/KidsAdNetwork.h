#pragma once
// A kids'-safe rewarded-video network that never leaves the device: it serves
// our own house adverts (the game draws them; they carry no links), with the
// calls and events of a typical advert SDK, so the advert code runs unchanged
// in the browser, on the desktop and in tests.
//
// A load takes loadSeconds of real time and then fills (AdLoaded) with chance
// fillRate, else comes back empty (AdEmpty). Play shows the loaded advert
// (AdShown); after closableAfter seconds the player may close it (AdClosed,
// early); at length seconds it has been watched (AdEnded) and closing it is a
// skip past the end. Time is real time: the game stands still under an advert.
// Tests set fillRate and inject failures (failNextLoads, failNextShows).
//
// One network per engine, on a persistent object made on first use.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine::adnetwork {

enum class AdEvent {
    AdLoaded,
    AdEmpty,
    AdFailedToLoad,
    AdAlreadyLoaded,
    AdShown,
    AdFailedToShow,
    AdClicked,
    AdEnded,
    AdClosed,
};
const char* ToString(AdEvent event);

// One house advert: which of our characters it shows and what it says.
struct HouseAdvert {
    std::string id;
    std::string title;
    std::string line;       // a short sentence under the title
    std::string character;  // a character model's resource path, or empty
    Vec4 colour{0.36f, 0.70f, 1.0f, 1};
};

struct AdNetworkSettings {
    float fillRate = 1;         // chance in [0, 1] that a load brings an advert
    float loadSeconds = 1;      // real seconds a load takes
    float closableAfter = 5;    // the close button appears after this
    float length = 15;          // watched to the end (AdEnded) after this
    int failNextLoads = 0;      // the next loads fail (AdFailedToLoad)
    int failNextShows = 0;      // the next plays fail (AdFailedToShow)
    std::uint32_t seed = 7;     // the fill draws, apart from the game's own random numbers
};

// The video options an SDK offers; the network honours the close button, the
// back button and closing at the end, and records the rest.
struct VideoSettings {
    bool smallClickButton = true;
    bool production = false;
    bool testMode = true;
    bool landscape = false;
    bool backButton = false;
    bool closeButton = false;
    bool closeAtEnd = true;
};

// The advert on screen.
struct AdShowing {
    int placement = 0;
    HouseAdvert advert;
    float elapsed = 0;  // real seconds since it appeared
    float closableAfter = 0;
    float length = 0;
    bool ended = false;
    bool closeButton = false;
    // The player may close it now.
    bool closable() const { return closeButton && (ended || elapsed >= closableAfter); }
    float secondsLeft() const { return elapsed >= length ? 0 : length - elapsed; }
};

class KidsAdNetwork : public Component {
public:
    using EventCallback = std::function<void(int placement, AdEvent event)>;

    static KidsAdNetwork& Instance();

    AdNetworkSettings settings;
    VideoSettings video;
    // What the network serves, in turn; an empty inventory serves one plain advert.
    std::vector<HouseAdvert> inventory;
    // The game draws the advert: called as it appears and as it goes.
    std::function<void(const AdShowing&)> onPresent;
    std::function<void()> onDismiss;

    // ---- the SDK's calls ----
    void Initialise(bool logging);
    bool initialised() const { return initialised_; }
    void SetCallback(EventCallback callback) { callback_ = std::move(callback); }
    void Load(int placement);
    bool HasAdAvailable(int placement) const;
    void Play(int placement);

    // ---- the player's actions on the advert ----
    // Closes it when closable() (or by the back key, when enabled); false otherwise.
    bool Close();
    bool Back();
    // House adverts lead nowhere: only the event.
    void Click();

    const AdShowing* showing() const { return showing_ ? &*showing_ : nullptr; }
    bool loading(int placement) const { return loads_.count(placement) > 0; }
    int loadsStarted() const { return loadsStarted_; }

    void Update() override;

private:
    void Raise(int placement, AdEvent event);
    void Dismiss();
    HouseAdvert NextAdvert();

    bool initialised_ = false;
    bool logging_ = false;
    EventCallback callback_;
    std::map<int, float> loads_;          // placement -> real seconds until the load answers
    std::map<int, HouseAdvert> loaded_;   // placement -> its advert
    std::optional<AdShowing> showing_;
    std::size_t nextAdvert_ = 0;
    int loadsStarted_ = 0;
    std::mt19937 random_;
};

} // namespace engine::adnetwork
