#include "engine/physics/SpatialGrid.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

void SpatialGrid::SetCellSize(float size) {
    if (!(size > 0) || !std::isfinite(size)) {
        Log::Error("Physics cell size must be a positive number; keeping " + std::to_string(size_));
        return;
    }
    size_ = size;
    inverse_ = 1.0f / size;
    cells_.clear();
}

int SpatialGrid::Coord(float v) const {
    const float c = std::floor(v * inverse_);
    return static_cast<int>(std::clamp(c, -float(kLimit), float(kLimit)));
}

glm::ivec3 SpatialGrid::CellOf(const Vec3& p) const { return {Coord(p.x), Coord(p.y), Coord(p.z)}; }

SpatialGrid::Range SpatialGrid::RangeOf(const Aabb& box) const { return {CellOf(box.min), CellOf(box.max)}; }

void SpatialGrid::Insert(std::uint32_t id, const Range& range) {
    for (int x = range.lo.x; x <= range.hi.x; ++x)
        for (int y = range.lo.y; y <= range.hi.y; ++y)
            for (int z = range.lo.z; z <= range.hi.z; ++z) cells_[Key({x, y, z})].push_back(id);
}

void SpatialGrid::Remove(std::uint32_t id, const Range& range) {
    for (int x = range.lo.x; x <= range.hi.x; ++x)
        for (int y = range.lo.y; y <= range.hi.y; ++y)
            for (int z = range.lo.z; z <= range.hi.z; ++z) {
                const auto it = cells_.find(Key({x, y, z}));
                if (it == cells_.end()) continue;
                auto& ids = it->second;
                const auto found = std::find(ids.begin(), ids.end(), id);
                if (found == ids.end()) continue;
                *found = ids.back();
                ids.pop_back();
                // Empty cells go, or a long endless run would keep every cell it ever crossed.
                if (ids.empty()) cells_.erase(it);
            }
}

} // namespace engine
