/*
 * Maps boxes to the cells they overlap and keeps a list of ids for each cell. RangeOf turns a box
 * into cell coordinates; Insert and Remove walk such a range, packing each coordinate into a key
 * that the hash table resolves to an index into pool_. Slots hold just that index, so growing or
 * shifting the table moves no id list. Remove must get the range given to Insert, since nothing
 * here remembers which cells an id is in.
 */
#include "engine/physics/SpatialGrid.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

void SpatialGrid::SetCellSize(float size) {
    // Written as a negation so that NaN is refused too; the grid and its contents then stay as
    // they were.
    if (!(size > 0) || !std::isfinite(size)) {
        Log::Error("Physics cell size must be a positive number; keeping " + std::to_string(size_));
        return;
    }
    size_ = size;
    inverse_ = 1.0f / size;
    // Stored keys were computed with the old size and would name the wrong cells.
    Clear();
}

void SpatialGrid::Clear() {
    for (Slot& slot : slots_)
        if (slot.key != kEmpty) {
            pool_[slot.cell].clear();
            freeCells_.push_back(slot.cell);
            slot.key = kEmpty;
        }
    occupied_ = 0;
}

std::size_t SpatialGrid::FindSlot(std::uint64_t key) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = Hash(key) & mask;; at = (at + 1) & mask) {
        if (slots_[at].key == key) return at;
        if (slots_[at].key == kEmpty) return kNone;
    }
}

std::vector<std::uint32_t>& SpatialGrid::CellFor(std::uint64_t key) {
    // Growing past half full leaves free slots, which is what ends the probe loops: with 64 slots,
    // the 33rd cell gives 66 > 64 and doubles the table.
    if ((occupied_ + 1) * 2 > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = Hash(key) & mask;
    for (; slots_[at].key != kEmpty; at = (at + 1) & mask)
        if (slots_[at].key == key) return pool_[slots_[at].cell];
    std::uint32_t cell;
    if (!freeCells_.empty()) {
        cell = freeCells_.back();
        freeCells_.pop_back();
    } else {
        cell = static_cast<std::uint32_t>(pool_.size());
        pool_.emplace_back();
    }
    slots_[at] = {key, cell};
    ++occupied_;
    // Valid until the next CellFor call, as a growing pool_ may move its lists.
    return pool_[cell];
}

void SpatialGrid::EraseSlot(std::size_t at) {
    freeCells_.push_back(slots_[at].cell);
    --occupied_;
    // Shift later members of the probe run back into the hole, so that every
    // key stays reachable from its home slot without tombstones.
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = at;
    for (std::size_t next = (at + 1) & mask; slots_[next].key != kEmpty; next = (next + 1) & mask) {
        const std::size_t home = Hash(slots_[next].key) & mask;
        // Movable when its home does not lie cyclically in (hole, next].
        const bool homeBetween = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        // With 64 slots, hole 62 and next 1, a key with home 63 stays, because probing from 63
        // never passes the hole; one with home 61 moves.
        if (homeBetween) continue;
        slots_[hole] = slots_[next];
        hole = next;
    }
    slots_[hole].key = kEmpty;
}

void SpatialGrid::Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.key == kEmpty) continue;
        std::size_t at = Hash(slot.key) & mask;
        while (slots_[at].key != kEmpty) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

int SpatialGrid::Coord(float v) const {
    // Floor, not truncation: with size 2, -0.5 gives cell -1, where a plain cast would merge it
    // into cell 0.
    const float c = std::floor(v * inverse_);
    // Clamped before the cast, since converting a float beyond int's range is undefined.
    return static_cast<int>(std::clamp(c, -float(kLimit), float(kLimit)));
}

glm::ivec3 SpatialGrid::CellOf(const Vec3& p) const { return {Coord(p.x), Coord(p.y), Coord(p.z)}; }

SpatialGrid::Range SpatialGrid::RangeOf(const Aabb& box) const { return {CellOf(box.min), CellOf(box.max)}; }

void SpatialGrid::Insert(std::uint32_t id, const Range& range) {
    for (int x = range.lo.x; x <= range.hi.x; ++x)
        for (int y = range.lo.y; y <= range.hi.y; ++y)
            for (int z = range.lo.z; z <= range.hi.z; ++z) CellFor(Key({x, y, z})).push_back(id);
}

void SpatialGrid::Remove(std::uint32_t id, const Range& range) {
    for (int x = range.lo.x; x <= range.hi.x; ++x)
        for (int y = range.lo.y; y <= range.hi.y; ++y)
            for (int z = range.lo.z; z <= range.hi.z; ++z) {
                // Looked up afresh for each cell, because EraseSlot may have moved other slots.
                const std::size_t at = FindSlot(Key({x, y, z}));
                if (at == kNone) continue;
                auto& ids = pool_[slots_[at].cell];
                const auto found = std::find(ids.begin(), ids.end(), id);
                if (found == ids.end()) continue;
                *found = ids.back();
                ids.pop_back();
                // Empty cells go back to the pool, or a long endless run would
                // keep every cell it ever crossed.
                if (ids.empty()) EraseSlot(at);
            }
}

} // namespace engine
