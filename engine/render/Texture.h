#pragma once
// A picture the UI draws from: 8-bit RGBA pixels kept in memory (rows from the
// top) and uploaded by the renderer whenever their revision changes, or a GL
// texture made elsewhere (a render target) that the renderer samples as it is.
#include <cstdint>
#include <vector>

namespace engine {

class Texture {
public:
    Texture() = default;
    Texture(int width, int height) { Resize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    // Transparent black; bumps the revision.
    void Resize(int width, int height);

    // width × height × 4 bytes, rows from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // For writing; call Touch afterwards so the renderer uploads again.
    std::vector<std::uint8_t>& mutablePixels() { return pixels_; }
    void Touch() { ++revision_; }
    unsigned revision() const { return revision_; }

    // x from the left, y from the top; nothing outside.
    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);

    // Makes this stand for a GL texture of that size made elsewhere (0: none),
    // drawn instead of the pixels, which are dropped. Whoever made it owns it;
    // its rows run from the bottom, as a framebuffer's do.
    void SetExternal(unsigned handle, int width, int height);
    unsigned externalHandle = 0;
    // Bumped whenever a render target has drawn into externalHandle.
    unsigned frames = 0;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    unsigned revision_ = 0;
};

} // namespace engine
