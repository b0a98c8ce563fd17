#include "game/lanes/static/PlayParticle.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/play/Character.h"

void PlayParticle::Play(Character& character) {
    if (!particle) return;
    particle->transform().SetParent(nullptr, true);
    particle->SetActive(true);
    character.AddOnDestroy([effect = particle] {
        if (effect) engine::Destroy(effect.get());
    });
}
