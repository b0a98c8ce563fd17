#pragma once
// Shared pieces of the physics tests: a component that writes down the trigger
// events it receives, and a fixture that builds volumes and movers.
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "support/EngineTest.h"

#include <string>
#include <vector>

namespace physics_test {

// Writes "<receiver> enter <other>" / "<receiver> exit <other>".
struct Recorder : engine::Component {
    std::vector<std::string>* out = nullptr;
    void OnTriggerEnter(engine::Collider& other) override { out->push_back(name() + " enter " + other.name()); }
    void OnTriggerExit(engine::Collider& other) override { out->push_back(name() + " exit " + other.name()); }
};

class PhysicsTest : public testing_support::EngineTest {
protected:
    engine::GameObject& Box(const std::string& name, const engine::Vec3& position, const engine::Vec3& size,
                            bool trigger, bool body) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.transform().SetPosition(position);
        auto& box = go.AddComponent<engine::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        if (body) go.AddComponent<engine::Rigidbody>().isKinematic = true;
        go.AddComponent<Recorder>().out = &events;
        return go;
    }
    // A trigger volume of the level: no Rigidbody.
    engine::GameObject& Volume(const std::string& name, const engine::Vec3& position,
                               const engine::Vec3& size = engine::Vec3(1)) {
        return Box(name, position, size, true, false);
    }
    // A kinematic mover: Rigidbody and a solid box.
    engine::GameObject& Mover(const std::string& name, const engine::Vec3& position,
                              const engine::Vec3& size = engine::Vec3(0.8f)) {
        return Box(name, position, size, false, true);
    }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

} // namespace physics_test
