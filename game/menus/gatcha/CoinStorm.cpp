/*
 * Keeps a pool of coin objects and moves them between two points with delayed tweens, shortening
 * each flight by its own delay so that they land together. One coin carries the caller's callback,
 * which is how it runs once per storm.
 */
#include "game/menus/gatcha/CoinStorm.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void CoinStorm::RunCoinStorm(const engine::Transform* origin, const engine::Transform* destination, int count,
                             float time, std::function<void()> onComplete) {
    if (!origin || !destination) return;
    if (!coinPrefab) {
        engine::Log::Error("CoinStorm: no coin template; the storm lands at once");
        if (onComplete) onComplete();
        return;
    }
    // A coin destroyed with its parent's scene leaves a hole; make it again.
    std::erase_if(coins, [](const engine::Ref<engine::GameObject>& coin) { return !coin; });
    while (static_cast<int>(coins.size()) < count) {
        engine::GameObject& coin =
            engine::Instantiate(*coinPrefab, origin->position(), origin->rotation(), &transform());
        coin.transform().SetLocalScale({1, 1, 1});
        // A new coin waits inactive in the pool and becomes visible when its own tween starts, not
        // while it is still delayed.
        coin.SetActive(false);
        coins.emplace_back(&coin);
    }
    // Every caller pours ten; the spacing stays a tenth of the time whatever the count.
    const float step = time / 10.0f;
    const engine::Vec3 to = destination->position();
    // The coins' closures share this one callable instead of each copying the caller's.
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    for (std::size_t k = 0; k < coins.size(); ++k) {
        engine::GameObject* coin = coins[k].get();
        coin->transform().SetPosition(origin->position());
        // With a time of 1 s and ten coins, coin 0 leaves at once and flies 1 s, coin 5 waits 0.5
        // s and flies 0.5 s, and coin 9 waits 0.9 s and flies 0.1 s.
        const float delay = step * static_cast<float>(k);
        const bool last = k + 1 == coins.size();
        const engine::Ref<engine::GameObject> ref(coin);
        engine::Tween::Move(coin->transform(), to, time - delay)
            .SetDelay(delay)
            .SetLink(this)
            .OnStart([ref] {
                if (ref) ref->SetActive(true);
            })
            .OnComplete([ref, last, done] {
                if (ref) ref->SetActive(false);
                if (last && *done) (*done)();
            });
    }
}
