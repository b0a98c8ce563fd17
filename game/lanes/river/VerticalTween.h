#pragma once
// The small up-and-down moves of floating things. They add to the height of
// the object as it is at each step, so they leave sideways drift alone and
// overlapping moves sum instead of fighting.
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace VerticalTween {

// Moves t by delta along y over duration (default ease). owner: the tween
// dies with it and Tween::Kill(owner) stops it.
engine::TweenHandle MoveBy(engine::Transform& t, float delta, float duration, engine::Object* owner);

} // namespace VerticalTween
