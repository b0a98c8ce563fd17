#pragma once
// Draws the UI over the cameras' picture: every active screen-space overlay
// Canvas in sorting order, its Images as coloured quads and its Texts as glyph
// quads, parents before children, alpha-blended. Quads in a row that share a
// texture go out in one draw call. Needs the GL context that draws the frame.
#include <cstddef>
#include <functional>
#include <map>
#include <vector>

namespace engine {

class Engine;
class Canvas;
class FontAtlas;
class GameObject;
class Image;
class Text;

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
    };

private:
    struct Batch {
        unsigned texture;
        int first, count;  // vertices
    };
    bool Prepare();
    unsigned TextureFor(const FontAtlas& atlas);
    void Walk(GameObject& object, float scale);
    void AddImage(const Image& image, float scale);
    void AddText(const Text& text, float scale);
    void AddQuad(unsigned texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                 const float* rgba);

    bool tried_ = false, ok_ = false;
    unsigned program_ = 0, screenUniform_ = 0, vao_ = 0, buffer_ = 0, white_ = 0;
    std::size_t capacity_ = 0;
    std::map<const FontAtlas*, unsigned> textures_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    UiStats stats_;
};

} // namespace engine
