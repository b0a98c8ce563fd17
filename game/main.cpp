// trinklets-hop: the game. For now only the headless host runs (the window
// comes with the renderer): it starts the game as a player's launch would and
// runs a number of frames.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/CommandLine.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/scenes/GameScenes.h"
#include "game/state/LevelsController.h"
#include "game/state/MasterController.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    const engine::CommandLine options = engine::CommandLine::Parse(argc, argv);
    if (!options.ok()) {
        std::fprintf(stderr, "trinklets-hop: %s\n%s", options.error.c_str(), engine::CommandLine::Usage());
        return 2;
    }
    for (const std::string& arg : options.rest) {
        if (arg == "--help" || arg == "-h") {
            std::printf("usage: trinklets-hop [options]\n%s", engine::CommandLine::Usage());
            return 0;
        }
        std::fprintf(stderr, "trinklets-hop: unknown option '%s'\n%s", arg.c_str(), engine::CommandLine::Usage());
        return 2;
    }

    engine::Engine engine;
    std::string error;
    if (!GameScenes::Configure(options, argv[0], error)) {
        std::fprintf(stderr, "trinklets-hop: %s\n", error.c_str());
        return 2;
    }
    if (!options.headless)
        std::printf("trinklets-hop: the window is not built yet; running the headless game instead.\n");

    GameScenes::RegisterAll(options.tv);
    engine::SceneManager::LoadScene(GameScenes::FirstScene(options.tv));

    engine::HeadlessHost host(engine);
    if (options.dt) host.SetStep(*options.dt);
    host.onShutdown = [] { engine::PlayerPrefs::Save(); };
    const int frames = host.Run(options.frames.value_or(120));

    const MasterController* master = MasterController::Instance();
    std::printf("trinklets-hop (headless): %d frames, scene %s, ready %s\n", frames,
                engine::SceneManager::GetActiveScene().name().c_str(), MasterController::IsReady() ? "yes" : "no");
    if (master)
        std::printf("levels %d, completed %d, coins %d, best endless %d, saves in %s\n",
                    master->levelsController ? master->levelsController->LevelCount() : 0, master->LevelsComplete(),
                    master->CurrentCoins(), master->GetHighestEndlessScore(),
                    engine::PlayerPrefs::IsDurable() ? "the data folder" : "memory");
    engine.Shutdown();
    engine::PlayerPrefs::Close();
    return 0;
}
