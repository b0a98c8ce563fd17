// Frame time of the game's logic in one headless endless run, the same on
// every target: built natively and for the web (run under node), the two
// programs play the same seeded course with the same scripted hops, so their
// times compare the WebAssembly build with the native one. Nothing is drawn.
// A plain timing loop: Google Benchmark has no web build here.
//   web_ratio_bench [--frames N] [--seed S] [--content-dir DIR]
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/host/CommandLine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/input/Screen.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/play/Character.h"
#include "game/play/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/run/InputScript.h"
#include "game/state/master/MasterController.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Start-up and the way into the endless scene are not timed: play runs by then.
constexpr int kWarmUpFrames = 150;
constexpr int kChunkFrames = 250;

// Hops from the first timed frame on, to and fro along the start row, which
// carries no traffic: the character keeps hopping (probes, landings, counters)
// and never dies, while every lane in view runs its carts, logs and trains.
std::string HopScript(int frames) {
    static const char* const kPattern[] = {"left", "left", "right", "right"};
    std::string text;
    int i = 0;
    for (int frame = kWarmUpFrames; frame < kWarmUpFrames + frames; frame += 30, ++i)
        text += std::to_string(frame) + " swipe " + kPattern[i % 4] + "\n";
    return text;
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    engine::CommandLine options = engine::CommandLine::Parse(argc, argv);
    if (!options.ok() || !options.rest.empty()) {
        std::fprintf(stderr, "usage: web_ratio_bench [--frames N] [--seed S] [--content-dir DIR]\n%s",
                     options.ok() ? "" : (options.error + "\n").c_str());
        return 2;
    }
    const int frames = options.frames.value_or(3000);
    if (!options.seed) options.seed = 5;
    if (!options.contentDir) options.contentDir = (std::filesystem::path(TH_SOURCE_DIR) / "content").string();
    // A fresh folder, and the saves then go to memory: every run starts from the same progress.
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "th-web-ratio-bench";
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    options.dataDir = data.string();
    engine::Log::SetEcho(false);

    engine::Engine engine;
    engine::Screen::SetResolution(1280, 720);
    std::string error;
    if (!GameScenes::Configure(options, argv[0], error)) {
        std::fprintf(stderr, "web_ratio_bench: %s\n", error.c_str());
        return 1;
    }
    // The targets keep saves differently (SQLite, a JSON file): leave that out.
    engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPrefStore>());
    GameScenes::RegisterAll(false);
    engine::SceneManager::LoadScene(GameScenes::FirstScene(false));

    engine::HeadlessHost host(engine);
    bool entered = false;
    host.afterFrame = [&entered] {
        if (entered || !MasterController::Instance() || !MasterController::IsReady()) return;
        MasterController::Instance()->EndlessMode();
        entered = true;
    };
    const InputScript script = InputScript::Parse(HopScript(frames));
    script.Schedule(host);

    host.RunFrames(kWarmUpFrames);
    const GameManager* manager = GameManager::Instance();
    if (!manager || !manager->GameRunning()) {
        std::fprintf(stderr, "web_ratio_bench: endless play is not running after %d frames\n", kWarmUpFrames);
        return 1;
    }

    std::vector<double> chunks;
    const auto start = std::chrono::steady_clock::now();
    for (int done = 0; done < frames; done += kChunkFrames) {
        const auto chunkStart = std::chrono::steady_clock::now();
        const int n = std::min(kChunkFrames, frames - done);
        host.RunFrames(n);
        chunks.push_back(Milliseconds(std::chrono::steady_clock::now() - chunkStart) / n);
    }
    const double total = Milliseconds(std::chrono::steady_clock::now() - start);
    std::sort(chunks.begin(), chunks.end());

    manager = GameManager::Instance();
    const Character* character = engine::FindObjectOfType<Character>();
    const float row = character ? character->transform().position().z : -1.0f;
#ifdef __EMSCRIPTEN__
    const char* target = "web (wasm under node)";
#else
    const char* target = "native";
#endif
    std::printf("web_ratio_bench %s: %d frames, %.4f ms per frame (best %d-frame stretch %.4f, median %.4f)\n", target,
                frames, total / frames, kChunkFrames, chunks.front(), chunks[chunks.size() / 2]);
    // The same numbers on both targets say they played the same game.
    std::printf("web_ratio_bench %s: steps %d, character row %.2f, lost %s\n", target,
                manager ? manager->StepsTaken() : -1, row, manager && manager->haveLost ? "yes" : "no");
    std::printf("RESULT ms_per_frame=%.6f\n", total / frames);

    host.Shutdown();
    engine.Shutdown();
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(data, ec);
    return 0;
}
