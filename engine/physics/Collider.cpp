/*
 * Ties a collider's stay in the physics world to its enabled state and lifetime, and works out its
 * world-space box from the current transforms. A non-null world_ marks it as registered, so
 * destroying it after a disable does not unregister it twice.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>

namespace engine {

Collider::~Collider() {
    if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() { Engine::Current().physics().Register(*this); }

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

Aabb Collider::WorldBox(const Mat4& m, const Vec3& center, const Vec3& size) {
    const Vec3 c = Vec3(m * Vec4(center, 1.0f));
    const Vec3 h = glm::abs(size) * 0.5f;
    // Each world extent is the box's half sizes projected through |rotation × scale|.
    Vec3 e;
    // Indexed m[column][row]: size (2, 4, 2) turned 90 degrees about z has half sizes (1, 2, 1)
    // and gets extents (2, 1, 1).
    for (int row = 0; row < 3; ++row)
        e[row] = std::abs(m[0][row]) * h.x + std::abs(m[1][row]) * h.y + std::abs(m[2][row]) * h.z;
    return {c - e, c + e};
}

Aabb Collider::bounds() const {
    Vec3 c, s;
    GetLocalBox(c, s);
    return WorldBox(transform().localToWorldMatrix(), c, s);
}

// Walks up from the collider's own object, so a body there wins over a parent's; one with a null
// world_ is passed over.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* body = ComponentCast<Rigidbody>(component.get()); body && IsAlive(body) && body->world_)
                return body;
    return nullptr;
}

} // namespace engine
