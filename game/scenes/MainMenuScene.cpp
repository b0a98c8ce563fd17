/*
 * Assembles the main menu from two halves: a backdrop of lanes, camera, sun and a GameManager in
 * its main-menu role, and a menu canvas run by a MenuManager. PlugCarousel then adds the character
 * and draw pages and joins them to the menu in both directions, with callbacks instead of direct
 * knowledge of each other. The callbacks hold Refs and test them before each call. The backdrop
 * comes first because the page wiring needs its camera and its manager.
 */
#include "game/scenes/MainMenuScene.h"

#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "game/levels/LevelGenerator.h"
#include "engine/ui/Button.h"
#include "engine/ui/SelectOnEnable.h"
#include "game/menus/carousel/CarouselArrow.h"
#include "game/menus/carousel/CharacterDetailsUI.h"
#include "game/menus/carousel/CharacterSelector.h"
#include "game/menus/gatcha/CharacterRevealMenu.h"
#include "game/menus/gatcha/CharacterUnlockMenu.h"
#include "game/menus/gatcha/GatchaButton.h"
#include "game/menus/main/MenuManager.h"
#include "game/play/FollowCamera.h"
#include "game/menus/main/MenuPage.h"
#include "game/play/GameCamera.h"
#include "game/play/GameManager.h"
#include "game/scenes/PlayScenes.h"
#include "game/services/GameSounds.h"
#include "game/templates/ui/carousel/CarouselTemplates.h"
#include "game/templates/ui/menu/MainMenuTemplate.h"

using engine::GameObject;
using engine::Vec3;

namespace MainMenuScene {

namespace {

constexpr engine::Vec4 kSkyColour{0.53f, 0.78f, 0.95f, 1};
constexpr Vec3 kSunColour{1.0f, 0.95f, 0.85f};
// Only the direction counts, so the vector need not have length 1.
constexpr Vec3 kSunDirection{0.45f, -1.0f, 0.6f};
// Where the play camera sits behind the character, so the backdrop looks like play.
constexpr Vec3 kCameraOffset{19.5f, 40.0f, -44.5f};

// The carousel's row stands behind and above the backdrop's camera, out of its
// view, and the backdrop's level is behind the row's camera.
constexpr Vec3 kCarouselOrigin{0, 500, -900};

// The character page and the draw's pages on the menu canvas, switched by the manager.
void PlugCarousel(MenuManager& menu, GameObject& canvas, GameObject& sceneCamera, GameManager& backdrop) {
    // The draw's pages are built from the finished carousel page, so these two calls cannot change
    // places.
    const CarouselTemplates::CarouselPage carousel = CarouselTemplates::BuildCarouselPage(canvas, kCarouselOrigin);
    const CarouselTemplates::GatchaPages pages = CarouselTemplates::BuildGatchaPages(canvas, carousel);
    carousel.page->AddComponent<MenuPage>();
    carousel.page->AddComponent<engine::SelectOnEnable>().target = carousel.rightArrow ? &carousel.rightArrow->gameObject() : nullptr;
    // The page starts hidden; the menu manager receives it below as characterSelectPage.
    carousel.page->SetActive(false);
    // The draw and again controls may be absent; their pages then simply get no selection target.
    if (pages.drawControl) pages.unlockMenu->gameObject().AddComponent<engine::SelectOnEnable>().target = &pages.drawControl->gameObject();
    if (pages.againControl) pages.revealMenu->gameObject().AddComponent<engine::SelectOnEnable>().target = &pages.againControl->gameObject();

    menu.characterSelectPage = carousel.page->GetComponent<MenuPage>();
    menu.characterUnlockMenu = pages.unlockMenu;
    menu.characterRevealMenu = pages.revealMenu;
    menu.sceneCamera = sceneCamera.GetComponent<engine::Camera>();
    menu.carouselCamera = carousel.camera ? &carousel.camera->gameObject() : nullptr;
    // Starts switched off, so the carousel's row is not drawn over the backdrop before its page is
    // opened.
    if (menu.carouselCamera) menu.carouselCamera->SetActive(false);

    // The menu's callbacks below capture these Refs by value. When a Ref is empty, the actions do
    // nothing and the two counts answer 0.
    const engine::Ref<CharacterSelector> selector(carousel.selector);
    const engine::Ref<CharacterDetailsUI> details(carousel.detailsUI);
    menu.setSelectedCharacterByName = [selector](const std::string& name) { if (selector) selector->SetSelectedCharacterByName(name); };
    menu.goToSelectedCharacter = [selector] { if (selector) selector->GoToSelectedCharacter(nullptr); };
    menu.sortCharacters = [selector] { if (selector) selector->SortCharacters(); };
    menu.selectableCount = [selector] { return selector ? selector->GetSelectableCount() : 0; };
    menu.totalCount = [selector] { return selector ? selector->GetTotalCharacterCount() : 0; };
    menu.updateCharacterUI = [details] { if (details) details->UpdateCharacterUI(); };
    menu.onMenuChanged = [details] { if (details) details->UpdateForMenu(); };

    const engine::Ref<MenuManager> manager(&menu);
    // Turns a MenuManager method into a callback that can be stored:
    // call(&MenuManager::BackPressed) gives a function that runs BackPressed on this menu, or
    // nothing when the Ref is empty. It fits only methods that take no arguments and return
    // nothing.
    const auto call = [manager](void (MenuManager::*routine)()) {
        return [manager, routine] { if (manager) (manager.get()->*routine)(); };
    };
    // A reference, so the assignments below land in the selector's own hooks and not in a copy.
    CarouselMenuHooks& hooks = carousel.selector->menuHooks;
    // Copies the callback set on the menu above, so it has to follow that assignment; copied
    // earlier, it would be empty.
    hooks.updateCharacterUI = menu.updateCharacterUI;
    hooks.showCharacterUnlockMenu = call(&MenuManager::ShowCharacterUnlockMenu);
    hooks.showCharacterRevealMenu = call(&MenuManager::ShowCharacterRevealMenu);
    hooks.updateCharacterSelectMenu = call(&MenuManager::UpdateCharacterSelectMenu);
    hooks.markCharacterListForSorting = call(&MenuManager::MarkCharacterListForSorting);
    hooks.showMainMenu = call(&MenuManager::ShowMainMenu);
    if (carousel.backButton) carousel.backButton->onClick.AddListener(&menu, call(&MenuManager::BackPressed));
    if (carousel.playButton) carousel.playButton->onClick.AddListener(&menu, call(&MenuManager::PlayButtonPressed));

    // Coins that arrive in the scene reach the draw control through the level manager.
    if (pages.drawWidget) backdrop.gatchButton = &pages.drawWidget->gameObject();
}

} // namespace

// Creates the lanes and the camera before the GameManager that is given pointers to them, and the
// menu canvas before the pages that are placed on it.
MenuManager& Build(bool tv) {
    GameObject& lanes = GameObject::Create("LevelGenerator");
    auto& generator = lanes.AddComponent<LevelGenerator>();
    PlayScenes::WireLaneTemplates(generator);
    // Set separately because WireLaneTemplates fills only the lanes common to both kinds of
    // course.
    generator.endSegmentPrefab = PlayScenes::EndLaneTemplate();

    GameObject& camera = GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    GameCamera& lens = camera.AddComponent<GameCamera>();
    lens.backgroundColor = kSkyColour;
    // Play's lens for the screen's shape; it follows nothing, the manager drifts it.
    camera.AddComponent<FollowCamera>().cameras.push_back(&lens);
    // The position must be set before LookAt, which works out the turn from where the camera
    // stands.
    camera.transform().SetPosition(PlayScenes::CharacterStart + kCameraOffset);
    camera.transform().LookAt(PlayScenes::CharacterStart);
    GameObject& sun = GameObject::Create("Directional Light");
    sun.AddComponent<engine::Light>().color = kSunColour;
    // Aiming at its own position plus the direction gives the same light wherever the object
    // stands.
    sun.transform().LookAt(sun.transform().position() + kSunDirection);

    // The level manager's main-menu role: it lays out a random level and drifts the camera along it.
    GameObject& managerObject = GameObject::Create("GameManager");
    GameManager& backdrop = managerObject.AddComponent<GameManager>();
    backdrop.isMainMenuScene = true;
    backdrop.generator = &generator;
    backdrop.mainCamera = &camera;

    GameObject& menuObject = GameObject::Create("MenuManager");
    MenuManager& menu = menuObject.AddComponent<MenuManager>();
    // The flag and the music are set before the template receives the menu, so they are already in
    // place while the canvas is built.
    menu.tv = tv;
    menu.menuMusic = GameSounds::Find(GameSounds::MenuMusic);
    GameObject& canvas = MainMenuTemplate::Build(menu);
    PlugCarousel(menu, canvas, camera, backdrop);
    // The coin counter stays over every page, the draw's included.
    if (engine::Transform* coins = canvas.transform().Find("CoinCounter")) coins->SetAsLastSibling();
    return menu;
}

} // namespace MainMenuScene
