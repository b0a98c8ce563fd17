#pragma once
// Restarts its model's current animation at a random point each time it is
// shown, so the characters on the carousel do not bob in step.
#include "engine/core/Component.h"

class RandomAnimStartTime : public engine::Component {
protected:
    void OnEnable() override;
};
