#pragma once
// The broad phase: a uniform grid of cubic cells, hashed so that only occupied
// cells cost memory. Each cell lists the proxies whose boxes reach into it.
#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class SpatialGrid {
public:
    // Inclusive cell coordinates; empty when lo > hi on any axis.
    struct Range {
        glm::ivec3 lo{0, 0, 0};
        glm::ivec3 hi{-1, -1, -1};
        bool empty() const { return lo.x > hi.x || lo.y > hi.y || lo.z > hi.z; }
        std::int64_t cellCount() const {
            if (empty()) return 0;
            return std::int64_t(hi.x - lo.x + 1) * (hi.y - lo.y + 1) * (hi.z - lo.z + 1);
        }
        friend bool operator==(const Range& a, const Range& b) { return a.lo == b.lo && a.hi == b.hi; }
    };

    explicit SpatialGrid(float cellSize = 2.0f) { SetCellSize(cellSize); }

    void SetCellSize(float size);  // the caller re-inserts everything
    float cellSize() const { return size_; }

    // Cells a box reaches into; coordinates far outside the world are clamped,
    // which keeps the answers right at worst with more candidates.
    Range RangeOf(const Aabb& box) const;
    glm::ivec3 CellOf(const Vec3& point) const;

    void Insert(std::uint32_t id, const Range& range);
    void Remove(std::uint32_t id, const Range& range);
    void Clear() { cells_.clear(); }

    const std::vector<std::uint32_t>* Cell(const glm::ivec3& cell) const {
        const auto it = cells_.find(Key(cell));
        return it == cells_.end() ? nullptr : &it->second;
    }

    template <class F> void ForEachInRange(const Range& range, F&& visit) const {
        for (int x = range.lo.x; x <= range.hi.x; ++x)
            for (int y = range.lo.y; y <= range.hi.y; ++y)
                for (int z = range.lo.z; z <= range.hi.z; ++z)
                    if (const auto* ids = Cell({x, y, z}))
                        for (std::uint32_t id : *ids) visit(id);
    }

    std::size_t occupiedCells() const { return cells_.size(); }

    static constexpr int kLimit = (1 << 20) - 1;

private:
    static std::uint64_t Key(const glm::ivec3& c) {
        const auto bits = [](int v) { return std::uint64_t(std::uint32_t(v + kLimit + 1)) & 0x1fffff; };
        return bits(c.x) << 42 | bits(c.y) << 21 | bits(c.z);
    }
    int Coord(float v) const;

    float size_ = 2.0f;
    float inverse_ = 0.5f;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> cells_;
};

} // namespace engine
