#pragma once
// The physics world: box trigger volumes with overlap enter/exit events, ray
// casts and box queries. Colliders and Rigidbodies register themselves; the
// engine steps the world once a frame (frame step 2).
//
// Trigger events. A pair of overlapping colliders produces events when at least
// one of them is a trigger and at least one belongs to a Rigidbody (on its own
// object or a parent); colliders of the same Rigidbody never pair. When the
// overlap begins, OnTriggerEnter(other) runs on every component of each
// collider's object, and on the Rigidbody's object when that is a parent;
// OnTriggerExit likewise when it ends, or when the pair stops qualifying (a
// trigger flag or the last Rigidbody goes) while both colliders stay enabled.
// A pair whose collider is destroyed, deactivated or disabled is dropped with
// no OnTriggerExit on either side; enabled again while overlapping, it enters
// again. Within a frame exits come before enters, each in the order the
// colliders were enabled, and each event reaches the side of the collider
// enabled first before the other. Callbacks may destroy, deactivate, create or
// move anything: later calls skip dead receivers and events whose collider has
// left the world. A disabled Rigidbody marks nothing. Overlap follows
// Aabb::Overlaps: touching faces don't count.
//
// Queries see the transforms as they are at the call, triggers included.
#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
};

// Which colliders a query considers. An empty tag matches every tag.
struct QueryFilter {
    int layerMask = -1;  // bit n set: objects on layer n
    std::string_view tag;
    bool includeTriggers = true;
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Frame step 2: trigger enter/exit from the positions at this moment.
    void Step();
    // Forgets every collider and pair without sending events (engine shutdown).
    void Clear();

    // Nearest collider hit within maxDistance. A collider the ray starts inside
    // is not hit. A zero direction or a maxDistance <= 0 hits nothing.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 const QueryFilter& filter = {});
    // Enabled colliders overlapping the axis-aligned box, in the order they were enabled.
    std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, const QueryFilter& filter = {});

    // Side of the broad phase's cubic cells, in world units (default 2, about
    // two level tiles). Changing it rebuilds the grid.
    void SetCellSize(float size);
    float cellSize() const;
    std::size_t colliderCount() const;
    std::size_t overlapCount() const;  // qualifying pairs found by the last Step

    // Called by Collider and Rigidbody from their OnEnable / OnDisable.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    struct Impl;  // named public only so the components can befriend it

private:
    std::unique_ptr<Impl> impl_;
};

// The running engine's physics world, as game code calls it.
struct Physics {
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, int layerMask);
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                        std::string_view tag);
    static std::vector<Collider*> OverlapBox(const Vec3& center, const Vec3& halfExtents, int layerMask = -1);
};

} // namespace engine
