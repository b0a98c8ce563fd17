#pragma once
// Brings a panel on screen each time it is shown: it pops from a smaller size
// with a little overshoot, fades in and slides the last part of the way from an
// offset. Runs on real time, so menus shown over a paused game move too.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class PanelTransition : public engine::Component {
public:
    float seconds = 0.35f;
    float delay = 0;
    float fromScale = 0.6f;
    engine::Vec2 fromOffset{0, -80};  // canvas units, added to where the panel rests

    // The panel's look at that progress (0 just shown, 1 settled); also what Update applies.
    void Apply(float progress);
    bool settled() const { return elapsed_ >= delay + seconds; }

    // Where the panel's curve puts it: scale and slide share it, so both settle together.
    static float Ease(float t);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Vec2 rest_{0, 0};
    float elapsed_ = 0;
};
