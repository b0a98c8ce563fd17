#pragma once
// Where a UI element sits: anchors in its parent's rectangle, a pivot, the
// pivot's offset from the anchors and the size beyond the anchors' span. Canvas
// units; the root Canvas' rectangle is the whole canvas.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // The object's RectTransform, added when it has none.
    static RectTransform& Of(GameObject& object);

    // Around the pivot, as the element's own space has it.
    Rect rect() const;
    // In the root canvas' units, origin at its bottom-left corner.
    Rect CanvasRect() const;
    // In screen pixels: CanvasRect scaled by the root canvas.
    Rect ScreenRect() const;

    // Changes sizeDelta so the element has that size with its anchors as they are.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The RectTransform of the parent object; null at a root.
    RectTransform* parentRect() const;
    // The outermost Canvas at or above this element; null outside any canvas.
    Canvas* rootCanvas() const;

private:
    Rect ParentCanvasRect() const;
};

} // namespace engine
