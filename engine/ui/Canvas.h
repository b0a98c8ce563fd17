#pragma once
// The root of a UI: a screen-covering rectangle in canvas units, scaled so a
// layout made for the reference resolution fits the actual screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How a screen of another shape than the reference is met when scaling with screen size.
enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend of the width and height ratios by matchWidthOrHeight
    Expand,              // the smaller ratio: the whole reference area shows, with room to spare on one axis
    Shrink,              // the larger ratio: the reference area fills the screen, cut on one axis
};

class Canvas : public Component {
public:
    Canvas();  // joins the engine's set of canvases while enabled on an active object
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher draws later, on top

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1280, 720};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 scales by the width ratio, 1 by the height ratio, between them a geometric blend.
    float matchWidthOrHeight = 0;
    // Sprite pixels that make one canvas unit at the sprite's own pixels-per-unit.
    float referencePixelsPerUnit = 100;

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The screen in canvas units.
    Vec2 size() const;
};

} // namespace engine
