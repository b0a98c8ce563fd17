#pragma once
// A UI picture: a sprite tinted by the colour; with no sprite, a plain coloured rectangle.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixels at the canvas' reference pixels per
    // unit (anchors collapsed to anchorMin); nothing without a sprite.
    void SetNativeSize();
};

} // namespace engine
