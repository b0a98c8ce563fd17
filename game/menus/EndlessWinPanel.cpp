#include "game/menus/EndlessWinPanel.h"

#include "engine/ui/Text.h"
#include "game/play/GameManager.h"

#include <string>

void EndlessWinPanel::ConfigureForEndlessMode(int newScore, bool newHighScore, int newCharacterIndex) {
    score = newScore;
    highScore = newHighScore;
    characterIndex = newCharacterIndex;
    ++configuredCount;
    if (currentScore) currentScore->SetText(std::to_string(score));
}

void EndlessWinPanel::OnEnable() {
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->haveLost && manager->isEndlessMode)
        ConfigureForEndlessMode(manager->endlessScore, manager->endlessHighScore, manager->endlessCharacterIndex);
}
