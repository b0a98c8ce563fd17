#pragma once
// One reminder the game schedules: a data asset in the content folder
// "notifications/" ({"id": "FreeGift", "text": ..., "isLocalized": ...,
// "timeUntilNotification": s, "resetOnLaunch": ..., "timeInterval": s}), or made in code.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Tavrin {

enum class NotificationID : std::int32_t {
    Default = 0,
    Test = 1,
    FreeGift = 2,
    RetentionDay0 = 1000,
    RetentionDay1 = 1001,
    RetentionDay3 = 1003,
    RetentionDay7 = 1007,
};
std::optional<NotificationID> NotificationIDFromName(const std::string& name);

class TavNotification {
public:
    TavNotification() = default;
    TavNotification(std::string text, NotificationID id, int firstTriggerInSeconds, int intervalSeconds = 0,
                    bool localized = false)
        : text(std::move(text)), isLocalized(localized), id(id), timeUntilNotification(firstTriggerInSeconds),
          timeInterval(intervalSeconds) {}
    // Null after one error line naming the file, for an asset that cannot be read.
    static std::optional<TavNotification> FromAsset(const nlohmann::json& asset, const std::string& file);

    // The translation of the term in the current language when localised. The
    // lookup is the localisation's; until one is set the term itself is shown.
    using Translator = std::function<std::string(const std::string& term)>;
    static void SetTranslator(Translator translator);

    std::string Text() const;
    bool IsLocalized() const { return isLocalized; }
    std::string Title() const { return {}; }
    NotificationID Id() const { return id; }
    int TimeUntilNotification() const { return timeUntilNotification; }
    bool ResetOnLaunch() const { return resetOnLaunch; }
    int TimeInterval() const { return timeInterval; }
    bool IsRepeating() const { return timeInterval > 0; }

    std::string text;
    bool isLocalized = false;
    NotificationID id = NotificationID::Default;
    int timeUntilNotification = 0;
    bool resetOnLaunch = false;
    int timeInterval = 0;
};

struct OpenedNotification {
    std::string text;
    NotificationID Id = NotificationID::Default;
};

class TavNotificationListener {
public:
    virtual ~TavNotificationListener() = default;
    virtual void OnNotificationReceived(NotificationID notification) = 0;
};

} // namespace Tavrin
