#pragma once
// The draw widget: the draw control when the player can pay for a draw,
// otherwise how many coins are still missing. It hides itself once every
// character is owned.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class GatchaButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> unlockAvailableButton;
    engine::Ref<engine::GameObject> coinToGoButton;
    engine::Ref<engine::Text> coinsToGoText;

    void CheckCoins();

protected:
    void Start() override { CheckCoins(); }
    void OnEnable() override { CheckCoins(); }
};
