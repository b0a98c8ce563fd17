#include "game/scenes/MainMenuScene.h"

#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/resources/Resources.h"
#include "game/levels/LevelGenerator.h"
#include "game/menus/main/MenuManager.h"
#include "game/play/FollowCamera.h"
#include "game/play/GameCamera.h"
#include "game/play/GameManager.h"
#include "game/scenes/PlayScenes.h"
#include "game/services/GameSounds.h"
#include "game/templates/lanes/LaneTemplates.h"
#include "game/templates/movers/MoverTemplates.h"
#include "game/templates/ui/menu/MainMenuTemplate.h"

using engine::GameObject;
using engine::Vec3;

namespace MainMenuScene {

namespace {

constexpr engine::Vec4 kSkyColour{0.53f, 0.78f, 0.95f, 1};
constexpr Vec3 kSunColour{1.0f, 0.95f, 0.85f};
constexpr Vec3 kSunDirection{0.45f, -1.0f, 0.6f};
// Where the play camera sits behind the character, so the backdrop looks like play.
constexpr Vec3 kCameraOffset{19.5f, 40.0f, -44.5f};

engine::TemplatePtr Lane(const char* path) { return engine::Resources::LoadTemplate(path); }

} // namespace

MenuManager& Build(bool tv) {
    GameObject& lanes = GameObject::Create("LevelGenerator");
    auto& generator = lanes.AddComponent<LevelGenerator>();
    generator.spawnSegmentPrefab = Lane(LaneTemplatePaths::Start);
    generator.pavementSegmentPrefab = Lane(LaneTemplatePaths::Pavement);
    generator.streetSegmentPrefab = Lane(MoverTemplates::Street);
    generator.streetTrinkletsSegmentPrefab = Lane(MoverTemplates::StreetPawlets);
    generator.riverSegmentPrefab = Lane(MoverTemplates::River);
    generator.trainSegmentPrefab = Lane(MoverTemplates::Train);
    generator.grassSegmentPrefab = Lane(LaneTemplatePaths::Grass);
    generator.grassTrinkletsSegmentPrefab = Lane(LaneTemplatePaths::GrassPawlets);
    generator.endSegmentPrefab = Lane(LaneTemplatePaths::End);

    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    GameCamera& lens = camera.AddComponent<GameCamera>();
    lens.backgroundColor = kSkyColour;
    // Play's lens for the screen's shape; it follows nothing, the manager drifts it.
    camera.AddComponent<FollowCamera>().cameras.push_back(&lens);
    camera.transform().SetPosition(PlayScenes::CharacterStart + kCameraOffset);
    camera.transform().LookAt(PlayScenes::CharacterStart);
    GameObject& sun = GameObject::Create("Directional Light");
    sun.AddComponent<engine::Light>().color = kSunColour;
    sun.transform().LookAt(sun.transform().position() + kSunDirection);

    // The level manager's main-menu role: it lays out a random level and drifts the camera along it.
    GameObject& managerObject = GameObject::Create("GameManager");
    GameManager& backdrop = managerObject.AddComponent<GameManager>();
    backdrop.isMainMenuScene = true;
    backdrop.generator = &generator;
    backdrop.mainCamera = &camera;

    GameObject& menuObject = GameObject::Create("MenuManager");
    MenuManager& menu = menuObject.AddComponent<MenuManager>();
    menu.tv = tv;
    menu.menuMusic = GameSounds::Find(GameSounds::MenuMusic);
    MainMenuTemplate::Build(menu);
    return menu;
}

} // namespace MainMenuScene
