/*
 * Plays a burst by moving and shrinking the child objects from their starting poses, then switches
 * the object off. OnEnable records those poses once and restores them each time, so the burst can
 * play again; Update works from them and age_.
 */
#include "game/lanes/static/PickupSparkle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void PickupSparkle::OnEnable() {
    age_ = 0;
    // Captured on the first enable only: later the children may stand where a burst left them.
    if (pieces_.empty())
        for (engine::Transform* child : transform().children())
            pieces_.push_back({engine::Ref<engine::Transform>(child), child->localPosition(), child->localScale()});
    for (const Piece& piece : pieces_)
        if (piece.node) {
            piece.node->SetLocalPosition(piece.position);
            piece.node->SetLocalScale(piece.scale);
        }
}

void PickupSparkle::Update() {
    age_ += engine::Time::deltaTime();
    // A duration of zero or less finishes on the first update.
    const float k = engine::Math::Clamp01(duration > 0 ? age_ / duration : 1);
    for (const Piece& piece : pieces_) {
        if (!piece.node) continue;
        // With spread 1.5, a piece starting at x 0.2 ends at 0.2 × 2.5 = 0.5.
        piece.node->SetLocalPosition(piece.position * (1 + k * spread) + engine::Vec3(0, k * rise, 0));
        piece.node->SetLocalScale(piece.scale * (1 - k));
    }
    if (k >= 1) gameObject().SetActive(false);
}

bool PickupSparkle::WriteFolded(std::string& saved) const {
    // Recorded pieces mean it has been enabled, so folding is refused.
    if (!pieces_.empty()) return false;
    Write(saved, duration);
    Write(saved, spread);
    Write(saved, rise);
    Write(saved, age_);
    return true;
}

PickupSparkle::Maker PickupSparkle::FoldedMaker() const {
    return [](engine::GameObject& object, std::string_view saved) -> engine::Component& {
        auto& sparkle = object.AddComponent<PickupSparkle>();
        // Reads must keep the order of the writes in WriteFolded.
        Read(saved, sparkle.duration);
        Read(saved, sparkle.spread);
        Read(saved, sparkle.rise);
        Read(saved, sparkle.age_);
        return sparkle;
    };
}
