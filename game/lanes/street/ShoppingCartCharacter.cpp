/*
 * Rolls a cart along x and destroys it once it leaves the range minX to maxX. ConfigureCharacter
 * sets speed, direction and facing, then LateUpdate moves the cart each frame while it is neither
 * hit nor paused.
 */
#include "game/lanes/street/ShoppingCartCharacter.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/lanes/PlayState.h"

void ShoppingCartCharacter::Awake() { FindAnimator(); }

engine::Animator* ShoppingCartCharacter::FindAnimator() {
    // Looked up on demand and kept, since ConfigureCharacter can need the animator before Awake
    // has run.
    if (!animator) animator = GetComponent<engine::Animator>();
    return animator.get();
}

void ShoppingCartCharacter::ConfigureCharacter(float newSpeed, int newDirection) {
    speed = newSpeed;
    direction = newDirection;
    // The lane configures a mover before it wakes when the lane is switched off.
    if (speed == FastSpeed)
        if (engine::Animator* anim = FindAnimator()) anim->SetTrigger("Fast");
    float yaw = direction == 1 ? 270.0f : 90.0f;
    // 450 degrees is the same facing as 90, so the flip turns each heading by half a circle.
    if (flipRotation) yaw = direction == 1 ? 450.0f : 270.0f;
    transform().SetRotation(engine::Math::Euler(0, yaw, 0));
}

void ShoppingCartCharacter::LateUpdate() {
    const PlayState* manager = PlayState::Instance();
    if (manager && manager->gamePaused) {
        if (animator) animator->SetEnabled(false);
        return;
    }
    if (animator) animator->SetEnabled(true);
    if (hit) return;

    engine::Vec3 position = transform().position();
    position.x += speed * static_cast<float>(direction) * engine::Time::deltaTime();
    transform().SetPosition(position);
    if (position.x < minX || position.x > maxX) engine::Destroy(gameObject());
}
