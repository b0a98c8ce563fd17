/*
 * Moves the character along world x each frame, by walkSpeed times walkDirection, with no end
 * point.
 */
#include "game/lanes/end/HubTrinklet.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void HubTrinklet::LateUpdate() {
    engine::Vec3 position = transform().position();
    position.x += engine::Time::deltaTime() * static_cast<float>(walkDirection) * walkSpeed;
    transform().SetPosition(position);
}
