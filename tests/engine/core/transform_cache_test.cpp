// Kept world values of Transform: after every kind of change the matrix, its
// inverse, the rotation and the position read exactly what a walk up the
// parents computes afresh, for the changed transform and everything below it.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "support/EngineTest.h"

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <vector>

using namespace engine;
using testing_support::EngineTest;

namespace {

// Compares the world values Transform keeps with values multiplied out again from local ones. The
// recursion puts the parent's matrix on the left, and a local matrix is translation times rotation
// times scale, so a point is scaled first and moved last. The fixture's Make adds a transform to a
// list, and ExpectFresh goes through that list after a change. The comparisons are exact, with no
// tolerance, so the order of multiplication here matters: another grouping could round differently
// and fail.
Mat4 Fresh(const Transform& t) {
    const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                       glm::scale(Mat4(1.0f), t.localScale());
    return t.parent() ? Fresh(*t.parent()) * local : local;
}
// Built from the rotations alone, not taken out of the matrix, so the scale of a parent does not
// enter into it.
Quat FreshRotation(const Transform& t) { return t.parent() ? FreshRotation(*t.parent()) * t.localRotation() : t.localRotation(); }

class TransformCache : public EngineTest {
protected:
    // Reading the values is part of the test: it leaves them kept, so the next change has
    // something that could go stale.
    void ExpectFresh(const char* what) {
        for (Transform* t : all) {
            const Mat4 fresh = Fresh(*t);
            EXPECT_EQ(t->localToWorldMatrix(), fresh) << what << ": " << t->gameObject().name();
            EXPECT_EQ(t->worldToLocalMatrix(), glm::inverse(fresh)) << what << ": " << t->gameObject().name();
            EXPECT_EQ(t->rotation(), FreshRotation(*t)) << what << ": " << t->gameObject().name();
            // The w of 1 makes the parent's translation count. A root has no parent, so its local
            // position is already its world position.
            const Vec3 position = t->parent() ? Vec3(Fresh(*t->parent()) * Vec4(t->localPosition(), 1)) : t->localPosition();
            EXPECT_EQ(t->position(), position) << what << ": " << t->gameObject().name();
        }
    }
    Transform& Make(const char* name, Transform* parent) {
        Transform& t = GameObject::Create(name).transform();
        // With false the local values stay as they are and the world place follows the new parent.
        if (parent) t.SetParent(parent, false);
        all.push_back(&t);
        return t;
    }
    std::vector<Transform*> all;
};

TEST_F(TransformCache, WorldValuesFollowEveryChangeAboveThem) {
    Transform& root = Make("Root", nullptr);
    Transform& mid = Make("Mid", &root);
    Transform& leaf = Make("Leaf", &mid);
    Transform& other = Make("Other", nullptr);
    Transform& otherChild = Make("OtherChild", &other);
    root.SetLocalPosition(Vec3(1, 2, 3));
    mid.SetLocalEulerAngles(Vec3(0, 90, 0));
    leaf.SetLocalPosition(Vec3(0, 0, 2));
    other.SetLocalScale(Vec3(2, 1, 0.5f));

    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps share one hierarchy and build on each other, so their order matters: the leaf is
    // under the root in the last steps because an earlier one put it there.
    const std::vector<Step> steps = {
        {"read once so everything is kept", [] {}},
        {"move the root", [&] { root.SetLocalPosition(Vec3(-4, 0, 7)); }},
        {"turn the middle", [&] { mid.Rotate(Vec3(30, 0, 0)); }},
        {"scale the root", [&] { root.SetLocalScale(Vec3(1, 3, 1)); }},
        {"place the leaf in world space", [&] { leaf.SetPosition(Vec3(5, 5, 5)); }},
        {"turn the leaf in world space", [&] { leaf.SetRotation(Math::Euler(Vec3(0, 0, 45))); }},
        {"move the middle under another parent, keeping its world place",
         [&] { mid.SetParent(&otherChild, true); }},
        {"move that parent", [&] { other.Translate(Vec3(0, 1, 0), true); }},
        {"move the old parent: the middle no longer follows it", [&] { root.SetLocalPosition(Vec3(9, 9, 9)); }},
        {"reparent without keeping the world place", [&] { leaf.SetParent(&root, false); }},
        {"detach to the scene root", [&] { mid.SetParent(nullptr); }},
        {"look at a point", [&] { leaf.LookAt(Vec3(0, 0, 100)); }},
        {"change the world scale above", [&] { root.SetLocalScale(Vec3(0.5f)); }},
        {"deactivate the root: its values are dropped", [&] { root.gameObject().SetActive(false); }},
        {"move it while inactive", [&] { root.SetLocalPosition(Vec3(1, 1, 1)); }},
        {"activate it again and move the leaf", [&] {
             // Activated before the leaf moves, so the change happens below a root whose values
             // were dropped and not yet read again.
             root.gameObject().SetActive(true);
             leaf.SetLocalPosition(Vec3(0, 2, 0));
         }},
    };
    for (const Step& step : steps) {
        step.act();
        ExpectFresh(step.what);
    }
}

TEST_F(TransformCache, ADestroyedParentLeavesNoStaleValuesBelowTheSurvivor) {
    Transform& root = Make("Root", nullptr);
    Transform& child = Make("Child", &root);
    root.SetLocalPosition(Vec3(3, 0, 0));
    ExpectFresh("before");
    // Detached before the parent is destroyed, since children go with their parent. The child's
    // local position becomes (3, 0, 0), the place it had under the root.
    child.SetParent(nullptr, true);
    Destroy(root.gameObject());
    // The root leaves the list before the frame, or ExpectFresh would read a destroyed transform.
    all = {&child};
    Frame();
    ExpectFresh("after the parent is gone");
    EXPECT_EQ(child.position(), Vec3(3, 0, 0));
}

} // namespace
