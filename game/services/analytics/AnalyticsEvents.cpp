/*
 * Keeps event details as a small ordered list of key and value pairs, and tells standard event
 * names from custom ones. Pairs enter through Set, which keeps keys unique, and Has and
 * AddCollection rely on Find. ToText serves outputs that need plain text instead of typed values.
 */
#include "game/services/analytics/AnalyticsEvents.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace Tavrin {

void EventDetails::Set(const std::string& key, AnalyticsValue value) {
    for (auto& [k, v] : items_)
        if (k == key) {
            // Replacing in place keeps the key's position: setting a to 3 in a=1, b=2 gives a=3,
            // b=2.
            v = std::move(value);
            return;
        }
    items_.emplace_back(key, std::move(value));
}

bool EventDetails::Has(std::string_view key) const { return Find(key) != nullptr; }

// The pointer goes into the vector, so a later Set that adds a key can invalidate it.
const AnalyticsValue* EventDetails::Find(std::string_view key) const {
    for (const auto& [k, v] : items_)
        if (k == key) return &v;
    return nullptr;
}

void AddCollection(EventDetails& to, const EventDetails* from, bool overwriteExisting) {
    if (!from) return;
    for (const auto& [key, value] : from->items())
        if (overwriteExisting || !to.Has(key)) to.Set(key, value);
}

std::string ToText(const AnalyticsValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    std::ostringstream out;
    // The stream's default precision is six significant digits: 0.5 gives 0.5, while 1234567 gives
    // 1.23457e+06.
    out << std::get<float>(value);
    return out.str();
}

bool IsStandardEvent(std::string_view eventName) {
    using N = StandardEventNames;
    // The size must match the list: spare entries would be null pointers, which the comparison
    // below must not read.
    static constexpr std::array<const char*, 33> kNames = {
        N::SCREEN_VISIT,      N::CUTSCENE_SKIP,       N::GAME_START,         N::GAME_OVER,
        N::LEVEL_START,       N::LEVEL_COMPLETE,      N::LEVEL_QUIT,         N::LEVEL_SKIP,
        N::LEVEL_UP,          N::LEVEL_FAIL,          N::FIRST_INTERACTION,  N::TUTORIAL_START,
        N::TUTORIAL_STEP,     N::TUTORIAL_COMPLETE,   N::TUTORIAL_SKIP,      N::PUSH_NOTIFICATION_ENABLE,
        N::PUSH_NOTIFICATION_CLICK, N::CHAT_MESSAGE_SENT, N::ACHIEVEMENT_UNLOCK, N::ACHIEVEMENT_STEP,
        N::USER_SIGNUP,       N::SOCIAL_SHARE,        N::STORE_OPENED,       N::STORE_ITEM_CLICK,
        N::CURRENCY_ACQUIRED, N::CONSUMABLE_ACQUIRED, N::CONSUMABLE_SPENT,   N::ITEM_ACQUIRED,
        N::AD_OFFER,          N::AD_START,            N::AD_COMPLETE,        N::AD_SKIP,
        N::POST_AD_ACTION};
    return std::any_of(kNames.begin(), kNames.end(), [&](const char* name) { return eventName == name; });
}

} // namespace Tavrin
