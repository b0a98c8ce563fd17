#pragma once
// Lets pointer hits through its element unless AcceptMouse is on: an overlay
// that should block touches only at certain moments (a wipe, while closed).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GraphicIgnoreRaycast : public Component {
public:
    bool AcceptMouse = true;

    // Whether a pointer at that screen point (pixels from the bottom-left) stops
    // on this element: inside its rectangle and accepting.
    bool IsRaycastLocationValid(Vec2 screenPoint) const;
};

} // namespace engine
