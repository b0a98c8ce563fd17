#pragma once
// A one-off burst for the player's effects (splash, win): each top-level child
// is a piece thrown from the centre with its authored local position as its
// launch velocity, then pulled down, tumbling, shrinking and fading away. When
// the last piece is gone the pieces are removed and the effect switches itself
// off; the emptied object stays until the character that made it is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

#include <string>
#include <vector>

class EffectBurst : public engine::Component {
public:
    float lifetime = 0.8f;  // seconds until the effect is spent
    float gravity = 9;      // units per second², pulling the pieces down
    float drag = 0;         // per second: confetti flutters, drops fall freely
    float tumble = 0;       // degrees per second a piece turns at most
    // Pieces with this name stay where they are and widen instead (a ripple on the water).
    std::string ringName = "Ring";
    float ringGrowth = 2.2f;

    // Gathers the pieces: in a template, components wake once the whole object is built.
    void Awake() override;
    void Update() override;

    bool spent() const { return spent_; }

private:
    struct Piece {
        engine::Ref<engine::Transform> node;
        engine::Vec3 velocity{0};
        engine::Vec3 size{1};
        engine::Vec3 axis{0, 1, 0};
        float turnSpeed = 0;
        bool ring = false;
        std::vector<engine::MaterialPtr> materials;
        std::vector<float> alphas;
    };
    void Finish();

    std::vector<Piece> pieces_;
    float age_ = 0;
    bool spent_ = false;
};
