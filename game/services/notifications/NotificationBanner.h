#pragma once
// The in-game banner that shows a reminder coming due while the game runs, where
// the desktop has no notification service: a strip across the top of the screen
// with the title and text, for a few seconds of real time.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class NotificationBanner : public engine::Component {
public:
    float showSeconds = 4.0f;
    engine::Ref<engine::GameObject> strip;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> body;

    // Builds the banner on a persistent object and makes it the facility's banner.
    static NotificationBanner& Install();

    void Show(const std::string& titleText, const std::string& bodyText);
    bool showing() const;
    void Update() override;
    void OnDestroy() override;

private:
    float shownAt_ = -1;
};
