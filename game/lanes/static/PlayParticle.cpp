/*
 * Detaches the effect before starting it, so it outlives the pick-up, and ties its removal to the
 * taker.
 */
#include "game/lanes/static/PlayParticle.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

void PlayParticle::Play(PickupTaker& taker) {
    if (!particle) return;
    particle->transform().SetParent(nullptr, true);
    particle->SetActive(true);
    taker.AddOnDestroy([effect = particle] {
        // The effect may already be gone by then.
        if (effect) engine::Destroy(effect.get());
    });
}
