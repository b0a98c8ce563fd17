#pragma once
// A list of listeners a UI element tells of something (a click, a new value). A
// listener bound to an owner is dropped once that owner is destroyed, so no
// callback ever reaches a destroyed component.
#include "engine/core/Object.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace engine {

template <class... Args> class UiEvent {
public:
    // owner may be null: the listener then stays until RemoveAllListeners.
    void AddListener(Object* owner, std::function<void(Args...)> listener) {
        if (listener) listeners_.push_back(Listener{Ref<Object>(owner), owner != nullptr, std::move(listener)});
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void Invoke(Args... args) {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                        [](const Listener& l) { return l.owned && !l.owner; }),
                         listeners_.end());
        // A copy: a listener may add others, or destroy an owner of a later one.
        const std::vector<Listener> now = listeners_;
        for (const Listener& l : now)
            if (!l.owned || l.owner) l.call(args...);
    }

private:
    struct Listener {
        Ref<Object> owner;
        bool owned = false;
        std::function<void(Args...)> call;
    };
    std::vector<Listener> listeners_;
};

} // namespace engine
