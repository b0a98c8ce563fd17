#pragma once
// One car of a train. Touching it knocks the player down.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

class ShoppingCart : public engine::Component {
public:
    // Settings.
    float minX = -12;  // destroyed once its x passes beyond these
    float maxX = 21;
    std::vector<engine::Ref<engine::GameObject>> trinklets;  // riders, all hidden in the template

    float speed = 0;
    int direction = 1;
    engine::Ref<engine::Animator> animator;  // may be absent

    // Heading +x turns the car about; one rider, drawn at random, shows.
    void Configure(float speed, int direction);

    void Start() override;
    void LateUpdate() override;
};
