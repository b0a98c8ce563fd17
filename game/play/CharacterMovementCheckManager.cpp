/*
 * Picks one of four probe nodes by the character's own currentDirection and passes each question
 * on to it, so the character has to face the new way before it asks. The type, log and lilly
 * queries make that node classify its overlaps afresh. The position query only reads what the last
 * classification left, so it belongs after one of them.
 */
#include "game/play/CharacterMovementCheckManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/play/Character.h"
#include "game/play/CharacterMovementCheckNode.h"

void CharacterMovementCheckManager::Awake() {
    character = gameObject().GetComponentInParent<Character>();
    if (!character) {
        engine::Log::Error("CharacterMovementCheckManager: not below a character");
        return;
    }
    transform().SetParent(nullptr, true);
    engine::Ref<engine::GameObject> self(&gameObject());
    // Once detached, this object no longer goes with the character's hierarchy, so the character
    // destroys it through this action. The Ref covers the probes having gone first.
    character->AddOnDestroy([self] {
        if (self) engine::Destroy(self.get());
    });
}

// After everything that moves the character this frame, so the next physics
// step sees the probes around where it stands.
void CharacterMovementCheckManager::LateUpdate() {
    if (character) transform().SetPosition(character->transform().position());
}

CharacterMovementCheckNode* CharacterMovementCheckManager::NodeForFacing() const {
    if (!character) return nullptr;
    switch (character->currentDirection) {
    case FaceDirection::Up: return forwardNode.get();
    case FaceDirection::Down: return backwardNode.get();
    case FaceDirection::Left: return leftNode.get();
    case FaceDirection::Right: return rightNode.get();
    }
    // Reached only if currentDirection holds a value outside the four cases.
    return nullptr;
}

MoveType CharacterMovementCheckManager::GetMovementTypeForDirection(FaceDirection) {
    CharacterMovementCheckNode* node = NodeForFacing();
    // With no character or no probe set, the cell counts as Blocked rather than Free.
    return node ? node->GetCurrentMoveType() : MoveType::Blocked;
}

FloatingLog* CharacterMovementCheckManager::GetFloatingLogForDirection(FaceDirection) {
    CharacterMovementCheckNode* node = NodeForFacing();
    return node ? node->GetCurrentFloatingLog() : nullptr;
}

FloatingLilly* CharacterMovementCheckManager::GetFloatingLillyForDirection(FaceDirection) {
    CharacterMovementCheckNode* node = NodeForFacing();
    return node ? node->GetCurrentFloatingLilly() : nullptr;
}

engine::Vec3 CharacterMovementCheckManager::GetMoveToPosForDirection(FaceDirection) {
    CharacterMovementCheckNode* node = NodeForFacing();
    return node ? node->GetCurrentMovePosition() : engine::Vec3(0);
}
