/*
 * Makes a button act on press and release: Update fires the handler once when a press begins and
 * cancels the carousel's move when it ends.
 */
#include "game/menus/carousel/CarouselArrow.h"

#include "game/menus/carousel/CharacterSelector.h"

void CarouselArrow::Update() {
    engine::Button::Update();
    if (isPressed()) {
        if (!wasPressed) {
            wasPressed = true;
            onPressedHandler.Invoke();
        }
    } else if (wasPressed) {
        wasPressed = false;
        if (CharacterSelector* carousel = CharacterSelector::Instance()) carousel->CancelMove();
    }
}

// A submit has no hold phase, so press and release happen together.
void CarouselArrow::OnSubmit() {
    engine::Button::OnSubmit();
    if (!IsInteractable()) return;
    onPressedHandler.Invoke();
    if (CharacterSelector* carousel = CharacterSelector::Instance()) carousel->CancelMove();
}
