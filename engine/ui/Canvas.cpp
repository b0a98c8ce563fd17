/*
 * Tracks canvases for the engine and derives the scale between screen pixels and canvas units,
 * from which size follows.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/ComponentSet.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

Canvas::Canvas() { TrackIn(Engine::Current().Extension<ComponentSetOf<Canvas>>(), true); }

float Canvas::scaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return 1.0f;
    // Guards the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    // Blending the logarithms keeps a 2x wider and 2x narrower screen symmetric.
    const float byWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(byWidth, byHeight));
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::exp2(std::max(byWidth, byHeight));
    const float match = Math::Clamp01(matchWidthOrHeight);
    // With a 1280x720 reference, a 2560x720 screen gives byWidth 1 and byHeight 0; a match of 0.5
    // yields 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

Vec2 Canvas::size() const {
    const float scale = scaleFactor();
    return Vec2(static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale);
}

} // namespace engine
