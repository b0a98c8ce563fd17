#pragma once
// A cart rolling along a street with a rider in it. Touching it knocks the
// player down; the player marks it hit and it stops where it is.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

class ShoppingCartCharacter : public engine::Component {
public:
    // Settings.
    float minX = -4;  // destroyed once its x passes beyond these
    float maxX = 13;
    bool flipRotation = false;  // for models whose forward axis points the other way

    float speed = 0;
    int direction = 1;
    bool hit = false;
    engine::Ref<engine::Animator> animator;

    // The speed that plays the fast roll.
    static constexpr float FastSpeed = 4.0f;

    void ConfigureCharacter(float speed, int direction);

    void Awake() override;
    void LateUpdate() override;

private:
    engine::Animator* FindAnimator();
};
