/*
 * Runs the gift button from one showing to the next. Load resets it on every enable, Update keeps
 * the countdown current, and ClaimGift pays out and starts the coin storm, whose end hides the
 * object again. The next enable therefore begins with a fresh Load.
 */
#include "game/menus/FreeGiftButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/menus/RewardCoinStorm.h"
#include "game/menus/RewardPanel.h"
#include "game/play/GameManager.h"
#include "game/state/master/MasterController.h"

namespace {
bool GiftReady() {
    const MasterController* master = MasterController::Instance();
    // With no master the gift counts as ready, so no countdown appears.
    return !master || master->IsFreeGiftAvailable();
}
} // namespace

void FreeGiftButton::OnEnable() { Load(); }

void FreeGiftButton::Load() {
    if (freeGiftCountDown) freeGiftCountDown->SetActive(!GiftReady());
    if (freeGiftButton) freeGiftButton->interactable = true;
    claimed = false;
}

void FreeGiftButton::Update() {
    // Once claimed, the countdown to the next gift stays hidden while the coins fly; Load clears
    // the flag.
    const bool show = !GiftReady() && !claimed;
    if (freeGiftCountDown && freeGiftCountDown->activeInHierarchy() != show) freeGiftCountDown->SetActive(show);
    if (show && countDownText)
        if (const MasterController* master = MasterController::Instance())
            countDownText->SetText(master->GetTimeUntilFreeGift());
}

void FreeGiftButton::ClaimGift() {
    if (freeGiftButton) {
        if (!freeGiftButton->interactable) return;
        // Switching the button off blocks a second claim until Load turns it on again.
        freeGiftButton->interactable = false;
    }
    // The upper bound is exclusive, hence the + 1: Range(40, 91) yields 40 to 90.
    const int coins = engine::Random::Range(minCoinReward, maxCoinReward + 1);
    lastReward = coins;
    if (MasterController* master = MasterController::Instance()) master->ClaimGift(coins);
    if (GameManager* manager = GameManager::Instance()) manager->UpdateGatcha();
    claimed = true;
    RewardPanel* reward = RewardPanel::Instance();
    if (reward) reward->Show(true, coins);
    RewardCoinStorm* storm = RewardCoinStorm::Instance();
    // The storm ends later, when this object may be gone, so the callback holds a Ref and tests it
    // instead of using this.
    engine::Ref<FreeGiftButton> self(this);
    if (storm && reward)
        storm->RunCoinStorm(reward->BackGround(), RewardPanel::kStormCoins, RewardPanel::kStormSeconds, [self] {
            if (!self) return;
            self->gameObject().SetActive(false);
            if (RewardPanel* panel = RewardPanel::Instance()) panel->Show(false, 0);
        });
}
