#include "game/scenes/GameScenes.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/TextureFile.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/master/LoadingScreen.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/LevelBuilderScene.h"
#include "game/scenes/MasterControllerObject.h"
#include "game/scenes/PlayScenes.h"
#include "game/services/GameSounds.h"
#include "game/state/roster/CharacterModelLoader.h"
#include "game/state/roster/CharacterDetails.h"
#include "game/services/ads/TavAdManager.h"
#include "game/services/audio/TavAudioManager.h"
#include "game/services/localisation/LocalizationSetup.h"
#include "game/templates/lanes/LaneTemplates.h"
#include "game/templates/movers/MoverTemplates.h"
#include "game/templates/player/PlayerTemplates.h"
#include "game/templates/ui/AdvertTemplate.h"

#include <filesystem>

#ifndef TH_SOURCE_DIR
#define TH_SOURCE_DIR ""
#endif

namespace GameScenes {

namespace {

// The sky, behind whatever a scene between the levels shows.
void BuildSkyCamera() {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>().backgroundColor = {0.53f, 0.78f, 0.95f, 1};
}

} // namespace

const char* FirstScene(bool tv) { return tv ? "MainMenuTVOS" : "MainMenu"; }

void RegisterAll(bool tv) {
    // The main menu holds the master controller, as the first scene must; the
    // copy it builds on a later visit gives way to the first.
    engine::SceneManager::RegisterScene(FirstScene(tv), [tv] {
        BuildMasterControllerObject({.tv = tv});
        MainMenuScene::Build(tv);
    });
    engine::SceneManager::RegisterScene(LoadingScreen::TransitionSceneName, [] { BuildSkyCamera(); });

    // The templates of play, once the content folder is known (end lanes wear character models).
    RegisterLaneTemplates();
    RegisterMoverTemplates();
    RegisterPlayerTemplates();
    PlayScenes::Register();
    LevelBuilderScene::Register();
}

bool Configure(const engine::CommandLine& options, const std::string& executablePath, std::string& error) {
    // The names the player sees on the window and the folder the saves live in
    // ("trinklets-hop" below the user's data folder: saves depend on it).
    engine::Application::SetProductName("Trinklets Hop");
    CharacterDetails::RegisterShaders();
    if (options.tv) engine::Application::SetPlatform(engine::RuntimePlatform::tvOS);

    const std::optional<std::filesystem::path> dataDir =
        options.dataDir ? std::filesystem::path(*options.dataDir) : engine::DefaultDataDirectory("trinklets-hop");
    if (!dataDir) {
        error = engine::NoDataDirectoryMessage();
        return false;
    }
    engine::Application::SetPersistentDataPath(dataDir->string());
    if (!engine::PlayerPrefs::Open(*dataDir)) {
        // Saves that are there but cannot be used stop the game: playing on
        // would show a player who has their progress an empty game.
        if (!engine::PlayerPrefs::Refusal().empty()) {
            error = engine::PlayerPrefs::Refusal();
            return false;
        }
        engine::Log::Warning("Saves are kept in memory only this run: " + dataDir->string() + " is not usable");
    }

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
    engine::Resources::AddLoader<engine::Texture>(engine::TextureFile::ContentLoader());
    if (const auto sounds = GameSounds::FindGeneratedAudio(executablePath))
        GameSounds::Register(*sounds);
    else
        engine::Log::Warning("Sounds: no generated sound folder was found; the game plays no sound");

    LocalizationSetup::Start(options.lang);
    if (options.seed) engine::Random::InitState(*options.seed);

    // The service library's static services, as the application loads.
    AdvertTemplate::Install();
    Tavrin::TavAudioManager::Init();
    Tavrin::TavAdManager::Init();
    return true;
}

} // namespace GameScenes
