/*
 * Builds the master controller's object tree inside one build scope and returns the controller.
 * Services are components on the root, while the cover, the audio sources and the coin text get
 * child objects of their own. Each part is stored in the controller as it is made, and the
 * grown-ups' screens come last because they are built from the controller itself.
 */
#include "game/templates/ui/screens/GrownUpScreens.h"
#include "game/scenes/MasterControllerObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/state/master/LoadingScreen.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AudioController.h"
#include "game/state/levels/LevelFolder.h"
#include "game/state/levels/LevelsController.h"
#include "game/state/master/MasterController.h"
#include "game/state/roster/CharacterModelLoader.h"
#include "game/templates/ui/LoadingCoverTemplate.h"

using engine::GameObject;

MasterController& BuildMasterControllerObject(const MasterControllerOptions& options) {
    engine::Engine& engine = engine::Engine::Current();
    engine.BeginBuild();
    GameObject& root = GameObject::Create("MasterController");
    // The TV variant is held through the base type, so the wiring below is the same for both.
    MasterController& master =
        options.tv ? root.AddComponent<MasterControllerTVOS>() : root.AddComponent<MasterController>();

    LevelsController& levels = root.AddComponent<LevelsController>();
    // With loadContent off, nothing is read here and both lists stay as their components created
    // them.
    if (options.loadContent) {
        levels.levelFiles = LevelFolder::Load();
        master.characters = CharacterModelLoader::LoadRosterList();
    }
    master.levelsController = &levels;

    LoadingScreen& loading = root.AddComponent<LoadingScreen>();
    GameObject& cover = GameObject::Create("LoadingScreen");
    cover.transform().SetParent(&root.transform(), false);
    cover.AddComponent<LoadingCover>().owner = &loading;
    LoadingCoverTemplate::Dress(cover);
    // Only the cover is switched off; LoadingScreen sits on the root and so stays active.
    cover.SetActive(false);
    loading.loadingScreen = &cover;
    master.loadingScreen = &loading;

    // Music and sounds: the controller's two sources sit on children of their own.
    const auto source = [&root](const char* name) {
        GameObject& holder = GameObject::Create(name);
        holder.transform().SetParent(&root.transform(), false);
        auto& audioSource = holder.AddComponent<engine::AudioSource>();
        audioSource.SetPlayOnAwake(false);
        return engine::Ref<engine::AudioSource>(&audioSource);
    };
    AudioController& audio = root.AddComponent<AudioController>();
    audio.musicAudioSource = source("Music");
    audio.soundAudioSource = source("Sounds");
    master.audioController = &audio;
    master.analyticsController = &root.AddComponent<AnalyticsController>();

    GameObject& coins = GameObject::Create("CoinCounter");
    coins.transform().SetParent(&root.transform(), false);
    master.coinCounterText = &coins.AddComponent<engine::Text>();

    // Settings, the parental gate, terms, privacy, other games, rate and the
    // notifications prompt: one canvas kept across scenes.
    GrownUpScreens::Build(master);

    // Closes the scope opened by BeginBuild. Wire new parts above this line, and do not return
    // earlier, or the scope stays open.
    engine.EndBuild();
    return master;
}
