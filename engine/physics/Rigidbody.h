#pragma once
// Marks an object and its children as a mover for trigger events. There are no
// dynamics and no gravity: whatever moves it sets its transform.
#include "engine/core/Component.h"
#include "engine/physics/Physics.h"

namespace engine {

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    // Kept for templates written the usual way; every Rigidbody here is kinematic.
    bool isKinematic = false;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class Collider;
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    PhysicsWorld* world_ = nullptr;
};

} // namespace engine
