#include "game/menus/EndlessWinPanel.h"

#include "engine/ui/Text.h"

#include <string>

void EndlessWinPanel::ConfigureForEndlessMode(int newScore, bool newHighScore, int newCharacterIndex) {
    score = newScore;
    highScore = newHighScore;
    characterIndex = newCharacterIndex;
    ++configuredCount;
    if (currentScore) currentScore->SetText(std::to_string(score));
}
