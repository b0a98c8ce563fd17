// The broad phase's grid on its own: what it stores as proxies come and go.
#include "engine/physics/SpatialGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace engine;

namespace {

std::vector<std::uint32_t> At(const SpatialGrid& grid, const glm::ivec3& cell) {
    const auto* ids = grid.Cell(cell);
    std::vector<std::uint32_t> out = ids ? *ids : std::vector<std::uint32_t>{};
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PhysicsSpatialGrid, BoxesReachTheCellsTheyTouchAndClampFarAway) {
    SpatialGrid grid(2.0f);
    const auto range = grid.RangeOf(Aabb{Vec3(-0.5f, 0, 3.5f), Vec3(0.5f, 1, 4.5f)});
    EXPECT_EQ(range.lo, glm::ivec3(-1, 0, 1));
    EXPECT_EQ(range.hi, glm::ivec3(0, 0, 2));
    EXPECT_EQ(range.cellCount(), 4);
    const auto far = grid.RangeOf(Aabb{Vec3(-1e30f), Vec3(1e30f)});
    EXPECT_EQ(far.lo, glm::ivec3(-SpatialGrid::kLimit));
    EXPECT_EQ(far.hi, glm::ivec3(SpatialGrid::kLimit));
}

TEST(PhysicsSpatialGrid, AMoverLeavesNoEmptyCellsBehind) {
    // An endless run crosses cells for ever; only occupied ones may be kept.
    SpatialGrid grid(2.0f);
    const auto still = grid.RangeOf(Aabb{Vec3(0), Vec3(1)});
    grid.Insert(7, still);
    SpatialGrid::Range at = grid.RangeOf(Aabb{Vec3(0, 0, 0), Vec3(0.8f)});
    grid.Insert(1, at);
    for (int z = 1; z < 2000; ++z) {
        const auto next = grid.RangeOf(Aabb{Vec3(0, 0, float(z) * 0.7f), Vec3(0.8f, 0.8f, float(z) * 0.7f + 0.8f)});
        grid.Remove(1, at);
        grid.Insert(1, next);
        at = next;
    }
    EXPECT_EQ(grid.occupiedCells(), 1u + std::size_t(at.cellCount()));
    EXPECT_EQ(At(grid, {0, 0, 0}), (std::vector<std::uint32_t>{7}));
    EXPECT_EQ(At(grid, at.lo), (std::vector<std::uint32_t>{1}));
    grid.Remove(7, still);
    grid.Remove(1, at);
    EXPECT_EQ(grid.occupiedCells(), 0u);
}

} // namespace
