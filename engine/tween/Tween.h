#pragma once
// Tweens. (Placeholder until the tween module lands.)
namespace engine {
class TweenSystem {
public:
    // Frame step 4, after the routines.
    void Update() {}
    void Clear() {}
};
} // namespace engine
