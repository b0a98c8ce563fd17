#pragma once
// The carousel's camera rig: slides to a point with a tween, keeping any axis
// whose lock is set where it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <functional>

class CharacterSelectionCamera : public engine::Component {
public:
    bool x = false;
    bool y = false;
    bool z = false;

    // A new GoTo starts a new tween; one still running goes on beside it.
    void GoTo(engine::Vec3 destination, float duration, bool snapping, std::function<void()> onComplete);
    // Where the last GoTo was headed (after the locks), for the carousel's culling.
    const engine::Vec3& destination() const { return destination_; }

protected:
    void Awake() override;

private:
    engine::Vec3 destination_{0, 0, 0};
};
