/*
 * Runs a tween from 0 to delta and adds only each step's increase to the target's current height.
 */
#include "game/lanes/river/VerticalTween.h"

#include <memory>

namespace VerticalTween {

engine::TweenHandle MoveBy(engine::Transform& t, float delta, float duration, engine::Object* owner) {
    auto applied = std::make_shared<float>(0.0f);
    engine::Ref<engine::Transform> target(&t);
    return engine::Tween::Value(0.0f, delta, duration,
                                [target, applied](float value) {
                                    // The target can be destroyed before the tween ends.
                                    if (!target) return;
                                    engine::Vec3 p = target->position();
                                    // Values of 0.2 and then 0.5 add 0.2 and then 0.3.
                                    p.y += value - *applied;
                                    *applied = value;
                                    target->SetPosition(p);
                                })
        .SetTarget(owner);
}

} // namespace VerticalTween
