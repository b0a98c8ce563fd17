#pragma once
// On presents and coins: the effect played when the player takes the pick-up.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/FoldedLeaves.h"

#include <functional>

// Whoever takes pick-ups (the player): the effects left in the world go when it goes.
class PickupTaker {
public:
    virtual int AddOnDestroy(std::function<void()> action) = 0;

protected:
    ~PickupTaker() = default;
};

class PlayParticle : public engine::Component, public engine::HoldsPieces, public engine::FoldsWithPiece {
public:
    // A child effect object, inactive until the pick-up is taken.
    engine::Ref<engine::GameObject> particle;

    // Leaves the effect playing in the world, to go with the taker; the caller
    // destroys the pick-up.
    void Play(PickupTaker& taker);

    void ListPieces(engine::PieceRefs& refs) override { refs(particle); }
    bool WriteFolded(std::string&) const override { return true; }
    Maker FoldedMaker() const override {
        return [](engine::GameObject& object, std::string_view) -> engine::Component& {
            return object.AddComponent<PlayParticle>();
        };
    }
};
