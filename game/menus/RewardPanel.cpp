/*
 * Shows a coin amount on a card and, for the advert message, ties it to a coin storm. OnMessage
 * shows the reward first, then starts the storm from the card; the landing callback removes the
 * advert button and hides the card.
 */
#include "game/menus/RewardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/RewardCoinStorm.h"
#include "game/menus/EndlessWinPanel.h"
#include "game/play/GameManager.h"
#include "game/services/Instance.h"

#include <string>

RewardPanel* RewardPanel::Instance() { return Tavrin::SceneInstance<RewardPanel>::Get(); }

engine::RectTransform* RewardPanel::BackGround() const {
    return backGround ? backGround->GetComponent<engine::RectTransform>() : nullptr;
}

void RewardPanel::Show(bool show, int coins) {
    if (rewardValueText) rewardValueText->SetText(std::to_string(coins));
    // The card is a panel of the HUD's stack when it carries one: it comes up at the end of the frame.
    if (backGround && !backGround->SendMessage(show ? "ShowPanel" : "HidePanel")) backGround->SetActive(show);
}

bool RewardPanel::shown() const { return backGround && backGround->activeInHierarchy(); }

bool RewardPanel::OnMessage(std::string_view message) {
    if (message != "ShowAdvertReward") return false;
    GameManager* manager = GameManager::Instance();
    Show(true, manager ? manager->advertReward : 0);
    // The callback fires about a second later, so it holds a Ref and checks it in case the panel
    // has been destroyed.
    engine::Ref<RewardPanel> self(this);
    const auto landed = [self] {
        if (!self) return;
        if (GameManager* m = GameManager::Instance())
            if (m->endlessWinPanel) m->endlessWinPanel->SendMessage("HideAdWatchButton");
        self->Show(false, 0);
    };
    RewardCoinStorm* storm = RewardCoinStorm::Instance();
    // With no storm or no origin nothing would call back, so the landing step runs at once and the
    // card doesn't stay up.
    if (!storm || !storm->RunCoinStorm(BackGround(), kStormCoins, kStormSeconds, landed)) landed();
    return true;
}
