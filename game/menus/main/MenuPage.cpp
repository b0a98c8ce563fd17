/*
 * Switches a page by activating or deactivating its object, touching it only when its own flag
 * differs. The back action goes to MenuManager when there is one, else to the carousel's hook.
 */
#include "game/menus/main/MenuPage.h"

#include "engine/core/GameObject.h"
#include "game/menus/carousel/CharacterSelector.h"
#include "game/menus/main/MenuManager.h"
#include "game/state/master/MasterController.h"

void MenuPage::Show() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void MenuPage::Hide() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

// Counts the parents too: an active page under an inactive parent reads as not shown.
bool MenuPage::shown() const { return gameObject().activeInHierarchy(); }

void MenuPage::BackButtonPressed() {
    if (MenuManager* menu = MenuManager::Instance()) {
        menu->ShowMainMenu();
        return;
    }
    // A scene without the manager (the character page alone): the carousel's own flow.
    if (MasterController* master = MasterController::Instance()) master->SetCurrentMenu(Menu::Main);
    CharacterSelector* carousel = CharacterSelector::Instance();
    if (carousel && carousel->menuHooks.showMainMenu) carousel->menuHooks.showMainMenu();
}
