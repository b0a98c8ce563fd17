/*
 * Keeps one index range of active lanes over a list sorted by z and moves it as screenZ changes.
 * Add fills lanes_ and z_ side by side, so one index serves both. Apply finds the new range by
 * binary search in z_, switches the lanes that differ from the old range, then stores the new one.
 * Once valid_ is false the stored range is not relied on, and Apply sets every lane.
 */
#include "game/levels/LaneWindow.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>

void LaneWindow::Add(engine::GameObject& lane) {
    const float z = lane.transform().position().z;
    // Apply's binary searches need z_ in ascending order. Equal z values are accepted.
    if (!z_.empty() && z < z_.back()) {
        engine::Log::Warning("LaneWindow: lane " + lane.name() + " added out of z order");
        valid_ = false;
    }
    // Inactive lanes past the active range keep the invariant; anything else needs a full pass.
    if (lane.activeSelf() && hi_ != lanes_.size()) valid_ = false;
    lanes_.emplace_back(&lane);
    // The z is read once here, so a lane that moves later is still judged by its old place.
    z_.push_back(z);
    if (lane.activeSelf() && valid_) {
        if (lo_ == hi_) lo_ = lanes_.size() - 1;
        hi_ = lanes_.size();
    }
}

void LaneWindow::SetActive(std::size_t index, bool active) {
    if (engine::GameObject* lane = lanes_[index].get()) lane->SetActive(active);
}

void LaneWindow::Apply(float screenZ) {
    // Both bounds are strict, as in InWindow. With lanes at z = 0, 1, 2 and so on and screenZ 20,
    // lo is 11 (first z above 10) and hi is 33 (first z not below 33).
    const auto first = std::upper_bound(z_.begin(), z_.end(), screenZ - kBehind);
    const auto last = std::lower_bound(first, z_.end(), screenZ + kAhead);
    const std::size_t lo = static_cast<std::size_t>(first - z_.begin());
    const std::size_t hi = std::max(lo, static_cast<std::size_t>(last - z_.begin()));

    if (!valid_) {
        for (std::size_t i = 0; i < lanes_.size(); ++i) SetActive(i, i >= lo && i < hi);
        valid_ = true;
    } else if (hi <= lo_ || lo >= hi_) {
        // No overlap: the old range goes out whole, the new one comes in whole.
        for (std::size_t i = lo_; i < hi_; ++i) SetActive(i, false);
        for (std::size_t i = lo; i < hi; ++i) SetActive(i, true);
    } else {
        // Going from [11, 33) to [12, 34), the first loop turns off 11, the last turns on 33, and
        // the middle two do nothing.
        for (std::size_t i = lo_; i < lo; ++i) SetActive(i, false);
        for (std::size_t i = hi; i < hi_; ++i) SetActive(i, false);
        for (std::size_t i = lo; i < lo_; ++i) SetActive(i, true);
        for (std::size_t i = hi_; i < hi; ++i) SetActive(i, true);
    }
    lo_ = lo;
    hi_ = hi;
}

void LaneWindow::Clear() {
    lanes_.clear();
    z_.clear();
    // An empty range over an empty list fulfils the invariant, so no full pass is due.
    lo_ = hi_ = 0;
    valid_ = true;
}
