#pragma once
// Drives the main menu scene: the main page, the continue page (shown instead
// of a level once every level is complete), the level select, and the slots
// where the character carousel and the unlock draw's pages plug in. It switches
// pages with short routines, keeps the current page in the master controller so
// a level can send the player back to it, waits for the master controller and
// the loading cover when the scene starts, and routes the back key. Once a scene
// load has been asked for it takes no more presses, so a double press loads once.
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "game/state/master/Menu.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class Camera;
class Text;
} // namespace engine
class MenuPage;
class SelectLevelMenu;

class MenuManager : public engine::Component {
public:
    static MenuManager* Instance();
    // The character last taken into endless mode since the game started ("" at first).
    static std::string& lastPlayedCharacter();

    // Scene settings.
    engine::Ref<engine::GameObject> mainMenu;
    engine::Ref<engine::GameObject> continueMenu;
    engine::Ref<SelectLevelMenu> levelSelectMenu;
    engine::Ref<engine::GameObject> characterUnlockButton;
    engine::Ref<engine::GameObject> loadingSpinner;
    engine::Ref<engine::Text> counterText;
    std::vector<engine::Ref<engine::GameObject>> glimmetImages;
    std::shared_ptr<engine::AudioClip> menuMusic;
    float delaySwitch = 0.2f;
    bool tv = false;  // the TV box: the back key never quits
    bool sortCharactersOnCharacterMenuOpen = false;

    // The carousel's and the draw's pages; empty slots are skipped.
    engine::Ref<MenuPage> characterSelectPage;
    engine::Ref<MenuPage> characterUnlockMenu;
    engine::Ref<MenuPage> characterRevealMenu;
    // The carousel's row has a camera of its own: while one of its pages is up
    // that camera draws and the scene's camera rests.
    engine::Ref<engine::GameObject> carouselCamera;
    engine::Ref<engine::Camera> sceneCamera;
    // The carousel's ways in, when it is there: select by name, go to the selection, sort, counts.
    std::function<void()> updateCharacterUI;
    std::function<void()> onMenuChanged;  // the carousel's overlay follows the current page
    std::function<void(const std::string&)> setSelectedCharacterByName;
    std::function<void()> goToSelectedCharacter;
    std::function<void()> sortCharacters;
    std::function<int()> selectableCount;
    std::function<int()> totalCount;

    void ShowMenu(Menu menu, Menu returnTo);
    void ShowMainMenu() { ShowMenu(Menu::Main, Menu::Main); }
    void ShowMainMenuUsingDelegate();
    void ShowContinueMenu();
    void ShowLevelSelect();
    void PlayButtonPressed();
    void EndlessPressed();
    void SettingsPressed();
    void HideMainMenu();
    void ShowCharacterSelectMenu() { ShowMenu(Menu::CharacterSelect, Menu::Main); }
    void ShowCharacterUnlockMenu() { ShowMenu(Menu::Gatcha, Menu::Main); }
    void ShowCharacterRevealMenu() { ShowMenu(Menu::GatchaReveal, Menu::Main); }
    void StartLevelByNumber(int level);
    void UpdateCurrentMenu(Menu menu);
    void UpdateCharacterSelectMenu();
    void MarkCharacterListForSorting() { sortCharactersOnCharacterMenuOpen = true; }
    void LoadingSpinner(bool show);
    void BackPressed();

    // A scene load was asked for: every press is ignored from here on.
    bool leaving() const { return leaving_; }
    // A page switch is under way: presses wait for it to end.
    bool switching() const { return switching_ > 0; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool Accepts() const;
    void Leave(const std::function<void()>& load);
    void ShowRandomPicture();
    void Exit(const engine::Ref<engine::GameObject>& page);
    engine::Routine WaitForLoadingScreen();
    engine::Routine ShowMainMenuIE();
    engine::Routine ShowContinueIE();
    engine::Routine ShowLevelSelectIE();
    engine::Routine SettingsMenuIE();
    engine::Routine HideMainMenuIE();
    engine::Routine ShowCharacterSelectIE();
    engine::Routine ShowCharacterUnlockMenuIE();
    engine::Routine ShowCharacterRevealMenuIE();

    bool leaving_ = false;
    int switching_ = 0;
};
