#include "engine/ui/Scrollbar.h"

#include <algorithm>

namespace engine {

void Scrollbar::SetValue(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) return;
    value_ = value;
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Listener& l) { return l.owned && !l.owner; }),
                     listeners_.end());
    // A copy: a listener may add others.
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now)
        if (!l.owned || l.owner) l.call(value_);
}

void Scrollbar::AddListener(Object* owner, std::function<void(float)> listener) {
    if (!listener) return;
    listeners_.push_back(Listener{Ref<Object>(owner), owner != nullptr, std::move(listener)});
}

} // namespace engine
