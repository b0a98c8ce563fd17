#pragma once
// The coins just won, shown over the result panel while they fly to the
// counter; shared by the free gift and the advert reward.
#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class Text;
} // namespace engine

class RewardPanel : public engine::Component {
public:
    engine::Ref<engine::Text> rewardValueText;
    engine::Ref<engine::GameObject> backGround;  // the panel itself, where the coin storm starts

    static constexpr int kStormCoins = 10;
    static constexpr float kStormSeconds = 1.0f;

    static RewardPanel* Instance();
    engine::RectTransform* BackGround() const;
    void Show(bool show, int coins);
    bool shown() const;

    // "ShowAdvertReward": the level manager's advert paid out; show what it paid, storm, then
    // take the advert button away.
    bool OnMessage(std::string_view message) override;
};
