#pragma once
// The coin balance in the corner of the menus: the master controller's coins,
// redrawn when they change.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class CoinCounter : public engine::Component {
public:
    engine::Ref<engine::Text> text;

protected:
    void LateUpdate() override;

private:
    int shown_ = -1;
};
