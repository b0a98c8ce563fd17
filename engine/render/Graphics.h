#pragma once
// The GL renderer: draws every enabled mesh renderer of the active objects
// through every enabled camera, opaque batches first, then transparent ones back
// to front, each batch one instanced draw call. Portable OpenGL ES 3.0, so the
// web build runs the same code on WebGL2. A host makes one per GL context (with
// the context current) and calls Render from the engine's render hook.
#include "engine/render/DrawList.h"
#include "engine/render/GlTextureCache.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

struct GlProgramSource;
struct GlProgramBuilt;

class Camera;
class Engine;

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // pieces drawn, over all cameras
    int triangles = 0;
    int cameras = 0;
    int culled = 0;     // pieces a camera did not draw (outside its view or layers)
};

class Graphics {
public:
    // Needs a current OpenGL ES 3 (or WebGL2) context; builds the programs there.
    // A failure is logged once and leaves ok() false; Render then does nothing.
    Graphics();
    // Frees the GL objects: the context must still be current.
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    bool ok() const { return ok_; }

    // One frame of the running engine into the bound framebuffer, which is
    // width × height pixels.
    void Render(int width, int height);
    void Render(Engine& engine, int width, int height);
    // Only that camera, enabled or not, into the bound framebuffer of width ×
    // height pixels (a render target); drawList() still reports the last frame.
    void RenderCamera(Engine& engine, const Camera& camera, int width, int height);

    const RenderStats& stats() const { return stats_; }
    // What the last frame drew.
    const DrawList& drawList() const { return list_; }

    // Runs after the cameras have drawn, with the target's size; overlays
    // (the UI) draw here.
    std::function<void(int width, int height)> afterCameras;

    // The renderer made last and still alive, or null.
    static Graphics* Current();
    // The current renderer's last frame; zeros without one.
    static RenderStats Stats();

    // "renderer name | version" of the current context, for logs.
    static std::string ContextDescription();

private:
    struct GpuMesh;
    struct Program;
    bool BuildPrograms();
    static GlProgramSource ProgramSource(int index);
    // Takes a built (or failed) program in as programs_[index]; false when it failed.
    bool FinishProgram(int index, const GlProgramBuilt& built);
    void BuildProgramsFor(const CameraPass& pass);
    // The program of that index (see ProgramIndex), built on first use; id 0 when it failed.
    const Program& ProgramFor(int index);
    GpuMesh& MeshFor(GeometryKey key);
    void DrawPass(const CameraPass& pass, int width, int height);
    // Uploads list_'s instances, draws its passes and leaves the GL state as found.
    void DrawPasses(int width, int height);

    bool ok_ = false;
    bool warnedNoCamera_ = false;
    std::unique_ptr<Program[]> programs_;
    std::map<GeometryKey, std::unique_ptr<GpuMesh>> meshes_;
    unsigned instanceBuffer_ = 0;
    unsigned white_ = 0;
    GlTextureCache textures_;
    std::size_t instanceCapacity_ = 0;
    DrawList list_;
    RenderStats stats_;
};

} // namespace engine
