// Trigger volumes and queries. Sections: (unnamed namespace) the broad-phase
// grid, overlap pairs and enter/exit dispatch; PhysicsWorld (registration of
// colliders and bodies, cell size); Physics (ray casts and box overlaps).

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <limits>

namespace engine {

namespace {

// How many transforms up from a collider the change check remembers. Deeper
// hierarchies work too, but their bounds are recomputed every step.
constexpr int kChain = 4;
// A box reaching into more cells than this is kept out of the grid and tested
// by every query: inserting it would cost more than testing it.
constexpr std::int64_t kMaxCells = 64;
constexpr std::uint32_t kPrefetch = 8;

// One transform's local values as last seen, compared bit for bit.
// Bitwise equality of float vectors (so that a NaN compares equal to itself and
// -0 differs from 0), word by word: a call to memcmp per field is slow on the web.
template <class V> bool SameBits(const V& a, const V& b) {
    static_assert(sizeof(V) % sizeof(std::uint32_t) == 0);
    constexpr std::size_t n = sizeof(V) / sizeof(std::uint32_t);
    std::uint32_t x[n], y[n];
    std::memcpy(x, &a, sizeof a);
    std::memcpy(y, &b, sizeof b);
    std::uint32_t differ = 0;
    for (std::size_t i = 0; i < n; ++i) differ |= x[i] ^ y[i];
    return differ == 0;
}

struct Link {
    const Transform* transform;
    Vec3 position;
    Quat rotation;
    Vec3 scale;

    void Store(const Transform* t) {
        transform = t;
        std::memcpy(&position, &t->localPosition(), sizeof position);
        std::memcpy(&rotation, &t->localRotation(), sizeof rotation);
        std::memcpy(&scale, &t->localScale(), sizeof scale);
    }
    bool Same(const Transform* t) const {
        return transform == t && SameBits(position, t->localPosition()) && SameBits(rotation, t->localRotation()) &&
               SameBits(scale, t->localScale());
    }
};

bool Finite(const Aabb& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) && std::isfinite(b.max.x) &&
           std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

bool Passes(const QueryFilter& filter, const Collider& c, bool trigger) {
    if (trigger && !filter.includeTriggers) return false;
    const int layer = c.gameObject().layer();
    if (layer >= 0 && layer < 32 && !(filter.layerMask & (1 << layer))) return false;
    return filter.tag.empty() || c.CompareTag(filter.tag);
}

// Entry distance of a ray into a box; false when it misses within maxDistance or
// starts inside. The normal is the face it enters through.
bool RayBox(const Vec3& o, const Vec3& d, const Aabb& box, float maxDistance, float& distance, Vec3& normal) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < box.min[a] || o[a] > box.max[a]) return false;
            continue;
        }
        const float inv = 1.0f / d[a];
        float t0 = (box.min[a] - o[a]) * inv;
        float t1 = (box.max[a] - o[a]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = a;
        }
        exit = std::min(exit, t1);
    }
    if (enterAxis < 0 || enter > exit || enter < 0 || enter > maxDistance) return false;
    distance = enter;
    normal = Vec3(0);
    normal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
    return true;
}

} // namespace

struct PhysicsWorld::Impl {
    // What the per-step check reads comes first.
    struct Entry {
        Collider* collider = nullptr;  // null: a free slot
        const BoxCollider* boxCollider = nullptr;  // read directly when it is one
        const Transform* transform = nullptr;
        Rigidbody* body = nullptr;
        int chainLength = 0;  // -1: deeper than kChain
        bool trigger = false;
        bool fresh = true;      // bounds never computed
        bool bodyDirty = true;  // attached Rigidbody to be looked up again
        bool finite = false;
        Vec3 localCenter{0};
        Vec3 localSize{0};
        Link chain[kChain];
        Aabb box;
        SpatialGrid::Range cells;
        std::uint32_t uid = 0;  // per registration; 0 for a free slot
        std::uint32_t stamp = 0;
        bool large = false;   // in the large list, not in the grid
        bool placed = false;  // in the grid or the large list
        bool warned = false;  // logged a broken transform once
    };

    struct Pair {
        std::uint64_t key;  // (lower uid << 32) | higher uid
        std::uint32_t a, b;  // slots; a holds the lower uid
    };

    struct Event {
        bool enter;
        std::uint32_t slotA, uidA, slotB, uidB;
        Collider* a;
        Collider* b;
    };

    PhysicsWorld* owner = nullptr;
    SpatialGrid grid;
    // The receivers of the events being delivered, one list per nested
    // delivery (a callback may step into another), kept with their room.
    std::deque<std::vector<Ref<Component>>> receiverLists;
    std::size_t deliveryDepth = 0;
    std::vector<Entry> entries;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> large;
    std::vector<std::uint32_t> movers;
    std::vector<Rigidbody*> bodies;
    std::vector<Pair> previous, current;
    std::vector<Event> eventScratch, enterScratch;  // Step's, reused

    // The colliders of active objects at or below object look for their body again.
    void MarkBodyDirty(GameObject& object, const PhysicsWorld* world) {
        if (!object.activeInHierarchy()) return;
        for (const auto& part : object.components())
            if (auto* c = ComponentCast<Collider>(part.get()); c && IsAlive(c) && c->world_ == world)
                entries[c->proxy_].bodyDirty = true;
        for (Transform* child : object.transform().children()) MarkBodyDirty(child->gameObject(), world);
    }
    std::uint32_t nextUid = 1;
    std::uint32_t stamp = 0;
    std::size_t live = 0;

    // ---- registration -----------------------------------------------------

    void Place(std::uint32_t slot) {
        Entry& e = entries[slot];
        SpatialGrid::Range range;
        bool isLarge = false;
        if (e.finite) {
            range = grid.RangeOf(e.box);
            isLarge = range.cellCount() > kMaxCells;
        }
        if (e.placed && e.large == isLarge && (isLarge || range == e.cells)) return;
        Unplace(slot);
        if (!e.finite) return;
        e.large = isLarge;
        e.cells = range;
        e.placed = true;
        if (isLarge) large.push_back(slot);
        else grid.Insert(slot, range);
    }

    void Unplace(std::uint32_t slot) {
        Entry& e = entries[slot];
        if (!e.placed) return;
        if (e.large) large.erase(std::find(large.begin(), large.end(), slot));
        else grid.Remove(slot, e.cells);
        e.placed = false;
        e.large = false;
    }

    Rigidbody* FindBody(const Collider& c) const {
        for (const Transform* t = &c.transform(); t; t = t->parent())
            for (const auto& component : t->gameObject().components())
                if (auto* body = ComponentCast<Rigidbody>(component.get()); body && body->world_ == owner)
                    return body;
        return nullptr;
    }

    bool Valid(std::uint32_t slot, std::uint32_t uid) const {
        return slot < entries.size() && entries[slot].uid == uid && entries[slot].collider;
    }

    // ---- keeping the boxes current ----------------------------------------

    static bool SameChain(const Entry& e, const Transform* t) {
        int k = 0;
        for (; t; t = t->parent(), ++k)
            if (k >= e.chainLength || !e.chain[k].Same(t)) return false;
        return k == e.chainLength;
    }

    // Stores the chain; false when its transforms (not just their values) changed.
    static bool StoreChain(Entry& e, const Transform* t) {
        bool sameLinks = true;
        int k = 0;
        for (; t; t = t->parent(), ++k) {
            if (k >= kChain) continue;
            Link& l = e.chain[k];
            if (k >= e.chainLength || l.transform != t) sameLinks = false;
            l.Store(t);
        }
        if (k > kChain) {
            e.chainLength = -1;
            return false;
        }
        if (k != e.chainLength) sameLinks = false;
        e.chainLength = k;
        return sameLinks;
    }

    // Transforms send no change notice, so every step compares each collider's
    // transform chain and box with what it saw last; only changed ones pay for
    // a matrix and a grid update. This scan is linear in the enabled colliders;
    // the pair search below stays local through the grid.
    void Sync() {
        movers.clear();
        const std::uint32_t count = static_cast<std::uint32_t>(entries.size());
        for (std::uint32_t slot = 0; slot < count; ++slot) {
            // The colliders and transforms lie all over the heap: ask for them
            // a few entries ahead so the loads below find them in cache.
            if (slot + kPrefetch < count) {
                const Entry& ahead = entries[slot + kPrefetch];
                if (ahead.boxCollider) __builtin_prefetch(&ahead.boxCollider->center);
                else __builtin_prefetch(ahead.collider);
                if (ahead.transform) __builtin_prefetch(&ahead.transform->localPosition());
            }
            Entry& e = entries[slot];
            Collider* c = e.collider;
            if (!c) continue;
            e.trigger = c->isTrigger;
            Vec3 center, size;
            if (e.boxCollider) {
                center = e.boxCollider->center;
                size = e.boxCollider->size;
            } else {
                c->GetLocalBox(center, size);
            }
            const Transform* t = e.transform;
            if (e.fresh || !SameBits(center, e.localCenter) || !SameBits(size, e.localSize) || !SameChain(e, t)) {
                if (!StoreChain(e, t)) e.bodyDirty = true;
                e.localCenter = center;
                e.localSize = size;
                e.box = Collider::WorldBox(t->localToWorldMatrix(), center, size);
                e.finite = Finite(e.box);
                e.fresh = false;
                if (!e.finite && !e.warned) {
                    e.warned = true;
                    Log::Warning("Collider on '" + c->gameObject().name() +
                                 "' has a position or size that is not a number; it overlaps nothing");
                }
                Place(slot);
            }
            if (e.bodyDirty) {
                e.body = FindBody(*c);
                e.bodyDirty = false;
            }
            if (e.body && e.finite) movers.push_back(slot);
        }
    }

    // The union of every box; only rays need it.
    bool WorldBounds(Aabb& world) const {
        bool empty = true;
        for (const Entry& e : entries) {
            if (!e.collider || !e.finite) continue;
            if (empty) world = e.box;
            world.min = glm::min(world.min, e.box.min);
            world.max = glm::max(world.max, e.box.max);
            empty = false;
        }
        return !empty;
    }

    std::uint32_t NextStamp() {
        if (++stamp == 0) {
            for (Entry& e : entries) e.stamp = 0;
            stamp = 1;
        }
        return stamp;
    }

    // Visits each candidate for a box once: grid cells it reaches, the large
    // list, or everything when the box itself is large.
    template <class F> void ForEachCandidate(const Aabb& box, F&& visit) {
        const std::uint32_t s = NextStamp();
        const auto once = [&](std::uint32_t slot) {
            Entry& e = entries[slot];
            if (e.stamp == s || !e.collider) return;
            e.stamp = s;
            visit(slot);
        };
        const SpatialGrid::Range range = grid.RangeOf(box);
        if (range.cellCount() > std::max<std::int64_t>(kMaxCells, std::int64_t(live))) {
            for (std::uint32_t slot = 0; slot < entries.size(); ++slot)
                if (entries[slot].placed) once(slot);
            return;
        }
        for (std::uint32_t slot : large) once(slot);
        grid.ForEachInRange(range, once);
    }

    // ---- trigger pairs ----------------------------------------------------

    void FindPairs() {
        current.clear();
        for (std::uint32_t m : movers) {
            const Entry& mover = entries[m];
            ForEachCandidate(mover.box, [&](std::uint32_t o) {
                if (o == m) return;
                const Entry& other = entries[o];
                if (other.body == mover.body) return;          // one Rigidbody's own colliders
                if (!mover.trigger && !other.trigger) return;
                if (other.body && other.uid < mover.uid) return;  // found from the other side
                if (!mover.box.Overlaps(other.box)) return;
                if (mover.uid < other.uid)
                    current.push_back({std::uint64_t(mover.uid) << 32 | other.uid, m, o});
                else
                    current.push_back({std::uint64_t(other.uid) << 32 | mover.uid, o, m});
            });
        }
        std::sort(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    }

    Event MakeEvent(bool enter, const Pair& p) const {
        const Entry& a = entries[p.a];
        const Entry& b = entries[p.b];
        return {enter, p.a, a.uid, p.b, b.uid, a.collider, b.collider};
    }

    void Step() {
        Sync();
        FindPairs();
        // Kept between steps, so a step allocates nothing once they have grown.
        std::vector<Event>& events = eventScratch;
        std::vector<Event>& enters = enterScratch;
        events.clear();
        enters.clear();
        // Both lists are sorted by key: walk them together.
        std::size_t i = 0, j = 0;
        while (i < previous.size() || j < current.size()) {
            if (j == current.size() || (i < previous.size() && previous[i].key < current[j].key)) {
                const Pair& p = previous[i++];
                // Ended, or stopped qualifying, with both still enabled; a pair
                // whose collider went away is dropped without a word.
                const auto uidA = std::uint32_t(p.key >> 32), uidB = std::uint32_t(p.key);
                if (Valid(p.a, uidA) && Valid(p.b, uidB)) events.push_back(MakeEvent(false, p));
            } else if (i == previous.size() || current[j].key < previous[i].key) {
                enters.push_back(MakeEvent(true, current[j++]));
            } else {
                ++i;
                ++j;
            }
        }
        previous.swap(current);
        events.insert(events.end(), enters.begin(), enters.end());
        for (const Event& ev : events) {
            Deliver(ev, true);
            Deliver(ev, false);
        }
    }

    void Deliver(const Event& ev, bool sideA) {
        const auto valid = [&] { return Valid(ev.slotA, ev.uidA) && Valid(ev.slotB, ev.uidB); };
        if (!valid()) return;
        Collider& self = sideA ? *ev.a : *ev.b;
        Collider& other = sideA ? *ev.b : *ev.a;
        if (deliveryDepth == receiverLists.size()) receiverLists.emplace_back();
        std::vector<Ref<Component>>& receivers = receiverLists[deliveryDepth];
        ++deliveryDepth;
        struct Done {
            std::vector<Ref<Component>>& list;
            std::size_t& depth;
            ~Done() {
                list.clear();
                --depth;
            }
        } done{receivers, deliveryDepth};
        for (const auto& c : self.gameObject().components()) receivers.emplace_back(c.get());
        Rigidbody* body = entries[sideA ? ev.slotA : ev.slotB].body;
        if (body && IsAlive(body) && &body->gameObject() != &self.gameObject())
            for (const auto& c : body->gameObject().components()) receivers.emplace_back(c.get());
        for (const Ref<Component>& ref : receivers) {
            // An earlier callback may have destroyed, disabled or moved anything.
            if (!valid()) return;
            Component* receiver = ref.get();
            if (!receiver) continue;
            if (ev.enter) receiver->OnTriggerEnter(other);
            else receiver->OnTriggerExit(other);
        }
    }

    // ---- queries ----------------------------------------------------------

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 const QueryFilter& filter) {
        const float length = glm::length(direction);
        if (!(length > 1e-12f) || !(maxDistance > 0) || !std::isfinite(length)) return false;
        const Vec3 d = direction / length;
        Sync();
        Aabb world;
        if (!WorldBounds(world)) return false;

        // Only the part of the ray inside the occupied world needs walking.
        float from = 0, to = maxDistance;
        for (int a = 0; a < 3; ++a) {
            if (std::abs(d[a]) < 1e-12f) {
                if (origin[a] < world.min[a] || origin[a] > world.max[a]) return false;
                continue;
            }
            float t0 = (world.min[a] - origin[a]) / d[a];
            float t1 = (world.max[a] - origin[a]) / d[a];
            if (t0 > t1) std::swap(t0, t1);
            from = std::max(from, t0);
            to = std::min(to, t1);
        }
        if (from > to) return false;

        float best = std::numeric_limits<float>::infinity();
        std::uint32_t bestSlot = 0, bestUid = 0;
        Vec3 bestNormal(0);
        const auto test = [&](std::uint32_t slot) {
            const Entry& e = entries[slot];
            if (!e.collider || !Passes(filter, *e.collider, e.trigger)) return;
            float t;
            Vec3 n;
            if (!RayBox(origin, d, e.box, maxDistance, t, n)) return;
            if (t < best || (t == best && e.uid < bestUid)) {
                best = t;
                bestSlot = slot;
                bestUid = e.uid;
                bestNormal = n;
            }
        };

        const std::uint32_t s = NextStamp();
        const auto once = [&](std::uint32_t slot) {
            Entry& e = entries[slot];
            if (e.stamp == s) return;
            e.stamp = s;
            test(slot);
        };
        const float cs = grid.cellSize();
        if ((to - from) / cs * 3 > float(live)) {
            // A long ray through a sparse world: testing every box is cheaper than walking cells.
            for (std::uint32_t slot = 0; slot < entries.size(); ++slot)
                if (entries[slot].placed) test(slot);
        } else {
            for (std::uint32_t slot : large) once(slot);
            // Walk the cells along the ray in order; stop once the best hit lies
            // before the cell being left (later cells only hold farther hits).
            glm::ivec3 cell = grid.CellOf(origin + d * from);
            const glm::ivec3 last = grid.CellOf(origin + d * to);
            glm::ivec3 step(0);
            Vec3 next(std::numeric_limits<float>::infinity());
            Vec3 delta(std::numeric_limits<float>::infinity());
            int budget = 6;
            for (int a = 0; a < 3; ++a) {
                if (std::abs(d[a]) < 1e-12f) continue;
                step[a] = d[a] > 0 ? 1 : -1;
                const float boundary = float(cell[a] + (step[a] > 0 ? 1 : 0)) * cs;
                next[a] = (boundary - origin[a]) / d[a];
                delta[a] = cs / std::abs(d[a]);
                budget += std::abs(last[a] - cell[a]);
            }
            for (; budget >= 0; --budget) {
                if (const auto* ids = grid.Cell(cell))
                    for (std::uint32_t slot : *ids) once(slot);
                const int axis = next.x <= next.y ? (next.x <= next.z ? 0 : 2) : (next.y <= next.z ? 1 : 2);
                const float leave = next[axis];
                if (best < leave || leave > to) break;
                cell[axis] += step[axis];
                next[axis] += delta[axis];
            }
        }
        if (!std::isfinite(best)) return false;
        const Entry& e = entries[bestSlot];
        hit.collider = e.collider;
        hit.gameObject = &e.collider->gameObject();
        hit.transform = &e.collider->transform();
        hit.distance = best;
        hit.point = origin + d * best;
        hit.normal = bestNormal;
        return true;
    }

    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const QueryFilter& filter) {
        Sync();
        const Aabb box = Aabb::FromCenterExtents(center, halfExtents);
        std::vector<std::pair<std::uint32_t, Collider*>> found;
        if (Finite(box))
            ForEachCandidate(box, [&](std::uint32_t slot) {
                const Entry& e = entries[slot];
                if (Passes(filter, *e.collider, e.trigger) && box.Overlaps(e.box)) found.emplace_back(e.uid, e.collider);
            });
        std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        std::vector<Collider*> out;
        out.reserve(found.size());
        for (const auto& f : found) out.push_back(f.second);
        return out;
    }
};

// ---- PhysicsWorld -----------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) { impl_->owner = this; }

PhysicsWorld::~PhysicsWorld() { Clear(); }

void PhysicsWorld::Step() { impl_->Step(); }

void PhysicsWorld::Clear() {
    Impl& w = *impl_;
    for (auto& e : w.entries)
        if (e.collider) e.collider->world_ = nullptr;
    for (Rigidbody* body : w.bodies) body->world_ = nullptr;
    w.entries.clear();
    w.freeSlots.clear();
    w.large.clear();
    w.movers.clear();
    w.bodies.clear();
    w.previous.clear();
    w.current.clear();
    w.grid.Clear();
    w.live = 0;
}

void PhysicsWorld::Register(Collider& c) {
    if (c.world_) return;
    Impl& w = *impl_;
    std::uint32_t slot;
    if (!w.freeSlots.empty()) {
        slot = w.freeSlots.back();
        w.freeSlots.pop_back();
        w.entries[slot] = Impl::Entry{};
    } else {
        slot = static_cast<std::uint32_t>(w.entries.size());
        w.entries.emplace_back();
    }
    Impl::Entry& e = w.entries[slot];
    e.collider = &c;
    e.boxCollider = ComponentCast<const BoxCollider>(&c);
    e.transform = &c.transform();
    e.uid = w.nextUid++;
    if (w.nextUid == 0) w.nextUid = 1;
    c.world_ = this;
    c.proxy_ = slot;
    ++w.live;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.world_ != this) return;
    Impl& w = *impl_;
    const std::uint32_t slot = c.proxy_;
    w.Unplace(slot);
    w.entries[slot].collider = nullptr;
    w.entries[slot].uid = 0;
    w.entries[slot].body = nullptr;
    // The read-ahead in Sync follows these: never leave them at a freed object.
    w.entries[slot].boxCollider = nullptr;
    w.entries[slot].transform = nullptr;
    w.freeSlots.push_back(slot);
    c.world_ = nullptr;
    --w.live;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.world_) return;
    Impl& w = *impl_;
    body.world_ = this;
    w.bodies.push_back(&body);
    // Only colliders at or below the body can gain it.
    w.MarkBodyDirty(body.gameObject(), this);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (body.world_ != this) return;
    Impl& w = *impl_;
    body.world_ = nullptr;
    w.bodies.erase(std::remove(w.bodies.begin(), w.bodies.end(), &body), w.bodies.end());
    for (auto& e : w.entries)
        if (e.body == &body) {
            e.body = nullptr;
            e.bodyDirty = true;
        }
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           const QueryFilter& filter) {
    return impl_->Raycast(origin, direction, maxDistance, hit, filter);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents,
                                                const QueryFilter& filter) {
    return impl_->OverlapBox(center, halfExtents, filter);
}

void PhysicsWorld::SetCellSize(float size) {
    Impl& w = *impl_;
    const float before = w.grid.cellSize();
    w.grid.SetCellSize(size);
    if (w.grid.cellSize() == before && size != before) return;  // refused
    w.grid.Clear();
    w.large.clear();
    for (auto& e : w.entries) e.placed = false;
    for (std::uint32_t slot = 0; slot < w.entries.size(); ++slot)
        if (w.entries[slot].collider && !w.entries[slot].fresh) w.Place(slot);
}

float PhysicsWorld::cellSize() const { return impl_->grid.cellSize(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->live; }
std::size_t PhysicsWorld::overlapCount() const { return impl_->previous.size(); }

// ---- Physics ---------------------------------------------------------------

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) {
    return Engine::Current().physics().Raycast(origin, direction, maxDistance, hit);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, int layerMask) {
    QueryFilter filter;
    filter.layerMask = layerMask;
    return Engine::Current().physics().Raycast(origin, direction, maxDistance, hit, filter);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                      std::string_view tag) {
    QueryFilter filter;
    filter.tag = tag;
    return Engine::Current().physics().Raycast(origin, direction, maxDistance, hit, filter);
}

std::vector<Collider*> Physics::OverlapBox(const Vec3& center, const Vec3& halfExtents, int layerMask) {
    QueryFilter filter;
    filter.layerMask = layerMask;
    return Engine::Current().physics().OverlapBox(center, halfExtents, filter);
}

} // namespace engine
