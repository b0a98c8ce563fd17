/*
 * Counts down on frame time and triggers the "Wave" animation, then draws a new wait of 3 to 5
 * seconds.
 */
#include "game/lanes/end/FinishCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

void FinishCharacter::Start() { anim = GetComponent<engine::Animator>(); }

void FinishCharacter::Update() {
    interactTimer -= engine::Time::deltaTime();
    if (interactTimer >= 0) return;
    interactTimer = engine::Random::Range(3.0f, 5.0f);
    if (anim) anim->SetTrigger("Wave");
}
