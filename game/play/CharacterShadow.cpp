/*
 * Start detaches the shadow and ties its end to the character's through an on-destroy action;
 * Update then places it from the character's world position, with y fixed at kHeight.
 */
#include "game/play/CharacterShadow.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/play/Character.h"

void CharacterShadow::Start() {
    Character* owner = gameObject().GetComponentInParent<Character>();
    if (!owner) return;
    character = owner;
    followTransform = &owner->transform();
    initialOffset = transform().position() - followTransform->position();
    transform().SetParent(nullptr, true);
    engine::Ref<engine::GameObject> self(&gameObject());
    owner->AddOnDestroy([self] {
        if (self) engine::Destroy(self.get());
    });
}

void CharacterShadow::Update() {
    // Stays null when Start found no Character above, leaving the shadow where it is.
    if (!followTransform) return;
    const engine::Vec3 at = followTransform->position();
    transform().SetPosition({at.x - initialOffset.x, kHeight, at.z - initialOffset.z});
}
