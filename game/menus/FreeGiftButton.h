#pragma once
// The timed free gift on the endless result panel: a countdown to the next gift
// while none is ready, and a press that grants 40 to 90 coins, restarts the
// wait, shows the amount on the reward panel and storms the coins to the
// counter. The timing itself is the master controller's.
#include "engine/core/Component.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class FreeGiftButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> freeGiftCountDown;
    engine::Ref<engine::Text> countDownText;
    engine::Ref<engine::Button> freeGiftButton;

    static constexpr int minCoinReward = 40;
    static constexpr int maxCoinReward = 90;  // both ends can come up

    bool claimed = false;
    int lastReward = 0;

    void Load();
    void ClaimGift();

protected:
    void OnEnable() override;
    void Update() override;
};
