#pragma once
// A character record that also shows effect objects by status: the locked ones
// only while the character is locked, the others only while it is not.
#include "engine/core/GameObject.h"
#include "game/state/roster/CharacterDetails.h"

#include <vector>

class CharacterDetailsWithParticles : public CharacterDetails {
public:
    std::vector<engine::Ref<engine::GameObject>> lockedParticles;
    std::vector<engine::Ref<engine::GameObject>> unlockedParticles;

    void UpdateStatus() override;
};
