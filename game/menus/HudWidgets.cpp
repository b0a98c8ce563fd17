/*
 * Holds three independent HUD components that refresh in LateUpdate. One sets the canvas match so
 * that a minimum area fits the screen. The other two read the GameManager: one colours and pulses
 * the step count, and one places a bubble on the canvas over a popup in the world.
 */
#include "game/menus/HudWidgets.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/play/GameManager.h"

#include <algorithm>
#include <cmath>

// ---- ScreenShapeFit ----

float ScreenShapeFit::MatchFor(engine::Vec2 screen, engine::Vec2 reference, engine::Vec2 minSize) {
    // A size of zero or less has no usable logarithm below, so the match falls back to 0.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 0;
    // This is the largest scale at which minSize still fits on both axes.
    const float scale = std::min(screen.x / std::max(1.0f, minSize.x), screen.y / std::max(1.0f, minSize.y));
    const float byWidth = std::log2(screen.x / reference.x), byHeight = std::log2(screen.y / reference.y);
    // The same aspect as the reference: every match gives the same scale.
    if (std::abs(byHeight - byWidth) < 1e-6f) return 0;
    // Solves for the blend between the two axis scales in log2. Screen 800 x 3200, reference 800 x
    // 800 and minSize 400 x 800 give scale 2, byWidth 0 and byHeight 2, so the match is (1 - 0) /
    // 2 = 0.5. A wanted scale outside the two axis scales is clamped to the nearer one.
    return std::clamp((std::log2(scale) - byWidth) / (byHeight - byWidth), 0.0f, 1.0f);
}

// Fitting in Awake sets the match before the first LateUpdate; repeating it there follows a
// resized window.
void ScreenShapeFit::Awake() { Fit(); }
void ScreenShapeFit::LateUpdate() { Fit(); }

void ScreenShapeFit::Fit() {
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    const engine::Vec2 screen(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    canvas->matchWidthOrHeight = MatchFor(screen, canvas->referenceResolution, minSize);
}

// ---- StepsBadge ----

void StepsBadge::LateUpdate() {
    const GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const bool nowOver = manager->stepsTaken > manager->perfectSteps;
    // With perfectSteps at 20, step 20 stays calm, and 21 and each change after it start a new
    // pulse. No pulse starts while seenSteps_ is negative.
    if (seenSteps_ >= 0 && manager->stepsTaken != seenSteps_ && nowOver) pulse_ = 1;
    seenSteps_ = manager->stepsTaken;
    over_ = nowOver;
    if (background) background->color = over_ ? overColour : calmColour;
    if (number) {
        number->color = over_ ? overText : calmText;
        number->outlineWidth = over_ ? 4.0f : 0.0f;
        number->outlineColor = engine::Vec4(0.65f, 0.22f, 0.12f, 1);
    }
    // pulse_ runs from 1 to 0 in 0.3 s of unscaled time, so a changed time scale does not alter
    // it. The half sine takes the size from 1 to 1.25 at the midpoint and back.
    pulse_ = std::max(0.0f, pulse_ - engine::Time::unscaledDeltaTime() / 0.3f);
    const float s = 1 + 0.25f * std::sin(pulse_ * 3.14159265f);
    transform().SetLocalScale(engine::Vec3(s, s, 1));
}

// ---- AlertBubble ----

void AlertBubble::LateUpdate() {
    const GameManager* manager = GameManager::Instance();
    engine::GameObject* popup = manager ? manager->alertPopup.get() : nullptr;
    const engine::Camera* camera = engine::Camera::main();
    engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
    const engine::Canvas* canvas = rect.rootCanvas();
    // Scale 0 hides the bubble and stays unless a popup, camera and canvas exist and the popup is
    // in front of the camera.
    float scale = 0;
    if (popup && camera && canvas) {
        // The renderers are switched off once per newly followed popup, not every frame.
        if (followed_.get() != popup) {
            followed_ = popup;
            // The lane's own bubble stays, invisible, as the size this one follows.
            for (auto* renderer : popup->GetComponentsInChildren<engine::Renderer>(true)) renderer->SetEnabled(false);
        }
        const engine::Vec3 screen = camera->WorldToScreenPoint(popup->transform().position());
        if (screen.z > 0) {
            // Screen pixels become canvas units: (600, 300) at a scale factor of 2 gives (300,
            // 150) before lift. The floor prevents a division by zero.
            const float k = std::max(1e-3f, canvas->scaleFactor());
            rect.anchorMin = rect.anchorMax = engine::Vec2(0);
            rect.anchoredPosition = engine::Vec2(screen.x, screen.y) / k + lift;
            // The hidden popup's x scale drives both axes here, so its growing and shrinking still
            // shows.
            scale = popup->transform().localScale().x;
        }
    }
    transform().SetLocalScale(engine::Vec3(scale, scale, 1));
}
