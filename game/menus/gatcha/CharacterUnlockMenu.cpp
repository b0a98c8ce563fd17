/*
 * Runs one paid draw as a chain: the press checks the coins and takes the lock, the coin storm's
 * landing calls Drawn, the carousel's arrival calls Arrived, and a routine then opens the reveal
 * page. backLocked spans the chain and is dropped in OnDisable, so it holds off both a second
 * press and leaving midway. The callbacks carry a Ref to the page and test it, since the page may
 * be gone by the time they run.
 */
#include "game/menus/gatcha/CharacterUnlockMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/routine/Waits.h"
#include "game/menus/carousel/CharacterDetailsUI.h"
#include "game/menus/carousel/CharacterSelector.h"
#include "game/menus/gatcha/CoinStorm.h"
#include "game/services/AudioController.h"
#include "game/services/GameSounds.h"
#include "game/state/master/MasterController.h"
#include "game/state/roster/CharacterDetails.h"

using engine::Log;

namespace {
// Stays silent without a master controller, an audio controller or a clip for the path, so a
// missing sound does not stop a draw.
void PlaySound(const char* path) {
    MasterController* master = MasterController::Instance();
    if (!master || !master->audioController) return;
    if (engine::AudioClipPtr clip = GameSounds::Find(path)) master->audioController->PlayOneShot(clip);
}
} // namespace

void CharacterUnlockMenu::OnEnable() {
    if (characterDetailsUI) characterDetailsUI->ShowCharacter(false);
    if (blindBoxAnimator) blindBoxAnimator->SetActive(true);
}

void CharacterUnlockMenu::OnDisable() {
    if (characterDetailsUI) {
        characterDetailsUI->blindBagOpened = false;
        characterDetailsUI->ShowCharacter(true);
    }
    // Hiding the page ends the lock, so the next visit starts with both the draw and back open.
    backLocked = false;
    if (blindBoxAnimator) blindBoxAnimator->SetActive(false);
}

void CharacterUnlockMenu::BackButtonPressed() {
    if (backLocked) return;
    MenuPage::BackButtonPressed();
}

void CharacterUnlockMenu::AttemptCharacterUnlock() {
    MasterController* master = MasterController::Instance();
    // This only asks whether the player can pay; the coins are taken in Drawn, after the flight.
    if (!master || !master->HasEnoughCoinsForGatcha()) {
        PlaySound(GameSounds::Negative1);
        return;
    }
    // A second press while coins are still flying would pay twice for one box.
    if (backLocked) return;
    if (master->HaveUnlockedAllCharacters()) {
        Log::Info("CharacterUnlockMenu: every character is owned; no draw");
        MenuPage::BackButtonPressed();
        return;
    }
    // Taken before the branch below, so that the direct call to Drawn is covered as well as the
    // coins' flight.
    backLocked = true;
    PlaySound(GameSounds::Coin);
    CoinStorm* storm = CoinStorm::Instance();
    if (!storm || !blindBox) {
        Log::Error("CharacterUnlockMenu: no coin storm or blind box; drawing without the coins' flight");
        Drawn();
        return;
    }
    const engine::Ref<CharacterUnlockMenu> self(this);
    // Ten coins in one second: with a spacing of a tenth of the time they leave 0.1 s apart.
    storm->RunCoinStorm(&storm->transform(), &blindBox->transform(), 10, 1.0f, [self] {
        if (self) self->Drawn();
    });
}

void CharacterUnlockMenu::Drawn() {
    MasterController* master = MasterController::Instance();
    CharacterSelector* carousel = CharacterSelector::Instance();
    if (!master || !carousel) return;
    // The price, the prize and the new selection reach the store in one flush.
    master->BeginSaveBatch();
    master->PurchasedAGatcha();
    CharacterDetails* drawn = carousel->Gatcha();
    characterDetails = drawn;
    if (characterDetailsUI) characterDetailsUI->UpdateForMenu();
    // A status still Locked means the character is new, so it is read before MarkAsUnlock. An
    // owned character, or no pick, takes the other branch.
    if (drawn && drawn->status == Status::Locked) {
        drawn->MarkAsUnlock();
        carousel->CheckForAllCharactersUnlocked();
        if (carousel->menuHooks.markCharacterListForSorting) carousel->menuHooks.markCharacterListForSorting();
    } else {
        master->UnlockedADuplicate();
    }
    // The selection has to be made before GoToSelectedCharacter below, which turns to whatever is
    // selected by then.
    if (drawn) carousel->SetSelectedCharacterByName(drawn->identifier);
    master->EndSaveBatch();

    const engine::Ref<CharacterUnlockMenu> self(this);
    carousel->GoToSelectedCharacter([self] {
        if (self) self->Arrived();
    });
}

void CharacterUnlockMenu::Arrived() {
    // The turn can end after the page was hidden; then neither the burst nor the reveal may start.
    if (!isActiveAndEnabled()) return;
    if (characterUnlock) characterUnlock->SetActive(true);
    CharacterSelector* carousel = CharacterSelector::Instance();
    if (carousel) {
        carousel->ShowSelectedCharacter();
        if (carousel->menuHooks.updateCharacterSelectMenu) carousel->menuHooks.updateCharacterSelectMenu();
    }
    PlaySound(GameSounds::Positive1);
    Log::Info("Unlock Character: " + (characterDetails ? characterDetails->identifier : std::string()));
    StartCoroutine(RevealDelayIE());
}

// The reveal opens through the carousel's hook, so this page needs no link to the menu manager.
// Without the hook only the burst is switched off.
engine::Routine CharacterUnlockMenu::RevealDelayIE() {
    co_await engine::WaitForSeconds(1.0f);
    if (characterUnlock) characterUnlock->SetActive(false);
    CharacterSelector* carousel = CharacterSelector::Instance();
    if (carousel && carousel->menuHooks.showCharacterRevealMenu) carousel->menuHooks.showCharacterRevealMenu();
}
