#pragma once
// The components of one kind (cameras, lights, renderers), kept as they come
// and go so that finding them never walks every component of the world. A kind
// joins its set from its constructor (Component::TrackIn): either for its
// whole life, or only while it is enabled on an active object (between its
// OnEnable and OnDisable), which is what keeps the renderers of thousands of
// inactive lanes out of the frame. Members are listed in creation order.
#include <cstddef>
#include <vector>

namespace engine {

class Component;

class ComponentSet {
public:
    enum class Membership { WholeLife, WhileEnabled };

    // The members in creation order. Valid until the next change to the set.
    const std::vector<Component*>& items();
    std::size_t size() const { return items_.size() - released_; }
    // Members and the holes left by those gone, until the set is next read.
    std::size_t slots() const { return items_.size(); }

private:
    friend class Engine;
    void Add(Component& component);
    void Remove(Component& component);
    void Compact();  // drops the holes and restores creation order

    std::vector<Component*> items_;  // null where one left
    std::size_t released_ = 0;
    bool unsorted_ = false;
};

// The set for the kind T, one per running engine: a distinct type per kind so
// that Engine::Extension keeps them apart.
template <class T> struct ComponentSetOf : ComponentSet {};

} // namespace engine
