/*
 * Passes the drawn character's name and its new-or-duplicate state from the master controller to
 * the details panel when the page is shown, and clears the opened flag when the page goes or
 * another draw is asked for.
 */
#include "game/menus/gatcha/CharacterRevealMenu.h"

#include "game/menus/carousel/CharacterDetailsUI.h"
#include "game/menus/carousel/CharacterSelector.h"
#include "game/state/master/MasterController.h"

void CharacterRevealMenu::Show() {
    MenuPage::Show();
    const MasterController* master = MasterController::Instance();
    // The base page is already shown by now; without a panel or a master controller only the
    // details stay as they were.
    if (!characterDetailsUI || !master) return;
    characterDetailsUI->blindBagCharacter = master->SelectedCharacterName();
    characterDetailsUI->blindBagOpened = true;
    characterDetailsUI->blindBagIsNew = !master->IsDuplicate();
    characterDetailsUI->UpdateForMenu();
}

void CharacterRevealMenu::UnlockAnotherCharacter() {
    if (characterDetailsUI) characterDetailsUI->blindBagOpened = false;
    CharacterSelector* carousel = CharacterSelector::Instance();
    if (carousel && carousel->menuHooks.showCharacterUnlockMenu) carousel->menuHooks.showCharacterUnlockMenu();
}

void CharacterRevealMenu::OnDisable() {
    if (characterDetailsUI) characterDetailsUI->blindBagOpened = false;
}
