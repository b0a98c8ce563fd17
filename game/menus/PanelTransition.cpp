/*
 * Animates a panel from elapsed unscaled time. Awake records the resting position, so it must run
 * before OnEnable rewinds the clock and applies progress 0; Update then advances until settled.
 */
#include "game/menus/PanelTransition.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

void PanelTransition::Awake() {
    rest_ = engine::RectTransform::Of(gameObject()).anchoredPosition;
    if (!GetComponent<engine::CanvasGroup>()) gameObject().AddComponent<engine::CanvasGroup>();
}

void PanelTransition::OnEnable() {
    elapsed_ = 0;
    Apply(0);
}

void PanelTransition::Update() {
    if (settled()) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    Apply(seconds > 0 ? std::clamp((elapsed_ - delay) / seconds, 0.0f, 1.0f) : 1.0f);
}

float PanelTransition::Ease(float t) {
    // Back-out: past 1 by about a tenth near the end, then home.
    const float c1 = 1.70158f, c3 = c1 + 1;
    const float u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

void PanelTransition::Apply(float progress) {
    const float e = Ease(std::clamp(progress, 0.0f, 1.0f));
    const float s = fromScale + (1 - fromScale) * e;
    transform().SetLocalScale(engine::Vec3(s, s, 1));
    // Scale may overshoot, but the slide is capped at the resting place. Alpha is full at 0.4 of
    // the progress: 0.14 s into the default 0.35 s.
    engine::RectTransform::Of(gameObject()).anchoredPosition = rest_ + fromOffset * (1 - std::min(e, 1.0f));
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = std::clamp(progress * 2.5f, 0.0f, 1.0f);
}
