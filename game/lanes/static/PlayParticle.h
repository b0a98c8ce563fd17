#pragma once
// On presents and coins: the effect played when the player takes the pick-up.
#include "engine/core/Component.h"

class Character;

class PlayParticle : public engine::Component {
public:
    // A child effect object, inactive until the pick-up is taken.
    engine::Ref<engine::GameObject> particle;

    // Leaves the effect playing in the world, to go with the character; the
    // caller destroys the pick-up.
    void Play(Character& character);
};
