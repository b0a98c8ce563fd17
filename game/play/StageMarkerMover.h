#pragma once
// Lifts a marker forward (+z) while a reference object passes it sideways, and
// runs the marker's animation only while the reference is close.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
}

class StageMarkerMover : public engine::Component {
public:
    engine::Ref<engine::Transform> moveForwardWhenThisIsNear;
    float nearDistance = 2;
    bool movementEnabled = false;
    float maxDistanceToMove = 1;
    float offscreenDistance = 1.6f;
    engine::Vec3 startingPos{0, 0, 0};
    engine::Ref<engine::Animator> animator;

    // maxDistanceToMove × (1 − |test.x| / nearDistance), unclamped.
    float GetDistanceToMove(const engine::Vec3& test) const;

protected:
    void Start() override;
    void Update() override;
};
