/*
 * Polls the balance late in each frame and rewrites the text only when the number differs from the
 * one shown.
 */
#include "game/menus/main/CoinCounter.h"

#include "engine/ui/Text.h"
#include "game/state/master/MasterController.h"

#include <string>

void CoinCounter::LateUpdate() {
    const MasterController* master = MasterController::Instance();
    if (!master || !text) return;
    const int coins = master->CurrentCoins();
    // shown_ starts at -1, so a first balance of 0 is drawn too.
    if (coins == shown_) return;
    shown_ = coins;
    text->SetText(std::to_string(coins));
}
