#pragma once
// A camera of the play scenes as the renderer will read it: its vertical field
// of view; position and direction come from its transform.
#include "engine/core/Component.h"

class GameCamera : public engine::Component {
public:
    float fieldOfView = 60;  // degrees, vertical
};
