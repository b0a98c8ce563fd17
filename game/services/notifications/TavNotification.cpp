/*
 * Turns a JSON asset into a reminder and gives the words to show for it. Loading stops at the
 * first problem with the asset's shape or id, while the other fields have defaults. A localised
 * reminder stores its term and passes it to the translator set on the current engine each time the
 * text is asked for.
 */
#include "game/services/notifications/TavNotification.h"
#include "engine/resources/JsonText.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace Tavrin {

namespace {
struct State {
    TavNotification::Translator translator;
};
State& S() { return engine::Engine::Current().Extension<State>(); }
} // namespace

// The match is exact, including case; a name outside the table gives nullopt.
std::optional<NotificationID> NotificationIDFromName(const std::string& name) {
    static const std::pair<const char*, NotificationID> kNames[] = {
        {"Default", NotificationID::Default},           {"Test", NotificationID::Test},
        {"FreeGift", NotificationID::FreeGift},         {"RetentionDay0", NotificationID::RetentionDay0},
        {"RetentionDay1", NotificationID::RetentionDay1}, {"RetentionDay3", NotificationID::RetentionDay3},
        {"RetentionDay7", NotificationID::RetentionDay7}};
    for (const auto& [text, id] : kNames)
        if (name == text) return id;
    return std::nullopt;
}

std::optional<TavNotification> TavNotification::FromAsset(const nlohmann::json& asset, const std::string& file) {
    if (!asset.is_object()) {
        engine::Log::Error(file + ":1: a notification asset is one JSON object");
        return std::nullopt;
    }
    TavNotification n;
    // The key is checked first, because indexing a const JSON object with a missing key is
    // undefined; a missing id becomes null and ends in the last error branch.
    const auto& id = asset.contains("id") ? asset["id"] : nlohmann::json();
    if (id.is_string()) {
        const auto named = NotificationIDFromName(id.get<std::string>());
        if (!named) {
            engine::Log::Error(file + ":1: unknown notification id \"" + id.get<std::string>() + "\"");
            return std::nullopt;
        }
        n.id = *named;
    } else if (int number = 0; engine::JsonText::ToInt(id, number)) {
        // A number is taken as it stands, without a look at the name table: 1001 gives the same id
        // as "RetentionDay1", and a value with no name is accepted too.
        n.id = static_cast<NotificationID>(number);
    } else {
        engine::Log::Error(file + ":1: a notification needs an \"id\"");
        return std::nullopt;
    }
    // Left out, resetOnLaunch is false, so the launch does not schedule the reminder, and
    // timeInterval is 0, which makes it fire once instead of repeating.
    n.text = engine::JsonText::String(asset, "text");
    n.isLocalized = engine::JsonText::Bool(asset, "isLocalized", false);
    n.timeUntilNotification = engine::JsonText::Int(asset, "timeUntilNotification", 0);
    n.resetOnLaunch = engine::JsonText::Bool(asset, "resetOnLaunch", false);
    n.timeInterval = engine::JsonText::Int(asset, "timeInterval", 0);
    return n;
}

void TavNotification::SetTranslator(Translator translator) { S().translator = std::move(translator); }

std::string TavNotification::Text() const {
    if (!isLocalized) return text;
    const Translator& translate = S().translator;
    // Looked up on every call, so a reminder scheduled after a language change gets the new
    // wording, while text already handed over for scheduling is not touched by this class.
    return translate ? translate(text) : text;
}

} // namespace Tavrin
