/*
 * Slides the rig to a point and remembers the goal, so the carousel can prepare the stages there
 * while the tween is still running.
 */
#include "game/menus/carousel/CharacterSelectionCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

// Gives the culling a real centre before the first GoTo.
void CharacterSelectionCamera::Awake() { destination_ = transform().position(); }

void CharacterSelectionCamera::GoTo(engine::Vec3 destination, float duration, bool snapping,
                                    std::function<void()> onComplete) {
    const engine::Vec3 here = transform().position();
    // A locked axis takes the rig's position at the moment of the call.
    if (x) destination.x = here.x;
    if (y) destination.y = here.y;
    if (z) destination.z = here.z;
    destination_ = destination;
    engine::TweenHandle tween = engine::Tween::Move(transform(), destination, duration);
    tween.SetLink(&gameObject()).SetSnapping(snapping);
    if (onComplete) tween.OnComplete(std::move(onComplete));
}
