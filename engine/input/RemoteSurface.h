#pragma once
// A TV remote's touch surface played from a keyboard or game pad: an arrow is a
// short swipe that way (down, across, up again), the select key a click. Hosts
// use it when the game runs as the TV variant, so arrow keys steer there too.
// The click comes as the mouse's first button, as the remote reports it; on the
// TV box the event system takes that as a submit of the selected element.
#include "engine/input/KeyCode.h"

namespace engine {

class InputSystem;

struct RemoteSurface {
    static constexpr int kFingerId = 7;          // apart from the mouse and real fingers
    static constexpr float kSwipeLength = 240;   // pixels: past any swipe threshold

    // Turns the key into remote input; false for keys the remote has no use for.
    // The swipe's three phases reach the game one frame after another.
    static bool Press(InputSystem& input, KeyCode key);
};

} // namespace engine
