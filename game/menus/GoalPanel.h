#pragma once
// The task shown before play. Its start control starts the game; its leaving
// animation ("Exit") reports to the level manager once the panel has gone.
// Its row of presents to find shows only when the level has presents.
#include "engine/core/Component.h"

#include <memory>

namespace engine {
class AnimatorController;
}

class GoalPanel : public engine::Component {
public:
    static constexpr float kEnterSeconds = 0.4f;
    static constexpr float kExitSeconds = 0.4f;

    // The goal panel's look: "Enter" drops it in with a bounce, "Shown" holds it,
    // the trigger "Exit" sinks it away and calls GoalPanelCompleted at the end.
    // It fades through a CanvasGroup on the panel when there is one.
    static std::shared_ptr<const engine::AnimatorController> Controller();

    engine::Ref<engine::GameObject> presentRow;

    // The start control.
    void StartButtonPressed();
    // Called by the leaving animation.
    void GoalPanelCompleted();

    bool OnMessage(std::string_view message) override;

protected:
    void LateUpdate() override;
};
