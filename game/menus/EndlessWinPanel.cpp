/*
 * Fills the result panel when it is enabled after a lost endless run. OnEnable takes the run's
 * figures from the GameManager and hands them to ConfigureForEndlessMode, which sets texts,
 * pictures and buttons through the null-tolerant helpers Show and SetText. Configuring is more
 * than a redraw: it can add coins and it adds the score as steps to the MasterController, so each
 * further call adds them again.
 */
#include "game/menus/EndlessWinPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/menus/PanelTerms.h"
#include "game/menus/TrinkletPortrait.h"
#include "game/play/GameManager.h"
#include "game/state/master/MasterController.h"

#include <string>

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}
} // namespace

void EndlessWinPanel::OnEnable() {
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->haveLost && manager->isEndlessMode)
        ConfigureForEndlessMode(manager->endlessScore, manager->endlessHighScore, manager->endlessCharacterIndex);
}

void EndlessWinPanel::ConfigureForEndlessMode(int newScore, bool newHighScore, int newCharacterIndex) {
    score = newScore;
    highScore = newHighScore;
    characterIndex = newCharacterIndex;
    ++configuredCount;
    MasterController* master = MasterController::Instance();
    const bool owned = master && master->HaveUnlockedCharacters();
    for (const auto& button : ftuButtonsToHide) Show(button, owned);
    // The advert is decided first and the gift button gets the opposite, so one of the two is
    // offered even when no gift is ready yet.
    ShowFreeGift(!ShowAdWatchButtonIfAvailable());
    // A balance of 99 becomes 199, while 100 stays as it is.
    if (master && !owned && master->CurrentCoins() <= kFirstDrawCoins - 1) master->AddCoins(kFirstDrawCoins);

    SetText(currentScore, std::to_string(score));
    const int best = master ? master->GetHighestEndlessScore() : score;
    SetText(bestScore, PanelTerms::Term("Any/CurrentBest", "NUMBER", std::to_string(best)));
    if (master) SetText(currentCharacter, PanelTerms::Term("Trinklet/" + master->SelectedCharacterName()));
    // The picture is posed once, the first time it shows: name it before that.
    if (master && characterPortrait && !characterPortrait->showing())
        characterPortrait->characterName = master->SelectedCharacterName();
    // Index 2 shows only the third picture; an index outside the list hides them all.
    for (std::size_t i = 0; i < characterImages.size(); ++i)
        Show(characterImages[i], static_cast<int>(i) == characterIndex);
    Show(newBestScoreTitle, highScore);
    Show(bestScoreTitle, !highScore);
    // This follows the advert check above, so the steps of this run cannot change which button was
    // just chosen.
    if (master) master->AddSteps(score);
}

bool EndlessWinPanel::ShowAdWatchButtonIfAvailable() {
    const MasterController* master = MasterController::Instance();
    // Without a master, or with neither reason for an advert, the button is hidden and the caller
    // falls back to the free gift.
    if (!master || (!master->ShouldOfferLaunchAdWatch() && !master->HasTakenEnoughStepsForAdWatch())) {
        Show(adWatchButton, false);
        return false;
    }
    // A free gift waiting wins over the advert.
    const bool shown = !master->IsFreeGiftAvailable();
    Show(adWatchButton, shown);
    return shown;
}

void EndlessWinPanel::ShowFreeGift(bool show) { Show(freeGiftButton, show); }

void EndlessWinPanel::HideAdWatchButton() { Show(adWatchButton, false); }

bool EndlessWinPanel::OnMessage(std::string_view message) {
    if (message != "HideAdWatchButton") return false;
    HideAdWatchButton();
    return true;
}
