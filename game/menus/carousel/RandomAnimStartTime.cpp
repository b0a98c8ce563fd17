/*
 * Restarts the current state of animation layer 0 at a random point whenever the object is
 * enabled, so neighbours sharing an idle do not move in step.
 */
#include "game/menus/carousel/RandomAnimStartTime.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <string>

void RandomAnimStartTime::OnEnable() {
    auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (!animator) return;
    const std::string state = animator->GetCurrentStateName(0);
    if (!state.empty()) animator->Play(state, 0, engine::Random::Range(0.0f, 1.0f));
}
