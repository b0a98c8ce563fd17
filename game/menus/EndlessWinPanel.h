#pragma once
// The endless run's result panel: the score, whether it is a new best, and the
// character that ran, read from the scene's GameManager whenever it is shown.
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class EndlessWinPanel : public engine::Component {
public:
    engine::Ref<engine::Text> currentScore;  // optional

    int score = 0;
    bool highScore = false;
    int characterIndex = 0;
    int configuredCount = 0;  // how often the panel was configured

    void ConfigureForEndlessMode(int newScore, bool newHighScore, int newCharacterIndex);

protected:
    void OnEnable() override;
};
