#include "game/scenes/GameScenes.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/menus/LoadingScreen.h"
#include "game/scenes/MasterControllerObject.h"
#include "game/scenes/PlayScenes.h"
#include "game/services/GameSounds.h"
#include "game/templates/CharacterModelLoader.h"
#include "game/templates/lanes/LaneTemplates.h"
#include "game/templates/movers/MoverTemplates.h"
#include "game/templates/player/PlayerTemplates.h"

#include <filesystem>

#ifndef TH_SOURCE_DIR
#define TH_SOURCE_DIR ""
#endif

namespace GameScenes {

const char* FirstScene(bool tv) { return tv ? "MainMenuTVOS" : "MainMenu"; }

void RegisterAll(bool tv) {
    // The menu pages come with the menus; for now the main menu scene holds the
    // master controller, as the first scene must.
    engine::SceneManager::RegisterScene(FirstScene(tv), [tv] { BuildMasterControllerObject({.tv = tv}); });
    engine::SceneManager::RegisterScene(LoadingScreen::TransitionSceneName, [] {});

    // The templates of play, once the content folder is known (end lanes wear character models).
    RegisterLaneTemplates();
    RegisterMoverTemplates();
    RegisterPlayerTemplates();
    PlayScenes::Register();
}

bool Configure(const engine::CommandLine& options, const std::string& executablePath, std::string& error) {
    if (options.tv) engine::Application::SetPlatform(engine::RuntimePlatform::tvOS);

    const std::filesystem::path dataDir =
        options.dataDir ? std::filesystem::path(*options.dataDir) : engine::DefaultDataDirectory();
    engine::Application::SetPersistentDataPath(dataDir.string());
    if (!engine::PlayerPrefs::Open(dataDir))
        engine::Log::Warning("Saves are kept in memory only this run: " + dataDir.string() + " is not usable");

    const auto content = engine::Resources::FindContentRoot(
        executablePath, options.contentDir ? std::filesystem::path(*options.contentDir) : std::filesystem::path(),
        std::filesystem::path(TH_SOURCE_DIR));
    if (!content) {
        error = "the content folder was not found";
        return false;
    }
    engine::Resources::SetContentRoot(*content);
    engine::Application::SetStreamingAssetsPath(content->string());
    CharacterModelLoader::Register();
    if (const auto sounds = GameSounds::FindGeneratedAudio(executablePath))
        GameSounds::Register(*sounds);
    else
        engine::Log::Warning("Sounds: no generated sound folder was found; the game plays no sound");

    if (options.seed) engine::Random::InitState(*options.seed);
    return true;
}

} // namespace GameScenes
