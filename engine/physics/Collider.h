#pragma once
// Collision volumes. A Collider is in the physics world while it is enabled on
// an active object; BoxCollider is the box the game's trigger volumes use.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/Physics.h"

#include <cstdint>

namespace engine {

class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    // Triggers report overlaps (see Physics.h) and are seen by ray casts too.
    bool isTrigger = false;

    // The volume in the object's local space, as a box.
    virtual void GetLocalBox(Vec3& center, Vec3& size) const = 0;

    // The local box carried through the object's world matrix, as an axis-aligned
    // box (a rotated box grows to hold its corners). Computed from the transforms now.
    Aabb bounds() const;
    // The nearest enabled Rigidbody on this object or a parent, or null.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() final;
    void OnDisable() final;

    // The world box of a local box under a local-to-world matrix.
    static Aabb WorldBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size);

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    PhysicsWorld* world_ = nullptr;
    std::uint32_t proxy_ = 0;
};

class BoxCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    void GetLocalBox(Vec3& c, Vec3& s) const final {
        c = center;
        s = size;
    }
};

} // namespace engine
