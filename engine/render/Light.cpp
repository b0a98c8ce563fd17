#include "engine/render/Light.h"

#include "engine/core/Engine.h"

namespace engine {

Light* Light::main() {
    if (!Engine::HasCurrent()) return nullptr;
    for (Component* c : Engine::Current().components())
        if (auto* light = dynamic_cast<Light*>(c);
            light && IsAlive(light) && light->isActiveAndEnabled() && light->type == LightType::Directional)
            return light;
    return nullptr;
}

} // namespace engine
