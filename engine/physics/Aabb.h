#pragma once
// An axis-aligned box in world space, and the overlap rule every physics query
// and trigger pair uses.
#include "engine/core/Math.h"

namespace engine {

// Boxes whose faces merely touch do not overlap. Level volumes sit edge to edge
// on the one-unit grid, so a probe one cell away must not see the cells beside
// it; the tolerance absorbs the rounding of rotated and parented transforms.
inline constexpr float kTouchTolerance = 1e-4f;

struct Aabb {
    Vec3 min{0, 0, 0};
    Vec3 max{0, 0, 0};

    static Aabb FromCenterExtents(const Vec3& center, const Vec3& halfExtents) {
        const Vec3 e = glm::abs(halfExtents);
        return {center - e, center + e};
    }

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 extents() const { return (max - min) * 0.5f; }
    Vec3 size() const { return max - min; }

    // On every axis each box reaches more than kTouchTolerance past the other's
    // near face. A flat box therefore overlaps a box it cuts through, but not
    // one whose face it lies on.
    bool Overlaps(const Aabb& o) const {
        return max.x - o.min.x > kTouchTolerance && o.max.x - min.x > kTouchTolerance &&
               max.y - o.min.y > kTouchTolerance && o.max.y - min.y > kTouchTolerance &&
               max.z - o.min.z > kTouchTolerance && o.max.z - min.z > kTouchTolerance;
    }
};

} // namespace engine
