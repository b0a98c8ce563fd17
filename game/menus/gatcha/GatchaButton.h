#pragma once
// The draw widget: the draw control when the player can pay for a draw,
// otherwise how many coins are still missing. It hides itself once every
// character is owned.
#include "engine/core/Component.h"

#include <string_view>

namespace engine {
class Text;
}

class GatchaButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> unlockAvailableButton;
    engine::Ref<engine::GameObject> coinToGoButton;
    engine::Ref<engine::Text> coinsToGoText;

    void CheckCoins();
    // "CheckCoins": the level manager asks after coins arrive (an advert's reward, a free gift).
    bool OnMessage(std::string_view message) override;

protected:
    void Start() override { CheckCoins(); }
    void OnEnable() override { CheckCoins(); }
};
