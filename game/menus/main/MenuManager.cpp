/*
 * Switches the menu scene's pages through coroutines that wait delaySwitch, usually after an exit
 * animation, and then swap the active objects. Each switch counts itself in switching_, and the
 * press handlers ask Accepts first, so presses are dropped during a switch, while loading, and for
 * good once Leave has set leaving_. The current page is kept in the master controller, which Start
 * reads to reopen the page a level asked for. The carousel is reached through optional function
 * slots, and the choice of camera is worked out each frame from the pages shown.
 */
#include "game/menus/main/MenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Text.h"
#include "game/menus/main/MenuPage.h"
#include "game/menus/main/SelectLevelMenu.h"
#include "game/services/AudioController.h"
#include "game/services/Instance.h"
#include "game/state/levels/LevelsController.h"
#include "game/state/master/LoadingScreen.h"
#include "game/state/master/MasterController.h"
#include "game/state/screens/MasterControllerScreens.h"

using engine::Log;

namespace {

// Lives as long as the engine, so it outlasts scene loads but not a new run.
struct MenuSession {
    std::string lastPlayedCharacter;
};

// An unset object is skipped and an unchanged state is not set again, so callers can pass optional
// slots, even once per frame.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

engine::Animator* AnimatorOf(const engine::Ref<engine::GameObject>& page) {
    return page ? page->GetComponent<engine::Animator>() : nullptr;
}

// A switch that counts itself while it runs, so presses wait for it.
struct Switching {
    // A count rather than a flag lets two switches overlap: when one ends, 2 drops to 1 and
    // presses still wait for the other. As a local of a coroutine it also counts down on an early
    // co_return.
    explicit Switching(int& count) : count_(count) { ++count_; }
    ~Switching() { --count_; }
    // A copy would count down twice for a single count up.
    Switching(const Switching&) = delete;
    Switching& operator=(const Switching&) = delete;
    int& count_;
};

void ShowPage(const engine::Ref<MenuPage>& page) {
    if (page) page->Show();
}

void HidePage(const engine::Ref<MenuPage>& page) {
    if (page) page->Hide();
}

bool PageShown(const engine::Ref<MenuPage>& page) { return page && page->shown(); }

} // namespace

MenuManager* MenuManager::Instance() { return Tavrin::SceneInstance<MenuManager>::Get(); }

// Returned by reference so that Start can fill in the default and EndlessPressed can record its
// choice in place.
std::string& MenuManager::lastPlayedCharacter() {
    return engine::Engine::Current().Extension<MenuSession>().lastPlayedCharacter;
}

void MenuManager::Awake() {
    // The grown-ups' screens hand the player back to this page when they close.
    if (MasterController* master = MasterController::Instance(); master && master->screens)
        master->screens->showMainMenuMainPage = [] {
            // Looked up when the hook is called, so the hook holds no pointer to a menu that may
            // be gone by then; false reports that there was none.
            MenuManager* menu = MenuManager::Instance();
            if (!menu) return false;
            menu->ShowMainMenuUsingDelegate();
            return true;
        };
}

void MenuManager::OnDestroy() { Tavrin::SceneInstance<MenuManager>::Forget(this); }

void MenuManager::Start() {
    engine::Time::SetTimeScale(1);
    ShowRandomPicture();
    MasterController* master = MasterController::Instance();
    if (master && master->loadingScreen) master->loadingScreen->HideLoadingScreen({});
    // Start does not wait for this routine: the page below is chosen while it is still waiting
    // over later frames.
    StartCoroutine(WaitForLoadingScreen());
    if (master && master->audioController && menuMusic) master->audioController->Fade(menuMusic, 0.15f, true);

    const Menu current = master ? master->CurrentMenu() : Menu::Main;
    if (current != Menu::Main) {
        // A level sent the player to this page.
        ShowMenu(current, Menu::Main);
    } else {
        bool goToCharacter = true;
        if (master) {
            master->MainMenuAccessed();
            // Takes an access count of at least 2 and at least 13 completed levels. The first time
            // both hold, the key is written and the character is still selected; once the key
            // exists, Start ends at the return below.
            if (master->GetMainMenuAccessCount() > 1 && master->LevelsComplete() > 12) {
                if (engine::PlayerPrefs::HasKey("ShownRate")) {
                    goToCharacter = false;
                } else {
                    engine::PlayerPrefs::SetInt("ShownRate", 1);
                    engine::PlayerPrefs::Save();
                }
            }
        }
        if (!goToCharacter) return;
        std::string& last = lastPlayedCharacter();
        Log::Info("last selected character : " + last);
        // Empty until endless mode has been entered in this run. last is a reference, so the
        // default is also kept for later visits.
        if (last.empty()) last = MasterController::DefaultCharacter;
        Log::Info("last selected character : " + last);
        // Select first, then go: the second call takes no name and relies on the selection made
        // here.
        if (setSelectedCharacterByName) setSelectedCharacterByName(last);
        if (goToSelectedCharacter) goToSelectedCharacter();
    }
    UpdateCharacterSelectMenu();
}

// Waits in two stages: for the master controller to be ready, then, with the main page's animator
// switched off, for loading to end, so the page does not animate under the loading cover. On the
// TV box it stops there; elsewhere it calls CheckTOS a second later.
engine::Routine MenuManager::WaitForLoadingScreen() {
    while (!MasterController::IsReady()) {
        Log::Info("---- 0");
        co_await engine::WaitForEndOfFrame();
    }
    // Held as a Ref because it is used again after waits that can span many frames.
    engine::Ref<engine::Animator> look(AnimatorOf(mainMenu));
    if (look) look->SetEnabled(false);
    Log::Info("---- 1");
    // The instance is looked up on each turn, and losing it ends the wait as well.
    while (MasterController::Instance() && MasterController::Instance()->IsLoading()) {
        Log::Info("---- 1.5");
        co_await engine::WaitForEndOfFrame();
    }
    Log::Info("---- 2");
    if (look) look->SetEnabled(true);
    Log::Info("---- 3");
    if (tv) co_return;
    co_await engine::WaitForSeconds(1.0f);
    Log::Info("---- MC READY : True ----");
    MasterController* master = MasterController::Instance();
    Log::Info("---- MC INSTANCE : " + (master ? master->gameObject().name() : std::string("none")) + " ----");
    if (master && master->screens) master->screens->CheckTOS();
}

// ---- pages ----

void MenuManager::ShowMenu(Menu menu, Menu returnTo) {
    MasterController* master = MasterController::Instance();
    switch (menu) {
    case Menu::Main:
    case Menu::Settings:
        StartCoroutine(ShowMainMenuIE());
        break;
    case Menu::Gatcha:
        // With nothing left to draw, or no unlock page plugged in, the player gets the main page
        // instead.
        if ((master && master->HaveUnlockedAllCharacters()) || !characterUnlockMenu) StartCoroutine(ShowMainMenuIE());
        else StartCoroutine(ShowCharacterUnlockMenuIE());
        break;
    case Menu::GatchaReveal:
        // The reveal opens only straight from the draw. CurrentMenu still holds the previous page
        // here because UpdateCurrentMenu runs after the switch; moving that call up would make
        // this test fail.
        if (master && master->CurrentMenu() == Menu::Gatcha && characterRevealMenu)
            StartCoroutine(ShowCharacterRevealMenuIE());
        else
            StartCoroutine(ShowMainMenuIE());
        break;
    case Menu::MoreGames:
        if (master && master->screens) {
            Exit(mainMenu);
            SetActive(mainMenu, false);
            // The only use of returnTo: the screen is told whether the caller named the settings
            // as the page to return to.
            master->screens->ShowMoreGamesScreen(returnTo == Menu::Settings);
            master->screens->MoreGamesOpenedAnalytics();
        }
        break;
    case Menu::CharacterSelect:
        StartCoroutine(ShowCharacterSelectIE());
        break;
    }
    // For a page opened by a routine this runs while the routine is still waiting, so
    // onMenuChanged fires before the new page is up.
    UpdateCurrentMenu(menu);
}

// Unlike the press handlers, these three do not ask Accepts, so they also run during another
// switch, and they leave the current menu in the master controller as it is.
void MenuManager::ShowMainMenuUsingDelegate() { StartCoroutine(ShowMainMenuIE()); }
void MenuManager::ShowContinueMenu() { StartCoroutine(ShowContinueIE()); }
void MenuManager::HideMainMenu() { StartCoroutine(HideMainMenuIE()); }

void MenuManager::ShowLevelSelect() {
    if (!Accepts() || !levelSelectMenu) return;
    StartCoroutine(ShowLevelSelectIE());
}

void MenuManager::Exit(const engine::Ref<engine::GameObject>& page) {
    // A page that is not up is skipped, so a routine can ask for the exit without knowing whether
    // the page was showing.
    if (engine::Animator* look = AnimatorOf(page); look && page->activeInHierarchy()) look->SetTrigger("Exit");
}

void MenuManager::ShowRandomPicture() {
    // The pictures all go off first, so at most one is lit afterwards; the empty check avoids
    // picking an index from an empty list.
    for (const auto& picture : glimmetImages) SetActive(picture, false);
    if (!glimmetImages.empty())
        SetActive(glimmetImages[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(glimmetImages.size())))],
                  true);
}

// Can be reached from several pages, so it switches off the others instead of one known page; only
// the continue page gets an exit animation.
engine::Routine MenuManager::ShowMainMenuIE() {
    Switching busy(switching_);
    Exit(continueMenu);
    // Gives the exit animation delaySwitch seconds, 0.2 by default, before its object is switched
    // off.
    co_await engine::WaitForSeconds(delaySwitch);
    ShowRandomPicture();
    if (levelSelectMenu) SetActive(engine::Ref<engine::GameObject>(&levelSelectMenu->gameObject()), false);
    SetActive(mainMenu, true);
    SetActive(continueMenu, false);
    // The reveal and the character page sit over the carousel's row, which the main page leaves.
    HidePage(characterUnlockMenu);
    HidePage(characterRevealMenu);
    HidePage(characterSelectPage);
    MasterController* master = MasterController::Instance();
    // Worked out on each return, because a draw made since the last one may have completed the
    // set. Without a master controller the button is shown.
    SetActive(characterUnlockButton, !(master && master->HaveUnlockedAllCharacters()));
}

engine::Routine MenuManager::ShowContinueIE() {
    Switching busy(switching_);
    Exit(mainMenu);
    co_await engine::WaitForSeconds(delaySwitch);
    SetActive(mainMenu, false);
    SetActive(continueMenu, true);
    // Nothing follows this wait; it keeps busy alive, so presses stay ignored for another second
    // after the page appears, 0.2 + 1.0 = 1.2 s in all by default.
    co_await engine::WaitForSeconds(1.0f);
}

engine::Routine MenuManager::ShowLevelSelectIE() {
    Switching busy(switching_);
    Exit(mainMenu);
    co_await engine::WaitForSeconds(delaySwitch);
    SetActive(mainMenu, false);
    SetActive(continueMenu, false);
    if (levelSelectMenu) levelSelectMenu->gameObject().SetActive(true);
}

engine::Routine MenuManager::SettingsMenuIE() {
    Switching busy(switching_);
    Exit(mainMenu);
    co_await engine::WaitForSeconds(delaySwitch);
    MasterController* master = MasterController::Instance();
    if (!master || !master->screens) {
        // No settings screen in this build: stay on the main page.
        Log::Warning("MenuManager: there is no settings screen to open");
        co_return;
    }
    SetActive(mainMenu, false);
    // The closing callback looks the menu up again instead of capturing this, since it runs at
    // some later time, when the menu may be gone.
    master->screens->ShowSettingsScreen([] { if (MenuManager* m = MenuManager::Instance()) m->ShowMainMenuUsingDelegate(); },
                                        false);
}

engine::Routine MenuManager::HideMainMenuIE() {
    Switching busy(switching_);
    Exit(mainMenu);
    co_await engine::WaitForSeconds(delaySwitch);
    SetActive(mainMenu, false);
}

engine::Routine MenuManager::ShowCharacterSelectIE() {
    Switching busy(switching_);
    Exit(mainMenu);
    co_await engine::WaitForSeconds(delaySwitch);
    SetActive(mainMenu, false);
    SetActive(continueMenu, false);
    HidePage(characterUnlockMenu);
    HidePage(characterRevealMenu);
    ShowPage(characterSelectPage);
    // Sorts only if the list was marked since the last sort. Sorting can move the selected
    // character, so the carousel goes to it afterwards and the UI is refreshed last.
    if (sortCharactersOnCharacterMenuOpen) {
        if (sortCharacters) sortCharacters();
        if (goToSelectedCharacter) goToSelectedCharacter();
        if (updateCharacterUI) updateCharacterUI();
        sortCharactersOnCharacterMenuOpen = false;
    }
    co_await engine::WaitForSeconds(1.0f);
}

engine::Routine MenuManager::ShowCharacterUnlockMenuIE() {
    Switching busy(switching_);
    Exit(mainMenu);
    co_await engine::WaitForSeconds(delaySwitch);
    SetActive(mainMenu, false);
    HidePage(characterSelectPage);
    HidePage(characterRevealMenu);
    ShowPage(characterUnlockMenu);
    co_await engine::WaitForSeconds(1.0f);
}

engine::Routine MenuManager::ShowCharacterRevealMenuIE() {
    Switching busy(switching_);
    // The wait also lets ShowMenu finish and record GatchaReveal; the update to Main below has to
    // come after that or it would be overwritten.
    co_await engine::WaitForSeconds(delaySwitch);
    // The drawn character is shown on the carousel's row, under the reveal; the
    // player is back on the main flow, so back and a level's return lead home.
    UpdateCurrentMenu(Menu::Main);
    // Hide before show: the unlock page's OnDisable clears blindBagOpened on its details panel and
    // the reveal page's Show sets it. With a shared panel, the other order would lose the flag.
    HidePage(characterUnlockMenu);
    ShowPage(characterSelectPage);
    ShowPage(characterRevealMenu);
    co_await engine::WaitForSeconds(1.0f);
}

void MenuManager::UpdateCurrentMenu(Menu menu) {
    // Stored before the callback, so a listener that reads the current menu sees the new one.
    if (MasterController* master = MasterController::Instance()) master->SetCurrentMenu(menu);
    if (onMenuChanged) onMenuChanged();
}

void MenuManager::UpdateCharacterSelectMenu() {
    // Without the label or either count the text is left alone; counts of 3 and 12 give "3/12".
    if (!counterText || !selectableCount || !totalCount) return;
    counterText->SetText(std::to_string(selectableCount()) + "/" + std::to_string(totalCount()));
}

void MenuManager::LoadingSpinner(bool show) { SetActive(loadingSpinner, show); }

// ---- the ways out ----

bool MenuManager::Accepts() const {
    if (leaving_ || switching()) return false;
    MasterController* master = MasterController::Instance();
    // True also promises a master controller: the handlers below use Instance() after this check
    // without testing it for null.
    return master && MasterController::IsReady() && !master->IsLoading();
}

void MenuManager::Leave(const std::function<void()>& load) {
    // Set before load runs and not reset afterwards, so the lock lasts as long as this object.
    leaving_ = true;
    load();
}

void MenuManager::PlayButtonPressed() {
    if (!Accepts()) return;
    MasterController* master = MasterController::Instance();
    const LevelsController* levels = master->levelsController.get();
    const int count = levels ? levels->LevelCount() : 0;
    // The number of completed levels is also the index of the next one, counting from zero. With
    // 20 levels and 5 complete, level 5 starts; at 20 there is no next level, so the continue page
    // opens. No levels controller gives a count of 0 and the same page.
    if (master->LevelsComplete() >= count) {
        StartCoroutine(ShowContinueIE());
        return;
    }
    // Leave runs the lambda before it returns, so capturing the raw pointer is enough.
    Leave([master] {
        master->SetCurrentLevel(master->LevelsComplete());
        master->StartLevel();
    });
}

void MenuManager::StartLevelByNumber(int level) {
    if (!Accepts()) return;
    MasterController* master = MasterController::Instance();
    const int count = master->levelsController ? master->levelsController->LevelCount() : 0;
    // With 5 levels complete, 0 to 4 can be replayed and 5 is the next one; 6 is refused.
    if (level < 0 || level >= count || level > master->LevelsComplete()) return;  // locked, or no such level
    Leave([master, level] { master->StartLevelByNumber(level); });
}

void MenuManager::EndlessPressed() {
    if (!Accepts()) return;
    MasterController* master = MasterController::Instance();
    // Recorded before leaving, so that Start can select this character when the menu scene comes
    // up again in the same run.
    lastPlayedCharacter() = master->SelectedCharacterName();
    Leave([master] { master->EndlessMode(); });
}

void MenuManager::SettingsPressed() {
    if (!Accepts()) return;
    StartCoroutine(SettingsMenuIE());
}

void MenuManager::BackPressed() {
    if (!Accepts()) return;
    const auto shown = [](const engine::Ref<engine::GameObject>& page) { return page && page->activeInHierarchy(); };
    // The order matters: the character page stays up beneath the reveal, so the reveal has to be
    // asked before it.
    if (levelSelectMenu && levelSelectMenu->gameObject().activeInHierarchy()) {
        levelSelectMenu->BackButtonPressed();
    } else if (PageShown(characterRevealMenu)) {
        characterRevealMenu->BackButtonPressed();
    } else if (PageShown(characterUnlockMenu)) {
        characterUnlockMenu->BackButtonPressed();  // ignored while a draw runs
    } else if (shown(continueMenu) || PageShown(characterSelectPage)) {
        ShowMainMenu();
    } else if (shown(mainMenu)) {
        if (tv) return;  // the remote's menu button on the home page belongs to the box
        Log::Info("KILLING APP");
        engine::Application::Quit();
    }
    // Otherwise a grown-ups' screen is up and takes the key itself.
}

void MenuManager::LateUpdate() {
    // Without a carousel camera the scene's camera is left alone, so something still draws.
    if (!carouselCamera) return;
    // Read from the pages themselves, so the switching routines need not touch the cameras. The
    // two cameras are set to opposite states, and only when they differ from what is wanted.
    const bool row = PageShown(characterSelectPage) || PageShown(characterUnlockMenu) || PageShown(characterRevealMenu);
    SetActive(carouselCamera, row);
    if (sceneCamera && sceneCamera->enabled() == row) sceneCamera->SetEnabled(!row);
}

void MenuManager::Update() {
    if (engine::EventSystem::TextFieldFocused()) return;  // Escape leaves the text field only
    // Both inputs are joined in one test, so a press reported as Escape and Back in the same frame
    // goes back one step, not two.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || engine::Input::GetButtonDown("Back")) BackPressed();
}
