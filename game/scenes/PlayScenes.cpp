#include "game/scenes/PlayScenes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/EndlessLevelGenerator.h"
#include "game/levels/LevelGenerator.h"
#include "game/menus/EndlessWinPanel.h"
#include "game/menus/GoalPanel.h"
#include "game/menus/WinPanel.h"
#include "game/play/Character.h"
#include "game/play/FollowCamera.h"
#include "game/play/GameCamera.h"
#include "game/play/GameManager.h"
#include "game/play/TutorialArrows.h"
#include "game/services/GameSounds.h"
#include "game/templates/lanes/LaneTemplates.h"
#include "game/templates/movers/MoverTemplates.h"
#include "game/templates/player/PlayerTemplates.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace PlayScenes {

namespace {

constexpr const char* kTutorialArrowsPath = "UI/TutorialArrows";
// A clear day behind the lanes, and warm sunlight.
constexpr Vec4 kSkyColour{0.53f, 0.78f, 0.95f, 1};
constexpr Vec3 kSunColour{1.0f, 0.95f, 0.85f};
// Down, away from the camera and to the right: lit from above-front-left, so
// the faces the player sees are the bright ones.
constexpr Vec3 kSunDirection{0.45f, -1.0f, 0.6f};

engine::TemplatePtr Lane(const char* path) { return engine::Resources::LoadTemplate(path); }

GameObject& Child(GameObject& parent, const std::string& name) {
    GameObject& child = GameObject::Create(name);
    child.transform().SetParent(&parent.transform(), false);
    return child;
}

// A UI element: a rectangle at a place on its parent, in canvas units.
GameObject& Element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& element = Child(parent, name);
    auto& rect = engine::RectTransform::Of(element);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return element;
}

GameObject& Panel(GameObject& parent, const std::string& name, Vec4 colour, Vec2 size, bool shown) {
    GameObject& panel = Element(parent, name, {0.5f, 0.5f}, {0, 0}, size);
    panel.AddComponent<engine::Image>().color = colour;
    panel.SetActive(shown);
    return panel;
}

engine::Text& Label(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, int fontSize,
                    const std::string& text = {}) {
    GameObject& element = Element(parent, name, anchor, position, {320, 64});
    auto& label = element.AddComponent<engine::Text>(text);
    label.fontSize = fontSize;
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.color = {0.15f, 0.1f, 0.35f, 1};
    return label;
}

// The counters' panel: "PerfectFade" plays on every hop past the perfect count.
std::shared_ptr<const engine::AnimatorController> InGamePanelController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("InGamePanel");
        c->AddTrigger("PerfectFade");
        c->AddState("Counting", 1, true);
        c->AddState("PerfectFade", 0.5f);
        engine::AnimatorTransition fade;
        fade.to = "PerfectFade";
        fade.conditions = {engine::AnimatorCondition::Trigger("PerfectFade")};
        fade.canTransitionToSelf = true;
        c->AddTransition(fade);
        c->AddTransition("PerfectFade", "Counting", {}, 1.0f);
        return c;
    }();
    return controller;
}

GameObject& TutorialHand() {
    GameObject& root = GameObject::Create("TutorialArrows");
    engine::RectTransform::Of(root).sizeDelta = {160, 160};
    root.AddComponent<TutorialArrows>();
    GameObject& hand = Element(root, "Hand", {0.5f, 0.5f}, {0, 0}, {120, 120});
    hand.AddComponent<engine::Image>().color = {1.0f, 0.85f, 0.7f, 1};
    hand.transform().SetLocalScale(Vec3(0));
    return root;
}

engine::Ref<GameCamera> Camera(GameObject& parent, const std::string& name, bool shown) {
    GameObject& camera = Child(parent, name);
    auto& lens = camera.AddComponent<GameCamera>();
    lens.backgroundColor = kSkyColour;
    camera.SetActive(shown);
    return engine::Ref<GameCamera>(&lens);
}

void WireSounds(GameManager& manager) {
    using namespace GameSounds;
    manager.menuMusic = Find(MenuMusic);
    manager.gameMusic = Find(GameMusic);
    manager.winMusic = Find(WinFanfare);
    manager.giftCollectSound = Find(Present);
    manager.startGameSound = Find(StartGame);
    manager.positiveSounds.clear();
    manager.negativeSounds.clear();
    for (const char* path : {Positive1, Positive2})
        if (auto clip = Find(path)) manager.positiveSounds.push_back(clip);
    for (const char* path : {Negative1, Negative2})
        if (auto clip = Find(path)) manager.negativeSounds.push_back(clip);
}

} // namespace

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

void BuildPlayScene(bool endless, bool tv) {
    // Generators first: they wake before the manager asks them for lanes.
    GameObject& lanes = GameObject::Create(endless ? "EndlessLevelGenerator" : "LevelGenerator");
    engine::Ref<LevelGenerator> generator;
    engine::Ref<EndlessLevelGenerator> endlessGenerator;
    // Both generators build from the same lane templates.
    const auto wireLanes = [&](auto& g) {
        g.spawnSegmentPrefab = Lane(LaneTemplatePaths::Start);
        g.pavementSegmentPrefab = Lane(LaneTemplatePaths::Pavement);
        g.streetSegmentPrefab = Lane(MoverTemplates::Street);
        g.streetTrinkletsSegmentPrefab = Lane(MoverTemplates::StreetPawlets);
        g.riverSegmentPrefab = Lane(MoverTemplates::River);
        g.trainSegmentPrefab = Lane(MoverTemplates::Train);
        g.grassSegmentPrefab = Lane(LaneTemplatePaths::Grass);
        g.grassTrinkletsSegmentPrefab = Lane(LaneTemplatePaths::GrassPawlets);
    };
    if (endless) {
        auto& g = lanes.AddComponent<EndlessLevelGenerator>();
        wireLanes(g);
        endlessGenerator = &g;
    } else {
        auto& g = lanes.AddComponent<LevelGenerator>();
        wireLanes(g);
        g.endSegmentPrefab = Lane(LaneTemplatePaths::End);
        generator = &g;
    }

    // The camera rig: it follows the character and draws the game.
    GameObject& rig = GameObject::Create("Main Camera");
    auto& follow = rig.AddComponent<FollowCamera>();
    rig.SetTag("MainCamera");
    auto& lens = rig.AddComponent<GameCamera>();
    lens.backgroundColor = kSkyColour;
    follow.cameras.push_back(&lens);
    rig.transform().SetPosition(CharacterStart + follow.offset);
    rig.transform().LookAt(CharacterStart);
    GameObject& sun = GameObject::Create("Directional Light");
    auto& light = sun.AddComponent<engine::Light>();
    light.color = kSunColour;
    sun.transform().LookAt(sun.transform().position() + kSunDirection);
    // The cameras that draw the frozen game behind menus.
    GameObject& frozen = GameObject::Create("FrozenGameCameras");
    // They ride on the rig: at the scene's origin they would film the ground point-blank.
    frozen.transform().SetParent(&rig.transform(), false);
    const engine::Ref<GameCamera> renderCamera = Camera(frozen, "RenderCamera", false);
    const engine::Ref<GameCamera> snapShotCamera = Camera(frozen, "SnapShotCamera", false);
    follow.cameras.push_back(renderCamera);
    follow.cameras.push_back(snapShotCamera);

    // The player.
    const engine::TemplatePtr characterPrefab = CharacterAtStart(tv);
    engine::Ref<Character> character;
    if (characterPrefab) {
        GameObject& player = engine::Instantiate(*characterPrefab);
        character = player.GetComponentInChildren<Character>(true);
        if (character) character->selectedCharacterIndex = GameManager::SelectedCharacterIndex();
        follow.followObject = &player;
    } else {
        engine::Log::Error("PlayScenes: no player template; the scene has no character");
    }

    // The in-game canvas and its panels.
    GameObject& canvasObject = GameObject::Create("MainCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.referenceResolution = {1920, 1080};
    engine::RectTransform::Of(canvasObject);

    GameObject& inGame = Element(canvasObject, "InGamePanel", {0.5f, 1.0f}, {0, -80}, {1800, 140});
    inGame.AddComponent<engine::Animator>(InGamePanelController());
    inGame.SetActive(false);
    engine::Text& countText = Label(inGame, "CountText", {0.15f, 0.5f}, {0, 0}, 48);
    engine::Text& stepsText = Label(inGame, "StepsText", {0.85f, 0.5f}, {0, 0}, 48);
    engine::Text& bestText = Label(inGame, "BestText", {0.5f, 0.5f}, {0, 0}, 36);
    GameObject& pauseButton = Element(canvasObject, "PauseButton", {1, 1}, {-90, -90}, {120, 120});
    pauseButton.AddComponent<engine::Image>().color = {1.0f, 0.8f, 0.2f, 1};

    GameObject& goal = Panel(canvasObject, "GoalPanel", {1.0f, 0.95f, 0.85f, 1}, {1100, 700}, true);
    goal.AddComponent<engine::Animator>(GoalPanel::Controller());
    goal.AddComponent<GoalPanel>();
    engine::Text& levelTitle = Label(goal, "LevelTitle", {0.5f, 0.85f}, {0, 0}, 64);
    engine::Text& trinkletName = Label(goal, "TrinkletName", {0.5f, 0.55f}, {0, 0}, 56);
    engine::Text& presentCount = Label(goal, "PresentCount", {0.5f, 0.35f}, {0, 0}, 48);
    GameObject& trinkletPicture = Element(goal, "TrinkletImage", {0.5f, 0.6f}, {0, 0}, {256, 256});
    auto& trinkletImage = trinkletPicture.AddComponent<engine::Image>();
    GameObject& startButton = Element(goal, "StartButton", {0.5f, 0.12f}, {0, 0}, {360, 120});
    startButton.AddComponent<engine::Image>().color = {0.3f, 0.85f, 0.4f, 1};

    GameObject& pauseMenu = Panel(canvasObject, "PauseMenu", {0.55f, 0.75f, 1.0f, 0.95f}, {900, 700}, false);
    GameObject& winPanel = Panel(canvasObject, "WinPanel", {1.0f, 0.9f, 0.4f, 1}, {1100, 800}, false);
    winPanel.AddComponent<WinPanel>();
    GameObject& endlessPanel = Panel(canvasObject, "EndlessWinPanel", {0.6f, 0.9f, 1.0f, 1}, {1100, 800}, false);
    auto& endlessResult = endlessPanel.AddComponent<EndlessWinPanel>();
    endlessResult.currentScore = &Label(endlessPanel, "CurrentScore", {0.5f, 0.6f}, {0, 0}, 96);
    engine::Text& highScoreText = Label(endlessPanel, "HighScore", {0.5f, 0.4f}, {0, 0}, 48);

    GameObject* textureBackdrop = nullptr;
    if (tv) textureBackdrop = &Panel(canvasObject, "RenderTextureBG", {0.2f, 0.2f, 0.3f, 1}, {1920, 1080}, false);

    // The level manager last: every reference it wakes with exists by now.
    GameObject& managerObject = GameObject::Create("GameManager");
    GameManager& manager = tv ? managerObject.AddComponent<GameManagerTVOS>() : managerObject.AddComponent<GameManager>();
    if (tv) static_cast<GameManagerTVOS&>(manager).renderTextureBG = textureBackdrop;
    manager.isEndlessMode = endless;
    manager.generator = generator;
    manager.endlessGenerator = endlessGenerator;
    manager.mainCanvas = &canvas;
    manager.mainCamera = &rig;
    manager.renderCamera = renderCamera ? &renderCamera->gameObject() : nullptr;
    manager.snapShotCamera = snapShotCamera ? &snapShotCamera->gameObject() : nullptr;
    manager.pauseMenu = &pauseMenu;
    manager.inGamePanel = &inGame;
    manager.pauseButton = &pauseButton;
    manager.winPanel = &winPanel;
    manager.endlessWinPanel = &endlessPanel;
    manager.toDoList = &goal;
    manager.trinkletNameText = &trinkletName;
    manager.highScoreText = &highScoreText;
    manager.countText = &countText;
    manager.stepsText = &stepsText;
    manager.bestText = &bestText;
    manager.levelTitleParamsItems = {&levelTitle};
    manager.uiPresentCountParams = &presentCount;
    manager.trinkletImages = {&trinkletImage};
    manager.character = character;
    manager.characterPrefab = characterPrefab;
    manager.followCamera = &follow;
    manager.tutorialArrowPrefab = engine::Resources::FindTemplate(kTutorialArrowsPath);
    WireSounds(manager);
}

void Register() {
    engine::Resources::RegisterTemplate(
        kTutorialArrowsPath,
        std::make_shared<engine::Template>("TutorialArrows", []() -> GameObject& { return TutorialHand(); }));
    engine::SceneManager::RegisterScene(LevelScene, [] { BuildPlayScene(false, false); });
    engine::SceneManager::RegisterScene(EndlessScene, [] { BuildPlayScene(true, false); });
    engine::SceneManager::RegisterScene(LevelSceneTV, [] { BuildPlayScene(false, true); });
    engine::SceneManager::RegisterScene(EndlessSceneTV, [] { BuildPlayScene(true, true); });
}

} // namespace PlayScenes
