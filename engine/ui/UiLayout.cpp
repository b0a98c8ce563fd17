/*
 * Works out where UI elements appear on screen and in what order canvases are listed. A
 * UiPlacement is a scale and an offset; Of folds one object's local scale into its parent's
 * placement, and DrawnScreenRect repeats that from the root down to the element.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/ComponentSet.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

std::vector<Canvas*> OverlayCanvases(Engine& engine) {
    std::vector<Canvas*> canvases;
    // Canvases enabled on active objects, in creation order.
    for (Component* component : engine.Extension<ComponentSetOf<Canvas>>().items()) {
        auto* canvas = static_cast<Canvas*>(component);
        if (!canvas->isActiveAndEnabled() || canvas->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        // Canvases nested under another one are left out; only root canvases are listed.
        if (RectTransform* rt = canvas->GetComponent<RectTransform>(); rt && rt->rootCanvas() != canvas) continue;
        canvases.push_back(canvas);
    }
    // Lower sortingOrder comes first; the stable sort keeps creation order among equals.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

Rect UiPlacement::Apply(const Rect& r) const {
    const Vec2 a = Apply(r.min()), b = Apply(r.max());
    // A negative scale swaps the corners, so they are sorted again to keep width and height from
    // going negative.
    const Vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

std::optional<UiPlacement> UiPlacement::Of(const GameObject& object, const UiPlacement& parent) {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt || object.GetComponent<Canvas>()) return parent;
    const Vec3 s = object.transform().localScale();
    // A zero scale leaves nothing to draw, which the empty result tells the caller.
    if (s.x == 0 || s.y == 0) return std::nullopt;
    if (s.x == 1 && s.y == 1) return parent;
    // Scaled about the element's pivot: p → P + (p − P)·s, then the parents' placement.
    const Rect r = rt->ScreenRect();
    const Vec2 pivot(r.x + r.width * rt->pivot.x, r.y + r.height * rt->pivot.y);
    const Vec2 k(s.x, s.y);
    UiPlacement placement;
    // With parent scale 0.5 and offset 10, a pivot at 100 and local scale 2 give scale 1 and
    // offset 0.5 · 100 · (1 − 2) + 10 = −40. The pivot lands on 60, just where the parent alone
    // puts it.
    placement.scale = parent.scale * k;
    placement.offset = parent.scale * pivot * (Vec2(1) - k) + parent.offset;
    return placement;
}

Rect DrawnScreenRect(const RectTransform& rect) {
    std::vector<const GameObject*> chain;
    for (const Transform* at = &rect.transform(); at; at = at->parent()) chain.push_back(&at->gameObject());
    UiPlacement placement;
    // Collected from the element upwards, so walked backwards: each placement needs its parent's
    // first.
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
        const std::optional<UiPlacement> next = UiPlacement::Of(**at, placement);
        if (!next) return Rect{rect.ScreenRect().center().x, rect.ScreenRect().center().y, 0, 0};
        placement = *next;
    }
    return placement.Apply(rect.ScreenRect());
}

// Multiplies the enabled groups on this object only, not its parents': two at 0.5 give 0.25.
// Negative alphas count as 0.
float CanvasGroupAlpha(const GameObject& object) {
    float alpha = 1;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* group = ComponentCast<const CanvasGroup>(component.get())) alpha *= std::max(0.0f, group->alpha);
    }
    return alpha;
}

} // namespace engine
