/*
 * Moves one car along x at a set speed and destroys it beyond minX or maxX. Configure gives it
 * speed, heading and a visible rider; LateUpdate then does the moving, and a pause freezes both
 * position and animation.
 */
#include "game/lanes/train/ShoppingCart.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/lanes/PlayState.h"

void ShoppingCart::Start() {
    if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>();
}

void ShoppingCart::Configure(float newSpeed, int newDirection) {
    speed = newSpeed;
    direction = newDirection;
    // Turns relative to the rotation the car already has, so Configure must run once per
    // placement: a second call with direction 1 would turn it back.
    if (direction == 1) transform().SetRotation(transform().rotation() * engine::Math::Euler(0, 180, 0));
    if (!trinklets.empty()) {
        const auto& rider = trinklets[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(trinklets.size())))];
        if (rider) rider->SetActive(true);
    }
}

void ShoppingCart::LateUpdate() {
    const PlayState* manager = PlayState::Instance();
    if (manager && manager->gamePaused) {
        if (animator) animator->SetEnabled(false);
        return;
    }
    if (animator) animator->SetEnabled(true);
    engine::Vec3 position = transform().position();
    position.x += speed * static_cast<float>(direction) * engine::Time::deltaTime();
    transform().SetPosition(position);
    if (position.x < minX || position.x > maxX) engine::Destroy(gameObject());
}
