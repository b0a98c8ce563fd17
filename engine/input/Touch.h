#pragma once
// One finger on the screen as the game sees it during a frame.
// Positions are in screen pixels with the origin at the bottom-left corner,
// x to the right and y up (hosts whose windows count from the top flip y).
#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // The pointer standing in for a touch when the mouse simulates one.
    static constexpr int kMouseFingerId = -1;

    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};  // since the previous frame
    float deltaTime = 0;       // seconds since the touch last changed (0 when it began)
    int tapCount = 0;          // 1, or more for quick taps at the same place
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
