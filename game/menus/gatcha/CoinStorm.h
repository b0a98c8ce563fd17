#pragma once
// A storm of coins flying from one point to another: they leave one after the
// other and all land together, and the caller hears of the landing once. The
// draw pours coins into the blind box; the free gift and the advert reward pour
// them out of their panel. The coins are pooled: made on demand, kept for later.
#include "engine/core/Template.h"
#include "game/services/Singleton.h"

#include <functional>
#include <vector>

class CoinStorm : public Tavrin::Singleton<CoinStorm> {
public:
    engine::TemplatePtr coinPrefab;
    std::vector<engine::Ref<engine::GameObject>> coins;

    // Origin and destination are read now. Either missing: nothing happens and
    // onComplete never runs.
    void RunCoinStorm(const engine::Transform* origin, const engine::Transform* destination, int count, float time,
                      std::function<void()> onComplete);
};
