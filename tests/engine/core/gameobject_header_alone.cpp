// Compiles only: engine/core/GameObject.h, included first and alone, gives Component,
// GameObject and Transform whole, templates and all.
#include "engine/core/GameObject.h"

namespace {

struct Probe : engine::Component {};

[[maybe_unused]] engine::Vec3 UseAllThree(engine::Component& component) {
    engine::GameObject& object = component.gameObject();
    Probe& probe = object.AddComponent<Probe>();
    (void)probe.GetComponent<Probe>();
    engine::Transform* parent = object.GetComponentInParent<engine::Transform>();
    const int probes = static_cast<int>(object.GetComponentsInChildren<Probe>(true).size());
    engine::Transform* first = object.GetComponentInChildren<engine::Transform>();
    return component.GetComponent<engine::Transform>()->position() + parent->localScale() * static_cast<float>(probes) +
           first->forward();
}

} // namespace
