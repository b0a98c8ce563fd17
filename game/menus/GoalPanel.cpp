#include "game/menus/GoalPanel.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "game/play/GameManager.h"

#include <algorithm>

namespace {
void Scale(engine::GameObject& panel, float s) { panel.transform().SetLocalScale(engine::Vec3(s)); }
} // namespace

std::shared_ptr<const engine::AnimatorController> GoalPanel::Controller() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("GoalPanel");
        c->AddTrigger("Exit");
        c->AddState("Enter", kEnterSeconds);
        c->AddState("Shown", 1, true);
        c->AddState("Exit", kExitSeconds);
        c->AddState("Gone", 1, true);
        c->SetPose("Enter", [](engine::GameObject& o, float t) { Scale(o, std::min(t, 1.0f)); });
        c->SetPose("Shown", [](engine::GameObject& o, float) { Scale(o, 1); });
        c->SetPose("Exit", [](engine::GameObject& o, float t) { Scale(o, 1 - std::min(t, 1.0f)); });
        c->SetPose("Gone", [](engine::GameObject& o, float) { Scale(o, 0); });
        c->AddTransition("Enter", "Shown", {}, 1.0f);
        // Only a panel still on screen can leave, so a second press never reports twice.
        c->AddTransition("Enter", "Exit", {engine::AnimatorCondition::Trigger("Exit")});
        c->AddTransition("Shown", "Exit", {engine::AnimatorCondition::Trigger("Exit")});
        c->AddTransition("Exit", "Gone", {}, 1.0f);
        c->AddEvent("Exit", 1.0f, "GoalPanelCompleted");
        return c;
    }();
    return controller;
}

void GoalPanel::StartButtonPressed() {
    if (GameManager* manager = GameManager::Instance()) manager->StartGame();
}

void GoalPanel::GoalPanelCompleted() {
    if (GameManager* manager = GameManager::Instance()) manager->GoalPanelComplete();
}

bool GoalPanel::OnMessage(std::string_view message) {
    if (message != "GoalPanelCompleted") return false;
    GoalPanelCompleted();
    return true;
}
