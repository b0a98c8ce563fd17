#pragma once
// The reporting modules TavAnalytics fans each event out to, made from the data
// assets in the content folder "analytics/" ({"type": ..., fields}).
#include "game/services/analytics/AnalyticsEvents.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace Tavrin {

class TavAnalyticsModule {
public:
    virtual ~TavAnalyticsModule() = default;
    virtual void InitSession() = 0;
    virtual void ReportEvent(const std::string& eventName) = 0;
    virtual void ReportEvent(const std::string& eventName, const EventDetails& eventDetails) = 0;
    virtual const char* Name() const = 0;

    // Null (after one error line naming the file) for an unknown or broken asset.
    static std::unique_ptr<TavAnalyticsModule> FromAsset(const nlohmann::json& asset, const std::string& file);
};

// The Flurry service. Its application keys are settings of the asset, empty in
// the shipped content; they are never logged nor written with the events.
class FlurryAnalyticsModule : public TavAnalyticsModule {
public:
    static constexpr const char* kLogTag = "FlurryAnalyticsModule";
    std::string iosKey;
    std::string androidKey;

    void InitSession() override;
    void ReportEvent(const std::string& eventName) override;
    void ReportEvent(const std::string& eventName, const EventDetails& eventDetails) override;
    const char* Name() const override { return "FlurryAnalyticsModule"; }
};

// The engine's analytics service: custom events only, since TavAnalytics raises
// the standard ones itself.
class EngineAnalyticsModule : public TavAnalyticsModule {
public:
    void InitSession() override {}
    void ReportEvent(const std::string& eventName) override;
    void ReportEvent(const std::string& eventName, const EventDetails& eventDetails) override;
    const char* Name() const override { return "EngineAnalyticsModule"; }
};

nlohmann::json ToJson(const EventDetails& details);

} // namespace Tavrin
