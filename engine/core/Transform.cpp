/*
 * Works out world values from local ones through the chain of parents, and moves transforms
 * between child lists and scene root lists. Setters of world values convert to local values, which
 * are the ones stored. The matrices are computed on demand, parents first, and kept in world_,
 * with a bit in stale_ for each that must be computed again; both are mutable so that const
 * getters can fill them.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    // A root's order is its place in the scene's root list; a root without a scene gives 0.
    if (!parent_) return gameObject().scene() ? gameObject().scene()->RootIndex(&gameObject()) : 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The index counts places after this transform has been taken out. With children A, B, C,
    // moving A to 2 gives B, C, A; an index of 3, as SetAsLastSibling passes, is clamped to 2 and
    // gives the same.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->children_)
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        // Only the first child of a given name is followed, without backing up: if two children
        // are called Body and only the second has a Head, "Body/Head" finds nothing.
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this transform and so gives null, while "Body/" gives Body.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

// Leaves the transform in no child list and adds it to no scene; SetParent does the relinking.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    InvalidateTree();
}

// The bits must go stale together with the freed storage, because the getters use world_ unchecked
// when their bit is clear.
void Transform::ReleaseWorldValues() {
    stale_ = kAllStale;
    world_.reset();
    for (Transform* child : children_) child->ReleaseWorldValues();
}

Transform::WorldValues& Transform::world() const {
    if (!world_) world_ = std::make_unique<WorldValues>();
    return *world_;
}

void Transform::InvalidateTree() {
    stale_ = kAllStale;
    for (Transform* child : children_) child->Invalidate();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Read before anything is unlinked, since these values depend on the old parents.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();
    GameObject& object = gameObject();
    const bool wasActive = object.activeInHierarchy();
    Scene* oldScene = object.scene();

    if (parent_) DetachFromParent();
    else if (oldScene) oldScene->RemoveRoot(&object);

    parent_ = parent;
    InvalidateTree();
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        // A child that becomes a root stays in the scene it had before the move; the active scene
        // is only the fallback.
        Scene* target = oldScene ? oldScene : Engine::Current().scenes().activeScene();
        target->AddRoot(&object);
    }

    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Divides the parent's scale out axis by axis: world scale 6 under a parent of scale 2
        // becomes local 3. An axis on which the parent's scale is 0 gets 0 instead of a division
        // by zero, so its world scale isn't kept.
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
        SetLocalScale(Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0,
                           parentScale.y != 0 ? worldScale.y / parentScale.y : 0,
                           parentScale.z != 0 ? worldScale.z / parentScale.z : 0));
    }
    // wasActive was taken before the move because the new parents may differ in activity from the
    // old ones.
    Engine::Current().OnHierarchyActiveChanged(object, wasActive);
}

const Mat4& Transform::localToWorldMatrix() const {
    if (stale_ & kMatrixStale) {
        // Acts on a point from right to left: scale, rotation, then translation. With local
        // position x = 1, scale 2 and no rotation, a point at x = 1 goes to 2 and then to 3.
        const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                           glm::scale(Mat4(1.0f), localScale_);
        world().matrix = parent_ ? parent_->localToWorldMatrix() * local : local;
        stale_ &= static_cast<unsigned char>(~kMatrixStale);
    }
    // A clear bit implies that world() has already made the storage, so world_ isn't null here.
    return world_->matrix;
}

const Mat4& Transform::worldToLocalMatrix() const {
    if (stale_ & kInverseStale) {
        // The call also makes sure that world_ exists for the next line. The inverse needs a
        // non-zero scale on each axis, here and in the parents.
        const Mat4 inverse = glm::inverse(localToWorldMatrix());
        world_->inverse = inverse;
        stale_ &= static_cast<unsigned char>(~kInverseStale);
    }
    return world_->inverse;
}

Vec3 Transform::position() const {
    // Uses the parent's matrix rather than its own, so reading a position doesn't allocate storage
    // for this transform.
    return parent_ ? Vec3(parent_->localToWorldMatrix() * Vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::SetPosition(const Vec3& world) {
    SetLocalPosition(parent_ ? Vec3(parent_->worldToLocalMatrix() * Vec4(world, 1.0f)) : world);
}

const Quat& Transform::rotation() const {
    // A root's is its own: nothing kept, so placing a new object keeps nothing.
    if (!parent_) return localRotation_;
    if (stale_ & kRotationStale) {
        const Quat rotation = parent_->rotation() * localRotation_;
        world().rotation = rotation;
        stale_ &= static_cast<unsigned char>(~kRotationStale);
    }
    return world_->rotation;
}

void Transform::SetRotation(const Quat& world) {
    // Solves parent rotation * local = world for the local rotation, and normalises so that
    // rounding errors don't build up.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    Invalidate();
}

// Multiplies axis by axis and ignores rotation: a parent of (2, 1, 1) and a child of (1, 3, 1)
// give (2, 3, 1) however the child is turned.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    if (worldSpace) SetPosition(position() + delta);
    else SetPosition(position() + rotation() * delta);
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
    const Quat q = Math::Euler(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the transform's own.
    if (worldSpace) SetRotation(q * rotation());
    else SetLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 direction = worldTarget - position();
    // A target at the transform's own position gives no direction to normalise, so the rotation
    // stays as it is.
    if (glm::length(direction) < Math::Epsilon) return;
    // glm::quatLookAtLH looks down +z, matching our forward axis.
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

} // namespace engine
