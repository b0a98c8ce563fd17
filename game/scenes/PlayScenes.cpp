/*
 * Builds the play scenes, one function serving level and endless play on ordinary screens and on
 * TV. BuildPlayScene creates the generator, the camera rig, the player and the in-game canvas, and
 * finally the GameManager that receives references to them all. Register files the four
 * combinations under their scene names, together with the tutorial hand's template that the build
 * later looks up. The lane wiring and the end lane are public so that another scene can lay out
 * the same lanes.
 */
#include "game/scenes/PlayScenes.h"

#include "game/scenes/PlayCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/resources/Resources.h"
#include "game/levels/EndlessLevelGenerator.h"
#include "game/levels/Course.h"
#include "game/levels/LevelGenerator.h"
#include "game/play/Character.h"
#include "game/play/FollowCamera.h"
#include "game/play/GameCamera.h"
#include "game/play/GameManager.h"
#include "game/services/GameSounds.h"
#include "game/templates/lanes/LaneTemplates.h"
#include "game/templates/movers/MoverTemplates.h"
#include "game/templates/player/PlayerTemplates.h"
#include "game/templates/ui/HudTemplates.h"
#include "game/services/ads/TavAdManager.h"
#include "game/state/master/MasterController.h"
#include "game/state/screens/MasterControllerScreens.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace PlayScenes {

namespace {

// The key under which Register files the template and BuildPlayScene finds it; both must use the
// same one.
constexpr const char* kTutorialArrowsPath = "UI/TutorialArrows";
// A clear day behind the lanes, and warm sunlight.
constexpr Vec4 kSkyColour{0.53f, 0.78f, 0.95f, 1};
constexpr Vec3 kSunColour{1.0f, 0.95f, 0.85f};
// Down, away from the camera and to the right: lit from above-front-left, so
// the faces the player sees are the bright ones.
constexpr Vec3 kSunDirection{0.45f, -1.0f, 0.6f};

engine::TemplatePtr Lane(const char* path) { return engine::Resources::LoadTemplate(path); }

// Creates the object and hangs it under the parent, so it moves and is switched off together with
// it.
GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// Makes a child camera with the same sky as the main lens. The caller decides whether it starts
// active, and the Ref is valid either way.
engine::Ref<GameCamera> Camera(GameObject& parent, const std::string& name, bool shown) {
    GameObject& camera = Child(parent, name);
    auto& lens = camera.AddComponent<GameCamera>();
    lens.backgroundColor = kSkyColour;
    camera.SetActive(shown);
    return engine::Ref<GameCamera>(&lens);
}

// Looks up the manager's music and sounds. Single clips are stored as found, even when the lookup
// gives nothing, but the two lists take only clips that exist, so their length can be 0, 1 or 2.
void WireSounds(GameManager& manager) {
    using namespace GameSounds;
    manager.menuMusic = Find(MenuMusic);
    manager.gameMusic = Find(GameMusic);
    manager.winMusic = Find(WinFanfare);
    manager.giftCollectSound = Find(Present);
    manager.startGameSound = Find(StartGame);
    // Emptied first, so wiring the same manager again does not double the entries.
    manager.positiveSounds.clear();
    manager.negativeSounds.clear();
    for (const char* path : {Positive1, Positive2})
        if (auto clip = Find(path)) manager.positiveSounds.push_back(clip);
    for (const char* path : {Negative1, Negative2})
        if (auto clip = Find(path)) manager.negativeSounds.push_back(clip);
}

} // namespace

// Wraps the player's template in a new one that also places the character and gives it its hop and
// bump sounds, so every copy built from it starts ready, not just the first. The lambda keeps its
// own pointer to the inner template, which therefore lives as long as the wrapper. Returns null
// when the player's template cannot be loaded, and callers have to check for that.
engine::TemplatePtr CharacterAtStart(bool tv) {
    const engine::TemplatePtr player = engine::Resources::LoadTemplate(PlayerTemplates::CharacterPath(tv));
    if (!player) return nullptr;
    return std::make_shared<engine::Template>(player->name(), [player]() -> GameObject& {
        GameObject& character = player->Build();
        character.transform().SetPosition(CharacterStart);
        if (auto* hopper = character.GetComponentInChildren<Character>(true)) {
            hopper->stepSound = GameSounds::Find(GameSounds::Hop);
            hopper->bumpSound = GameSounds::Find(GameSounds::Bump);
        }
        return character;
    });
}

// Play's ways out to the grown-ups' screens and the advert network.
static void WireServices(GameManager& manager) {
    // When there is no controller or it has no screens, closed is called at once, so whoever waits
    // for the settings to close still gets an answer. The callback is moved only in the branch
    // that shows the screen, which leaves it intact for the other one.
    manager.openSettingsScreen = [](std::function<void()> closed, bool showVIPCodes) {
        MasterController* master = MasterController::Instance();
        if (master && master->screens) master->screens->ShowSettingsScreen(std::move(closed), showVIPCodes);
        else if (closed) closed();
    };
    manager.parentalGate = [](std::function<void()> passed) {
        MasterController* master = MasterController::Instance();
        if (!master || !master->screens) return;  // no gate, no advert
        // Stored before the gate is shown, so the gate has its callback from the moment it opens.
        master->screens->watchAnAd = std::move(passed);
        master->screens->ShowParentalGatewayScreenAdWatch();
    };
    // Passes the placement and the three outcomes straight on: completed, failed with a message,
    // or aborted.
    manager.showRewardedAdvert = [](const std::string& placement, std::function<void()> completed,
                                    std::function<void(const std::string&)> failed, std::function<void()> aborted) {
        Tavrin::TavAdManager::ShowAd(placement, std::move(completed), std::move(failed), std::move(aborted));
    };
}

// Takes the Course that both generators share, so level, endless and menu lanes come from the same
// templates. The end lane is not among them, and a LevelGenerator needs it set as well.
void WireLaneTemplates(Course& course) {
    course.spawnSegmentPrefab = Lane(LaneTemplatePaths::Start);
    course.pavementSegmentPrefab = Lane(LaneTemplatePaths::Pavement);
    course.streetSegmentPrefab = Lane(MoverTemplates::Street);
    course.streetTrinkletsSegmentPrefab = Lane(MoverTemplates::StreetPawlets);
    course.riverSegmentPrefab = Lane(MoverTemplates::River);
    course.trainSegmentPrefab = Lane(MoverTemplates::Train);
    course.grassSegmentPrefab = Lane(LaneTemplatePaths::Grass);
    course.grassTrinkletsSegmentPrefab = Lane(LaneTemplatePaths::GrassPawlets);
}

// Kept apart from the shared wiring because the endless generator is given no end lane.
engine::TemplatePtr EndLaneTemplate() { return Lane(LaneTemplatePaths::End); }

// The order of the steps matters: the rig needs its settings before it is placed, the player must
// exist before the camera can follow it, and the manager is filled from everything made before it.
void BuildPlayScene(bool endless, bool tv) {
    // Generators first: they wake before the manager asks them for lanes.
    GameObject& lanes = GameObject::Create(endless ? "EndlessLevelGenerator" : "LevelGenerator");
    // Exactly one of these two is filled. Both are handed to the manager, and the other one stays
    // empty.
    engine::Ref<LevelGenerator> generator;
    engine::Ref<EndlessLevelGenerator> endlessGenerator;
    if (endless) {
        auto& g = lanes.AddComponent<EndlessLevelGenerator>();
        WireLaneTemplates(g);
        endlessGenerator = &g;
    } else {
        auto& g = lanes.AddComponent<LevelGenerator>();
        WireLaneTemplates(g);
        g.endSegmentPrefab = EndLaneTemplate();
        generator = &g;
    }

    // The camera rig: it follows the character and draws the game.
    GameObject& rig = GameObject::Create("Main Camera");
    auto& follow = rig.AddComponent<FollowCamera>();
    // Must come before the rig is placed, because the position below reads follow.offset.
    PlayCamera::Configure(follow);
    rig.SetTag("MainCamera");
    auto& lens = rig.AddComponent<GameCamera>();
    lens.backgroundColor = kSkyColour;
    follow.cameras.push_back(&lens);
    // Places the rig as if it were already following a character at the start: 5 to the right, 80
    // up and 42.5 back, looking 4 ahead.
    rig.transform().SetPosition(CharacterStart + follow.offset);
    rig.transform().LookAt(CharacterStart + PlayCamera::Play().lookAhead);
    GameObject& sun = GameObject::Create("Directional Light");
    auto& light = sun.AddComponent<engine::Light>();
    light.color = kSunColour;
    sun.transform().LookAt(sun.transform().position() + kSunDirection);
    // The cameras that draw the frozen game behind menus.
    GameObject& frozen = GameObject::Create("FrozenGameCameras");
    // They ride on the rig: at the scene's origin they would film the ground point-blank.
    frozen.transform().SetParent(&rig.transform(), false);
    // Both start switched off, so at first only the main lens draws. They still join
    // follow.cameras, next to that lens.
    const engine::Ref<GameCamera> renderCamera = Camera(frozen, "RenderCamera", false);
    const engine::Ref<GameCamera> snapShotCamera = Camera(frozen, "SnapShotCamera", false);
    follow.cameras.push_back(renderCamera);
    follow.cameras.push_back(snapShotCamera);

    // The player.
    const engine::TemplatePtr characterPrefab = CharacterAtStart(tv);
    engine::Ref<Character> character;
    // Without a template the build goes on after logging an error: character stays empty, the
    // camera gets nothing to follow, and the canvas and manager are still made.
    if (characterPrefab) {
        GameObject& player = engine::Instantiate(*characterPrefab);
        character = player.GetComponentInChildren<Character>(true);
        // The choice is written on the new character here, before the manager receives it.
        if (character) character->selectedCharacterIndex = GameManager::SelectedCharacterIndex();
        follow.followObject = &player;
    } else {
        engine::Log::Error("PlayScenes: no player template; the scene has no character");
    }

    // The in-game canvas and its panels.
    const HudTemplates::PlayHud hud = HudTemplates::BuildPlayHud(endless, tv);

    // The level manager last: every reference it wakes with exists by now.
    GameObject& managerObject = GameObject::Create("GameManager");
    GameManager& manager = tv ? managerObject.AddComponent<GameManagerTVOS>() : managerObject.AddComponent<GameManager>();
    // The cast is valid only because the same tv flag chose the class on the line above; keep the
    // two conditions alike.
    if (tv) static_cast<GameManagerTVOS&>(manager).renderTextureBG = hud.textureBackdrop;
    manager.isEndlessMode = endless;
    manager.generator = generator;
    manager.endlessGenerator = endlessGenerator;
    manager.mainCamera = &rig;
    // The manager takes the camera's object, not its lens, so the empty case has to be handled
    // before asking for it.
    manager.renderCamera = renderCamera ? &renderCamera->gameObject() : nullptr;
    manager.snapShotCamera = snapShotCamera ? &snapShotCamera->gameObject() : nullptr;
    HudTemplates::Wire(hud, manager);
    WireServices(manager);
    manager.character = character;
    manager.characterPrefab = characterPrefab;
    manager.followCamera = &follow;
    // Finds what Register filed under this path, so Register has to run before a play scene is
    // loaded.
    manager.tutorialArrowPrefab = engine::Resources::FindTemplate(kTutorialArrowsPath);
    WireSounds(manager);
}

// Each scene is stored as a function with its two flags fixed, endless first and tv second: (true,
// false) is endless play on an ordinary screen. Nothing is built until one of the scenes is
// loaded.
void Register() {
    engine::Resources::RegisterTemplate(
        kTutorialArrowsPath,
        std::make_shared<engine::Template>("TutorialArrows", []() -> GameObject& { return HudTemplates::TutorialHand(); }));
    engine::SceneManager::RegisterScene(LevelScene, [] { BuildPlayScene(false, false); });
    engine::SceneManager::RegisterScene(EndlessScene, [] { BuildPlayScene(true, false); });
    engine::SceneManager::RegisterScene(LevelSceneTV, [] { BuildPlayScene(false, true); });
    engine::SceneManager::RegisterScene(EndlessSceneTV, [] { BuildPlayScene(true, true); });
}

} // namespace PlayScenes
