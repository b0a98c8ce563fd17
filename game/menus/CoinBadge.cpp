/*
 * Compares the balance with the last one written and touches the text only on a change; shown_
 * starts at -1, so a balance of 0 is written too.
 */
#include "game/menus/CoinBadge.h"

#include "engine/ui/Text.h"
#include "game/state/master/MasterController.h"

#include <string>

void CoinBadge::LateUpdate() {
    const MasterController* master = MasterController::Instance();
    const int coins = master ? master->CurrentCoins() : 0;
    if (coins == shown_ || !number) return;
    shown_ = coins;
    number->SetText(std::to_string(coins));
}
