#include "engine/ui/Image.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    if (!sprite || sprite->pixelsPerUnit <= 0) return;
    const Canvas* canvas = rectTransform().rootCanvas();
    const float referencePixelsPerUnit = canvas ? canvas->referencePixelsPerUnit : 100.0f;
    const float scale = referencePixelsPerUnit / sprite->pixelsPerUnit;
    RectTransform& rt = rectTransform();
    // Collapsed anchors, so the size is the sprite's whatever the parent's size.
    rt.anchorMax = rt.anchorMin;
    rt.sizeDelta = Vec2(sprite->width, sprite->height) * scale;
}

} // namespace engine
