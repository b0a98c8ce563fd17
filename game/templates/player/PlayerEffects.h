#pragma once
// A one-off burst for the player's effects (splash, win): the pieces fly out
// from the centre, grow and shrink, then the effect switches itself off. It
// stays in the world until the character that made it is destroyed.
#include "engine/core/Component.h"

class EffectBurst : public engine::Component {
public:
    float lifetime = 0.8f;  // seconds until the effect is spent

    void Start() override;
};
