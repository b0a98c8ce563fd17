#pragma once
// A scroll bar's value (0 to 1) and the listeners told of every change. A
// listener bound to an owner is dropped once that owner is destroyed.
#include "engine/core/Component.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar : public Component {
public:
    float value() const { return value_; }
    // Clamped to 0..1; listeners hear only real changes.
    void SetValue(float value);

    void AddListener(Object* owner, std::function<void(float)> listener) {
        onValueChanged.AddListener(owner, std::move(listener));
    }
    UiEvent<float> onValueChanged;

private:
    float value_ = 0;
};

} // namespace engine
