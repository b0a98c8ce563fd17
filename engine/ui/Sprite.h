#pragma once
// A picture for an Image: a rectangle in pixels of an image file, and how many
// of those pixels make one world unit.
#include <string>

namespace engine {

struct Sprite {
    std::string name;
    float x = 0, y = 0, width = 0, height = 0;  // rect in pixels
    float pixelsPerUnit = 100;
};

} // namespace engine
