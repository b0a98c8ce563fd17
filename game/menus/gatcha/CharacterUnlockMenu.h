#pragma once
// The unlock page: a closed blind box and the draw control. A draw pours coins
// into the box, pays, picks a character (a new one if luck allows, else part of
// the price comes back), turns the carousel to it, bursts and opens the reveal
// page. Back is ignored from the press until the page is hidden.
#include "engine/routine/Routine.h"
#include "game/menus/main/MenuPage.h"

class CharacterDetails;
class CharacterDetailsUI;

class CharacterUnlockMenu : public MenuPage {
public:
    engine::Ref<CharacterDetailsUI> characterDetailsUI;
    engine::Ref<engine::GameObject> coinRewardPanel;
    engine::Ref<engine::GameObject> blindBox;
    engine::Ref<engine::GameObject> blindBoxAnimator;
    engine::Ref<engine::GameObject> characterUnlock;
    bool backLocked = false;
    engine::Ref<CharacterDetails> characterDetails;

    void AttemptCharacterUnlock();
    void BackButtonPressed() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Drawn();
    void Arrived();
    engine::Routine RevealDelayIE();
};
