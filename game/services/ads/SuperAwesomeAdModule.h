#pragma once
// The module in service: the kids' rewarded-video network (our on-device
// KidsAdNetwork), one placement, reloaded after every close or failure to show.
#include "engine/external/adnetwork/KidsAdNetwork.h"
#include "game/services/ads/TavAdModule.h"

namespace Tavrin {

class SuperAwesomeAdModule : public TavAdModule {
public:
    static constexpr int PlacementID = 1;
    bool adStart = false;
    bool adComplete = false;

    std::string Name() const override { return "SuperAwesomeAdModule"; }
    void Configure() override;
    bool AdAvailable() override;
    void ShowTestSuite() override {}

    // The network's events, as its callback delivers them.
    void OnNetworkEvent(engine::adnetwork::AdEvent event);

protected:
    void FetchInternal() override;
    void ShowInternal() override;
};

} // namespace Tavrin
