#pragma once
// Draws the UI over the cameras' picture: every active screen-space overlay
// Canvas in sorting order, its Images as sprite quads (tinted, plain or sliced
// in nine) or coloured quads, its Texts as glyph quads with their outline and
// shadow, parents before children, alpha-blended. Transforms' scale shrinks or
// grows a branch about each element's pivot; canvas groups fade it; a soft mask
// cuts its Image away. Quads in a row that share a texture and mask go out in
// one draw call. Needs the GL context that draws the frame.
#include "engine/core/Math.h"
#include "engine/render/GlTextureCache.h"
#include "engine/ui/UiLayout.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Canvas;
class FontAtlas;
class GameObject;
class Image;
class SoftMask;
class Text;
class Texture;

// What the last UI pass cost.
struct UiStats {
    int drawCalls = 0;
    int quads = 0;
    int canvases = 0;
};

class UiRenderer {
public:
    // GL objects are made on the first Render, with the context current.
    UiRenderer() = default;
    // Frees the GL objects if the context is still there.
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The UI of the running engine into the bound framebuffer of width × height
    // pixels, which shows the whole Screen.
    void Render(Engine& engine, int width, int height);

    const UiStats& stats() const { return stats_; }

    // A pass for Graphics::afterCameras: owns its renderer and draws the current engine's UI.
    static std::function<void(int, int)> Pass();
    // What the UI pass made last drew; zeros before any.
    static UiStats LastStats();

    struct Vertex {
        float x, y, u, v, r, g, b, a;
        float mu, mv;  // where the vertex lies in its soft mask's rectangle, 0..1
    };

    // Screen-space scale then offset: how a branch's scaled parents move its points.
    using Placement = UiPlacement;

private:
    struct MaskState {
        float on = 0, cutOff = 0, softness = 0, hard = 0;
        float shape = 0, aspect = 1;
        bool operator==(const MaskState& o) const {
            return on == o.on && cutOff == o.cutOff && softness == o.softness && hard == o.hard &&
                   shape == o.shape && aspect == o.aspect;
        }
    };
    struct Batch {
        unsigned texture;
        bool rgba;  // the texture's colours tint; otherwise its red channel is coverage
        MaskState mask;
        int first, count;  // vertices
    };
    struct Quad {
        float x0, y0, x1, y1;  // screen pixels, before placement
        float u0, v0, u1, v1;
    };

    bool Prepare();
    unsigned TextureFor(const FontAtlas& atlas);
    void Walk(GameObject& object, float scale, const Placement& placement, float alpha);
    void AddImage(const Image& image, float scale, const Placement& placement, float alpha);
    void AddText(const Text& text, float scale, const Placement& placement, float alpha);
    void AddQuad(unsigned texture, bool rgba, const MaskState& mask, const Quad& q, const Placement& placement,
                 const Vec4& colour, Vec2 maskOrigin = Vec2(0), Vec2 maskSize = Vec2(0));

    bool tried_ = false, ok_ = false;
    unsigned program_ = 0, screenUniform_ = 0, rgbaUniform_ = 0, maskUniform_ = 0, maskShapeUniform_ = 0;
    unsigned vao_ = 0, buffer_ = 0, white_ = 0;
    std::size_t capacity_ = 0;
    std::map<const FontAtlas*, unsigned> textures_;
    GlTextureCache pictures_;  // the sprites' textures
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    UiStats stats_;
};

} // namespace engine
