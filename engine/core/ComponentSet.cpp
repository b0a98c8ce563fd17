#include "engine/core/ComponentSet.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

void ComponentSet::Add(Component& c) {
    if (c.setSlot_ != Component::kNoSlot) return;
    // A set nobody reads (the renderers of a run that draws nothing) would keep
    // a hole for every member that ever left: close them once they are most of it.
    if (released_ > 64 && released_ * 2 > items_.size()) Compact();
    if (!items_.empty() && items_.back() && items_.back()->slot_ > c.slot_) unsorted_ = true;
    c.setSlot_ = items_.size();
    items_.push_back(&c);
}

void ComponentSet::Remove(Component& c) {
    if (c.setSlot_ == Component::kNoSlot) return;
    items_[c.setSlot_] = nullptr;
    c.setSlot_ = Component::kNoSlot;
    ++released_;
}

const std::vector<Component*>& ComponentSet::items() {
    if (released_ != 0 || unsorted_) Compact();
    return items_;
}

void ComponentSet::Compact() {
    items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
    if (unsorted_)
        std::sort(items_.begin(), items_.end(), [](const Component* a, const Component* b) { return a->slot_ < b->slot_; });
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i]->setSlot_ = i;
    released_ = 0;
    unsorted_ = false;
}

} // namespace engine
