#pragma once
// The in-play HUD's live parts: the canvas that keeps its layout on any screen
// shape, the steps badge that changes once the perfect count is passed, and
// the bubble that shows the end lane's alert over the gate.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Canvas;
class Image;
class Text;
} // namespace engine

// On a scaling canvas: picks the width/height match each frame so the canvas
// always spans at least minSize units and is otherwise as large as fits, so a
// landscape screen keeps the reference height and a portrait one the minimum width.
class ScreenShapeFit : public engine::Component {
public:
    engine::Vec2 minSize{1240, 1080};

    // The match for a screen of that size and a canvas of that reference resolution.
    static float MatchFor(engine::Vec2 screen, engine::Vec2 reference, engine::Vec2 minSize);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Fit();
};

// The steps counter: calm while the perfect count holds, warm and pulsing on
// every step past it.
class StepsBadge : public engine::Component {
public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> number;
    engine::Vec4 calmColour{1, 1, 1, 0.94f};
    engine::Vec4 overColour{1.0f, 0.60f, 0.35f, 1};
    engine::Vec4 calmText{0.20f, 0.13f, 0.42f, 1};
    engine::Vec4 overText{1, 1, 1, 1};

    bool over() const { return over_; }

protected:
    void LateUpdate() override;

private:
    bool over_ = false;
    int seenSteps_ = -1;
    float pulse_ = 0;
};

// A screen-space bubble over the end lane's alert: it stands where the lane's
// popup projects and grows and shrinks with it, and keeps the lane's own shapes
// out of sight so one bubble shows.
class AlertBubble : public engine::Component {
public:
    engine::Vec2 lift{0, 10};  // canvas units above the projected point

protected:
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> followed_;
};
