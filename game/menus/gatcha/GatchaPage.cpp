/*
 * Maps showing and hiding to the page's own active state; back first records the main page as
 * current, then asks for it through the carousel's hook, if one is set.
 */
#include "game/menus/gatcha/GatchaPage.h"

#include "engine/core/GameObject.h"
#include "game/menus/carousel/CharacterSelector.h"
#include "game/state/master/MasterController.h"

void GatchaPage::Show() { gameObject().SetActive(true); }

void GatchaPage::Hide() { gameObject().SetActive(false); }

void GatchaPage::BackButtonPressed() {
    if (MasterController* master = MasterController::Instance()) master->SetCurrentMenu(Menu::Main);
    CharacterSelector* carousel = CharacterSelector::Instance();
    if (carousel && carousel->menuHooks.showMainMenu) carousel->menuHooks.showMainMenu();
}
