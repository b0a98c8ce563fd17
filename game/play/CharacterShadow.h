#pragma once
// A flat shadow kept on the ground under the player character while it hops.
// It starts as a child of the character, then stands on its own so it neither
// hops nor turns with it, and goes when the character goes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Character;

class CharacterShadow : public engine::Component {
public:
    static constexpr float kHeight = 0.1f;

    engine::Ref<Character> character;
    engine::Ref<engine::Transform> followTransform;
    engine::Vec3 initialOffset{0, 0, 0};  // shadow position minus the character's at start

protected:
    void Start() override;
    void Update() override;
};
