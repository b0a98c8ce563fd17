/*
 * Spawns coin images under the canvas root and moves them by hand each frame. RunCoinStorm fixes
 * each coin's path and delay up front; Update derives every position from the shared elapsed_
 * clock, so nothing accumulates per coin. When no coin is still flying, they are destroyed
 * together and the completion runs.
 */
#include "game/menus/RewardCoinStorm.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/services/Instance.h"

#include <algorithm>
#include <cmath>

RewardCoinStorm* RewardCoinStorm::Instance() { return Tavrin::SceneInstance<RewardCoinStorm>::Get(); }

namespace {
// The centre of an element in the canvas' units.
engine::Vec2 CanvasCentre(const engine::RectTransform& rect) { return rect.CanvasRect().center(); }
} // namespace

bool RewardCoinStorm::RunCoinStorm(engine::RectTransform* origin, int count, float time, std::function<void()> onComplete) {
    if (!origin) return false;
    engine::RectTransform& self = engine::RectTransform::Of(gameObject());
    // The coins fly in the canvas' own frame: children of the root, placed from its bottom-left corner.
    engine::Transform* root = &transform();
    while (root->parent()) root = root->parent();
    const engine::Vec2 from = CanvasCentre(*origin), to = CanvasCentre(self);
    // Each flight takes 60% of the time and the departures share the rest. For 10 coins in 1 s, a
    // flight lasts 0.6 s and coins leave about 0.044 s apart, so the last leaves at 0.4 s and
    // lands at 1 s.
    flight_ = std::max(0.05f, time * 0.6f);
    const float spread = count > 1 ? (time - flight_) / static_cast<float>(count - 1) : 0;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& coin = engine::GameObject::Create("StormCoin");
        coin.transform().SetParent(root, false);
        auto& rect = engine::RectTransform::Of(coin);
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.sizeDelta = coinSize;
        rect.anchoredPosition = from;
        auto& image = coin.AddComponent<engine::Image>();
        image.raycastTarget = false;
        image.sprite = coinSprite;
        // Start offsets cycle through -60, 0 and 60 units, so neighbouring coins don't overlap
        // exactly.
        const float side = static_cast<float>((i % 3) - 1) * 60.0f;
        coins_.push_back({engine::Ref<engine::GameObject>(&coin), from + engine::Vec2(side, 0), to,
                          spread * static_cast<float>(i)});
    }
    elapsed_ = 0;
    done_ = std::move(onComplete);
    if (count <= 0 && done_) {
        auto done = std::move(done_);
        done();
    }
    return true;
}

void RewardCoinStorm::Update() {
    if (coins_.empty()) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    bool flying = false;
    for (Coin& coin : coins_) {
        if (!coin.object) continue;
        const float t = std::clamp((elapsed_ - coin.delay) / flight_, 0.0f, 1.0f);
        // Smoothstep eases both ends of the path; the sine term adds a 160-unit rise at the
        // midpoint and almost nothing at either end.
        const float e = t * t * (3 - 2 * t);
        const engine::Vec2 at = coin.from + (coin.to - coin.from) * e + engine::Vec2(0, std::sin(t * 3.14159f) * 160);
        engine::RectTransform::Of(*coin.object).anchoredPosition = at;
        if (t < 1) flying = true;
    }
    if (flying) return;
    for (Coin& coin : coins_)
        if (coin.object) engine::Destroy(coin.object.get());
    coins_.clear();
    if (done_) {
        // Moved out before the call, with the coins already cleared, so a completion that starts
        // another storm doesn't have its new callback overwritten.
        auto done = std::move(done_);
        done();
    }
}
