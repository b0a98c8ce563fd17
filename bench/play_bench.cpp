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

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr const char* kFirstScene = "PlayBenchMenu";

// The shipped content, found from this file's place in the source tree.
std::filesystem::path ContentFolder() { return std::filesystem::path(__FILE__).parent_path().parent_path() / "content"; }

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

// A game started as far as a running play scene.
struct Play {
    std::unique_ptr<engine::Engine> engine;
    GameManager* manager = nullptr;

    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) engine->Step(kStep);
        return done();
    }
};

std::unique_ptr<Play> StartPlay(bool endless) {
    engine::Log::SetEcho(false);
    auto play = std::make_unique<Play>();
    play->engine = std::make_unique<engine::Engine>();
    engine::PlayerPrefs::DeleteAll();
    engine::Random::InitState(99);
    engine::Resources::Clear();
    engine::Resources::SetContentRoot(ContentFolder());
    CharacterModelLoader::Register();
    GameScenes::RegisterAll(false);
    engine::SceneManager::RegisterScene(kFirstScene, [] {
        MasterController& master = BuildMasterControllerObject({.tv = false, .loadContent = false});
        master.levelsController->levelFiles = {{"EveryKind.txt", kEveryKind}};
    });
    engine::SceneManager::LoadScene(kFirstScene);
    play->engine->Step(kStep);
    MasterController* master = MasterController::Instance();
    if (endless) master->EndlessMode();
    else master->StartLevelByNumber(0);
    const std::string scene = endless ? "EndlessModeScene" : "LevelScene";
    play->RunUntil([&] { return engine::SceneManager::GetActiveScene().name() == scene && GameManager::Instance(); }, 600);
    play->engine->Step(kStep);
    play->manager = GameManager::Instance();
    if (!endless)
        if (auto* goal = engine::FindObjectOfType<GoalPanel>()) goal->StartButtonPressed();
    play->RunUntil([&] { return play->manager->gameRunning; }, 600);
    return play;
}

void Finish(benchmark::State& state, Play& play, int lanes) {
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["lanes"] = lanes;
    state.counters["objects"] = static_cast<double>(play.engine->objectCount());
    state.counters["components"] = static_cast<double>(play.engine->components().size());
    play.engine->Shutdown();
    engine::Resources::Clear();
}

// The endless scene playing, its course grown to state.range(0) lanes; null
// (and the benchmark skipped) when play did not start.
std::unique_ptr<Play> StartEndlessCourse(benchmark::State& state) {
    auto play = StartPlay(true);
    if (!play->manager || !play->manager->gameRunning) {
        state.SkipWithError("the endless scene did not start");
        return nullptr;
    }
    EndlessLevelGenerator& course = *play->manager->endlessGenerator;
    while (course.LaneCount() < state.range(0)) course.GenerateNewSegment();
    return play;
}

// The endless scene standing at the start of a course of `lanes` lanes.
void BM_EndlessSceneFrame(benchmark::State& state) {
    auto play = StartEndlessCourse(state);
    if (!play) return;
    EndlessLevelGenerator& course = *play->manager->endlessGenerator;
    play->engine->Step(kStep);
    for (auto _ : state) play->engine->Step(kStep);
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
    auto play = StartPlay(false);
    if (!play->manager || !play->manager->gameRunning) {
        state.SkipWithError("the level scene did not start");
        return;
    }
    // Let every lane get its movers going.
    for (int i = 0; i < 600; ++i) play->engine->Step(kStep);
    for (auto _ : state) play->engine->Step(kStep);
    Finish(state, *play, static_cast<int>(play->manager->generator->segments.size()));
}
BENCHMARK(BM_LevelSceneEveryLaneKind)->Unit(benchmark::kMicrosecond);

} // namespace
