#pragma once
// The reveal page: the drawn character on the carousel with its new or
// duplicate label, and a control to draw again.
#include "game/menus/gatcha/GatchaPage.h"

class CharacterDetails;
class CharacterDetailsUI;

class CharacterRevealMenu : public GatchaPage {
public:
    engine::Ref<CharacterDetailsUI> characterDetailsUI;
    engine::Ref<CharacterDetails> characterToDisplay;

    void Show() override;
    void UnlockAnotherCharacter();

protected:
    void OnDisable() override;
};
