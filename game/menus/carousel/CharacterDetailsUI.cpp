/*
 * Keeps the overlay in step with two things that change separately: the selected character and the
 * open menu. UpdateCharacterUI reads the selection from the carousel, while UpdateForMenu handles
 * the score plate and the labels. OpenedBlindBag merely records a draw; the labels change at the
 * next refresh through either path, so call one of them after it.
 */
#include "game/menus/carousel/CharacterDetailsUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menus/carousel/CarouselTexts.h"
#include "game/menus/carousel/CharacterSelector.h"
#include "game/state/master/MasterController.h"
#include "game/state/roster/CharacterDetails.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}
// Without a master controller the menu counts as Main, which also makes RevealMenu true on a scene
// of its own.
Menu CurrentMenu() { return MasterController::Instance() ? MasterController::Instance()->CurrentMenu() : Menu::Main; }
} // namespace

void CharacterDetailsUI::Start() {
    UpdateCharacterUI();
    UpdateForMenu();
}

bool CharacterDetailsUI::RevealMenu() {
    const Menu menu = CurrentMenu();
    return menu == Menu::Main || menu == Menu::GatchaReveal;
}

void CharacterDetailsUI::UpdateCharacterUI() {
    const CharacterSelector* carousel = CharacterSelector::Instance();
    UpdateCharacterUI(carousel ? carousel->GetSelectedCharacter() : nullptr);
}

void CharacterDetailsUI::UpdateCharacterUI(const CharacterDetails* character) {
    // With no selection the overlay keeps what it last showed.
    if (!character) return;
    if (nameText) nameText->SetText(CarouselTexts::Term("Trinklet/" + character->identifier));
    SetActive(lockedIcon, character->status == Status::Locked);
    SetActive(playButton, character->status != Status::Locked);
    // The draw's result belongs to one character: stepping the carousel to a neighbour hides the
    // label, and stepping back brings it up again until ResetBlindBag.
    const bool enabled = RevealMenu() && blindBagOpened && blindBagCharacter == character->identifier;
    DisplayGatchaText(enabled, blindBagIsNew);
    UpdateCount();
}

void CharacterDetailsUI::UpdateForMenu() {
    switch (CurrentMenu()) {
    case Menu::Main:
        SetActive(bestScorePlate, true);
        if (bestScorePlateText && MasterController::Instance())
            bestScorePlateText->SetText(CarouselTexts::Term(
                "Any/CurrentBest", "NUMBER", std::to_string(MasterController::Instance()->GetHighestEndlessScore())));
        break;
    // The reveal page leaves the score plate as the previous menu had it.
    case Menu::GatchaReveal: break;
    default: SetActive(bestScorePlate, false); break;
    }
    DisplayGatchaText(RevealMenu() && blindBagOpened, blindBagIsNew);
}

void CharacterDetailsUI::UpdateCount() {
    const CharacterSelector* carousel = CharacterSelector::Instance();
    if (countText && carousel)
        countText->SetText(std::to_string(carousel->GetSelectableCount()) + "/" +
                           std::to_string(carousel->GetTotalCharacterCount()));
}

void CharacterDetailsUI::ShowCharacter(bool show) {
    if (CharacterSelector* carousel = CharacterSelector::Instance()) carousel->ShowCharacters(show);
    SetActive(namePlate, show);
}

void CharacterDetailsUI::DisplayGatchaText(bool enabled, bool isNew) {
    // The two labels exclude each other, and both go off when enabled is false.
    SetActive(newLabel, enabled && isNew);
    SetActive(duplicateLabel, enabled && !isNew);
}

void CharacterDetailsUI::OpenedBlindBag(const std::string& character, bool isNew) {
    blindBagOpened = true;
    blindBagCharacter = character;
    blindBagIsNew = isNew;
}
