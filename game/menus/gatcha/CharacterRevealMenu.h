#pragma once
// The reveal page: the drawn character on the carousel with its new or
// duplicate label, and a control to draw again.
#include "game/menus/main/MenuPage.h"

class CharacterDetails;
class CharacterDetailsUI;

class CharacterRevealMenu : public MenuPage {
public:
    engine::Ref<CharacterDetailsUI> characterDetailsUI;
    engine::Ref<CharacterDetails> characterToDisplay;

    void Show() override;
    void UnlockAnotherCharacter();

protected:
    void OnDisable() override;
};
