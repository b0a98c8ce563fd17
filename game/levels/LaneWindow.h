#pragma once
// The lanes of a course in z order, active exactly while their z lies strictly
// between screenZ − 10 and screenZ + 13. A frame touches only the lanes that
// enter or leave that window, so its cost does not grow with the course.
#include "engine/core/Component.h"

#include <cstddef>
#include <vector>

class LaneWindow {
public:
    static constexpr float kBehind = 10;
    static constexpr float kAhead = 13;

    // The culling rule for one lane z.
    static bool InWindow(float z, float screenZ) { return z > screenZ - kBehind && z < screenZ + kAhead; }

    // Appends a lane; its z must not be below the last one's. An active lane
    // outside the tracked range makes the next Apply recheck every lane once.
    void Add(engine::GameObject& lane);
    // Activates the lanes inside the window around screenZ and deactivates the others.
    void Apply(float screenZ);
    // Something else changed the lanes' activity: the next Apply rechecks them all.
    void Invalidate() { valid_ = false; }
    void Clear();

    std::size_t size() const { return lanes_.size(); }
    bool empty() const { return lanes_.empty(); }
    const std::vector<engine::Ref<engine::GameObject>>& lanes() const { return lanes_; }
    engine::GameObject* at(std::size_t index) const { return lanes_[index].get(); }
    engine::GameObject* back() const { return lanes_.empty() ? nullptr : lanes_.back().get(); }
    // The index range [first, last) of the lanes now active (valid after an Apply).
    std::size_t activeBegin() const { return lo_; }
    std::size_t activeEnd() const { return hi_; }

private:
    void SetActive(std::size_t index, bool active);

    std::vector<engine::Ref<engine::GameObject>> lanes_;
    std::vector<float> z_;
    // Invariant while valid_: exactly the lanes in [lo_, hi_) are active.
    std::size_t lo_ = 0;
    std::size_t hi_ = 0;
    bool valid_ = true;
};
