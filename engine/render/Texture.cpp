/*
 * Sets a texture's size, source and single pixels. Resize and SetExternal bump the revision
 * themselves; SetPixel does not, so call Touch after a run of writes.
 */
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine {

void Texture::Resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    Touch();
}

void Texture::SetExternal(unsigned handle, int width, int height) {
    externalHandle = handle;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.clear();
    Touch();
}

void Texture::SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // In a texture 10 wide, pixel (1, 2) starts at byte (2 × 10 + 1) × 4 = 84.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    pixels_[i] = r;
    pixels_[i + 1] = g;
    pixels_[i + 2] = b;
    pixels_[i + 3] = a;
}

} // namespace engine
