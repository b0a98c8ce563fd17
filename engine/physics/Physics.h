#pragma once
// Trigger volumes and ray casts. (Placeholder until the physics module lands.)
namespace engine {
class PhysicsWorld {
public:
    // Frame step 2: trigger enter/exit.
    void Step() {}
    void Clear() {}
};
} // namespace engine
