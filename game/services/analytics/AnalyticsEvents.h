#pragma once
// Analytics events as the service library builds them: a name and an ordered
// map of details, and the event names the engine's analytics service knows as
// standard events.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Tavrin {

using AnalyticsValue = std::variant<std::string, std::int32_t, float>;

// Details in the order they were added; a key appears once.
class EventDetails {
public:
    EventDetails() = default;
    EventDetails(std::initializer_list<std::pair<std::string, AnalyticsValue>> items) {
        for (const auto& [key, value] : items) Set(key, value);
    }
    // Adds the key, or replaces its value in place.
    void Set(const std::string& key, AnalyticsValue value);
    bool Has(std::string_view key) const;
    const AnalyticsValue* Find(std::string_view key) const;
    const std::vector<std::pair<std::string, AnalyticsValue>>& items() const { return items_; }
    bool empty() const { return items_.empty(); }

private:
    std::vector<std::pair<std::string, AnalyticsValue>> items_;
};

// Each pair of `from` whose key `to` lacks is added; present keys are kept
// unless overwriteExisting. A null `from` adds nothing.
void AddCollection(EventDetails& to, const EventDetails* from, bool overwriteExisting = false);

std::string ToText(const AnalyticsValue& value);

struct StandardEventNames {
    static constexpr const char* SCREEN_VISIT = "screen_visit";
    static constexpr const char* CUTSCENE_SKIP = "cutscene_skip";
    static constexpr const char* GAME_START = "game_start";
    static constexpr const char* GAME_OVER = "game_over";
    static constexpr const char* LEVEL_START = "level_start";
    static constexpr const char* LEVEL_COMPLETE = "level_complete";
    static constexpr const char* LEVEL_QUIT = "level_quit";
    static constexpr const char* LEVEL_SKIP = "level_skip";
    static constexpr const char* LEVEL_UP = "level_up";
    static constexpr const char* LEVEL_FAIL = "level_fail";
    static constexpr const char* FIRST_INTERACTION = "first_interaction";
    static constexpr const char* TUTORIAL_START = "tutorial_start";
    static constexpr const char* TUTORIAL_STEP = "tutorial_step";
    static constexpr const char* TUTORIAL_COMPLETE = "tutorial_complete";
    static constexpr const char* TUTORIAL_SKIP = "tutorial_skip";
    static constexpr const char* PUSH_NOTIFICATION_ENABLE = "push_notifcation_enable";
    static constexpr const char* PUSH_NOTIFICATION_CLICK = "push_notification_click";
    static constexpr const char* CHAT_MESSAGE_SENT = "chat_msg_snet";
    static constexpr const char* ACHIEVEMENT_UNLOCK = "achievement_unlock";
    static constexpr const char* ACHIEVEMENT_STEP = "achievement_step";
    static constexpr const char* USER_SIGNUP = "user_signup";
    static constexpr const char* SOCIAL_SHARE = "social_share";
    static constexpr const char* STORE_OPENED = "store_opened";
    static constexpr const char* STORE_ITEM_CLICK = "store_item_click";
    static constexpr const char* CURRENCY_ACQUIRED = "currency_acquired";
    static constexpr const char* CONSUMABLE_ACQUIRED = "consumable_acquired";
    static constexpr const char* CONSUMABLE_SPENT = "consumable_spent";
    static constexpr const char* ITEM_ACQUIRED = "item_acquired";
    static constexpr const char* AD_OFFER = "ad_offer";
    static constexpr const char* AD_START = "ad_start";
    static constexpr const char* AD_COMPLETE = "ad_complete";
    static constexpr const char* AD_SKIP = "ad_skip";
    static constexpr const char* POST_AD_ACTION = "post_ad_action";
};

bool IsStandardEvent(std::string_view eventName);

} // namespace Tavrin
