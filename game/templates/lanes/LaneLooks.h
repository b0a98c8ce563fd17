#pragma once
// Look-only helpers of the lane templates: a part that turns and bobs on the
// spot (coins, presents), and the kerb stones that follow a pavement's kerb
// material. Neither touches volumes, tags or the lane's own state.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/FoldedLeaves.h"
#include "engine/render/Material.h"

namespace engine {
class GameObject;
class Renderer;
}

// Turns its object about the vertical axis and bobs it up and down from where
// it was built; objects at different x start at different points of the cycle.
class IdleSpin : public engine::Component, public engine::FoldsWithPiece {
public:
    float degreesPerSecond = 90;
    float bobHeight = 0;      // units up and down from the rest height
    float bobPeriod = 1.6f;   // seconds for one bob

    void Start() override;
    void Update() override;

    bool WriteFolded(std::string& saved) const override;
    Maker FoldedMaker() const override;

private:
    engine::Vec3 rest_{0};
    engine::Quat restTurn_{1, 0, 0, 0};
    float time_ = 0;
    bool begun_ = false;  // rest and phase taken (a spinner made again keeps its own)
};

// Shows a row of kerb stones along the near (-z) and far (+z) edges of a lane
// as the watched renderer's material says: the lane logic swaps that material
// when the neighbouring lanes change, and the stones follow it.
class KerbStones : public engine::Component, public engine::HoldsPieces {
public:
    engine::Ref<engine::Renderer> surface;
    engine::MaterialPtr nearMaterial;  // a kerb on the near edge
    engine::MaterialPtr farMaterial;   // on the far edge
    engine::MaterialPtr bothMaterial;  // on both
    engine::Ref<engine::GameObject> nearStones, farStones;

    void LateUpdate() override;
    void Start() override { LateUpdate(); }
    void ListPieces(engine::PieceRefs& refs) override;

private:
    const engine::Material* shown_ = nullptr;
    bool applied_ = false;
};
