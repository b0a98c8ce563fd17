/*
 * Each frame sets the marker's z to its starting z plus a lift that peaks when the reference is
 * level with it in x.
 */
#include "game/play/StageMarkerMover.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

float StageMarkerMover::GetDistanceToMove(const engine::Vec3& test) const {
    return maxDistanceToMove * (1.0f - std::abs(test.x) / nearDistance);
}

void StageMarkerMover::Start() {
    startingPos = transform().position();
    animator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void StageMarkerMover::Update() {
    if (!movementEnabled || !moveForwardWhenThisIsNear) return;
    engine::Vec3 position = transform().position();
    const float d = position.x - moveForwardWhenThisIsNear->position().x;
    if (animator) animator->SetEnabled(std::abs(d) < offscreenDistance);
    // With the defaults, d = 0.5 gives 1 × (1 − 0.25) = 0.75; past nearDistance the negative
    // result clamps to 0.
    const float lift = std::clamp(maxDistanceToMove * (1.0f - std::abs(d) / nearDistance), 0.0f, 2.0f);
    position.z = startingPos.z + lift;
    transform().SetPosition(position);
}
