// Frames of the real play scenes, headless: the endless scene with a course of
// 15 lanes and of 10,000 lanes, the endless frame that appends a lane, the
// manager's late step (culling and growth) on its own for both courses, and a
// level scene with every lane kind active and running. Only the lanes near the
// camera are active and culling touches only those crossing the window's edges,
// so the late step costs the same on both courses; the whole frame does too
// once the engine's update pass skips components of inactive objects.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/levels/EndlessLevelGenerator.h"
#include "game/levels/LevelGenerator.h"
#include "game/menus/GoalPanel.h"
#include "game/play/FollowCamera.h"
#include "game/play/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MasterControllerObject.h"
#include "game/state/levels/LevelsController.h"
#include "game/state/master/MasterController.h"
#include "game/state/roster/CharacterModelLoader.h"

#include "bench/GameSession.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace bench {
long long Allocations();  // allocation_counter.cpp
}

namespace {

using bench::kStep;

// Every lane kind, all inside one culling window, so every one of them runs.
const char* const kEveryKind =
    "Mintabelle\n"
    "Pavement,TR2,EMP,EMP,SL1,EMP,EMP,SL1,EMP,EMP,TR2\n"
    "StreetR0-00\n"
    "Grass,TR1,EMP,EMP,EMP,PRE,EMP,EMP,EMP,EMP,TR1\n"
    "StreetPawletsL1-00\n"
    "Pavement,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP\n"
    "TrainR\n"
    "Grass,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP\n"
    "WaterR2-00,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP\n"
    "GrassPawlets,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP\n"
    "Water,EMP,EMP,EMP,LIL,EMP,LIL,EMP,LIL,EMP,EMP\n"
    "Pavement,SL1,EMP,EMP,EMP,EMP,EMP,EMP,EMP,BEN,SL1\n"
    "StreetL1-00\n"
    "Grass,TR1,EMP,BU1,EMP,EMP,EMP,EMP,EMP,BU1,TR1\n"
    "TrainL\n"
    "Pavement,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP,EMP\n";

// The endless scene playing, its course grown to state.range(0) lanes; null
// (and the benchmark skipped) when play did not start.
std::unique_ptr<bench::GameSession> StartEndlessCourse(benchmark::State& state, int lanes = -1) {
    auto play = std::make_unique<bench::GameSession>();
    if (!play->Start() || !play->EnterEndless() || !play->manager->gameRunning) {
        state.SkipWithError(("the endless scene did not start: " + play->error()).c_str());
        return nullptr;
    }
    EndlessLevelGenerator& course = *play->manager->endlessGenerator;
    if (lanes < 0) lanes = static_cast<int>(state.range(0));
    while (course.LaneCount() < lanes) course.GenerateNewSegment();
    return play;
}

void Finish(benchmark::State& state, bench::GameSession& play, int lanes) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["lanes"] = lanes;
    state.counters["objects"] = static_cast<double>(play.engine->objectCount());
    state.counters["components"] = static_cast<double>(play.engine->components().size());
    play.Stop();
}

// The endless scene standing at the start of a course of `lanes` lanes.
void BM_EndlessSceneFrame(benchmark::State& state) {
    auto play = StartEndlessCourse(state);
    if (!play) return;
    EndlessLevelGenerator& course = *play->manager->endlessGenerator;
    // Half a minute of play first, as the level frame has: every lane has sent
    // its movers and trains across once, so the frame measured is the steady one.
    for (int i = 0; i < 1800; ++i) play->engine->Step(kStep);
    const long long before = bench::Allocations();
    for (auto _ : state) play->engine->Step(kStep);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    Finish(state, *play, course.LaneCount());
}
BENCHMARK(BM_EndlessSceneFrame)->Arg(15)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The endless frame in which the camera has come near the end: one lane is
// appended. A fixed number of frames, so both courses grow by the same amount.
void BM_EndlessGrowthFrame(benchmark::State& state) {
    auto play = StartEndlessCourse(state);
    if (!play) return;
    EndlessLevelGenerator& course = *play->manager->endlessGenerator;
    play->manager->followCamera->SetEnabled(false);
    engine::Transform& camera = play->manager->mainCamera->transform();
    for (auto _ : state) {
        // Just past the growth point, so this frame appends exactly one lane.
        engine::Vec3 at = camera.position();
        at.z = static_cast<float>(course.LaneCount() - EndlessLevelGenerator::LanesAhead) + 0.5f - GameManager::kScreenZOffset;
        camera.SetPosition(at);
        play->engine->Step(kStep);
    }
    Finish(state, *play, course.LaneCount());
}
BENCHMARK(BM_EndlessGrowthFrame)->Arg(15)->Arg(10000)->Iterations(500)->Unit(benchmark::kMicrosecond);

// The manager's late step alone, on the endless course. Growing: the camera
// has come near the end, so the window moves by one lane and one lane is
// appended, as when the player hops forward. A fixed number of frames, so both
// courses grow by the same amount while measured.
void BM_EndlessCullAndGrow(benchmark::State& state) {
    auto play = StartEndlessCourse(state);
    if (!play) return;
    EndlessLevelGenerator& course = *play->manager->endlessGenerator;
    for (auto _ : state)
        course.CullOffScreenSegments(static_cast<float>(course.LaneCount() - EndlessLevelGenerator::LanesAhead) + 0.5f);
    Finish(state, *play, course.LaneCount());
}
BENCHMARK(BM_EndlessCullAndGrow)->Arg(15)->Arg(10000)->Iterations(500)->Unit(benchmark::kMicrosecond);

// Culling alone, no growth: the window's front edge crosses one lane back and forth.
void BM_EndlessCullOneLaneChanging(benchmark::State& state) {
    auto play = StartEndlessCourse(state);
    if (!play) return;
    EndlessLevelGenerator& course = *play->manager->endlessGenerator;
    // Below lanes - 12, so nothing grows; a lane sits exactly on the window's front edge.
    const float screenZ = state.range(0) <= 15 ? 2.0f : static_cast<float>(course.LaneCount() / 2);
    bool flip = false;
    for (auto _ : state) {
        course.CullOffScreenSegments(screenZ + (flip ? 0.25f : 0.0f));
        flip = !flip;
    }
    Finish(state, *play, course.LaneCount());
}
BENCHMARK(BM_EndlessCullOneLaneChanging)->Arg(15)->Arg(10000)->Unit(benchmark::kNanosecond);

// A level with every lane kind in view, running: carts, trains, logs, pads, signals.
void BM_LevelSceneEveryLaneKind(benchmark::State& state) {
    auto play = std::make_unique<bench::GameSession>();
    if (!play->Start() || !play->EnterLevel(0, {{"EveryKind.txt", kEveryKind}})) {
        state.SkipWithError(("the level scene did not start: " + play->error()).c_str());
        return;
    }
    // Let every lane get its movers going.
    for (int i = 0; i < 600; ++i) play->engine->Step(kStep);
    const long long before = bench::Allocations();
    for (auto _ : state) play->engine->Step(kStep);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    Finish(state, *play, static_cast<int>(play->manager->generator->segments.size()));
}
BENCHMARK(BM_LevelSceneEveryLaneKind)->Unit(benchmark::kMicrosecond);

// Heap held by the process: what malloc handed out, small blocks and mapped ones.
double HeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks) + static_cast<double>(info.hblkhd);
}

// The endless course grown by 1,000 lanes as play grows it: the camera comes
// near the end, one lane is appended and the window moves on, leaving every
// lane behind deactivated but kept. Counters: heap bytes per 1,000 lanes (MB)
// and per lane; the time is that of the 1,000 growth frames.
void BM_EndlessMemoryPer1000Lanes(benchmark::State& state) {
    constexpr int kLanes = 1000;
    double perThousand = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto play = StartEndlessCourse(state, 15);
        if (!play) return;
        EndlessLevelGenerator& course = *play->manager->endlessGenerator;
        play->manager->followCamera->SetEnabled(false);
        engine::Transform& camera = play->manager->mainCamera->transform();
        const auto growOne = [&] {
            engine::Vec3 at = camera.position();
            at.z = static_cast<float>(course.LaneCount() - EndlessLevelGenerator::LanesAhead) + 0.5f -
                   GameManager::kScreenZOffset;
            camera.SetPosition(at);
            play->engine->Step(kStep);
        };
        // Past the start, so what the first lanes leave behind is settled.
        for (int i = 0; i < 100; ++i) growOne();
        const int lanesBefore = course.LaneCount();
        const double before = HeapBytes();
        state.ResumeTiming();
        while (course.LaneCount() < lanesBefore + kLanes) growOne();
        state.PauseTiming();
        perThousand = (HeapBytes() - before) * kLanes / (course.LaneCount() - lanesBefore);
        Finish(state, *play, course.LaneCount());
        play.reset();
        state.ResumeTiming();
    }
    state.counters["MB_per_1000_lanes"] = perThousand / 1e6;
    state.counters["bytes_per_lane"] = perThousand / kLanes;
}
BENCHMARK(BM_EndlessMemoryPer1000Lanes)->Iterations(1)->Unit(benchmark::kMillisecond);

// Start-up as a run starts: content, saves, the first scene and its master
// controller ready on the main menu.
void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        bench::GameSession session;
        if (!session.Start()) {
            state.SkipWithError(("the game did not start: " + session.error()).c_str());
            return;
        }
        state.PauseTiming();
        session.Stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

} // namespace
