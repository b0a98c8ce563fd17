#include "game/play/CharacterMovementCheckNode.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/lanes/river/FloatingLilly.h"
#include "game/lanes/river/FloatingLog.h"
#include "game/lanes/ContactTags.h"

#include <algorithm>

namespace {
// A volume that is gone, or no longer in the physics world, says nothing about the cell.
bool Counts(const engine::Ref<engine::Collider>& volume) { return volume && volume->isActiveAndEnabled(); }
} // namespace

void CharacterMovementCheckNode::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(ContactTags::Present)) return;
    // A volume switched off while listed enters again when it comes back; keep one entry.
    for (const auto& listed : currentCollisions)
        if (listed.get() == &other) return;
    currentCollisions.emplace_back(&other);
}

void CharacterMovementCheckNode::OnTriggerExit(engine::Collider& other) {
    if (other.CompareTag(ContactTags::Present)) return;
    auto it = std::find_if(currentCollisions.begin(), currentCollisions.end(),
                           [&](const engine::Ref<engine::Collider>& listed) { return listed.get() == &other; });
    if (it != currentCollisions.end()) currentCollisions.erase(it);
}

void CharacterMovementCheckNode::CheckMoveType() {
    currentFloatingLog.reset();
    currentFloatingLilly.reset();
    MoveType result = MoveType::Free;
    // A log or a pad wins over the water under it and over obstacles, wherever
    // it stands in the list; otherwise the volume listed last decides.
    for (const auto& entry : currentCollisions) {
        if (!Counts(entry)) continue;
        engine::Collider& volume = *entry;
        const bool afloat = result == MoveType::Log || result == MoveType::Lilly;
        if (volume.CompareTag(ContactTags::Log)) {
            result = MoveType::Log;
            currentFloatingLog = volume.gameObject().GetComponentInParent<FloatingLog>();
            currentMoveToPos = volume.transform().position();
        } else if (volume.CompareTag(ContactTags::Lilly)) {
            result = MoveType::Lilly;
            currentFloatingLilly = volume.gameObject().GetComponentInParent<FloatingLilly>();
            currentMoveToPos = volume.transform().position();
        } else if (volume.CompareTag(ContactTags::Block)) {
            if (afloat) continue;
            result = MoveType::Blocked;
            currentMoveToPos = volume.transform().position();
        } else if (volume.CompareTag(ContactTags::Water)) {
            if (afloat) continue;
            result = MoveType::Drown;
            currentMoveToPos = volume.transform().position();
        }
    }
    currentMoveType = result;
}

MoveType CharacterMovementCheckNode::GetCurrentMoveType() {
    CheckMoveType();
    return currentMoveType;
}

FloatingLog* CharacterMovementCheckNode::GetCurrentFloatingLog() {
    CheckMoveType();
    return currentFloatingLog.get();
}

FloatingLilly* CharacterMovementCheckNode::GetCurrentFloatingLilly() {
    CheckMoveType();
    return currentFloatingLilly.get();
}
