#include "game/menus/GoalPanel.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/PanelTransition.h"
#include "game/play/GameManager.h"

#include <algorithm>

namespace {

// Scale, drop from its resting place (canvas units) and opacity of the panel.
void Pose(engine::GameObject& panel, float scale, float drop, float alpha) {
    panel.transform().SetLocalScale(engine::Vec3(scale, scale, 1));
    if (auto* rect = panel.GetComponent<engine::RectTransform>()) rect->anchoredPosition = engine::Vec2(0, -drop);
    if (auto* group = panel.GetComponent<engine::CanvasGroup>()) group->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

// Drops in from above and lands with a little bounce.
void Entering(engine::GameObject& panel, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float e = PanelTransition::Ease(t);
    Pose(panel, 0.7f + 0.3f * e, -160 * (1 - e), t * 3);
}

// Sinks away, shrinking and fading, as play begins.
void Leaving(engine::GameObject& panel, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float e = t * t;
    Pose(panel, 1 - 0.4f * e, 420 * e, 1 - t);
}

} // namespace

std::shared_ptr<const engine::AnimatorController> GoalPanel::Controller() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("GoalPanel");
        c->AddTrigger("Exit");
        c->AddState("Enter", kEnterSeconds);
        c->AddState("Shown", 1, true);
        c->AddState("Exit", kExitSeconds);
        c->AddState("Gone", 1, true);
        c->SetPose("Enter", Entering);
        c->SetPose("Shown", [](engine::GameObject& o, float) { Pose(o, 1, 0, 1); });
        c->SetPose("Exit", Leaving);
        c->SetPose("Gone", [](engine::GameObject& o, float) { Pose(o, 0, 0, 0); });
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

// Read from the level manager while the panel stands: a level without presents
// has no "x 0" to show.
void GoalPanel::LateUpdate() {
    const GameManager* manager = GameManager::Instance();
    if (!manager || !presentRow) return;
    const bool shown = manager->presentsToCollect > 0;
    if (presentRow->activeSelf() != shown) presentRow->SetActive(shown);
}

bool GoalPanel::OnMessage(std::string_view message) {
    if (message != "GoalPanelCompleted") return false;
    GoalPanelCompleted();
    return true;
}
