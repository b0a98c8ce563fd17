/*
 * Enters each light in the current engine's set of lights and searches that set for the main one.
 */
#include "engine/render/Light.h"

#include "engine/core/ComponentSet.h"
#include "engine/core/Engine.h"

namespace engine {

Light::Light() { TrackIn(Engine::Current().Extension<ComponentSetOf<Light>>(), false); }

Light* Light::main() {
    // Without a current engine there is no set to search.
    if (!Engine::HasCurrent()) return nullptr;
    for (Component* c : Engine::Current().Extension<ComponentSetOf<Light>>().items())
        if (auto* light = static_cast<Light*>(c); light->isActiveAndEnabled() && light->type == LightType::Directional)
            return light;
    return nullptr;
}

} // namespace engine
