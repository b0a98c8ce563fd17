#pragma once
// The endless run's result panel, read from the scene's level manager whenever
// it shows: the score, the best so far with a new-best title, the character
// that ran (its picture and its name), and one of two ways to more coins (an advert when one is due and no
// free gift waits, else the free gift). A player who has never won a character
// and has 99 coins or fewer gets 100 coins, enough for a draw.
#include "engine/core/Component.h"

#include <vector>

namespace engine {
class Text;
}
class TrinkletPortrait;

class EndlessWinPanel : public engine::Component {
public:
    engine::Ref<engine::Text> currentScore, bestScore, currentCharacter;
    std::vector<engine::Ref<engine::GameObject>> characterImages;  // by roster place
    // The character that ran, posed as the goal panel poses the prize.
    engine::Ref<TrinkletPortrait> characterPortrait;
    std::vector<engine::Ref<engine::GameObject>> ftuButtonsToHide;  // shown once a character is owned
    engine::Ref<engine::GameObject> adWatchButton, freeGiftButton;
    engine::Ref<engine::GameObject> newBestScoreTitle, bestScoreTitle;

    static constexpr int kFirstDrawCoins = 100;

    int score = 0;
    bool highScore = false;
    int characterIndex = 0;
    int configuredCount = 0;  // how often the panel was configured

    void ConfigureForEndlessMode(int newScore, bool newHighScore, int newCharacterIndex);
    bool ShowAdWatchButtonIfAvailable();
    void ShowFreeGift(bool show);
    void HideAdWatchButton();

    bool OnMessage(std::string_view message) override;

protected:
    void OnEnable() override;
};
