#pragma once
// Gives the keyboard, pad and remote their target: when its object is shown,
// the element it names becomes the event system's selection, so the submit key
// presses the panel's main button.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class SelectOnEnable : public Component {
public:
    Ref<GameObject> target;

    void OnEnable() override {
        if (EventSystem* events = EventSystem::current(); events && target) events->SetSelectedGameObject(target.get());
    }
};

} // namespace engine
