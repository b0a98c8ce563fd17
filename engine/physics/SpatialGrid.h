#pragma once
// The broad phase: a uniform grid of cubic cells, hashed so that only occupied
// cells cost memory. Each cell lists the proxies whose boxes reach into it.
// Cells are kept in a pool: one that empties goes back to it with its list's
// room, and the next cell a mover enters takes it again, so movers crossing
// cells allocate nothing once the grid has seen its busiest moment.
#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

#include <cstdint>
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
    void Clear();

    const std::vector<std::uint32_t>* Cell(const glm::ivec3& cell) const {
        const std::size_t at = FindSlot(Key(cell));
        return at == kNone ? nullptr : &pool_[slots_[at].cell];
    }

    template <class F> void ForEachInRange(const Range& range, F&& visit) const {
        for (int x = range.lo.x; x <= range.hi.x; ++x)
            for (int y = range.lo.y; y <= range.hi.y; ++y)
                for (int z = range.lo.z; z <= range.hi.z; ++z)
                    if (const auto* ids = Cell({x, y, z}))
                        for (std::uint32_t id : *ids) visit(id);
    }

    std::size_t occupiedCells() const { return occupied_; }

    static constexpr int kLimit = (1 << 20) - 1;

private:
    static std::uint64_t Key(const glm::ivec3& c) {
        const auto bits = [](int v) { return std::uint64_t(std::uint32_t(v + kLimit + 1)) & 0x1fffff; };
        return bits(c.x) << 42 | bits(c.y) << 21 | bits(c.z);
    }
    int Coord(float v) const;

    // An open-addressing table, linear probing, deletion by shifting back (no
    // tombstones), at most half full. A slot names a pool cell; kEmpty marks a
    // free slot (no real key has all its top bits set).
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    static constexpr std::size_t kNone = ~std::size_t{0};
    struct Slot {
        std::uint64_t key = kEmpty;
        std::uint32_t cell = 0;
    };
    static std::size_t Hash(std::uint64_t key) {
        key ^= key >> 31;
        key *= 0x9e3779b97f4a7c15ull;
        return static_cast<std::size_t>(key ^ (key >> 29));
    }
    std::size_t FindSlot(std::uint64_t key) const;
    std::vector<std::uint32_t>& CellFor(std::uint64_t key);
    void EraseSlot(std::size_t at);
    void Grow();

    float size_ = 2.0f;
    float inverse_ = 0.5f;
    std::vector<Slot> slots_;                      // a power of two long, or empty
    std::size_t occupied_ = 0;                     // slots in use
    std::vector<std::vector<std::uint32_t>> pool_; // cells, in use or free
    std::vector<std::uint32_t> freeCells_;         // pool indices of empty cells
};

} // namespace engine
