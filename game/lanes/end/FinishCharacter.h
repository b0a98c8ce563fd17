#pragma once
// On the character waiting behind the finish gate: it waves now and then.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class FinishCharacter : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    float interactTimer = 3;  // seconds until the next wave

    void Start() override;
    // Runs on frame time, so it goes on waving while the game is paused.
    void Update() override;
};
