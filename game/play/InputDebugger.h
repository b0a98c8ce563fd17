#pragma once
// An on-screen aid for checking input: lights an arrow green for a moment for
// each direction reported to it.
#include "engine/core/Component.h"

namespace engine {
class Image;
}

class InputDebugger : public engine::Component {
public:
    // Settings: the four arrow images.
    engine::Ref<engine::Image> left;
    engine::Ref<engine::Image> right;
    engine::Ref<engine::Image> up;
    engine::Ref<engine::Image> down;

    float leftTime = 0;
    float rightTime = 0;
    float upTime = 0;
    float downTime = 0;
    float timeToShow = 0.2f;

    void MoveLeft() { leftTime = timeToShow; }
    void MoveRight() { rightTime = timeToShow; }
    void MoveUp() { upTime = timeToShow; }
    void MoveDown() { downTime = timeToShow; }

    void Update() override;
};
