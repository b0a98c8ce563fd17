#pragma once
// Where UI elements end up on the screen, shared by drawing and by pointer hits
// so a touch lands on exactly what the player sees: the overlay canvases in
// drawing order, and each element's rectangle under its parents' scales.
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class Engine;
class GameObject;
class RectTransform;

// Active screen-overlay root canvases, lowest sortingOrder first (a canvas
// inside another belongs to the outer one).
std::vector<Canvas*> OverlayCanvases(Engine& engine);

// Screen pixels after the parents' transform scales: p → p · scale + offset.
struct UiPlacement {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
    Vec2 Apply(Vec2 p) const { return p * scale + offset; }
    Rect Apply(const Rect& r) const;

    // The placement of this object's own content and children: its scale is
    // about its pivot. None when it is shrunk to nothing on an axis (then it
    // and everything below it are gone from view).
    static std::optional<UiPlacement> Of(const GameObject& object, const UiPlacement& parent);
};

// The element's rectangle in screen pixels as drawn, under its parents' and
// its own scales.
Rect DrawnScreenRect(const RectTransform& rect);

// The alpha the object's enabled canvas groups multiply into what is below them.
float CanvasGroupAlpha(const GameObject& object);

} // namespace engine
