#pragma once
// On presents and coins: the effect played when the player takes the pick-up.
#include "engine/core/Component.h"

class Character;

class PlayParticle : public engine::Component {
public:
    void Play(Character& character);
};
