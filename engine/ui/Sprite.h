#pragma once
// A picture for an Image: a rectangle in pixels of a texture, how many of those
// pixels make one world unit, and the border that stays unstretched when the
// Image is drawn sliced (nine pieces: fixed corners, stretched edges and middle).
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {

class Texture;

struct Sprite {
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;  // rect in pixels, y from the texture's top
    float pixelsPerUnit = 100;
    Vec4 border{0, 0, 0, 0};  // pixels kept whole: left, bottom, right, top
    std::shared_ptr<Texture> texture = nullptr;  // none: the sprite draws as a plain rectangle

    bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

} // namespace engine
