/*
 * Puts the body into the physics world on enable and takes it out on disable or destruction.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (world_) world_->RemoveBody(*this);
}

void Rigidbody::OnEnable() { Engine::Current().physics().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

} // namespace engine
