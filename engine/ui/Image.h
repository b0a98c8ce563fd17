#pragma once
// A UI picture: a sprite tinted by the colour; with no sprite, a plain coloured rectangle.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {

class Image : public Graphic {
public:
    enum class Type {
        Simple,  // the sprite stretched over the rectangle
        Sliced,  // the sprite's border kept at its size, the rest stretched
    };

    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    // Scales a sliced sprite's border (2 draws the corners twice as big).
    float pixelsPerUnitMultiplier = 1;

    // Sizes the rectangle to the sprite's pixels at the canvas' reference pixels per
    // unit (anchors collapsed to anchorMin); nothing without a sprite.
    void SetNativeSize();
};

} // namespace engine
