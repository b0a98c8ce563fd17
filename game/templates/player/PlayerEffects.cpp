/*
 * Plays a short burst by moving an object's direct children by hand each frame. Awake turns the
 * children into a list of pieces, each holding its launch velocity, full size, spin and private
 * material copies. Update advances one shared age and derives every piece's scale and alpha from
 * it, until Finish destroys the pieces and deactivates the object.
 */
#include "game/templates/player/PlayerEffects.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

using engine::Vec3;

namespace {

// Clamping lets callers pass raw ramps: at t = 0.3 the fade's (t - 0.6) / 0.4 is negative and
// yields 0, so nothing shrinks yet.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

} // namespace

void EffectBurst::Awake() {
    pieces_.clear();
    age_ = 0;
    int index = 0;
    for (engine::Transform* node : transform().children()) {
        Piece piece;
        piece.node = node;
        piece.size = node->localScale();
        piece.ring = node->gameObject().name() == ringName;
        if (!piece.ring) {
            piece.velocity = node->localPosition();
            // Must follow the velocity read above, since the position holds the launch velocity
            // until it is zeroed here.
            node->SetLocalPosition(Vec3(0));
        }
        // Neighbouring pieces tumble about different axes at different rates.
        const float a = 2.399963f * static_cast<float>(index);  // the golden angle spreads them evenly
        piece.axis = glm::normalize(Vec3(std::cos(a), 0.6f, std::sin(a)));
        // The factor runs from 0.6 to 1, so a tumble of 540 gives 324 to 540 degrees per second.
        piece.turnSpeed = tumble * (0.6f + 0.4f * std::fabs(std::sin(a * 1.7f)));
        // The pieces' materials come from the shared palette: each burst fades copies of its own.
        for (auto* renderer : node->gameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
            std::vector<engine::MaterialPtr> own;
            for (const engine::MaterialPtr& material : renderer->materials()) {
                if (!material) {
                    // Empty slots are kept so the later materials stay at their indices.
                    own.push_back(material);
                    continue;
                }
                own.push_back(std::make_shared<engine::Material>(*material));
                piece.materials.push_back(own.back());
                piece.alphas.push_back(material->color.a);
            }
            renderer->SetMaterials(std::move(own));
        }
        // Hidden until the first Update scales it in; the full size is already saved in the piece.
        node->SetLocalScale(Vec3(0));
        pieces_.push_back(std::move(piece));
        ++index;
    }
}

void EffectBurst::Update() {
    if (spent_) return;
    const float dt = engine::Time::deltaTime();
    age_ += dt;
    // A lifetime of zero or less finishes on the first Update instead of dividing by zero.
    const float t = lifetime > 0 ? age_ / lifetime : 1;
    if (t >= 1) {
        Finish();
        return;
    }
    // Pop in over the first tenth, hold, then shrink and fade over the last 40%.
    const float in = Smooth(t / 0.1f);
    const float out = 1 - Smooth((t - 0.6f) / 0.4f);
    // Exponential decay makes the slowing independent of frame rate; zero drag gives a factor of
    // 1.
    const float slow = std::exp(-drag * dt);
    for (Piece& piece : pieces_) {
        engine::Transform* node = piece.node.get();
        if (!node) continue;
        if (piece.ring) {
            // Widens from 1 to ringGrowth in x and z only; a ring fades out without shrinking.
            const float widen = 1 + (ringGrowth - 1) * Smooth(t);
            node->SetLocalScale(Vec3(piece.size.x * widen, piece.size.y, piece.size.z * widen) * in);
        } else {
            piece.velocity.y -= gravity * dt;
            piece.velocity *= slow;
            node->SetLocalPosition(node->localPosition() + piece.velocity * dt);
            if (piece.turnSpeed != 0)
                node->SetLocalRotation(engine::Math::AngleAxis(piece.turnSpeed * dt, piece.axis) * node->localRotation());
            node->SetLocalScale(piece.size * (in * out));
        }
        // Scales the stored alpha, not the current one, so the fade doesn't compound from frame to
        // frame.
        for (std::size_t i = 0; i < piece.materials.size(); ++i) piece.materials[i]->color.a = piece.alphas[i] * out;
    }
}

void EffectBurst::Finish() {
    spent_ = true;
    for (Piece& piece : pieces_)
        if (engine::Transform* node = piece.node.get()) engine::Destroy(&node->gameObject());
    pieces_.clear();
    gameObject().SetActive(false);
}
