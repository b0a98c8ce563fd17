// Frame cost of the renderer at 1280 × 720, drawn off-screen by whatever EGL
// gives (Mesa's llvmpipe on a machine without a GPU): a street-sized scene of
// about 3,000 pieces (tiles, hedges, trees, carts, characters and their blob
// shadows), and the richest shipped level running in the real play scene.
// Counters: draw calls, pieces drawn and triangles per frame.
// RENDER_BENCH_PNG=/path/picture.png also writes the frame it measured.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/host/native/OffscreenContext.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Gl.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/menus/GoalPanel.h"
#include "game/play/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MasterControllerObject.h"
#include "game/state/levels/LevelsController.h"
#include "game/state/master/MasterController.h"
#include "game/state/roster/CharacterModelLoader.h"

#include "bench/GameSession.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace engine;

MaterialPtr Look(const char* shader, Vec4 color) { return std::make_shared<Material>("bench", Shader::Find(shader), color); }

void Piece(PrimitiveKind kind, const Vec3& position, const Vec3& size, const MaterialPtr& material, int& count,
           const Vec3& euler = Vec3(0)) {
    GameObject& object = GameObject::Create("Piece");
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    object.AddComponent<MeshFilter>(Mesh{kind, size, Vec3(0)});
    object.AddComponent<MeshRenderer>(std::vector<MaterialPtr>{material});
    ++count;
}

// Lanes of ten cells along +z, seen from behind and above as the play camera sees them.
int BuildStreetScene() {
    const MaterialPtr grass = Look("Standard", {0.45f, 0.8f, 0.35f, 1}), road = Look("Standard", {0.35f, 0.35f, 0.4f, 1});
    const MaterialPtr hedge = Look("Standard", {0.2f, 0.6f, 0.25f, 1}), trunk = Look("Standard", {0.55f, 0.35f, 0.2f, 1});
    const MaterialPtr cart = Look("Trinklets/Trinklet Basic", {0.9f, 0.3f, 0.3f, 1});
    const MaterialPtr body = Look("Trinklets/Trinklet Basic", {1.0f, 0.7f, 0.85f, 1});
    const MaterialPtr locked = Look("Trinklets/Trinklet Greyscale Basic", {1.0f, 0.7f, 0.85f, 1});
    const MaterialPtr shadow = Look("Unlit/Transparent", {0, 0, 0, 0.3f});
    const MaterialPtr glass = Look("Trinklets/Trinklet Alpha", {0.7f, 0.9f, 1.0f, 0.5f});

    int count = 0;
    for (int lane = 0; lane < 100; ++lane) {
        const bool street = lane % 3 == 1;
        for (int x = 0; x < 10; ++x) {
            const Vec3 cell(static_cast<float>(x), 0, static_cast<float>(lane));
            Piece(PrimitiveKind::Box, cell - Vec3(0, 0.1f, 0), Vec3(1, 0.2f, 1), street ? road : grass, count);
            if (street) {
                if (x % 4 == 0) {
                    Piece(PrimitiveKind::Box, cell + Vec3(0, 0.45f, 0), Vec3(0.9f, 0.6f, 0.7f), cart, count);
                    for (float side : {-0.3f, 0.3f})
                        Piece(PrimitiveKind::Cylinder, cell + Vec3(side, 0.12f, 0.3f), Vec3(0.2f), trunk, count,
                              Vec3(0, 0, 90));
                    Piece(PrimitiveKind::Quad, cell + Vec3(0, 0.02f, 0), Vec3(1, 0.8f, 1), shadow, count, Vec3(90, 0, 0));
                }
            } else if ((x + lane) % 3 == 0) {
                Piece(PrimitiveKind::Cylinder, cell + Vec3(0, 0.4f, 0), Vec3(0.2f, 0.8f, 0.2f), trunk, count);
                Piece(PrimitiveKind::Sphere, cell + Vec3(0, 1.0f, 0), Vec3(0.8f), hedge, count);
                Piece(PrimitiveKind::Cone, cell + Vec3(0, 1.5f, 0), Vec3(0.5f), hedge, count);
            } else if ((x + lane) % 5 == 0) {
                // A character: capsule body, head, ears, a see-through bubble, a blob shadow.
                const MaterialPtr look = lane % 2 ? body : locked;
                Piece(PrimitiveKind::Capsule, cell + Vec3(0, 0.35f, 0), Vec3(0.4f, 0.6f, 0.4f), look, count);
                Piece(PrimitiveKind::Sphere, cell + Vec3(0, 0.8f, 0), Vec3(0.45f), look, count);
                for (float side : {-0.15f, 0.15f})
                    Piece(PrimitiveKind::Cone, cell + Vec3(side, 1.05f, 0), Vec3(0.12f, 0.2f, 0.12f), look, count);
                Piece(PrimitiveKind::Sphere, cell + Vec3(0, 0.6f, 0), Vec3(0.9f), glass, count);
                Piece(PrimitiveKind::Quad, cell + Vec3(0, 0.02f, 0), Vec3(0.6f), shadow, count, Vec3(90, 0, 0));
            } else {
                Piece(PrimitiveKind::Box, cell + Vec3(0, 0.3f, 0), Vec3(0.8f, 0.4f, 0.8f), hedge, count);
            }
        }
    }

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles(Vec3(50, 30, 0));
    sun.AddComponent<Light>().intensity = 0.8f;
    GameObject& rig = GameObject::Create("Camera");
    rig.SetTag("MainCamera");
    rig.transform().SetPosition(Vec3(4.5f, 30, -22));
    rig.transform().LookAt(Vec3(4.5f, 0, 40));
    Camera& camera = rig.AddComponent<Camera>();
    camera.fieldOfView = 45;
    camera.backgroundColor = Vec4(0.55f, 0.8f, 0.95f, 1);
    return count;
}

void SetCounters(benchmark::State& state, const RenderStats& stats, int pieces) {
    state.counters["pieces"] = pieces;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["drawn"] = stats.instances;
    state.counters["triangles"] = stats.triangles;
}

// The whole frame: gathering, sorting, uploading and drawing, waited out with glFinish.
void BM_RenderFrame_3000Pieces_1280x720(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    OffscreenContext context(1280, 720);
    if (!context.ok()) {
        state.SkipWithError(("no off-screen context: " + context.error()).c_str());
        return;
    }
    const int pieces = BuildStreetScene();
    engine.Step(1.0f / 60);  // wake everything
    for (auto _ : state) {
        context.Render(engine);
        glFinish();
    }
    SetCounters(state, context.graphics()->stats(), pieces);
    if (const char* png = std::getenv("RENDER_BENCH_PNG")) context.WritePng(png);
    engine.Shutdown();
    Log::SetEcho(true);
}
BENCHMARK(BM_RenderFrame_3000Pieces_1280x720)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The CPU half alone: walking the scene, culling, sorting and batching.
void BM_DrawListBuild_3000Pieces(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    const int pieces = BuildStreetScene();
    engine.Step(1.0f / 60);
    DrawList list;
    for (auto _ : state) {
        list.Build(engine, 1280, 720);
        benchmark::DoNotOptimize(list.instances.data());
    }
    state.counters["pieces"] = pieces;
    state.counters["batches"] = static_cast<double>(list.batches.size());
    state.counters["drawn"] = static_cast<double>(list.instances.size());
    engine.Shutdown();
    Log::SetEcho(true);
}
BENCHMARK(BM_DrawListBuild_3000Pieces)->Unit(benchmark::kMillisecond);

// The last shipped level (streets, pads, logs, both tracks) in the real level
// scene, played a few hops in so carts, logs and a train are about. The
// measured loop draws only: the world stands still, so every frame costs the same.
void BM_RenderFrame_RichestLevel_1280x720(benchmark::State& state) {
    Log::SetEcho(false);
    OffscreenContext context(1280, 720);
    if (!context.ok()) {
        state.SkipWithError(("no off-screen context: " + context.error()).c_str());
        Log::SetEcho(true);
        return;
    }
    bench::GameSession session;
    if (!session.Start() || !session.EnterLevel(-1)) {
        state.SkipWithError(("the level scene did not start: " + session.error()).c_str());
        Log::SetEcho(true);
        return;
    }
    Engine& engine = *session.engine;
    // Time for the lanes to fill with movers.
    session.Step(480);
    session.DeclineReminders();
    for (auto _ : state) {
        context.Render(engine);
        glFinish();
    }
    const RenderStats stats = context.graphics()->stats();
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["drawn"] = stats.instances;
    state.counters["culled"] = stats.culled;
    state.counters["triangles"] = stats.triangles;
    state.counters["cameras"] = stats.cameras;
    if (const char* png = std::getenv("RENDER_BENCH_PNG")) context.WritePng(png);
    session.Stop();
    Log::SetEcho(true);
}
BENCHMARK(BM_RenderFrame_RichestLevel_1280x720)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
