#pragma once
// A burst of coins flying across the UI from one element to this one (the coin
// counter): they leave one after another, arc a little and land within `time`
// seconds of real time, then the completion runs once.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class RectTransform;
}

class RewardCoinStorm : public engine::Component {
public:
    std::shared_ptr<engine::Sprite> coinSprite;
    engine::Vec2 coinSize{90, 90};

    static RewardCoinStorm* Instance();

    // False (and nothing flies) when the origin is missing.
    bool RunCoinStorm(engine::RectTransform* origin, int count, float time, std::function<void()> onComplete);
    bool running() const { return !coins_.empty(); }

protected:
    void Update() override;

private:
    struct Coin {
        engine::Ref<engine::GameObject> object;
        engine::Vec2 from, to;
        float delay = 0;
    };
    std::vector<Coin> coins_;
    float elapsed_ = 0, flight_ = 0;
    std::function<void()> done_;
};
