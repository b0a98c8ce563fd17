#pragma once
// One movement probe, a cell away from the player in one direction: keeps the
// tagged volumes overlapping it and says what a hop there would meet.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/lanes/FaceDirection.h"

#include <vector>

namespace engine {
class Collider;
}
class FloatingLog;
class FloatingLilly;

class CharacterMovementCheckNode : public engine::Component {
public:
    // Volumes overlapping the probe, in the order they began to; presents are
    // never listed. The engine sends no exit for a volume that is destroyed or
    // switched off, so such entries stay and are skipped.
    std::vector<engine::Ref<engine::Collider>> currentCollisions;
    MoveType currentMoveType = MoveType::Free;
    engine::Ref<FloatingLog> currentFloatingLog;
    engine::Ref<FloatingLilly> currentFloatingLilly;
    // Where the volume that decided the last classification stands; kept when
    // nothing decided it.
    engine::Vec3 currentMoveToPos{0, 0, 0};

    void CheckMoveType();
    MoveType GetCurrentMoveType();
    FloatingLog* GetCurrentFloatingLog();
    FloatingLilly* GetCurrentFloatingLilly();
    engine::Vec3 GetCurrentMovePosition() const { return currentMoveToPos; }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
