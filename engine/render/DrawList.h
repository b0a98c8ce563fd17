#pragma once
// What one frame draws, worked out without touching the GPU: for each enabled
// camera in drawing order, the mesh renderers it sees grouped into instanced
// batches. Opaque batches come first, one per look, nearest first and each
// drawing its pieces nearest first;
// transparent ones follow, farthest first, merged only where neighbours share
// a batch so that the back-to-front order holds.
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Engine;
class Shader;

// The four looks of the GPU programs: lit or unlit, in colour or greyscale
// (each also plain or textured, and with or without edge light and x range).
enum class ShaderVariant : int { Lit = 0, LitGreyscale = 1, Unlit = 2, UnlitGreyscale = 3 };
constexpr int kShaderVariantCount = 4;
// The variant that draws a shader's materials ("Standard" when shader is null).
ShaderVariant VariantOf(const Shader* shader);

// Per-instance data as the vertex shader reads it: the full model matrix (the
// object's world matrix times the mesh's placement), the matrix that carries
// normals to world space (columns, up to a factor: the longest is unit length),
// the material colour, its shader's edge light (ShaderTraits::rim and outline)
// and the renderer's drawn x range.
struct DrawInstance {
    Mat4 model;
    Vec3 normal0, normal1, normal2;
    Vec4 color;
    Vec4 rim{0, 0, 0, 0}, outline{0, 0, 0, 0};
    Vec2 drawnX{-1e30f, 1e30f};  // Renderer::drawnX's default: nothing cut
};
constexpr float kDrawnEverywhere = 1e30f;

struct DrawBatch {
    GeometryKey geometry;
    ShaderVariant variant = ShaderVariant::Lit;
    bool transparent = false;
    bool doubleSided = false;  // quads are seen from both sides
    bool mirrored = false;     // a negative scale flips the triangles' winding
    // Edge light or a drawn x range narrower than everything: such pieces draw
    // in programs of their own, so that only they pay for the edge light's
    // maths and for the cut's discard (which costs a program its early depth
    // test). One flag for both keeps them to one batch per look.
    bool edgedOrCut = false;
    std::shared_ptr<Texture> texture;  // none: plain colour
    int firstInstance = 0;
    int instanceCount = 0;

    bool SameDraw(const DrawBatch& other) const {
        return geometry == other.geometry && variant == other.variant && transparent == other.transparent &&
               doubleSided == other.doubleSided && mirrored == other.mirrored && edgedOrCut == other.edgedOrCut &&
               texture == other.texture;
    }
};

struct CameraPass {
    const Camera* camera = nullptr;  // valid during the frame that made the list
    Mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;  // pixels from bottom-left
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Vec4 clearColor{0, 0, 0, 1};
    int firstBatch = 0;
    int batchCount = 0;
};

struct FrameLighting {
    Vec3 towardLight{0, 1, 0};  // unit vector from a surface toward the main light
    Vec3 lightColor{1, 1, 1};   // colour × intensity
    Vec3 ambient{0.45f, 0.45f, 0.5f};
};

class DrawList {
public:
    // Everything the running engine's cameras see on a target of that size.
    void Build(Engine& engine, int targetWidth, int targetHeight);
    // What one camera sees on a target of that size, enabled or not: a picture
    // camera that draws into a texture rather than onto the screen.
    void BuildFor(Engine& engine, const Camera& camera, int targetWidth, int targetHeight);

    std::vector<DrawInstance> instances;
    std::vector<DrawBatch> batches;
    std::vector<CameraPass> passes;
    FrameLighting lighting;
    int culledInstances = 0;  // outside their camera's view or layers

private:
    struct Item {
        DrawBatch key;  // its first/count unused
        int layer = 0;
        DrawInstance instance;
        Vec3 centre;
        float radius = 0;
    };
    struct ScreenRect {
        float x0, y0, x1, y1;
        bool Overlaps(const ScreenRect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    };
    struct OpenBatch {
        DrawBatch key;
        int count;
        std::size_t firstPlaced;  // placed_ entries from here on came after this batch began
    };
    struct Placed {
        int batch;
        ScreenRect rect;
    };
    void Gather(Engine& engine);
    void AddPass(const Camera& camera, int targetWidth, int targetHeight);
    static ScreenRect RectOf(const CameraPass& pass, bool orthographic, const Item& item);

    std::vector<Item> items_;
    std::vector<int> visible_;
    std::vector<float> depth_;
    std::vector<OpenBatch> open_;
    std::vector<Placed> placed_;
    std::vector<int> assigned_;
    struct Run {
        std::size_t first;  // into visible_
        std::size_t count;
    };
    std::vector<Run> runs_;
};

} // namespace engine
