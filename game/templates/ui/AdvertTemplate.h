#pragma once
// The rewarded advert's screen: a full-screen canvas over everything, one of
// our characters with a title and a line, a bar that fills over the advert's
// length, and a close button once the network allows it. The on-device network
// asks for it; Install hands the network its house adverts and this drawing.
#include "engine/core/Component.h"
#include "engine/external/adnetwork/KidsAdNetwork.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace AdvertTemplate {

inline constexpr const char* kHouseAdverts = "ads/house_adverts.json";

// Follows the network's clock: the bar, the seconds left, the close button.
class AdvertView : public engine::Component {
public:
    engine::GameObject* closeButton = nullptr;
    engine::RectTransform* bar = nullptr;
    engine::Text* countdown = nullptr;
    float barWidth = 0;

    void Refresh(const engine::adnetwork::AdShowing& showing);
    void Update() override;
};

// The advert's canvas for what the network shows.
engine::GameObject& Build(const engine::adnetwork::AdShowing& showing);
// Reads the house adverts from the content (one log line naming the file when
// it cannot) and gives the network them and the drawing.
void Install();

} // namespace AdvertTemplate
