#pragma once
// The burst a pick-up leaves behind: its children fly out, rise and shrink,
// then the effect puts itself away (it is destroyed later, with the player).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/FoldedLeaves.h"
#include "engine/core/Math.h"

#include <vector>

class PickupSparkle : public engine::Component, public engine::FoldsWithPiece {
public:
    float duration = 0.6f;  // seconds
    float spread = 1.5f;    // how far the pieces fly, as a multiple of where they start
    float rise = 0.6f;      // world units upward over the burst

    void OnEnable() override;
    void Update() override;

    // Only while it has not played: its pieces are then where they were built.
    bool WriteFolded(std::string& saved) const override;
    Maker FoldedMaker() const override;

private:
    struct Piece {
        engine::Ref<engine::Transform> node;
        engine::Vec3 position{0, 0, 0};
        engine::Vec3 scale{1, 1, 1};
    };
    std::vector<Piece> pieces_;
    float age_ = 0;
};
