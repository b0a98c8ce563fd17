#pragma once
// The level's result panel. Each time it shows it reads the level manager: a
// perfect title and the star for a perfect finish, and, when the last level was
// just finished or every level is now perfect, a final look whose play control
// walks through the all-complete and all-perfect messages before the VIP code
// hand-off or the way back to the menu. An ordinary finish goes on to the next level.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Text;
}

class WinPanel : public engine::Component {
public:
    enum class MessageStatus { None, ShowAllLevelsComplete, ShowAllLevelsPerfect };

    std::vector<engine::Ref<engine::Text>> titleTexts;
    engine::Ref<engine::GameObject> star;
    std::vector<engine::Ref<engine::GameObject>> finalLevelElements;  // shown only on a final finish
    std::vector<engine::Ref<engine::GameObject>> normalElements;      // gone once a message has come in
    engine::Ref<engine::Text> playButtonText;
    engine::Ref<engine::GameObject> exitButton, restartButton;
    engine::Ref<engine::GameObject> messagePanel;  // holds messageText; shown with a message
    engine::Ref<engine::Text> messageText;
    engine::AudioClipPtr starEnterSound, starTwinkleSound;

    MessageStatus messageStatus = MessageStatus::None;
    bool canShowAllLevelsComplete = false;
    bool canShowAllLevelsPerfect = false;
    bool canShowVIPCode = false;
    bool perfect = false;

    // The play control.
    void NextLevel();
    // The end of the "AllComplete" animation: the ordinary parts go.
    void OnFinishAllComplete();
    void PlayStarEnterSound();
    void PlayStarTwinkleSound();

    bool OnMessage(std::string_view message) override;

protected:
    void OnEnable() override;

private:
    void Refresh();
};
