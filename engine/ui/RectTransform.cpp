/*
 * Works out a UI element's rectangle from its anchors, pivot and offsets. CanvasRect climbs parent
 * by parent to the root and lays each rectangle out within the one above; the local and screen
 * forms are derived from it. Nothing is cached, so a changed field counts at the next call, and
 * each call costs the depth of the tree.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
    return object.AddComponent<RectTransform>();
}

// Looks at the direct parent only: a plain object in between cuts the element off from rectangles
// higher up.
RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
}

// Climbs to the top without stopping, so the last Canvas found, the outermost, wins over nested
// ones.
Canvas* RectTransform::rootCanvas() const {
    Canvas* root = nullptr;
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject().GetComponent<Canvas>()) root = canvas;
    return root;
}

Rect RectTransform::ParentCanvasRect() const {
    if (const RectTransform* parent = parentRect()) return parent->CanvasRect();
    return Rect{};
}

// In a parent 1000 wide at 0, anchors 0 to 1, sizeDelta -20 and pivot 0.5 give width 980, pivot
// point 500 and left edge 10. Without a parent rectangle the anchors span nothing and the size is
// sizeDelta alone.
Rect RectTransform::CanvasRect() const {
    if (!parentRect())
        if (const auto* canvas = GetComponent<Canvas>()) {
            const Vec2 size = canvas->size();
            return Rect{0, 0, size.x, size.y};
        }
    const Rect parent = ParentCanvasRect();
    const Vec2 lowAnchor = parent.min() + parent.size() * anchorMin;
    const Vec2 highAnchor = parent.min() + parent.size() * anchorMax;
    const Vec2 size = (highAnchor - lowAnchor) + sizeDelta;
    const Vec2 pivotPoint = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition;
    const Vec2 corner = pivotPoint - size * pivot;
    return Rect{corner.x, corner.y, size.x, size.y};
}

Rect RectTransform::rect() const {
    const Rect inCanvas = CanvasRect();
    return Rect{-pivot.x * inCanvas.width, -pivot.y * inCanvas.height, inCanvas.width, inCanvas.height};
}

Rect RectTransform::ScreenRect() const {
    const Rect r = CanvasRect();
    const Canvas* root = rootCanvas();
    const float scale = root ? root->scaleFactor() : 1.0f;
    return Rect{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

// With anchors 0 to 1 in a parent 1000 wide, a size of 300 stores -700; with collapsed anchors it
// stores 300.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float parentSize = ParentCanvasRect().size()[i];
    sizeDelta[i] = size - parentSize * (anchorMax[i] - anchorMin[i]);
}

} // namespace engine
