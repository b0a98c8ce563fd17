// One engine frame with a level's worth of objects: 2,000 updating objects,
// trigger volumes on a 10-wide lane grid and ~20 kinematic movers crossing them.
// The long-course variants keep the density of volumes the same over ten times
// the lanes: with the broad phase, the frame should cost about the same.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace engine;

constexpr int kLaneWidth = 10;
constexpr int kDrifters = 2000;
constexpr int kMovers = 20;

// The small per-object work of a level: drift and bounce inside the lanes.
struct Drifter : Component {
    Vec3 velocity{1, 0, 0};
    void Update() override {
        Vec3 p = transform().localPosition() + velocity * Time::deltaTime();
        if (p.x < 0 || p.x > kLaneWidth - 1) velocity.x = -velocity.x;
        transform().SetLocalPosition(p);
    }
};

// A cart crossing its lane back and forth, or a hopper going up and down a few lanes.
struct Crosser : Component {
    Vec3 velocity{3, 0, 0};
    float minZ = 0, maxZ = 0;
    void Update() override {
        Vec3 p = transform().position() + velocity * Time::deltaTime();
        if (p.x < -1 || p.x > kLaneWidth) velocity.x = -velocity.x;
        if (velocity.z != 0 && (p.z < minZ || p.z > maxZ)) velocity.z = -velocity.z;
        transform().SetPosition(p);
    }
};

struct Counter : Component {
    std::int64_t* enters = nullptr;
    void OnTriggerEnter(Collider&) override { ++*enters; }
};

struct Level {
    std::unique_ptr<Engine> engine;
    std::vector<Transform*> movers;
    std::int64_t enters = 0;
    int volumes = 0;
};

std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    return x ^ (x >> 16);
}

// lanes × 10 cells, five in six of them holding a trigger volume under its lane:
// 60 lanes hold 500 volumes.
std::unique_ptr<Level> BuildLevel(int lanes, float cellSize) {
    Log::SetEcho(false);
    auto level = std::make_unique<Level>();
    level->engine = std::make_unique<Engine>();
    level->engine->physics().SetCellSize(cellSize);
    for (int z = 0; z < lanes; ++z) {
        GameObject& lane = GameObject::Create("Lane" + std::to_string(z));
        lane.transform().SetPosition(Vec3(0, 0, float(z)));
        for (int x = 0; x < kLaneWidth; ++x) {
            if ((z * kLaneWidth + x) % 6 == 0) continue;
            GameObject& tile = GameObject::Create("Tile");
            tile.SetTag(x % 3 == 0 ? "Block" : "Water");
            tile.transform().SetParent(&lane.transform(), false);
            tile.transform().SetLocalPosition(Vec3(float(x), 0.5f, 0));
            auto& box = tile.AddComponent<BoxCollider>();
            box.isTrigger = true;
            ++level->volumes;
        }
    }
    for (int i = 0; i < kDrifters; ++i) {
        GameObject& go = GameObject::Create("Drifter");
        go.transform().SetPosition(Vec3(float(Hash(i) % 900) / 100.0f, 1, float(Hash(i + 7) % std::uint32_t(lanes))));
        go.AddComponent<Drifter>().velocity = Vec3(0.5f + float(i % 5), 0, 0);
    }
    for (int i = 0; i < kMovers; ++i) {
        const float z = (float(i) + 0.5f) * float(lanes) / kMovers;
        GameObject& go = GameObject::Create("Mover");
        go.transform().SetPosition(Vec3(float(i % kLaneWidth), 0.5f, std::floor(z)));
        go.AddComponent<Rigidbody>().isKinematic = true;
        go.AddComponent<BoxCollider>().size = Vec3(0.8f);
        auto& crosser = go.AddComponent<Crosser>();
        if (i % 4 == 3) {
            crosser.velocity = Vec3(0, 0, 4);  // a hopper going up and down five lanes
            crosser.minZ = std::floor(z) - 5;
            crosser.maxZ = std::floor(z) + 5;
        } else {
            crosser.velocity = Vec3(i % 2 ? 3.0f : -3.0f, 0, 0);
        }
        go.AddComponent<Counter>().enters = &level->enters;
        level->movers.push_back(&go.transform());
    }
    for (int i = 0; i < 10; ++i) level->engine->Step(1.0f / 60.0f);  // start everything
    level->enters = 0;
    return level;
}

void Report(benchmark::State& state, const Level& level) {
    state.counters["volumes"] = level.volumes;
    state.counters["enters/frame"] =
        benchmark::Counter(double(level.enters) / double(state.iterations()), benchmark::Counter::kDefaults);
    state.counters["pairs"] = double(level.engine->physics().overlapCount());
}

// Arguments: lanes, broad-phase cell size in hundredths of a unit.
void BM_EngineFrame(benchmark::State& state) {
    auto level = BuildLevel(int(state.range(0)), float(state.range(1)) / 100.0f);
    for (auto _ : state) level->engine->Step(1.0f / 60.0f);
    Report(state, *level);
}

// The physics step alone, with the movers moved as their updates would.
void BM_PhysicsStep(benchmark::State& state) {
    auto level = BuildLevel(int(state.range(0)), float(state.range(1)) / 100.0f);
    PhysicsWorld& physics = level->engine->physics();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const float dx = (frame / 200) % 2 ? -0.05f : 0.05f;
        for (Transform* t : level->movers) t->SetPosition(t->position() + Vec3(dx, 0, 0));
        physics.Step();
    }
    Report(state, *level);
}

// One ray down the lanes, as the level builder casts from its camera.
void BM_Raycast(benchmark::State& state) {
    auto level = BuildLevel(int(state.range(0)), 2.0f);
    RaycastHit hit;
    int i = 0;
    for (auto _ : state) {
        ++i;
        const Vec3 origin(float(i % kLaneWidth), 10, float(i % 50));
        benchmark::DoNotOptimize(level->engine->physics().Raycast(origin, Vec3(0, -1, 0.3f), 100, hit));
    }
}

// 60 lanes hold 500 volumes; 600 lanes hold 5,000 at the same density.
// A cell size of 10,000 units puts everything in one cell: every mover tests
// every volume, the cost the broad phase saves.
BENCHMARK(BM_EngineFrame)->ArgNames({"lanes", "cell"})->Args({60, 200})->Args({600, 200})->Args({60, 1000000})->Args({600, 1000000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep)->ArgNames({"lanes", "cell"})->Args({60, 200})->Args({600, 200})->Args({60, 1000000})->Args({600, 1000000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Raycast)->ArgNames({"lanes"})->Arg(60)->Arg(600)->Unit(benchmark::kMicrosecond);

} // namespace
