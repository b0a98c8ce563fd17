/*
 * Turns analytics assets into modules, and event details into the form each service takes. The
 * Flurry module sends values as text, while the engine module forwards only custom events, with
 * typed JSON. FromAsset merely builds a module; InitSession has to follow before a Flurry session
 * starts.
 */
#include "game/services/analytics/TavAnalyticsModule.h"
#include "engine/resources/JsonText.h"

#include "engine/core/Log.h"
#include "engine/external/analytics/AnalyticsLog.h"
#include "game/services/TavLog.h"

#include <nlohmann/json.hpp>

namespace Tavrin {

nlohmann::json ToJson(const EventDetails& details) {
    // Starts as an object so that empty details give {} rather than null.
    nlohmann::json out = nlohmann::json::object();
    // A structured binding cannot be captured by a lambda in C++20 (clang refuses).
    for (const auto& item : details.items()) {
        const std::string& key = item.first;
        // Visiting keeps the stored type, so 3 is written as a number and text as a string. The
        // library's default object sorts its keys, so the order of adding is lost.
        std::visit([&out, &key](const auto& v) { out[key] = v; }, item.second);
    }
    return out;
}

std::unique_ptr<TavAnalyticsModule> TavAnalyticsModule::FromAsset(const nlohmann::json& asset, const std::string& file) {
    // An asset that is not an object gets an empty type and so ends in the error below.
    const std::string type = asset.is_object() ? engine::JsonText::String(asset, "type") : std::string();
    if (type == "FlurryAnalyticsModule") {
        auto module = std::make_unique<FlurryAnalyticsModule>();
        // Copied without a check; InitSession tests both keys before use.
        module->iosKey = engine::JsonText::String(asset, "iosKey");
        module->androidKey = engine::JsonText::String(asset, "androidKey");
        return module;
    }
    if (type == "EngineAnalyticsModule") return std::make_unique<EngineAnalyticsModule>();
    engine::Log::Error(file + ":1: not an analytics module (type \"" + type + "\")");
    return nullptr;
}

void FlurryAnalyticsModule::InitSession() {
    // Both keys are required, whichever platform runs: with one empty, no session is started.
    if (iosKey.empty() || androidKey.empty()) {
        TAVLOG_ERROR("Analytics Keys not set on Flurry Module");
        return;
    }
    engine::analytics::flurry::StartSession(iosKey, androidKey, false);
}

void FlurryAnalyticsModule::ReportEvent(const std::string& eventName) { engine::analytics::flurry::LogEvent(eventName); }

void FlurryAnalyticsModule::ReportEvent(const std::string& eventName, const EventDetails& eventDetails) {
    std::vector<std::pair<std::string, std::string>> parameters;
    // This overload is given text pairs, so a step_index of 3 goes out as "3".
    for (const auto& [key, value] : eventDetails.items()) parameters.emplace_back(key, ToText(value));
    engine::analytics::flurry::LogEvent(eventName, parameters);
}

void EngineAnalyticsModule::ReportEvent(const std::string& eventName) {
    // Keeps a standard event from reaching the service twice: level_up stops here,
    // more_games_clicked goes on.
    if (!IsStandardEvent(eventName)) engine::analytics::service::CustomEvent(eventName, nullptr);
}

void EngineAnalyticsModule::ReportEvent(const std::string& eventName, const EventDetails& eventDetails) {
    if (!IsStandardEvent(eventName)) engine::analytics::service::CustomEvent(eventName, ToJson(eventDetails));
}

} // namespace Tavrin
