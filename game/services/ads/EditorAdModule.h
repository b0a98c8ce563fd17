#pragma once
// A pretend network for running without any: an advert "loads" in 2 to 4 s of
// game time and "plays" for 5 s of real time, failing with chance failureChance.
#include "game/services/ads/TavAdModule.h"

namespace Tavrin {

class EditorAdModule : public TavAdModule {
public:
    static constexpr const char* kLogTag = "EditorAdModule";
    bool adAvailable = false;
    float failureChance = 0.2f;

    std::string Name() const override { return "EditorAdModule"; }
    void Configure() override {}
    bool AdAvailable() override { return adAvailable; }
    void ShowTestSuite() override {}

protected:
    void FetchInternal() override;
    void ShowInternal() override;

private:
    friend struct EditorAdRoutines;
};

} // namespace Tavrin
