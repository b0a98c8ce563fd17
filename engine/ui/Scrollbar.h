#pragma once
// A scroll bar's value (0 to 1) and the listeners told of every change. A
// listener bound to an owner is dropped once that owner is destroyed.
#include "engine/core/Component.h"

#include <functional>
#include <vector>

namespace engine {

class Scrollbar : public Component {
public:
    float value() const { return value_; }
    // Clamped to 0..1; listeners hear only real changes.
    void SetValue(float value);

    void AddListener(Object* owner, std::function<void(float)> listener);

private:
    struct Listener {
        Ref<Object> owner;
        bool owned = false;
        std::function<void(float)> call;
    };
    float value_ = 0;
    std::vector<Listener> listeners_;
};

} // namespace engine
