#pragma once
// A coin count that follows the player's balance (the coin storm lands on it).
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class CoinBadge : public engine::Component {
public:
    engine::Ref<engine::Text> number;

protected:
    void LateUpdate() override;

private:
    int shown_ = -1;
};
