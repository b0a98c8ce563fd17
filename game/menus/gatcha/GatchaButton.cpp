/*
 * Switches between the draw control and the missing-coins label according to the master
 * controller. The check runs on start, on enable and on a "CheckCoins" message rather than each
 * frame, so a change in coins shows only after one of these.
 */
#include "game/menus/gatcha/GatchaButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/state/master/MasterController.h"

#include <string>

void GatchaButton::CheckCoins() {
    const MasterController* master = MasterController::Instance();
    if (!master) return;
    if (master->HaveUnlockedAllCharacters()) gameObject().SetActive(false);
    const bool affordable = master->HasEnoughCoinsForGatcha();
    if (unlockAvailableButton) unlockAvailableButton->SetActive(affordable);
    if (affordable) {
        if (coinToGoButton) coinToGoButton->SetActive(false);
        return;
    }
    if (coinsToGoText) coinsToGoText->SetText(std::to_string(master->CoinRequiredForGatcha()));
    if (coinToGoButton) coinToGoButton->SetActive(true);
}

bool GatchaButton::OnMessage(std::string_view message) {
    if (message != "CheckCoins") return false;
    CheckCoins();
    return true;
}
