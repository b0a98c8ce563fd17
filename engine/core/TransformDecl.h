#pragma once
// The Transform class alone; code includes engine/core/Transform.h.
// Position, rotation and scale of a GameObject, and its place in the hierarchy.
// Children are kept in order. World values are computed through the parents
// and kept until a local value of this transform or of one above it changes
// (or it moves to another parent), so reading them again costs nothing. They
// are dropped while the object is inactive, which keeps an inactive subtree small.
#include "engine/core/ComponentDecl.h"
#include "engine/core/Math.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Transform final : public Component {
public:
    Transform* parent() const { return parent_; }
    Transform& root();
    // worldPositionStays keeps the world position, rotation and scale as they were.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Gives back the room of children that have gone (for objects kept long with few children).
    void ReleaseSpareChildRoom() { children_.shrink_to_fit(); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;  // true for itself too
    // A direct child by name, or a path such as "Body/Head".
    Transform* Find(std::string_view path) const;

    const Vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        Invalidate();
    }
    const Quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = glm::normalize(q);
        Invalidate();
    }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        Invalidate();
    }
    // All three local values exactly as given (the rotation is not normalised
    // again): for putting back values read from a transform.
    void SetLocalValues(const Vec3& position, const Quat& rotation, const Vec3& scale) {
        localPosition_ = position;
        localRotation_ = rotation;
        localScale_ = scale;
        Invalidate();
    }
    Vec3 localEulerAngles() const { return Math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Math::Euler(degrees)); }

    Vec3 position() const;
    void SetPosition(const Vec3& world);
    const Quat& rotation() const;
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return Math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Math::Euler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Math::Forward; }
    Vec3 right() const { return rotation() * Math::Right; }
    Vec3 up() const { return rotation() * Math::Up; }

    const Mat4& localToWorldMatrix() const;
    const Mat4& worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vec3& worldTarget, const Vec3& worldUp = Math::Up);

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    // Drops the kept world values of this transform and all below it. A
    // transform whose values are all dropped has all of them dropped below it
    // too (each is computed from its parent's), so the walk stops there.
    void Invalidate() {
        if (stale_ != kAllStale) InvalidateTree();
    }
    void InvalidateTree();
    // Frees the kept values of this transform and of everything below it.
    void ReleaseWorldValues();

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    enum : unsigned char { kMatrixStale = 1, kInverseStale = 2, kRotationStale = 4, kAllStale = 7 };
    struct WorldValues {
        Mat4 matrix{1.0f};
        Mat4 inverse{1.0f};
        Quat rotation{1, 0, 0, 0};
    };
    WorldValues& world() const;
    mutable unsigned char stale_ = kAllStale;
    mutable std::unique_ptr<WorldValues> world_;  // made on the first read
};

} // namespace engine
