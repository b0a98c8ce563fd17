#pragma once
// The overlay over the carousel: the selected character's name, a lock when it
// is not owned, the play control when it is, the endless best on the main
// page, and after a draw the new / duplicate label while the drawn character
// is the one shown.
#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
}
class CharacterDetails;

class CharacterDetailsUI : public engine::Component {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> bestScorePlateText;
    engine::Ref<engine::GameObject> bestScorePlate;
    engine::Ref<engine::GameObject> lockedIcon;
    engine::Ref<engine::GameObject> playButton;
    engine::Ref<engine::GameObject> newLabel;
    engine::Ref<engine::GameObject> duplicateLabel;
    engine::Ref<engine::GameObject> namePlate;
    // Owned / total, when the page shows it itself.
    engine::Ref<engine::Text> countText;

    // Reveal state, not saved.
    bool blindBagOpened = false;
    std::string blindBagCharacter;
    bool blindBagIsNew = false;

    void UpdateCharacterUI();
    void UpdateCharacterUI(const CharacterDetails* character);
    void UpdateForMenu();
    void UpdateCount();
    void ShowCharacter(bool show);

    void DisplayGatchaText(bool enabled, bool isNew);
    void OpenedBlindBag(const std::string& character, bool isNew);
    void ResetBlindBag() { blindBagOpened = false; }

protected:
    void Start() override;

private:
    static bool RevealMenu();
};
