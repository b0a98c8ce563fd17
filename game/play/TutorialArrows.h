#pragma once
// The tutorial hand shown over the character on the first levels when a
// forward hop is blocked: one two-second gesture, then it removes itself.
// For now it only keeps its place on the canvas; the drawn gesture comes
// with the renderer.
#include "engine/core/Component.h"

namespace engine {
class Canvas;
}

class TutorialArrows : public engine::Component {
public:
    static constexpr float kGestureSeconds = 2.0f;

    engine::Ref<engine::GameObject> followObject;
    engine::Ref<engine::Canvas> drawCanvas;

    // Called once by the level manager right after creating the hand.
    void ConfigureHand(engine::GameObject* follow, engine::Canvas* canvas);

private:
    engine::Routine GestureIE();
};
