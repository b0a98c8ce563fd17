#pragma once
// A decorative character that strolls sideways for ever.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class HubTrinklet : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    float walkSpeed = 0.5f;  // units per second
    int walkDirection = 1;

    void LateUpdate() override;
};
