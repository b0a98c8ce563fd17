// The broad phase's grid on its own: what it stores as proxies come and go.
#include "engine/physics/SpatialGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <random>
#include <vector>

using namespace engine;

namespace {

// Tests SpatialGrid without a physics world: how a box maps to a range of cells, and which ids
// each cell holds as proxies are inserted, moved and removed. A move is a Remove with the range
// used for the last Insert, followed by an Insert with the new one, so the tests keep that range
// for each id. At() reads one cell as a sorted copy, with a missing cell read as empty, so
// comparisons don't depend on the order of ids in a cell.
std::vector<std::uint32_t> At(const SpatialGrid& grid, const glm::ivec3& cell) {
    const auto* ids = grid.Cell(cell);
    std::vector<std::uint32_t> out = ids ? *ids : std::vector<std::uint32_t>{};
    std::sort(out.begin(), out.end());
    return out;
}

TEST(PhysicsSpatialGrid, BoxesReachTheCellsTheyTouchAndClampFarAway) {
    SpatialGrid grid(2.0f);
    const auto range = grid.RangeOf(Aabb{Vec3(-0.5f, 0, 3.5f), Vec3(0.5f, 1, 4.5f)});
    // Cells are found by rounding down: -0.5 / 2 = -0.25 lands in cell -1, where truncation would
    // give 0. Both ends are inclusive, so 2 x 1 x 2 cells make 4.
    EXPECT_EQ(range.lo, glm::ivec3(-1, 0, 1));
    EXPECT_EQ(range.hi, glm::ivec3(0, 0, 2));
    EXPECT_EQ(range.cellCount(), 4);
    // These coordinates don't fit in an int, so the range must be clamped to the limit.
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
    // The last box spans z from about 1399.3 to 1400.1, cells 699 and 700, so three cells remain
    // with the still one.
    EXPECT_EQ(grid.occupiedCells(), 1u + std::size_t(at.cellCount()));
    EXPECT_EQ(At(grid, {0, 0, 0}), (std::vector<std::uint32_t>{7}));
    EXPECT_EQ(At(grid, at.lo), (std::vector<std::uint32_t>{1}));
    grid.Remove(7, still);
    grid.Remove(1, at);
    EXPECT_EQ(grid.occupiedCells(), 0u);
}

TEST(PhysicsSpatialGrid, ManyProxiesComingAndGoingMatchASimpleMap) {
    // Thousands of boxes inserted, moved and removed in a crowded patch of
    // cells (so that cells empty and fill again, and the table grows), checked
    // against a plain map after every step.
    SpatialGrid grid(1.0f);
    // Cells are erased from the model once empty, so its size can be compared with
    // occupiedCells().
    std::map<std::tuple<int, int, int>, std::vector<std::uint32_t>> model;
    std::map<std::uint32_t, SpatialGrid::Range> placed;
    std::mt19937 random(11);
    const auto forEachCell = [](const SpatialGrid::Range& r, auto&& visit) {
        for (int x = r.lo.x; x <= r.hi.x; ++x)
            for (int y = r.lo.y; y <= r.hi.y; ++y)
                for (int z = r.lo.z; z <= r.hi.z; ++z) visit(std::tuple<int, int, int>{x, y, z});
    };
    for (int step = 0; step < 6000; ++step) {
        const std::uint32_t id = random() % 300;
        // An id already in the grid is taken out first, so it is never inserted twice; about a
        // third of the steps then leave it out.
        if (const auto it = placed.find(id); it != placed.end()) {
            grid.Remove(id, it->second);
            forEachCell(it->second, [&](const auto& cell) {
                auto& ids = model[cell];
                ids.erase(std::find(ids.begin(), ids.end(), id));
                if (ids.empty()) model.erase(cell);
            });
            placed.erase(it);
        }
        if (random() % 3 != 0) {
            // The cast to int comes before the subtraction, because unsigned 3 - 20 would wrap to
            // a huge number.
            const Vec3 lo(float(int(random() % 40) - 20), float(random() % 3), float(int(random() % 40) - 20));
            const SpatialGrid::Range range = grid.RangeOf(Aabb{lo, lo + Vec3(0.5f + float(random() % 3))});
            grid.Insert(id, range);
            forEachCell(range, [&](const auto& cell) { model[cell].push_back(id); });
            placed[id] = range;
        }
        ASSERT_EQ(grid.occupiedCells(), model.size()) << "step " << step;
        // Boxes reach cells -20 to 21 in x and z and 0 to 4 in y, so the scan also covers an empty
        // margin. It visits 12150 cells, hence only every 97th step and the last 99.
        if (step % 97 == 0 || step > 5900)
            for (int x = -21; x <= 23; ++x)
                for (int y = 0; y <= 5; ++y)
                    for (int z = -21; z <= 23; ++z) {
                        const auto it = model.find({x, y, z});
                        std::vector<std::uint32_t> want = it == model.end() ? std::vector<std::uint32_t>{} : it->second;
                        std::sort(want.begin(), want.end());
                        ASSERT_EQ(At(grid, {x, y, z}), want) << "cell " << x << " " << y << " " << z << ", step " << step;
                    }
    }
    // Many proxies are still in the grid here; Clear() must drop them without a Remove for each.
    grid.Clear();
    EXPECT_EQ(grid.occupiedCells(), 0u);
    EXPECT_EQ(grid.Cell({0, 0, 0}), nullptr);
}

} // namespace
