/*
 * Runs the base shader swap first, then sets both effect lists from one locked test, skipping
 * references that hold no object.
 */
#include "game/state/roster/CharacterDetailsWithParticles.h"

void CharacterDetailsWithParticles::UpdateStatus() {
    CharacterDetails::UpdateStatus();
    const bool locked = status == Status::Locked;
    for (const engine::Ref<engine::GameObject>& effect : lockedParticles)
        if (effect) effect->SetActive(locked);
    for (const engine::Ref<engine::GameObject>& effect : unlockedParticles)
        if (effect) effect->SetActive(!locked);
}
