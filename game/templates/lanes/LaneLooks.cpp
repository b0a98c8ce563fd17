/*
 * Animates looks from state kept in the components. The spinner takes its rest pose once, then
 * works out each frame's pose from that rest and a running time, so errors do not add up. The kerb
 * part compares material pointers and switches its stones only on a change.
 */
#include "game/templates/lanes/LaneLooks.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265f;
}

void IdleSpin::Start() {
    // A spinner read back from saved state may be mid-bob; taking the rest again there would shift
    // its centre.
    if (begun_) return;
    begun_ = true;
    rest_ = transform().localPosition();
    restTurn_ = transform().localRotation();
    // A phase from the world x, so a row of coins does not turn in lock step.
    time_ = std::fmod(std::fabs(transform().position().x) * 0.37f, 7.0f);
}

void IdleSpin::Update() {
    time_ += engine::Time::deltaTime();
    const engine::Quat turn = engine::Math::AngleAxis(degreesPerSecond * time_, engine::Math::Up);
    transform().SetLocalRotation(turn * restTurn_);
    // With bobHeight 0.1 and bobPeriod 1.6, time 0.4 gives 0.1 above rest. The period test also
    // prevents a division by zero.
    if (bobHeight != 0 && bobPeriod > 0)
        transform().SetLocalPosition(rest_ + engine::Vec3(0, bobHeight * std::sin(2 * kPi * time_ / bobPeriod), 0));
}

bool IdleSpin::WriteFolded(std::string& saved) const {
    Write(saved, degreesPerSecond);
    Write(saved, bobHeight);
    Write(saved, bobPeriod);
    Write(saved, rest_);
    Write(saved, restTurn_);
    Write(saved, time_);
    Write(saved, begun_);
    return true;
}

IdleSpin::Maker IdleSpin::FoldedMaker() const {
    // Reads keep the order of the writes in WriteFolded.
    return [](engine::GameObject& object, std::string_view saved) -> engine::Component& {
        auto& spin = object.AddComponent<IdleSpin>();
        Read(saved, spin.degreesPerSecond);
        Read(saved, spin.bobHeight);
        Read(saved, spin.bobPeriod);
        Read(saved, spin.rest_);
        Read(saved, spin.restTurn_);
        Read(saved, spin.time_);
        Read(saved, spin.begun_);
        return spin;
    };
}

void KerbStones::LateUpdate() {
    const engine::Renderer* renderer = surface.get();
    const engine::Material* material = renderer ? renderer->material().get() : nullptr;
    // A null material equals the starting shown_, so applied_ is what lets the first pass through.
    if (applied_ && material == shown_) return;
    applied_ = true;
    shown_ = material;
    // The null tests keep a missing material from matching an unset slot; both rows are then
    // hidden.
    const bool both = material && material == bothMaterial.get();
    if (engine::GameObject* stones = nearStones.get())
        stones->SetActive(both || (material && material == nearMaterial.get()));
    if (engine::GameObject* stones = farStones.get())
        stones->SetActive(both || (material && material == farMaterial.get()));
}

void KerbStones::ListPieces(engine::PieceRefs& refs) { refs(surface), refs(nearStones), refs(farStones); }
